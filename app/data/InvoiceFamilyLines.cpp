#include "app/data/InvoiceFamilyLines.h"

#include "app/data/InvoiceLineDivision.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "platform/MessageBox.h"

#include <QByteArrayList>

using namespace Qt::StringLiterals;

namespace InvoiceFamilyLines {

namespace {

struct NumberDivision {
    InvoiceLineDivision::Division division;
    QHash<qint64, int> kindOfHeader; // header rowid -> doc_type
    bool shared = false;             // more than one kind uses the number
    int firstKind = -1;              // the kind the bare number names
};

// Reads the number's headers and lines and divides the lines; nothing after a reported failure.
std::optional<NumberDivision> Divide(sqlite* db, const QByteArray& number) {
    SqlTable headers;
    if (!SqlGateway::Query(
            db,
            SqlGateway::Format("SELECT rowid, doc_type, all_sum, oblagaema_sum FROM invoices_main "
                               "WHERE doc_id = '%s' ORDER BY rowid;",
                               number.constData()),
            &headers))
        return std::nullopt;
    NumberDivision result;
    QList<InvoiceLineDivision::StoredHeader> stored;
    for (int row = 1; row <= headers.rows(); ++row) {
        const int kind = headers.toInt(row, 1);
        result.kindOfHeader.insert(headers.toInt64(row, 0), kind);
        result.shared = result.shared || (result.firstKind >= 0 && kind != result.firstKind);
        result.firstKind = result.firstKind < 0 ? kind : std::min(result.firstKind, kind);
        stored.append(
            {headers.toInt64(row, 0), kind == 2, headers.toDouble(row, 2), headers.toDouble(row, 3)});
    }
    if (!result.shared)
        return result;
    SqlTable lines;
    if (!SqlGateway::Query(
            db,
            SqlGateway::Format("SELECT rowid, seq_id, quantity, end_price FROM invoices_items WHERE "
                               "doc_id "
                               "= '%s' ORDER BY rowid;",
                               number.constData()),
            &lines))
        return std::nullopt;
    QList<InvoiceLineDivision::StoredLine> storedLines;
    for (int row = 1; row <= lines.rows(); ++row)
        storedLines.append(
            {lines.toInt64(row, 0),
             lines.isNull(row, 1) ? std::nullopt : std::optional<qint64>(lines.toInt64(row, 1)),
             lines.toDouble(row, 2), lines.toDouble(row, 3)});
    result.division = InvoiceLineDivision::Divide(storedLines, stored);
    return result;
}

} // namespace

QString RefusalText() {
    return u"Артикулите на този документ не могат да бъдат отделени от артикулите на другите документи със "
           u"същия номер (фактура, дебитно и кредитно известие): сумите им не отговарят на записаните "
           u"документи.\n\nДокументът не беше променен."_s;
}

std::optional<QByteArray> KindCondition(sqlite* db, const QByteArray& number, int docType, Purpose purpose,
                                        bool* refused) {
    const std::optional<NumberDivision> read = Divide(db, number);
    if (!read)
        return std::nullopt;
    if (!read->shared)
        return QByteArray();
    if (purpose == Purpose::Change && !read->division.decided) {
        ShowMessageBox(RefusalText(), mb::Ok | mb::IconError);
        if (refused != nullptr)
            *refused = true;
        return std::nullopt;
    }
    const int kind = docType >= 0 ? docType : read->firstKind;
    QByteArrayList own;
    for (auto line = read->division.ownerOfLine.cbegin(); line != read->division.ownerOfLine.cend(); ++line)
        if (read->kindOfHeader.value(line.value(), -1) == kind)
            own.append(QByteArray::number(line.key()));
    if (own.isEmpty())
        return QByteArray(" AND 0");
    std::sort(own.begin(), own.end());
    return " AND rowid IN (" + own.join(", ") + ")";
}

std::optional<LineOwners> SharedLineOwners(sqlite* db) {
    SqlTable numbers;
    if (!SqlGateway::Query(
            db, "SELECT doc_id FROM invoices_main GROUP BY doc_id HAVING COUNT(DISTINCT doc_type) > 1;",
            &numbers))
        return std::nullopt;
    LineOwners owners;
    for (int row = 1; row <= numbers.rows(); ++row) {
        const std::optional<NumberDivision> read = Divide(db, numbers.bytes(row, 0));
        if (!read)
            return std::nullopt;
        owners.insert(read->division.ownerOfLine);
    }
    return owners;
}

QByteArray LineOfHeaderSql(const LineOwners& owners, const char* line, const char* header,
                           const char* lineRowid) {
    QByteArray cases;
    for (auto owner = owners.cbegin(); owner != owners.cend(); ++owner)
        cases += " WHEN " + QByteArray::number(owner.key()) + " THEN " + QByteArray::number(owner.value());
    const QByteArray owned = cases.isEmpty() ? QByteArray("0")
                                             : SqlGateway::Format("%s.rowid = CASE %s.%s%s END", header, line,
                                                                  lineRowid, cases.constData());
    return SqlGateway::Format(
        "(NOT EXISTS (SELECT 1 FROM invoices_main AS other_kind WHERE other_kind.doc_id = "
        "%s.doc_id AND other_kind.doc_type != %s.doc_type) OR %s)",
        header, header, owned.constData());
}

} // namespace InvoiceFamilyLines
