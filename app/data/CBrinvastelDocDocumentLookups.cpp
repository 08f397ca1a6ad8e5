// Small questions about stored documents: which stock note an invoice was made from, where and for
// whom a document was made, whether it is a credit note, the header dates of a stock note.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/DocumentSql.h"
#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StockNoteBinding.h"
#include "app/data/records/st_stock_note_info.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

// True when the cell holds no value: NULL or an empty text.
bool IsEmptyCell(const SqlTable& table, int row, int column) {
    const char* cell = table.raw(row, column);
    return cell == nullptr || *cell == '\0';
}

// A number cell read as a decimal number and truncated, as the numbers of documents are stored.
qint64 ReadDocNumber(const SqlTable& table, int row, int column) {
    return static_cast<qint64>(table.toDouble(row, column));
}

// A stored date; an empty cell keeps the value given, so that a missing date reads as "now" and
// never as a failed conversion.
QDateTime ReadDate(const SqlTable& table, int row, int column, const QDateTime& ifEmpty) {
    if (IsEmptyCell(table, row, column))
        return ifEmpty;
    return GetSqlDateStrAsOleDate(table.text(row, column), 0, nullptr);
}

// Runs a one-value lookup; *ok (when given) tells a reported failure from an answer.
bool RunLookup(sqlite* db, const QByteArray& sql, SqlTable* table, bool* ok) {
    const bool done = SqlGateway::Query(db, sql, table);
    if (ok != nullptr)
        *ok = done;
    return done;
}

} // namespace

int CBrinvastelDoc::GetStockNoteOfInvoice(st_stock_note_info* io) {
    io->single_note = 1;
    io->doc_id = 0;
    io->doc_dt = QDateTime::currentDateTime();
    if (io->invoice_id == 0)
        return 1;

    SqlTable table;
    // A note carries the kind of the document it is bound to: the invoice's own notes, not those
    // of a debit or credit note of its number.
    const QByteArray sql = "SELECT doc_id, doc_dt FROM stokovi_main WHERE " +
                           StockNoteBinding::BoundTo(DocIdSql(io->invoice_id), io->invoice_type) + ';';
    if (!SqlGateway::Query(GetDB(1), sql, &table))
        return 0;
    if (table.rows() == 1) {
        io->doc_id = ReadDocNumber(table, 1, 0);
        io->doc_dt = ReadDate(table, 1, 1, io->doc_dt);
    } else if (table.rows() > 1) {
        io->single_note = 0; // a collective invoice: no single note to name
    }
    return 1;
}

int CBrinvastelDoc::LoadStockNoteHeader(qint64 docId, st_stock_note_info* out) {
    const QDateTime now = QDateTime::currentDateTime();
    out->single_note = 1;
    out->doc_id = 0;
    out->invoice_id = 0;
    out->doc_type = 0;
    out->doc_dt = now;
    out->recv_dt = now;
    out->pay_dt = now;
    out->tax_event_dt = now;

    SqlTable table;
    const QByteArray sql =
        SqlGateway::Format("SELECT doc_id, doc_dt, recv_dt, pay_dt, invoice_id, tax_event_dt, "
                           "doc_type FROM stokovi_main WHERE doc_id = '%s';",
                           DocIdSql(docId).constData());
    if (!SqlGateway::Query(GetDB(1), sql, &table))
        return 0;
    if (table.rows() < 1)
        return 1;
    out->doc_id = ReadDocNumber(table, 1, 0);
    out->doc_dt = ReadDate(table, 1, 1, now);
    out->recv_dt = ReadDate(table, 1, 2, now);
    out->pay_dt = ReadDate(table, 1, 3, now);
    out->invoice_id = ReadDocNumber(table, 1, 4);
    out->tax_event_dt = ReadDate(table, 1, 5, now);
    out->doc_type = table.toInt(1, 6);
    return 1;
}

int CBrinvastelDoc::GetDocumentStore(int kind, qint64 docId, int* storeFrom, int* storeTo) {
    const char* format = nullptr;
    switch (kind) {
    case 1:
        format = "SELECT store_id FROM supplies_main WHERE doc_id = '%I64d';";
        break;
    case 2:
        format = "SELECT store_id FROM production WHERE doc_id = '%I64d';";
        break;
    case 3:
        format = "SELECT store_id FROM stokovi_main WHERE doc_id = '%I64d';";
        break;
    case 5:
        format = "SELECT object_from, object_to FROM transfers_main WHERE doc_id = '%I64d';";
        break;
    default:
        return 0; // a kind without a store
    }

    SqlTable table;
    if (!SqlGateway::Query(GetDB(1), SqlGateway::Format(format, static_cast<long long>(docId)), &table))
        return -1;
    // A missing document must not read as store 0: it has an answer of its own.
    if (table.rows() < 1)
        return NoSuchDocument;
    if (kind != 5)
        return IsEmptyCell(table, 1, 0) ? -1 : table.toInt(1, 0);

    if (IsEmptyCell(table, 1, 0) || IsEmptyCell(table, 1, 1))
        return -1;
    if (storeFrom != nullptr)
        *storeFrom = table.toInt(1, 0);
    if (storeTo != nullptr)
        *storeTo = table.toInt(1, 1);
    return table.toInt(1, 0);
}

int CBrinvastelDoc::GetDocumentPartner(qint64 docId, int kind, bool* ok, int docType) {
    if (ok != nullptr)
        *ok = true;
    if (kind != 1 && kind != 2)
        return 0;
    const QByteArray number = DocIdSql(docId);
    const QByteArray sql =
        kind == 1 ? SqlGateway::Format("SELECT partner_id FROM stokovi_main WHERE doc_id = '%s';",
                                       number.constData())
                  : SqlGateway::Format("SELECT partner_id FROM invoices_main WHERE doc_id = '%s' AND %s;",
                                       number.constData(),
                                       InvoiceFamilyCopies::KindOfNumberSql(number, docType).constData());
    SqlTable table;
    if (!RunLookup(GetDB(1), sql, &table, ok))
        return 0;
    return table.toInt(1, 0); // no row or an empty cell: 0
}

int CBrinvastelDoc::IsCreditNote(qint64 docId, int isInvoice, bool* ok) {
    const QByteArray number = DocIdSql(docId);
    // A typed invoice number names its invoice (or debit note) before a credit note of the number.
    const QByteArray sql =
        isInvoice != 0 ? SqlGateway::Format("SELECT doc_type FROM invoices_main WHERE doc_id = '%s' AND %s;",
                                            number.constData(),
                                            InvoiceFamilyCopies::KindOfNumberSql(number, -1).constData())
                       : SqlGateway::Format("SELECT doc_type FROM stokovi_main WHERE doc_id = '%s';",
                                            number.constData());
    SqlTable table;
    if (!RunLookup(GetDB(1), sql, &table, ok))
        return 0;
    for (int row = 1; row <= table.rows() && !IsEmptyCell(table, row, 0); ++row) {
        if (table.toInt(row, 0) == 2)
            return 1;
    }
    return 0;
}

int CBrinvastelDoc::GetInvoiceDocType(qint64 docId, bool* ok) {
    SqlTable table;
    const QByteArray number = DocIdSql(docId);
    const QByteArray sql =
        SqlGateway::Format("SELECT doc_type FROM invoices_main WHERE doc_id = '%s' AND %s;",
                           number.constData(), InvoiceFamilyCopies::KindOfNumberSql(number, -1).constData());
    if (!RunLookup(GetDB(1), sql, &table, ok))
        return 0;
    return table.toInt(1, 0);
}

double CBrinvastelDoc::GetLastSalePrice(const QString& code, const int* partnerId, int mode) {
    if (mode != 0 || partnerId == nullptr || *partnerId <= 0 || code.isEmpty())
        return 0.0;
    SqlTable table;
    const QByteArray sql = SqlGateway::Format(
        "SELECT price FROM stokovi_items WHERE doc_id IN (SELECT doc_id FROM stokovi_main WHERE partner_id = "
        "'%d') AND item_code = '%q' ORDER BY doc_id DESC LIMIT 0,1;",
        *partnerId, ToAnsi(code).constData());
    if (!SqlGateway::Query(GetDB(1), sql, &table) || table.rows() < 1)
        return 0.0;
    return RoundNumber(table.toDouble(1, 0), GetSellPricePrecision());
}

qint64 CBrinvastelDoc::GetLastRevisionID(bool* ok) {
    SqlTable table;
    if (!RunLookup(GetDB(1), QByteArrayLiteral("SELECT MAX(doc_id) FROM revisions;"), &table, ok))
        return 0;
    return ReadDocNumber(table, 1, 0); // MAX of no rows is NULL: 0
}
