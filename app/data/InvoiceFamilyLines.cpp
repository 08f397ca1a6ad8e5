#include "app/data/InvoiceFamilyLines.h"

#include "app/data/InvoiceLineDivision.h"
#include "app/data/ListLoad.h"
#include "app/data/SqlCellQuery.h"
#include "app/data/SqlGateway.h"
#include "app/data/WorkerConnection.h"
#include "platform/MessageBox.h"

#include <QByteArrayList>
#include <QHash>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace InvoiceFamilyLines {

namespace {

// Runs one statement on the caller's connection, each row handed over as typed cells; false after
// a failure.
using Reader = std::function<bool(const QByteArray& sql, const SqlCellQuery::RowFunction& onRow)>;

Reader ReportingReader(sqlite* db) {
    return [db](const QByteArray& sql, const SqlCellQuery::RowFunction& onRow) {
        return SqlCellQuery::Run(db, sql, onRow);
    };
}

Reader WorkerReader(WorkerConnection& connection) {
    return [&connection](const QByteArray& sql, const SqlCellQuery::RowFunction& onRow) {
        return connection.StreamCells(sql, onRow);
    };
}

// A statement that answers no rows.
bool Run(const Reader& read, const QByteArray& sql) {
    return read(sql, [](int, const sqlite_cell*) { return true; });
}

struct NumberDivision {
    InvoiceLineDivision::Division division;
    QHash<qint64, int> kindOfHeader; // header rowid -> doc_type
    bool shared = false;             // more than one kind uses the number
    int firstKind = -1;              // the kind the bare number names
    QList<qint64> lineRowids;        // a shared number's lines, in their stored order
};
using Divisions = QHash<qint64, NumberDivision>; // by number

// Reads the headers of the numbers that `numbers` (an SQL condition on `doc_id`) picks and the lines
// of those that several kinds share, and divides each shared number's lines. Nothing after a
// failure.
std::optional<Divisions> DivideNumbers(const Reader& read, const QByteArray& numbers) {
    Divisions result;
    QHash<qint64, QList<InvoiceLineDivision::StoredHeader>> storedHeaders;
    const bool headersRead =
        read(SqlGateway::Format(
                 "SELECT rowid, doc_id, doc_type, all_sum, oblagaema_sum FROM invoices_main WHERE %s;",
                 numbers.constData()),
             [&](int, const sqlite_cell* cells) {
                 const qint64 number = ListCell::Whole(cells[1]);
                 NumberDivision& division = result[number];
                 const qint64 header = ListCell::Whole(cells[0]);
                 const int kind = int(ListCell::Whole(cells[2]));
                 division.kindOfHeader.insert(header, kind);
                 division.shared = division.shared || (division.firstKind >= 0 && kind != division.firstKind);
                 division.firstKind = division.firstKind < 0 ? kind : std::min(division.firstKind, kind);
                 storedHeaders[number].append(
                     {header, kind == 2, ListCell::Number(cells[3]), ListCell::Number(cells[4])});
                 return true;
             });
    if (!headersRead)
        return std::nullopt;
    QByteArrayList shared;
    for (auto number = result.cbegin(); number != result.cend(); ++number)
        if (number->shared)
            shared.append(QByteArray::number(number.key()));
    if (shared.isEmpty())
        return result;
    // The shared numbers named one by one: each is one look-up in the lines' index.
    QHash<qint64, QList<InvoiceLineDivision::StoredLine>> storedLines;
    if (!read("SELECT rowid, doc_id, seq_id, quantity, end_price FROM invoices_items WHERE doc_id IN (" +
                  shared.join(", ") + ");",
              [&](int, const sqlite_cell* cells) {
                  storedLines[ListCell::Whole(cells[1])].append(
                      {ListCell::Whole(cells[0]),
                       ListCell::IsNull(cells[2]) ? std::nullopt
                                                  : std::optional<qint64>(ListCell::Whole(cells[2])),
                       ListCell::Number(cells[3]), ListCell::Number(cells[4])});
                  return true;
              }))
        return std::nullopt;
    // The division reads a number's headers and lines in their stored (rowid) order.
    const auto byRowid = [](const auto& a, const auto& b) { return a.rowid < b.rowid; };
    for (auto number = result.begin(); number != result.end(); ++number) {
        if (!number->shared)
            continue;
        QList<InvoiceLineDivision::StoredHeader>& numberHeaders = storedHeaders[number.key()];
        QList<InvoiceLineDivision::StoredLine>& numberLines = storedLines[number.key()];
        std::sort(numberHeaders.begin(), numberHeaders.end(), byRowid);
        std::sort(numberLines.begin(), numberLines.end(), byRowid);
        number->division = InvoiceLineDivision::Divide(numberLines, numberHeaders);
        for (const InvoiceLineDivision::StoredLine& line : numberLines)
            number->lineRowids.append(line.rowid);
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

// The lines a document owns, as one stretch of a number's lines in their stored order: the rowids
// from `first` to `last`. A division cuts a number's lines into such stretches, one a document.
struct OwnedStretch {
    qint64 header = -1;
    qint64 first = 0;
    qint64 last = 0;
};

std::optional<QList<OwnedStretch>> StretchesOfPeriod(const Reader& read, const QByteArray& from,
                                                     const QByteArray& to) {
    const std::optional<Divisions> divisions = DivideNumbers(read, SharedNumbersOfPeriod(from, to));
    if (!divisions)
        return std::nullopt;
    QList<OwnedStretch> stretches;
    for (const NumberDivision& number : *divisions) {
        OwnedStretch stretch;
        for (const qint64 line : number.lineRowids) {
            const qint64 owner = number.division.ownerOfLine.value(line, -1);
            if (owner != stretch.header) {
                if (stretch.header >= 0)
                    stretches.append(stretch);
                stretch = {owner, line, line};
            }
            stretch.last = line;
        }
        if (stretch.header >= 0)
            stretches.append(stretch);
    }
    return stretches;
}

bool FillOwners(const Reader& read, const QByteArray& from, const QByteArray& to) {
    const std::optional<QList<OwnedStretch>> stretches = StretchesOfPeriod(read, from, to);
    if (!stretches)
        return false;
    if (!Run(read, SqlGateway::Format("CREATE TEMP TABLE IF NOT EXISTS %s (header_rowid INTEGER NOT NULL, "
                                      "first_line INTEGER NOT NULL, last_line INTEGER NOT NULL, PRIMARY KEY "
                                      "(header_rowid, first_line)) WITHOUT ROWID;",
                                      OwnersTable)) ||
        !Run(read, SqlGateway::Format("DELETE FROM %s;", OwnersTable)))
        return false;
    if (stretches->isEmpty())
        return true;
    // One statement: the period's stretches go in at one commit of the connection's own temporary
    // tables.
    QByteArray values;
    for (const OwnedStretch& stretch : *stretches)
        values += (values.isEmpty() ? "(" : ", (") + QByteArray::number(stretch.header) + ", " +
                  QByteArray::number(stretch.first) + ", " + QByteArray::number(stretch.last) + ')';
    return Run(read, QByteArray("INSERT INTO ") + OwnersTable +
                         " (header_rowid, first_line, last_line) VALUES " + values + ';');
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
    // The look-up in the small table of owned stretches first: it decides a shared number's lines at
    // once, and finds nothing for a number of one kind, whose every line is its document's.
    return SqlGateway::Format(
        "(EXISTS (SELECT 1 FROM %s AS owned WHERE owned.header_rowid = %s.rowid AND %s.%s BETWEEN "
        "owned.first_line AND owned.last_line) OR NOT EXISTS (SELECT 1 FROM invoices_main AS other_kind "
        "WHERE "
        "other_kind.doc_id = %s.doc_id AND other_kind.doc_type != %s.doc_type))",
        OwnersTable, header, line, lineRowid, header, header);
}

} // namespace InvoiceFamilyLines
