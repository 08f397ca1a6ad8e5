#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class CBrinvastelDoc;
class CCsvExport;
class CHtmlExport;
struct CsvFieldOptions;
struct sqlite_cell;

// What the invoice-list export writes: the period and the optional columns.
struct InvoiceExportOptions {
    QDate from;
    QDate to;
    bool showCost = false;
    bool showStore = false;
    bool showPayment = true;
    bool showBasis = false;
    bool showCanceled = true;
    bool showAddress = false;
};

// One written column.
struct InvoiceExportColumn {
    QString csvCaption;
    QString htmlCaption;
    bool numeric;  // a number in the CSV file
    int htmlAlign; // CHtmlExport::AddCell: 0 centre, 1 right, other left
};

// The list of the invoices, debit and credit notes of a period, one file row per stored document,
// as a CSV file or an HTML table.
namespace InvoiceListExport {

// The columns the options write, in file order.
QList<InvoiceExportColumn> Columns(const InvoiceExportOptions& options);
// The period's bounds as the statement compares `doc_dt` with them ("YYYY-MM-DD").
QByteArray PeriodFrom(const InvoiceExportOptions& options);
QByteArray PeriodTo(const InvoiceExportOptions& options);
// The statement of the period's documents (code page 1251). With the cost shown it reads the owners
// of the period's shared lines, prepared on its connection (InvoiceFamilyLines::PrepareLineOwners).
QByteArray Statement(const InvoiceExportOptions& options);
// The written texts of one row of the statement, one per column of Columns(options); false for a
// row the options leave out (an annulled document when those are not shown).
bool WrittenRow(const InvoiceExportOptions& options, int columnCount, const sqlite_cell* cells,
                QStringList* written);
// The rows to write, read as the export's worker reads them (InvoiceExportWorker), on this thread.
// False after a reported failure (no rows).
bool LoadRows(CBrinvastelDoc& doc, const InvoiceExportOptions& options, QList<QStringList>* rows);
// "invoices-DDMMYYYY-DDMMYYYY.csv" or ".html" for the period.
QString DefaultFileName(const InvoiceExportOptions& options, bool html);
// The CSV file's lines, each ending with CR LF: the caption line, then one line per row; fields
// formatted by the operator's CSV options, read once at the export's start.
QStringList CsvLines(const QList<InvoiceExportColumn>& columns, const QList<QStringList>& rows,
                     const CsvFieldOptions& options);
// The CSV export's work once its file is chosen: the lines added to the file and the file saved
// (CCsvExport::Save); true when it was written. It touches no widget and may run on any thread.
bool WriteCsv(CCsvExport& file, const QList<InvoiceExportColumn>& columns, const QList<QStringList>& rows,
              const CsvFieldOptions& options);
// The HTML page's title and subtitle.
QString HtmlTitle();
QString HtmlSubtitle(const InvoiceExportOptions& options);
// Fills the page: head, a heading row, one row per row and the tail.
void FillHtml(CHtmlExport& page, const QList<InvoiceExportColumn>& columns, const QList<QStringList>& rows);

} // namespace InvoiceListExport
