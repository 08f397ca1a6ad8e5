/*
 * Builds the extended invoice list export. This covers the SQL statement that reads a period's
 * invoice-family headers with their partner copy, store and optional cost; the conversion of each
 * result row into the texts of the chosen columns; and the writers that put those rows into CSV
 * lines or an HTML table. kColumns drives both the captions (Columns) and the order of the cells
 * (WrittenRow), so the two agree on which optional columns are present. The order in ResultColumn
 * must match the SELECT list in Statement. LoadRows runs the reading through InvoiceExportWorker
 * on the calling thread and reports any failure.
 */
#include "app/browser/InvoiceListExport.h"

#include "app/browser/InvoiceExportWorker.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/ListLoad.h"
#include "app/data/SqlGateway.h"
#include "helperfunc/CsvExport.h"
#include "helperfunc/CsvField.h"
#include "helperfunc/Dates.h"
#include "helperfunc/HtmlExport.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// These are indexes into the statement's SELECT list, in its order; RCity and RAddress come last
// there, although the address prints after the tax numbers.
enum ResultColumn {
    RNumber,
    RDate,
    RName,
    RTaxId,
    RBulstat,
    RTaxBase,
    RVat,
    RTotal,
    RCost,
    RStore,
    RPayBy,
    RCanceled,
    RBasis,
    RCity,
    RAddress
};

// The cells of one written document: which option shows it (null: always) and its text.
enum class Optional { None, Address, Cost, Store, Payment, Basis };

// htmlAlign holds one of the Left, Right and Centre values below and is passed to AddCell as it
// stands.
struct ColumnSpec {
    Optional option;
    const char16_t* csvCaption;
    const char16_t* htmlCaption;
    bool numeric;
    int htmlAlign;
};

constexpr int Left = 2;
constexpr int Right = 1;
constexpr int Centre = 0;

// Entries are in printed order and must stay index-aligned with the texts array in WrittenRow; the
// address, built from RCity and RAddress, is the sixth entry here.
const ColumnSpec kColumns[] = {
    {Optional::None, u"фактура №", u"фактура №", true, Left},
    {Optional::None, u"дата", u"от дата", false, Centre},
    {Optional::None, u"наименование на клиент", u"наименование на клиент", false, Left},
    {Optional::None, u"булстат", u"булстат", false, Left},
    {Optional::None, u"ИН по ЗДДС", u"ИН по ЗДДС", false, Left},
    {Optional::Address, u"адрес", u"адрес", false, Left},
    {Optional::None, u"данъчна основа", u"данъчна основа", true, Right},
    {Optional::None, u"ДДС", u"ДДС", true, Right},
    {Optional::None, u"обща стойност", u"обща стойност", true, Right},
    {Optional::Cost, u"отчетна стойност", u"отчетна стойност", true, Right},
    {Optional::Store, u"обект", u"обект", false, Left},
    {Optional::Payment, u"начин на плащане", u"начин на плащане", false, Left},
    {Optional::Basis, u"основание", u"основание", false, Left},
};

// None, and any option not listed, falls through to true, so the mandatory columns are always
// shown.
bool IsShown(Optional option, const InvoiceExportOptions& options) {
    switch (option) {
    case Optional::Address:
        return options.showAddress;
    case Optional::Cost:
        return options.showCost;
    case Optional::Store:
        return options.showStore;
    case Optional::Payment:
        return options.showPayment;
    case Optional::Basis:
        return options.showBasis;
    case Optional::None:
        break;
    }
    return true;
}

// toInt answers 0 both for "0" and for text that is not a number, so isNumber tells cash apart
// from an unreadable value: "0" gives "в брой", while "", "x" or "7" give "неуточнено".
QString PaymentText(const QString& payBy) {
    bool isNumber = false;
    switch (payBy.toInt(&isNumber)) {
    case 0:
        return isNumber ? u"в брой"_s : u"неуточнено"_s;
    case 1:
        return u"с платежно"_s;
    case 2:
        return u"наложен платеж с ППП"_s;
    case 3:
        return u"с карта"_s;
    default:
        return u"неуточнено"_s;
    }
}

// A canceled document's amounts, the cost included, print as a zero formatted the same way as live
// figures.
QString Amount(const ListCells& cells, int column, bool zeroed) {
    return RoundNumberAsStr(zeroed ? 0.0 : cells.Number(column), 2, 2);
}

// Blank parts are dropped, so a city with an empty address gives just the city without a trailing
// comma, and two blanks give an empty cell; the parts that are kept are not trimmed.
QString Address(const QString& city, const QString& address) {
    QStringList parts;
    if (!city.trimmed().isEmpty())
        parts.append(city);
    if (!address.trimmed().isEmpty())
        parts.append(address);
    return parts.join(u", "_s);
}

} // namespace

namespace InvoiceListExport {

// Both bounds are built at midnight of their day, in the SQL date text that the statement compares
// doc_dt with.
QByteArray PeriodFrom(const InvoiceExportOptions& options) {
    return GetDateAsSQLString(QDateTime(options.from, QTime(0, 0))).toLatin1();
}

QByteArray PeriodTo(const InvoiceExportOptions& options) {
    return GetDateAsSQLString(QDateTime(options.to, QTime(0, 0))).toLatin1();
}

QByteArray Statement(const InvoiceExportOptions& options) {
    const QByteArray from = PeriodFrom(options);
    const QByteArray to = PeriodTo(options);
    // An invoice, a debit note and a credit note may share a number: each row takes its own
    // document's partner copy and, for the cost, its own lines (their owners prepared on the
    // connection for the period: PrepareLineOwners). A credit note stores its quantities and costs
    // negative: the cost carries the document's sign, as its amounts do.
    QByteArray costJoin;
    // Without the cost, this join is left out and the SELECT puts the literal 0 in the cost
    // column, which keeps RCost in its place. As an inner join, it leaves out any header that has
    // no lines dated in the period.
    if (options.showCost)
        costJoin = SqlGateway::Format(
            "INNER JOIN (SELECT own.rowid AS header_id, ROUND(SUM(ABS(il.cost_price) * il.quantity), 5) AS "
            "cost_price FROM invoices_main AS own INNER JOIN invoices_items AS il ON il.doc_id = own.doc_id "
            "AND %s WHERE il.doc_dt >= '%s' AND il.doc_dt <= '%s' GROUP BY own.rowid) AS ii ON ii.header_id "
            "= im.rowid ",
            InvoiceFamilyLines::LineOfHeaderSql("il", "own").constData(), from.constData(), to.constData());
    // Rows come sorted by date, number and type, so an invoice and its notes of the same number
    // follow one another; the store join is inner, so a header whose store_id matches no store is
    // not read.
    return SqlGateway::Format(
        "SELECT im.doc_id, im.doc_dt, ip.partner_name, ip.partner_tax_id, ip.partner_bulstat, "
        "im.oblagaema_sum, im.vat_sum, im.total_sum, %s, st.description, im.pay_by, im.canceled, "
        "im.osnovanie, ip.partner_city, ip.partner_address FROM invoices_main AS im INNER JOIN "
        "invoices_partners AS ip ON ip.rowid = %s %s INNER JOIN (SELECT id, description FROM stores) AS st "
        "ON im.store_id = st.id WHERE im.doc_dt >= '%s' AND im.doc_dt <= '%s' ORDER BY im.doc_dt, "
        "im.doc_id, im.doc_type ASC; ",
        options.showCost ? "ii.cost_price" : "0",
        InvoiceFamilyCopies::CopyRowidSql("invoices_partners", "im").constData(), costJoin.constData(),
        from.constData(), to.constData());
}

// Captions follow the order of kColumns and keep only the columns whose option is on, filtered the
// same way as WrittenRow.
QList<InvoiceExportColumn> Columns(const InvoiceExportOptions& options) {
    QList<InvoiceExportColumn> columns;
    for (const ColumnSpec& spec : kColumns) {
        if (IsShown(spec.option, options))
            columns.append({QString::fromUtf16(spec.csvCaption), QString::fromUtf16(spec.htmlCaption),
                            spec.numeric, spec.htmlAlign});
    }
    return columns;
}

bool LoadRows(CBrinvastelDoc&, const InvoiceExportOptions& options, QList<QStringList>* rows) {
    InvoiceExportFound found;
    const int result = InvoiceExportWorker::LoadAll(CBrinvastelDoc::GetDBFilePath(), options, rows, &found);
    SqlGateway::Report(found.failure);
    return result == InvoiceExportWorker::Done;
}

// Answers false to leave a canceled document out when canceled documents are not wanted, and a
// canceled document that is kept has its amounts zeroed; written is cleared first, so the caller
// can reuse one list for every row.
bool WrittenRow(const InvoiceExportOptions& options, int columnCount, const sqlite_cell* cells,
                QStringList* written) {
    written->clear();
    const ListCells cell(columnCount, cells);
    const long long canceled = cell.Whole(RCanceled);
    if (canceled == 1 && !options.showCanceled)
        return false;
    const bool zeroed = canceled == 1;
    // Holds one text per kColumns entry, in the same order, computed whether the column is shown
    // or not; the loop below keeps only the shown ones.
    const QString texts[] = {
        GetDocIDAsString(qint64(cell.Whole(RNumber)), 0),
        ParseSQLDateString(cell.Text(RDate)),
        cell.Text(RName),
        // "булстат" is the identification number (ЕИК or ЕГН), "ИН по ЗДДС" the VAT number.
        cell.Text(RTaxId),
        cell.Text(RBulstat),
        Address(cell.Text(RCity), cell.Text(RAddress)),
        Amount(cell, RTaxBase, zeroed),
        Amount(cell, RVat, zeroed),
        Amount(cell, RTotal, zeroed),
        Amount(cell, RCost, zeroed),
        cell.Text(RStore),
        PaymentText(cell.Text(RPayBy)),
        cell.Text(RBasis),
    };
    for (size_t column = 0; column < std::size(kColumns); ++column) {
        if (IsShown(kColumns[column].option, options))
            written->append(texts[column]);
    }
    return true;
}

// Each date is written as a two-digit day, a two-digit month and a four-digit year run together;
// the two dates follow "invoices-" and are joined by a hyphen.
QString DefaultFileName(const InvoiceExportOptions& options, bool html) {
    const QDate& a = options.from;
    const QDate& b = options.to;
    return QString::asprintf("invoices-%.2d%.2d%.4d-%.2d%.2d%.4d", a.day(), a.month(), a.year(), b.day(),
                             b.month(), b.year()) +
           (html ? u".html"_s : u".csv"_s);
}

// The first line holds the CSV captions, passed as non-numeric, and every line ends in CRLF. A row
// shorter than the columns gets empty fields through value(), and the last column is flagged to
// AppendCsvField.
QStringList CsvLines(const QList<InvoiceExportColumn>& columns, const QList<QStringList>& rows,
                     const CsvFieldOptions& options) {
    QStringList lines;
    lines.reserve(rows.size() + 1);
    QString captions;
    for (int column = 0; column < columns.size(); ++column)
        AppendCsvField(&captions, columns[column].csvCaption, false, column == columns.size() - 1, options);
    lines.append(captions + u"\r\n"_s);
    for (const QStringList& row : rows) {
        QString line;
        for (int column = 0; column < columns.size(); ++column)
            AppendCsvField(&line, row.value(column), columns[column].numeric, column == columns.size() - 1,
                           options);
        line += u"\r\n"_s;
        lines.append(line);
    }
    return lines;
}

bool WriteCsv(CCsvExport& file, const QList<InvoiceExportColumn>& columns, const QList<QStringList>& rows,
              const CsvFieldOptions& options) {
    for (const QString& line : CsvLines(columns, rows, options))
        file.Add(line);
    // Counts as written only when Save answers 1.
    return file.Save() == 1;
}

QString HtmlTitle() {
    return u"РАЗШИРЕН ОПИС НА ИЗДАДЕНИТЕ ФАКТУРИ"_s;
}

QString HtmlSubtitle(const InvoiceExportOptions& options) {
    return u"ЗА ПЕРИОДА ОТ %1 ДО %2"_s.arg(options.from.toString(u"dd.MM.yyyy"_s),
                                           options.to.toString(u"dd.MM.yyyy"_s));
}

void FillHtml(CHtmlExport& page, const QList<InvoiceExportColumn>& columns, const QList<QStringList>& rows) {
    page.Init();
    page.AddHead();
    page.BeginRow();
    for (const InvoiceExportColumn& column : columns)
        page.AddCell(column.htmlCaption, Centre, 1);
    page.EndRow();
    for (const QStringList& row : rows) {
        page.BeginRow();
        for (int column = 0; column < columns.size(); ++column)
            page.AddCell(row.value(column), columns[column].htmlAlign, 0);
        page.EndRow();
    }
    page.AddTail();
}

} // namespace InvoiceListExport
