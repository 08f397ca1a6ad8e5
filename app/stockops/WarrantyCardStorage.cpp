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

constexpr const char* CardTable = "gk_main";

QByteArray Ansi(const QString& text) {
    return ToAnsi(text);
}

// Every text and number the save writes, checked before anything is looked up or stored.
bool CheckValues(const WarrantyCard& card) {
    StorableValues values;
    values.Texts({card.customerName, card.receivedBy, card.compiledBy, card.conditions.text});
    for (const WarrantyCardLine& line : card.lines)
        values.Texts({line.code, line.name, line.units, line.serial, line.notes}).Column(2, {line.quantity});
    return values.Check();
}

} // namespace

bool WarrantyCardStorage::NextNumber(CBrinvastelDoc& doc, qint64* number) {
    bool ok = false;
    const qint64 last = DocumentNumbering::GetMaxNumber(doc, CardTable, &ok);
    if (!ok)
        return false;
    *number = last + 1;
    return true;
}

QList<CountedStatement> WarrantyCardStorage::BuildStatements(const WarrantyCard& card, bool replace) {
    const QByteArray number = QByteArray::number(card.number);
    const QByteArray day = GetDateAsSQLString(card.date).toLatin1();
    QList<CountedStatement> statements;
    // The customer the card names must still be there when the statements run, and so must the
    // items its lines were taken from.
    RequiredPartner::AppendStillExist(card.customerId, &statements);
    QStringList itemCodes;
    for (const WarrantyCardLine& line : card.lines)
        if (line.ofItem)
            itemCodes.append(line.code);
    RequiredItem::AppendStillExist(itemCodes, &statements);
    if (replace) {
        statements.append(RewrittenRecord::Header(
            RewrittenRecord::Kind::WarrantyCard,
            FromAnsi(SqlGateway::Format("DELETE FROM gk_main WHERE doc_id = '%s';", number.constData()))));
        statements.append(CountedStatement::Any(
            FromAnsi(SqlGateway::Format("DELETE FROM gk_items WHERE doc_id = '%s';", number.constData()))));
    }
    statements.append(CountedStatement::Any(FromAnsi(SqlGateway::Format(
        "INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, received_by, to_doc_mode, "
        "to_doc_id, gk_term, cond_placement, cond_text, created_by) VALUES ('%s', '%s', '%d', '%q', "
        "'%q', '%d', '%lld', '%d', '%d', '%q', '%q');",
        number.constData(), day.constData(), card.customerId, Ansi(card.customerName).constData(),
        Ansi(card.receivedBy).constData(), static_cast<int>(card.baseKind),
        static_cast<long long>(card.baseNumber), card.termMonths, card.conditions.placement,
        Ansi(card.conditions.text).constData(), Ansi(card.compiledBy).constData()))));
    for (int seq = 0; seq < card.lines.size(); ++seq) {
        const WarrantyCardLine& line = card.lines[seq];
        statements.append(CountedStatement::Any(FromAnsi(SqlGateway::Format(
            "INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, item_code, item_name, item_units, "
            "item_qtty, item_serial, valid_for, item_notes) VALUES ('%s', '%s', '%d', '%d', '%q', '%q', "
            "'%q', '%.5f', '%q', '%d', '%q');",
            number.constData(), day.constData(), card.customerId, seq, Ansi(line.code).constData(),
            Ansi(line.name).constData(), Ansi(line.units).constData(), RoundNumber(line.quantity, 5),
            Ansi(line.serial).constData(), line.validFor, Ansi(line.notes).constData()))));
    }
    return statements;
}

bool WarrantyCardStorage::Store(CBrinvastelDoc& doc, WarrantyCard* card, bool isNew) {
    if (!CheckValues(*card))
        return false;
    WarrantyCard saved = *card;
    if (!isNew) {
        if (!RunStatementTransaction(doc.GetDB(1), BuildStatements(saved, true)))
            return false;
        *card = saved;
        return true;
    }
    // A new card's number is resolved inside the save's transaction: a number another workstation
    // stored meanwhile is seen there as taken, never met at the insert.
    const bool stored =
        RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* statements) {
            if (saved.number <= 0 && !NextNumber(doc, &saved.number))
                return false;
            if (!DocumentNumbering::ResolveNewNumber(doc, CardTable, &saved.number))
                return false;
            statements->append(BuildStatements(saved, false));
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
    if (!SqlGateway::Query(doc.GetDB(1),
                           SqlGateway::Format("SELECT doc_dt, customer_id, customer_name, received_by, "
                                              "to_doc_mode, to_doc_id, gk_term, cond_placement, cond_text, "
                                              "created_by FROM gk_main WHERE doc_id = '%s';",
                                              id.constData()),
                           &header) ||
        header.rows() < 1)
        return false;
    SqlTable lines;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT item_code, item_name, item_units, item_qtty, item_serial, "
                               "valid_for, item_notes, %s FROM gk_items WHERE doc_id = '%s' "
                               "ORDER BY seq_id ASC;",
                               NamesItemSql("item_code").constData(), id.constData()),
            &lines))
        return false;
    WarrantyCard loaded;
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
    loaded.conditions.placement = header.toInt(1, 7) == 1 ? 1 : 0;
    loaded.conditions.text = header.text(1, 8);
    loaded.compiledBy = header.text(1, 9);
    for (int row = 1; row <= lines.rows(); ++row) {
        WarrantyCardLine line;
        line.code = lines.text(row, 0);
        line.name = lines.text(row, 1);
        line.units = lines.text(row, 2);
        line.quantity = RoundNumber(lines.toDouble(row, 3), 5);
        line.serial = lines.text(row, 4);
        line.validFor = lines.toInt(row, 5);
        line.notes = lines.text(row, 6);
        line.ofItem = lines.toInt(row, 7) != 0;
        loaded.lines.append(line);
    }
    *card = loaded;
    return true;
}

QByteArray WarrantyCardStorage::NamesItemSql(const char* codeColumn) {
    return SqlGateway::Format("EXISTS (SELECT 1 FROM stocks WHERE stocks.code = %s)", codeColumn);
}
