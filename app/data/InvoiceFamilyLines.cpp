#include "app/data/InvoiceFamilyLines.h"

#include "app/data/InvoiceLineDivision.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/WorkerConnection.h"
#include "platform/MessageBox.h"

#include <QByteArrayList>
#include <QHash>
#include <functional>

using namespace Qt::StringLiterals;

namespace InvoiceFamilyLines {

namespace {

// Runs one statement into *table on the caller's connection; false after a failure.
using Reader = std::function<bool(const QByteArray& sql, SqlTable* table)>;

Reader ReportingReader(sqlite* db) {
    return [db](const QByteArray& sql, SqlTable* table) { return SqlGateway::Query(db, sql, table); };
}

Reader WorkerReader(WorkerConnection& connection) {
    return [&connection](const QByteArray& sql, SqlTable* table) { return connection.Query(sql, table); };
}

// line rowid -> the rowid of its document's `invoices_main` row.
using LineOwners = QHash<qint64, qint64>;

struct NumberDivision {
    InvoiceLineDivision::Division division;
    QHash<qint64, int> kindOfHeader; // header rowid -> doc_type
    bool shared = false;             // more than one kind uses the number
    int firstKind = -1;              // the kind the bare number names
};
using Divisions = QHash<qint64, NumberDivision>; // by number

// Reads the headers of the numbers that `numbers` (an SQL condition on `doc_id`) picks and the lines
// of those that several kinds share, and divides each shared number's lines. Nothing after a
// failure.
std::optional<Divisions> DivideNumbers(const Reader& read, const QByteArray& numbers) {
    SqlTable headers;
    if (!read(SqlGateway::Format("SELECT rowid, doc_id, doc_type, all_sum, oblagaema_sum FROM invoices_main "
                                 "WHERE %s ORDER BY doc_id, rowid;",
                                 numbers.constData()),
              &headers))
        return std::nullopt;
    Divisions result;
    QHash<qint64, QList<InvoiceLineDivision::StoredHeader>> storedHeaders;
    bool anyShared = false;
    for (int row = 1; row <= headers.rows(); ++row) {
        const qint64 number = headers.toInt64(row, 1);
        NumberDivision& division = result[number];
        const int kind = headers.toInt(row, 2);
        division.kindOfHeader.insert(headers.toInt64(row, 0), kind);
        division.shared = division.shared || (division.firstKind >= 0 && kind != division.firstKind);
        division.firstKind = division.firstKind < 0 ? kind : std::min(division.firstKind, kind);
        anyShared = anyShared || division.shared;
        storedHeaders[number].append(
            {headers.toInt64(row, 0), kind == 2, headers.toDouble(row, 3), headers.toDouble(row, 4)});
    }
    if (!anyShared)
        return result;
    SqlTable lines;
    if (!read(
            SqlGateway::Format("SELECT rowid, doc_id, seq_id, quantity, end_price FROM invoices_items WHERE "
                               "%s ORDER BY doc_id, rowid;",
                               numbers.constData()),
            &lines))
        return std::nullopt;
    QHash<qint64, QList<InvoiceLineDivision::StoredLine>> storedLines;
    for (int row = 1; row <= lines.rows(); ++row)
        storedLines[lines.toInt64(row, 1)].append(
            {lines.toInt64(row, 0),
             lines.isNull(row, 2) ? std::nullopt : std::optional<qint64>(lines.toInt64(row, 2)),
             lines.toDouble(row, 3), lines.toDouble(row, 4)});
    for (auto number = result.begin(); number != result.end(); ++number) {
        if (number->shared)
            number->division = InvoiceLineDivision::Divide(storedLines.value(number.key()),
                                                           storedHeaders.value(number.key()));
    }
    return result;
}

// The numbers several kinds share that have a document dated in the period.
QByteArray SharedNumbersOfPeriod(const QByteArray& from, const QByteArray& to) {
    return SqlGateway::Format(
        "doc_id IN (SELECT doc_id FROM invoices_main WHERE doc_id IN (SELECT doc_id FROM "
        "invoices_main WHERE doc_dt >= '%q' AND doc_dt <= '%q') GROUP BY doc_id HAVING "
        "COUNT(DISTINCT doc_type) > 1)",
        from.constData(), to.constData());
}

std::optional<LineOwners> OwnersOfPeriod(const Reader& read, const QByteArray& from, const QByteArray& to) {
    const std::optional<Divisions> divisions = DivideNumbers(read, SharedNumbersOfPeriod(from, to));
    if (!divisions)
        return std::nullopt;
    LineOwners owners;
    for (const NumberDivision& number : *divisions)
        owners.insert(number.division.ownerOfLine);
    return owners;
}

bool FillOwners(const Reader& read, const QByteArray& from, const QByteArray& to) {
    const std::optional<LineOwners> owners = OwnersOfPeriod(read, from, to);
    if (!owners)
        return false;
    SqlTable none;
    if (!read(SqlGateway::Format("CREATE TEMP TABLE IF NOT EXISTS %s (line_rowid INTEGER PRIMARY KEY, "
                                 "header_rowid INTEGER NOT NULL);",
                                 OwnersTable),
              &none) ||
        !read(SqlGateway::Format("DELETE FROM %s;", OwnersTable), &none))
        return false;
    // Many rows a statement, so that a year's shared lines go in quickly.
    constexpr int RowsPerStatement = 400;
    QByteArrayList values;
    for (auto owner = owners->cbegin(); owner != owners->cend(); ++owner) {
        values.append('(' + QByteArray::number(owner.key()) + ", " + QByteArray::number(owner.value()) + ')');
        if (values.size() == RowsPerStatement || std::next(owner) == owners->cend()) {
            if (!read(SqlGateway::Format("INSERT INTO %s (line_rowid, header_rowid) VALUES %s;", OwnersTable,
                                         values.join(", ").constData()),
                      &none))
                return false;
            values.clear();
        }
    }
    return true;
}

} // namespace

QString RefusalText() {
    return u"Артикулите на този документ не могат да бъдат отделени от артикулите на другите документи със "
           u"същия номер (фактура, дебитно и кредитно известие): сумите им не отговарят на записаните "
           u"документи.\n\nДокументът не беше променен."_s;
}

std::optional<QByteArray> KindCondition(sqlite* db, const QByteArray& number, int docType, Purpose purpose,
                                        bool* refused) {
    const std::optional<Divisions> divisions =
        DivideNumbers(ReportingReader(db), SqlGateway::Format("doc_id = '%s'", number.constData()));
    if (!divisions)
        return std::nullopt;
    const NumberDivision read = divisions->value(number.toLongLong());
    if (!read.shared)
        return QByteArray();
    if (purpose == Purpose::Change && !read.division.decided) {
        ShowMessageBox(RefusalText(), mb::Ok | mb::IconError);
        if (refused != nullptr)
            *refused = true;
        return std::nullopt;
    }
    const int kind = docType >= 0 ? docType : read.firstKind;
    QByteArrayList own;
    for (auto line = read.division.ownerOfLine.cbegin(); line != read.division.ownerOfLine.cend(); ++line)
        if (read.kindOfHeader.value(line.value(), -1) == kind)
            own.append(QByteArray::number(line.key()));
    if (own.isEmpty())
        return QByteArray(" AND 0");
    std::sort(own.begin(), own.end());
    return " AND rowid IN (" + own.join(", ") + ")";
}

bool PrepareLineOwners(sqlite* db, const QByteArray& from, const QByteArray& to) {
    return FillOwners(ReportingReader(db), from, to);
}

bool PrepareLineOwners(WorkerConnection& connection, const QByteArray& from, const QByteArray& to) {
    return FillOwners(WorkerReader(connection), from, to);
}

QByteArray LineOfHeaderSql(const char* line, const char* header, const char* lineRowid) {
    return SqlGateway::Format(
        "(NOT EXISTS (SELECT 1 FROM invoices_main AS other_kind WHERE other_kind.doc_id = %s.doc_id AND "
        "other_kind.doc_type != %s.doc_type) OR %s.rowid = (SELECT owner.header_rowid FROM %s AS owner WHERE "
        "owner.line_rowid = %s.%s))",
        header, header, header, OwnersTable, line, lineRowid);
}

} // namespace InvoiceFamilyLines
