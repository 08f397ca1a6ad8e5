#include "app/purchasing/RequestSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ItemCopy.h"
#include "app/data/KeptLastId.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RequiredStore.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StatementTransaction.h"
#include "app/data/StorableValues.h"
#include "app/purchasing/RequestNumbering.h"
#include "app/purchasing/RequestReader.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

QByteArray RequestText(const QString& value) {
    return ToAnsi(value);
}

QString RequestLineRow(const QByteArray& id, const QByteArray& day, const RequestDocument& r,
                       const st_request_line& line, int storeId) {
    // The name is the line's own (the operator may order the item under another); the unit is the
    // item's as it stands when the line is stored.
    const QByteArray units = ItemCopy::Of(line.code, ItemCopy::Field::Units);
    if (r.hasPrices != 0)
        return FromAnsi(SqlGateway::Format(
            "INSERT INTO requests_items VALUES ('%s', '%s', '%d', '%d', '%q', '%q', '%q', %s, '%.5f', "
            "'%.5f', "
            "'%.5f', '%q', '%d');",
            id.constData(), day.constData(), r.supplier.partner_id, line.seqId,
            RequestText(line.name).constData(), RequestText(line.code).constData(),
            RequestText(line.supplierCode).constData(), units.constData(), line.quantity, line.price,
            line.Amount(), RequestText(line.note).constData(), storeId));
    return FromAnsi(SqlGateway::Format("INSERT INTO requests_items VALUES ('%s', '%s', '%d', '%d', '%q', "
                                       "'%q', '%q', %s, '%.5f', '0', '0', "
                                       "'%q', '%d');",
                                       id.constData(), day.constData(), r.supplier.partner_id, line.seqId,
                                       RequestText(line.name).constData(), RequestText(line.code).constData(),
                                       RequestText(line.supplierCode).constData(), units.constData(),
                                       line.quantity, RequestText(line.note).constData(), storeId));
}

// Every text and number the save writes, checked before anything is stored.
bool CheckValues(const RequestDocument& r) {
    StorableValues values;
    values.Texts({r.supplier.partner_name, r.preparedBy, r.carrier, r.notes, r.currency});
    if (r.hasPrices != 0)
        values.Column(5, {r.total});
    for (const st_request_line& line : r.lines) {
        values.Texts({line.name, line.code, line.supplierCode, line.units, line.note})
            .Column(2, {line.quantity});
        if (r.hasPrices != 0)
            values.Column(5, {line.price, line.Amount()});
    }
    return values.Check();
}

QByteArray Key(qint64 number) {
    return SqlGateway::Format("doc_id = '%lld'", static_cast<long long>(number));
}

// The request's lines as stored, in one value: what a save again compares with the lines loaded
// (read back as loaded where an item's card carried its new code and name into them).
QByteArray LinesOf(const QByteArray& id, const RequiredItem::CodesAsLoaded& asLoaded = {}) {
    return SqlGateway::Format(
        "(SELECT group_concat(quote(seq_id) || quote(%s) || quote(%s) || quote(supplier_code) || "
        "quote(units) || quote(qtty) || quote(price) || quote(sumprice) || quote(notes), ',') FROM (SELECT * "
        "FROM requests_items WHERE doc_id = '%s' ORDER BY seq_id, rowid))",
        asLoaded.Name("name", "code", "seq_id").constData(), asLoaded.Code("code").constData(),
        id.constData());
}

// Whether the view's lines are those it loaded, as its list shows them.
bool SameLines(const QList<st_request_line>& a, const QList<st_request_line>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].seqId != b[i].seqId || a[i].code != b[i].code || a[i].name != b[i].name ||
            a[i].units != b[i].units || RoundNumber(a[i].quantity, 5) != RoundNumber(b[i].quantity, 5) ||
            RoundNumber(a[i].price, 2) != RoundNumber(b[i].price, 2) || a[i].note != b[i].note ||
            a[i].supplierCode != b[i].supplierCode)
            return false;
    return true;
}

constexpr auto Text = &RecordChange::TextLiteral;
constexpr auto Number = &RecordChange::IntegerLiteral;
constexpr auto Day = &RecordChange::DayLiteral;
constexpr auto Amount = &RecordChange::AmountLiteral;

// The header fields a save again writes where its operator changed them: the window's values as
// loaded and now (nothing loaded: every field written over what is stored).
RecordChange HeaderChange(const RequestLoaded& loaded, const RequestDocument& r) {
    const RequestDocument& was = loaded.request;
    const bool kept = loaded.kept;
    const auto at = [kept](const QByteArray& literal) { return kept ? literal : QByteArray(); };
    const QString supplier = QStringLiteral("Доставчик");
    RecordChange header(loaded.row);
    header.Field("doc_dt", QStringLiteral("Дата"), at(Day(was.date)), Day(r.date))
        .Field("partner_id", supplier, at(Number(was.supplier.partner_id)), Number(r.supplier.partner_id))
        .Field("partner_name", supplier, at(Text(was.supplier.partner_name)), Text(r.supplier.partner_name))
        .Field("prepared_by", QStringLiteral("Съставил"), at(Text(was.preparedBy)), Text(r.preparedBy))
        .Field("transported_by", QStringLiteral("Превозвач"), at(Text(was.carrier)), Text(r.carrier))
        .Field("notes", QStringLiteral("Забележка"), at(Text(was.notes)), Text(r.notes))
        .Field("completed", QStringLiteral("заявката е изпълнена"), at(Number(was.completed)),
               Number(r.completed))
        .Field("total", QStringLiteral("Всичко"), at(Amount(was.hasPrices != 0 ? was.total : 0.0)),
               Amount(r.hasPrices != 0 ? r.total : 0.0));
    return header;
}

} // namespace

LoadedRecord RequestLoaded::StoredRow(qint64 number) {
    const QByteArray id = QByteArray::number(number);
    return LoadedRecord(RewrittenRecord::Kind::Request, "requests_main", Key(number),
                        {"store_id", "has_prices", "rowid"},
                        {"doc_dt", "partner_id", "partner_name", "prepared_by", "transported_by", "notes",
                         "completed", "total", LinesOf(id)});
}

bool RequestLoaded::Keep(CBrinvastelDoc& doc, const RequestDocument& shown) {
    request = shown;
    kept = true;
    row = StoredRow(shown.number);
    return row.Read(doc.GetDB(1));
}

bool RequestLoaded::KeepSaved(CBrinvastelDoc& doc, const RequestDocument& shown) {
    if (!kept || !row.IsStored() || request.number != shown.number)
        return Keep(doc, shown);
    QList<QByteArray> changed = HeaderChange(*this, shown).ChangedColumns();
    if (!SameLines(shown.lines, request.lines))
        changed.append(LinesOf(QByteArray::number(shown.number)));
    request = shown;
    return row.ReadSaved(doc.GetDB(1), changed);
}

bool RequestLoaded::ReadNow(CBrinvastelDoc& doc, qint64 number) {
    request = RequestDocument();
    request.number = number;
    kept = false;
    row = StoredRow(number);
    return row.Read(doc.GetDB(1));
}

QList<CountedStatement> RequestSave::Statements(const RequestDocument& r, bool isNew, int storeId,
                                                const RequestLoaded* loaded) {
    const QByteArray id = QByteArray::number(r.number);
    const QByteArray day = GetDateAsSQLString(r.date).toLatin1();
    const double total = r.hasPrices != 0 ? r.total : 0.0;
    QList<CountedStatement> statements;
    // The store the request is written for and its supplier must still be there when the statements
    // run.
    RequiredStore::AppendStillExist({storeId}, &statements);
    RequiredPartner::AppendStillExist(r.supplier.partner_id, &statements);
    bool linesWritten = true;
    if (isNew) {
        // The header row takes a rowid never given before: a save again tells it from a newcomer
        // under its number by it.
        const QByteArray rowid =
            KeptLastId::NextIdExpression(KeptLastId::kRequestRows, {{"requests_main", "rowid"}});
        statements << CountedStatement::Any(FromAnsi(SqlGateway::Format(
            "INSERT INTO requests_main (rowid, doc_id, doc_dt, partner_id, partner_name, prepared_by, "
            "transported_by, notes, completed, has_prices, total, curr, store_id) "
            "VALUES (%s, '%s', '%s', '%d', '%q', '%q', '%q', '%q', '%d', '%d', '%.2f', '%q', '%d')",
            rowid.constData(), id.constData(), day.constData(), r.supplier.partner_id,
            RequestText(r.supplier.partner_name).constData(), RequestText(r.preparedBy).constData(),
            RequestText(r.carrier).constData(), RequestText(r.notes).constData(), r.completed, r.hasPrices,
            total, RequestText(r.currency).constData(), storeId)));
        statements << CountedStatement::Any(
            FromAnsi(KeptLastId::KeepLargestStatement(KeptLastId::kRequestRows, {"requests_main", "rowid"})));
    } else {
        if (loaded == nullptr || !loaded->row.IsStored()) { // gone when the view loaded it, or never read
            statements << LoadedRecord::NeverFound(RewrittenRecord::Kind::Request);
            return statements;
        }
        const RecordChange header = HeaderChange(*loaded, r);
        header.AppendChecks(&statements);
        linesWritten = !loaded->kept || !SameLines(r.lines, loaded->request.lines);
        if (linesWritten && loaded->kept) {
            statements << loaded->row.Unchanged(LinesOf(id), QStringLiteral("Артикули"));
            // Lines written again carry the request's day and supplier: a day or supplier changed
            // meanwhile elsewhere is refused, never left apart from the lines.
            if (!header.Changed("doc_dt"))
                statements << loaded->row.Unchanged("doc_dt", QStringLiteral("Дата"));
            if (!header.Changed("partner_id"))
                statements << loaded->row.Unchanged("partner_id", QStringLiteral("Доставчик"));
        }
        if (header.Changed())
            statements << RewrittenRecord::Header(RewrittenRecord::Kind::Request,
                                                  FromAnsi(header.Update() + ";"));
        if (linesWritten) {
            statements << CountedStatement::Any(FromAnsi(
                SqlGateway::Format("DELETE FROM requests_items WHERE doc_id = '%s';", id.constData())));
        } else {
            // the lines kept follow the request's day and supplier
            if (header.Changed("doc_dt"))
                statements << CountedStatement::Any(FromAnsi(
                    SqlGateway::Format("UPDATE requests_items SET doc_dt = '%s' WHERE doc_id = '%s';",
                                       day.constData(), id.constData())));
            if (header.Changed("partner_id"))
                statements << CountedStatement::Any(FromAnsi(
                    SqlGateway::Format("UPDATE requests_items SET partner_id = '%d' WHERE doc_id = '%s';",
                                       r.supplier.partner_id, id.constData())));
        }
    }
    if (linesWritten) {
        // The items of the lines it writes must still be the ones the lines were begun with.
        RequiredItem::BegunLines begunWith;
        for (const st_request_line& line : r.lines)
            begunWith.append({line.code, line.itemName, line.itemRow});
        RequiredItem::AppendStillTheOnes(begunWith, &statements);
        for (const st_request_line& line : r.lines)
            statements << CountedStatement::Any(RequestLineRow(id, day, r, line, storeId));
    }
    return statements;
}

namespace {

// Whether the operator changed the lines and they are stored exactly so now (read inside the save's
// transaction): another window or copy stored the same change meanwhile.
bool LinesStoredAsShown(CBrinvastelDoc& doc, const RequestLoaded& loaded, const RequestDocument& shown) {
    if (!loaded.kept || SameLines(shown.lines, loaded.request.lines))
        return false;
    RequestDocument now;
    return RequestReader::Read(doc, shown.number, &now) && SameLines(shown.lines, now.lines);
}

} // namespace

bool RequestSave::Store(CBrinvastelDoc& doc, const RequestDocument& request, bool isNew, int storeId,
                        qint64* storedNumber, const RequestLoaded* loaded) {
    if (!CheckValues(request))
        return false;
    RequestDocument stored = request;
    const bool done = RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* statements) {
        // Each line follows its item's row to the code the row has now, and so do the lines as loaded,
        // which the stored lines (carried to the new code by the item's card) are compared with.
        stored.lines = request.lines;
        RequestLoaded followedLoad;
        if (loaded != nullptr)
            followedLoad = *loaded;
        RequiredItem::PresentCodes codes;
        QList<qint64> rows;
        for (const QList<st_request_line>* lines : {&stored.lines, &followedLoad.request.lines})
            for (const st_request_line& line : *lines)
                rows.append(line.itemRow);
        if (!codes.Read(doc.GetDB(1), rows))
            return false;
        for (QList<st_request_line>* lines : {&stored.lines, &followedLoad.request.lines})
            for (st_request_line& line : *lines)
                line.code = codes.Of(line.code, line.itemRow);
        if (loaded != nullptr && loaded->kept) {
            RequiredItem::CodesAsLoaded asLoaded;
            for (const st_request_line& line : loaded->request.lines)
                asLoaded.Add(line.code, codes.Of(line.code, line.itemRow), line.seqId, line.name);
            const QByteArray id = QByteArray::number(request.number);
            followedLoad.row.ReadAs(LinesOf(id), LinesOf(id, asLoaded));
        }
        if (!isNew) {
            // Without a load kept, the row as it stands now is the one written over.
            RequestLoaded readNow;
            if (loaded == nullptr && !readNow.ReadNow(doc, request.number))
                return false;
            // Lines the operator changed that another window or copy already stored exactly so are
            // his: the load is taken as holding them, so they are neither refused nor written again.
            RequestLoaded withStoredLines;
            const RequestLoaded* over = loaded != nullptr ? &followedLoad : &readNow;
            if (loaded != nullptr && LinesStoredAsShown(doc, followedLoad, stored)) {
                withStoredLines = followedLoad;
                withStoredLines.request.lines = stored.lines;
                over = &withStoredLines;
            }
            statements->append(Statements(stored, false, storeId, over));
            return true;
        }
        // A new request's number is resolved inside the save's transaction: a number another
        // workstation stored meanwhile is seen there as taken, never met at the insert.
        if (!RequestNumbering::ResolveNewNumber(doc, &stored.number))
            return false;
        statements->append(Statements(stored, true, storeId));
        return true;
    });
    if (done && storedNumber != nullptr)
        *storedNumber = stored.number;
    return done;
}
