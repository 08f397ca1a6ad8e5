#include "app/purchasing/RequestSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ItemCopy.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RequiredStore.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StatementTransaction.h"
#include "app/data/StorableValues.h"
#include "app/purchasing/RequestNumbering.h"
#include "helperfunc/Dates.h"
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

} // namespace

QList<CountedStatement> RequestSave::Statements(const RequestDocument& r, bool isNew, int storeId) {
    const QByteArray id = QByteArray::number(r.number);
    const QByteArray day = GetDateAsSQLString(r.date).toLatin1();
    const double total = r.hasPrices != 0 ? r.total : 0.0;
    QList<CountedStatement> statements;
    // The store the request is written for and its supplier must still be there when the statements
    // run.
    RequiredStore::AppendStillExist({storeId}, &statements);
    RequiredPartner::AppendStillExist(r.supplier.partner_id, &statements);
    // So must the items of its lines.
    RequiredItem::BegunLines begunWith;
    for (const st_request_line& line : r.lines)
        begunWith.append({line.code, line.itemName});
    RequiredItem::AppendStillTheOnes(begunWith, &statements);
    if (isNew) {
        statements << CountedStatement::Any(FromAnsi(SqlGateway::Format(
            "INSERT INTO requests_main VALUES ('%s', '%s', '%d', '%q', '%q', '%q', '%q', '%d', '%d', '%.2f', "
            "'%q', "
            "'%d')",
            id.constData(), day.constData(), r.supplier.partner_id,
            RequestText(r.supplier.partner_name).constData(), RequestText(r.preparedBy).constData(),
            RequestText(r.carrier).constData(), RequestText(r.notes).constData(), r.completed, r.hasPrices,
            total, RequestText(r.currency).constData(), storeId)));
    } else {
        statements << RewrittenRecord::Header(
            RewrittenRecord::Kind::Request,
            FromAnsi(SqlGateway::Format(
                "UPDATE requests_main SET doc_dt = '%s', partner_id = '%d', partner_name = '%q', "
                "prepared_by = '%q', transported_by = '%q', notes = '%q', completed = '%d', total = '%.2f', "
                "curr = '%q' WHERE doc_id = '%s';",
                day.constData(), r.supplier.partner_id, RequestText(r.supplier.partner_name).constData(),
                RequestText(r.preparedBy).constData(), RequestText(r.carrier).constData(),
                RequestText(r.notes).constData(), r.completed, total, RequestText(r.currency).constData(),
                id.constData())));
        statements << CountedStatement::Any(
            FromAnsi(SqlGateway::Format("DELETE FROM requests_items WHERE doc_id = '%s';", id.constData())));
    }
    for (const st_request_line& line : r.lines)
        statements << CountedStatement::Any(RequestLineRow(id, day, r, line, storeId));
    return statements;
}

bool RequestSave::Store(CBrinvastelDoc& doc, const RequestDocument& request, bool isNew, int storeId,
                        qint64* storedNumber) {
    if (!CheckValues(request))
        return false;
    if (!isNew) {
        if (!RunStatementTransaction(doc.GetDB(1), Statements(request, false, storeId)))
            return false;
        if (storedNumber != nullptr)
            *storedNumber = request.number;
        return true;
    }
    // A new request's number is resolved inside the save's transaction: a number another
    // workstation stored meanwhile is seen there as taken, never met at the insert.
    RequestDocument stored = request;
    const bool done = RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* statements) {
        if (!RequestNumbering::ResolveNewNumber(doc, &stored.number))
            return false;
        statements->append(Statements(stored, true, storeId));
        return true;
    });
    if (done && storedNumber != nullptr)
        *storedNumber = stored.number;
    return done;
}
