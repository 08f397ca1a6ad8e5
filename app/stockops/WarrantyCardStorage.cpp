/*
 * Saves and loads warranty cards as one gk_main header row, keyed by doc_id, plus ordered gk_items
 * rows that repeat the card's number, date and customer. Store checks every value first. Then,
 * inside one numbered transaction, it either resolves a new card's number and inserts the card
 * through BuildStatements, or reads the stored lines and builds SaveAgainStatements against the
 * copy loaded earlier. Both paths first move each line taken from an item to the code its item row
 * has now. The saving statements begin with checks that the customer, the items and, on a save
 * again, the loaded fields are still as expected.
 */
#include "app/stockops/WarrantyCardStorage.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentNumbering.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StatementTransaction.h"
#include "app/data/StorableValues.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

// The table whose largest number NextNumber reads and in which Store resolves a new card's number.
constexpr const char* CardTable = "gk_main";

// Shorthand for ToAnsi: texts go into the statements as bytes for %q, and each finished statement
// is turned back with FromAnsi.
QByteArray Ansi(const QString& text) {
    return ToAnsi(text);
}

// Every text and number the save writes, checked before anything is looked up or stored.
bool CheckValues(const WarrantyCard& card) {
    StorableValues values;
    values.Texts({card.customerName, card.receivedBy, card.compiledBy, card.conditions.text});
    // Each line adds its five texts and its quantity, so a card without lines checks only the four
    // header texts.
    for (const WarrantyCardLine& line : card.lines)
        values.Texts({line.code, line.name, line.units, line.serial, line.notes}).Column(2, {line.quantity});
    return values.Check();
}

// These make the SQL literals HeaderChange compares and writes; SaveAgainStatements also puts
// Day's result into the gk_items UPDATE without adding quotes of its own.
constexpr auto Text = &RecordChange::TextLiteral;
constexpr auto Number = &RecordChange::IntegerLiteral;
constexpr auto Day = &RecordChange::DayLiteral;

// The card's lines as stored, in one expression: what a save again compares with the lines loaded
// (read back as loaded where an item's card carried its new code into them).
QByteArray LinesOf(const QByteArray& number, const RequiredItem::CodesAsLoaded& asLoaded = {}) {
    // quote() keeps each value's kind in the string, so a NULL and an empty text differ. The inner
    // ORDER BY seq_id makes the order part of the value, so reordered lines read as changed.
    return SqlGateway::Format(
        "(SELECT group_concat(quote(%s) || quote(item_name) || quote(item_units) || quote(item_qtty) "
        "|| "
        "quote(item_serial) || quote(valid_for) || quote(item_notes), ',') FROM (SELECT * FROM gk_items "
        "WHERE doc_id = '%s' ORDER BY seq_id))",
        asLoaded.Code("item_code").constData(), number.constData());
}

// Compares only stored columns, in order; ofItem, itemName and itemRow are ignored. Quantities are
// equal when they agree to five decimals: 2.000004 and 2.0 both round to 2.00000.
bool SameLines(const QList<WarrantyCardLine>& a, const QList<WarrantyCardLine>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].code != b[i].code || a[i].name != b[i].name || a[i].units != b[i].units ||
            RoundNumber(a[i].quantity, 5) != RoundNumber(b[i].quantity, 5) || a[i].serial != b[i].serial ||
            a[i].validFor != b[i].validFor || a[i].notes != b[i].notes)
            return false;
    return true;
}

// The line rows of the card, each under its place in the list. The items its lines were taken
// from must still be there when they run, each still the one its line was taken from.
void AppendLines(const WarrantyCard& card, QList<CountedStatement>* statements) {
    // Only lines taken from an item are required; typed lines carry no item row to check.
    RequiredItem::BegunLines begunWith;
    for (const WarrantyCardLine& line : card.lines)
        if (line.ofItem)
            begunWith.append({line.code, line.itemName, line.itemRow});
    // The item checks come before every insert, so a missing or replaced item fails the save
    // before any line row is written.
    RequiredItem::AppendStillTheOnes(begunWith, statements);
    const QByteArray number = QByteArray::number(card.number);
    const QByteArray day = GetDateAsSQLString(card.date).toLatin1();
    // seq_id is the line's list index, counting from 0, which ReadLines' ORDER BY seq_id turns
    // back into the same order.
    for (int seq = 0; seq < card.lines.size(); ++seq) {
        const WarrantyCardLine& line = card.lines[seq];
        // Each row repeats the card's date and customer, and SaveAgainStatements keeps those
        // copies in step with the header. The quantity goes in rounded to five places, the
        // precision SameLines compares at.
        statements->append(CountedStatement::Any(FromAnsi(SqlGateway::Format(
            "INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, item_code, item_name, item_units, "
            "item_qtty, item_serial, valid_for, item_notes) VALUES ('%s', '%s', '%d', '%d', '%q', '%q', "
            "'%q', '%.5f', '%q', '%d', '%q');",
            number.constData(), day.constData(), card.customerId, seq, Ansi(line.code).constData(),
            Ansi(line.name).constData(), Ansi(line.units).constData(), RoundNumber(line.quantity, 5),
            Ansi(line.serial).constData(), line.validFor, Ansi(line.notes).constData()))));
    }
}

// The card's lines as stored now, in their order.
bool ReadLines(CBrinvastelDoc& doc, const QByteArray& number, QList<WarrantyCardLine>* out) {
    SqlTable lines;
    // Columns 7 to 9 are computed for each row: whether the code names a stored item, that item's
    // name, and the row RequiredItem finds for the code.
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT item_code, item_name, item_units, item_qtty, item_serial, "
                               "valid_for, item_notes, %s, %s, %s FROM gk_items WHERE doc_id = '%s' "
                               "ORDER BY seq_id ASC;",
                               WarrantyCardStorage::NamesItemSql("item_code").constData(),
                               WarrantyCardStorage::ItemNameSql("item_code").constData(),
                               RequiredItem::RowOfCodeSql("item_code").constData(), number.constData()),
            &lines))
        return false;
    // The list is cleared only after the query succeeds, so a failed read leaves *out as it was.
    out->clear();
    // SqlTable rows count from 1, as Load also reads its header at row 1; an empty result gives an
    // empty list.
    for (int row = 1; row <= lines.rows(); ++row) {
        WarrantyCardLine line;
        line.code = lines.text(row, 0);
        line.name = lines.text(row, 1);
        line.units = lines.text(row, 2);
        // Rounded the same way as on writing, so a quantity read back compares equal to the
        // card's.
        line.quantity = RoundNumber(lines.toDouble(row, 3), 5);
        line.serial = lines.text(row, 4);
        line.validFor = lines.toInt(row, 5);
        line.notes = lines.text(row, 6);
        line.ofItem = lines.toInt(row, 7) != 0;
        line.itemName = lines.text(row, 8);
        line.itemRow = lines.toInt64(row, 9);
        out->append(line);
    }
    return true;
}

// Each line of the lists taken from an item follows the item's row to the code it has now; false
// after a reported failure.
bool FollowItemRows(CBrinvastelDoc& doc, const QList<QList<WarrantyCardLine>*>& lists) {
    // One entry per line across all lists, with 0 for typed lines, so positions stay aligned with
    // the second loop, which walks the lines in the same order.
    QList<qint64> rows;
    for (const QList<WarrantyCardLine>* lines : lists)
        for (const WarrantyCardLine& line : *lines)
            rows.append(line.ofItem ? line.itemRow : 0);
    RequiredItem::PresentCodes codes;
    if (!codes.Read(doc.GetDB(1), rows))
        return false;
    for (QList<WarrantyCardLine>* lines : lists)
        for (WarrantyCardLine& line : *lines)
            if (line.ofItem)
                line.code = codes.Of(line.code, line.itemRow);
    return true;
}

} // namespace

bool WarrantyCardStorage::NextNumber(CBrinvastelDoc& doc, qint64* number) {
    bool ok = false;
    // Example: when 41 is the largest stored number, the proposal is 42; on a failed read *number
    // is left as it was.
    const qint64 last = DocumentNumbering::GetMaxNumber(doc, CardTable, &ok);
    if (!ok)
        return false;
    *number = last + 1;
    return true;
}

QList<CountedStatement> WarrantyCardStorage::BuildStatements(const WarrantyCard& card) {
    const QByteArray number = QByteArray::number(card.number);
    const QByteArray day = GetDateAsSQLString(card.date).toLatin1();
    QList<CountedStatement> statements;
    // The customer the card names must still be there when the statements run.
    RequiredPartner::AppendStillExist(card.customerId, &statements);
    // baseKind is written as its integer value; Load reads 1 as a stock note, 2 as an invoice and
    // anything else as none.
    statements.append(CountedStatement::Any(FromAnsi(SqlGateway::Format(
        "INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, received_by, to_doc_mode, "
        "to_doc_id, gk_term, cond_placement, cond_text, created_by) VALUES ('%s', '%s', '%d', '%q', "
        "'%q', '%d', '%lld', '%d', '%d', '%q', '%q');",
        number.constData(), day.constData(), card.customerId, Ansi(card.customerName).constData(),
        Ansi(card.receivedBy).constData(), static_cast<int>(card.baseKind),
        static_cast<long long>(card.baseNumber), card.termMonths, card.conditions.placement,
        Ansi(card.conditions.text).constData(), Ansi(card.compiledBy).constData()))));
    // The item checks and the line inserts follow the header insert, all in the one list that the
    // caller's transaction runs.
    AppendLines(card, &statements);
    return statements;
}

namespace {

// The header fields a save again writes where its operator changed them.
RecordChange HeaderChange(const WarrantyCard& card, const WarrantyCard& loaded, const LoadedRecord& row) {
    // Customer id and name share one label, as do the placement and text of the conditions.
    const QString customer = QStringLiteral("Клиент");
    const QString conditions = QStringLiteral("Гаранционни условия");
    RecordChange header(row);
    // to_doc_mode and to_doc_id are not among these fields, so a save again never rewrites the
    // document the card was made from.
    header.Field("doc_dt", QStringLiteral("Дата"), Day(loaded.date), Day(card.date))
        .Field("customer_id", customer, Number(loaded.customerId), Number(card.customerId))
        .Field("customer_name", customer, Text(loaded.customerName), Text(card.customerName))
        .Field("received_by", QStringLiteral("Получил"), Text(loaded.receivedBy), Text(card.receivedBy))
        .Field("created_by", QStringLiteral("Съставил"), Text(loaded.compiledBy), Text(card.compiledBy))
        .Field("gk_term", QStringLiteral("Гаранционен срок"), Number(loaded.termMonths),
               Number(card.termMonths))
        .Field("cond_placement", conditions, Number(loaded.conditions.placement),
               Number(card.conditions.placement))
        .Field("cond_text", conditions, Text(loaded.conditions.text), Text(card.conditions.text));
    return header;
}

} // namespace

LoadedRecord WarrantyCardStorage::StoredRow(qint64 number) {
    const QByteArray id = QByteArray::number(number);
    // Compares the same header columns HeaderChange writes, plus LinesOf's whole-list expression
    // as one more column; the base-document columns sit in a list of their own.
    return LoadedRecord(RewrittenRecord::Kind::WarrantyCard, "gk_main",
                        SqlGateway::Format("doc_id = '%s'", id.constData()), {"to_doc_mode", "to_doc_id"},
                        {"doc_dt", "customer_id", "customer_name", "received_by", "created_by", "gk_term",
                         "cond_placement", "cond_text", LinesOf(id)});
}

QList<QByteArray> WarrantyCardStorage::ChangedColumns(const WarrantyCard& card, const WarrantyCard& loaded,
                                                      const LoadedRecord& row) {
    // The lines column is LinesOf for the same number, the expression StoredRow listed, so it
    // names that column of the row.
    QList<QByteArray> changed = HeaderChange(card, loaded, row).ChangedColumns();
    if (!SameLines(card.lines, loaded.lines))
        changed.append(LinesOf(QByteArray::number(card.number)));
    return changed;
}

QList<CountedStatement> WarrantyCardStorage::SaveAgainStatements(const WarrantyCard& card,
                                                                 const WarrantyCard& loaded,
                                                                 const LoadedRecord& row,
                                                                 const QList<WarrantyCardLine>* storedLines) {
    const QByteArray number = QByteArray::number(card.number);
    const QByteArray day = Day(card.date);
    QList<CountedStatement> statements;
    RequiredPartner::AppendStillExist(card.customerId, &statements);
    // A card whose row was never read as stored gets only the NeverFound statement after the
    // customer check, and nothing is written.
    if (!row.IsStored()) {
        statements.append(LoadedRecord::NeverFound(RewrittenRecord::Kind::WarrantyCard));
        return statements;
    }
    const RecordChange header = HeaderChange(card, loaded, row);
    header.AppendChecks(&statements);
    // Example: the operator edits a line that another window has meanwhile saved the same way.
    // storedLines then equals card.lines, so the lines are neither checked nor rewritten and the
    // save does not fail on them.
    const bool linesChanged = !SameLines(card.lines, loaded.lines) &&
                              !(storedLines != nullptr && SameLines(card.lines, *storedLines));
    if (linesChanged)
        statements.append(row.Unchanged(LinesOf(number), QStringLiteral("Артикули")));
    // Update() is empty when no header field changed, and then no UPDATE is added.
    if (!header.Update().isEmpty())
        statements.append(CountedStatement::Any(FromAnsi(header.Update())));
    if (linesChanged) {
        // The lines are deleted and inserted anew with the card's present date and customer, so
        // the two gk_items UPDATEs below are not needed on this path.
        statements.append(CountedStatement::Any(
            FromAnsi(SqlGateway::Format("DELETE FROM gk_items WHERE doc_id = '%s';", number.constData()))));
        AppendLines(card, &statements);
        return statements;
    }
    // the lines keep the card's day and customer
    if (header.Changed("doc_dt"))
        statements.append(CountedStatement::Any(FromAnsi(SqlGateway::Format(
            "UPDATE gk_items SET doc_dt = %s WHERE doc_id = '%s';", day.constData(), number.constData()))));
    if (header.Changed("customer_id"))
        statements.append(CountedStatement::Any(
            FromAnsi(SqlGateway::Format("UPDATE gk_items SET customer_id = '%d' WHERE doc_id = '%s';",
                                        card.customerId, number.constData()))));
    return statements;
}

bool WarrantyCardStorage::Store(CBrinvastelDoc& doc, WarrantyCard* card, bool isNew,
                                const WarrantyCard& loaded, const LoadedRecord& row) {
    // Checked before the transaction opens, so a value that cannot be stored fails without any
    // lookup.
    if (!CheckValues(*card))
        return false;
    // The work is done on a copy, and *card takes it only after the transaction succeeds; that is
    // how a failure leaves *card unchanged.
    WarrantyCard saved = *card;
    if (!isNew) {
        const bool stored =
            RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* statements) {
                // Each line follows its item's row to the code the row has now, and so do the lines
                // as loaded, which the stored lines (carried to the new code by the item's card) are
                // compared with.
                saved.lines = card->lines;
                // followedLoad starts as a copy of loaded, and FollowItemRows changes only codes,
                // so index i still pairs each loaded line with its followed form.
                WarrantyCard followedLoad = loaded;
                if (!FollowItemRows(doc, {&saved.lines, &followedLoad.lines}))
                    return false;
                RequiredItem::CodesAsLoaded asLoaded;
                for (qsizetype i = 0; i < loaded.lines.size(); ++i)
                    asLoaded.Add(loaded.lines[i].code, followedLoad.lines[i].code);
                const QByteArray number = QByteArray::number(saved.number);
                LoadedRecord followedRow = row;
                // The row then compares the stored lines read through asLoaded. Stored lines whose
                // codes the item's card already changed still match the lines as loaded.
                followedRow.ReadAs(LinesOf(number), LinesOf(number, asLoaded));
                QList<WarrantyCardLine> storedLines;
                // Read inside the transaction, so SaveAgainStatements sees the lines as they are
                // stored at this moment.
                if (!ReadLines(doc, QByteArray::number(saved.number), &storedLines))
                    return false;
                statements->append(SaveAgainStatements(saved, followedLoad, followedRow, &storedLines));
                return true;
            });
        if (!stored)
            return false;
        *card = saved;
        return true;
    }
    // A new card's number is resolved inside the save's transaction: a number another workstation
    // stored meanwhile is seen there as taken, never met at the insert.
    const bool stored =
        RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* statements) {
            // A number of 0 or less first takes the largest stored number + 1. Example: the card
            // holds 42 and another workstation has meanwhile stored 42, now the largest;
            // resolution gives 43, which the copy carries back into *card.
            if (saved.number <= 0 && !NextNumber(doc, &saved.number))
                return false;
            if (!DocumentNumbering::ResolveNewNumber(doc, CardTable, &saved.number))
                return false;
            saved.lines = card->lines;
            if (!FollowItemRows(doc, {&saved.lines}))
                return false;
            statements->append(BuildStatements(saved));
            return true;
        });
    if (!stored)
        return false;
    *card = saved;
    return true;
}

bool WarrantyCardStorage::Load(CBrinvastelDoc& doc, qint64 number, WarrantyCard* card) {
    const QByteArray id = QByteArray::number(number);
    SqlTable header;
    // A failed query and a missing card (no header row) both answer false.
    if (!SqlGateway::Query(doc.GetDB(1),
                           SqlGateway::Format("SELECT doc_dt, customer_id, customer_name, received_by, "
                                              "to_doc_mode, to_doc_id, gk_term, cond_placement, cond_text, "
                                              "created_by FROM gk_main WHERE doc_id = '%s';",
                                              id.constData()),
                           &header) ||
        header.rows() < 1)
        return false;
    WarrantyCard loaded;
    // The lines are read before any field is set, and *card is assigned only at the end, so every
    // failure leaves it unchanged.
    if (!ReadLines(doc, id, &loaded.lines))
        return false;
    loaded.number = number;
    bool ok = true;
    loaded.date = GetSqlDateStrAsOleDate(header.text(1, 0), 1, &ok);
    loaded.customerId = header.toInt(1, 1);
    loaded.customerName = header.text(1, 2);
    loaded.receivedBy = header.text(1, 3);
    const int kind = header.toInt(1, 4);
    loaded.baseKind = kind == 1   ? WarrantyBase::StockNote
                      : kind == 2 ? WarrantyBase::Invoice
                                  : WarrantyBase::None;
    loaded.baseNumber = header.toInt64(1, 5);
    loaded.termMonths = header.toInt(1, 6);
    // A stored placement of 1 stays 1; any other value becomes 0.
    loaded.conditions.placement = header.toInt(1, 7) == 1 ? 1 : 0;
    loaded.conditions.text = header.text(1, 8);
    loaded.compiledBy = header.text(1, 9);
    *card = loaded;
    return true;
}

QByteArray WarrantyCardStorage::ItemNameSql(const char* codeColumn) {
    // COALESCE gives '' for a code with no stock row; LIMIT 1 picks a single row when the code
    // repeats.
    return SqlGateway::Format("COALESCE((SELECT stock_name FROM stocks WHERE stocks.code = %s LIMIT 1), '')",
                              codeColumn);
}

QByteArray WarrantyCardStorage::NamesItemSql(const char* codeColumn) {
    // EXISTS yields 1 or 0, which ReadLines turns into ofItem.
    return SqlGateway::Format("EXISTS (SELECT 1 FROM stocks WHERE stocks.code = %s)", codeColumn);
}
