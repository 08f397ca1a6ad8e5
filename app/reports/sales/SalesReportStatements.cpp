/*
 * Assembles the sales report's SQL from a fixed template and the report conditions. Template joins
 * the template lines with CRLF. Build fills the printf-style slots by position through
 * SqlGateway::Format: precisions, the table family of the data source, the period's dates, the
 * ownership conditions for invoices, one optional AND clause per filter and the ORDER BY.
 * Preparation gives the step the worker connection runs before an invoice statement, since the
 * ownership condition reads what it prepares.
 */
#include "app/reports/sales/SalesReportStatements.h"

#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/SqlGateway.h"
#include "app/reports/sales/SalesReportConditions.h"
#include "helperfunc/TextConversion.h"

#include <QByteArrayList>

namespace SalesReportStatements {

namespace {

// The statement's lines. The inner query reads the lines of the period with their document,
// stored customer, stored firm data (its VAT), group and store, filtered and ordered; the outer
// one works out the unit price, the taxable amount, the VAT and the total of each line.
constexpr const char* StatementLines[] = {
    "SELECT ",
    "doc_dt, doc_id, item_code, item_name, item_group, name, item_units, quantity, ",
    "ROUND(end_price / quantity, %d) AS price, ",
    "end_price, discount_s, ",
    "ROUND(end_price - discount_s, 2) AS oblagaema, ",
    "ROUND(ROUND(end_price - discount_s, 2) * (firm_vat_reg * firm_vat_value / 100), 2) AS sum_vat, ",
    "ROUND(ROUND(end_price - discount_s, 2) + ROUND(ROUND(end_price - discount_s, 2) * (firm_vat_reg * "
    "firm_vat_value / 100), 2), 2) AS sum_total, ",
    "partner_name, sum_costprice, store_id, description, item_description, doc_type ",
    "%s %s",
    "FROM ",
    "( ",
    "SELECT ",
    "sm.doc_dt, sm.doc_id, si.item_code, si.item_name, si.item_group, g.name, si.item_units, "
    "ROUND(si.quantity, 5) AS quantity, ROUND(si.price, %d), ",
    "ROUND(si.discount_sum, %d) + ROUND(ROUND(sm.discount / 100, 4) * ROUND(si.end_price, %d), %d) AS "
    "discount_s, ",
    "ROUND(si.end_price + si.discount_sum, %d) AS end_price, ",
    "sf.firm_vat_reg, sf.firm_vat_value, ",
    "sp.partner_name, ",
    "ROUND( ROUND(si.cost_price, %d) * ROUND(ABS(si.quantity), 5), %d) AS sum_costprice,",
    "si.store_id, sto.description ",
    ", si.item_description, sm.doc_type ",
    "%s %s ",
    "FROM %s AS sm ",
    "INNER JOIN (SELECT *, rowid AS line_rowid FROM %s WHERE (doc_dt >= '%s' AND doc_dt <= '%s') ) AS si ",
    "ON sm.doc_id = si.doc_id %s",
    "INNER JOIN (SELECT doc_id, partner_name%s FROM %s WHERE (doc_dt >= '%s' AND doc_dt <= '%s')) AS sp ",
    "ON sm.doc_id = sp.doc_id %s",
    "LEFT JOIN (SELECT id, name FROM groups) AS g ",
    "ON si.item_group = g.id ",
    "INNER JOIN (SELECT doc_id, firm_vat_reg, firm_vat_value%s FROM %s WHERE (doc_dt >= '%s' AND doc_dt <= "
    "'%s')) AS sf ",
    "ON sm.doc_id = sf.doc_id %s",
    "INNER JOIN (SELECT id, description FROM stores) AS sto ",
    "ON sto.id = si.store_id ",
    "WHERE (sm.doc_dt >= '%s' AND sm.doc_dt <= '%s') ",
    "%s ", // cancelled invoices
    "%s ", // price kinds
    "%s ", // payment kinds
    "%s ", // customers
    "%s ", // author
    "%s ", // transporter
    "%s ", // store
    "%s ", // groups
    "%s)", // order
};

// The slots are matched by position, so any change to the template lines needs the same change to
// the argument order in Build's Format call.
QByteArray Template() {
    QByteArray text;
    for (const char* line : StatementLines)
        text += QByteArray(line) + "\r\n";
    return text;
}

// Gives, for example, "2024-03-05"; strings of this form compare as text in date order, which the
// >= and <= bounds on doc_dt use.
QByteArray Day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

// "3, 7, 12", written from the numbers.
QByteArray NumberList(const QList<int>& numbers) {
    // An empty list gives an empty text, so callers add no condition for an empty list; Build
    // rejects empty price codes first.
    QByteArrayList texts;
    for (const int number : numbers)
        texts.append(QByteArray::number(number));
    return texts.join(", ");
}

// The payment kinds chosen; no condition when all four or none are chosen.
QByteArray PaymentCondition(const SellReportPanelRules::PaymentKinds& kinds) {
    if (SellReportPanelRules::IsPaymentFilterOff(kinds))
        return {};
    // Codes 0 to 3 stand for cash, bank transfer, cash on delivery and card; cash and card give "
    // AND sm.pay_by IN(0, 3) ".
    QList<int> codes;
    if (kinds.cash)
        codes.append(0);
    if (kinds.bankTransfer)
        codes.append(1);
    if (kinds.cashOnDelivery)
        codes.append(2);
    if (kinds.card)
        codes.append(3);
    return " AND sm.pay_by IN(" + NumberList(codes) + ") ";
}

QByteArray TextCondition(const char* column, const QString& text) {
    // Empty text adds no condition; otherwise the main table's column must equal the text as
    // converted by ToAnsi.
    if (text.isEmpty())
        return {};
    return SqlGateway::Format(" AND sm.%s = '%q' ", column, ToAnsi(text).constData());
}

QByteArray OrderClause(const SalesReportConditions& conditions) {
    // The NUMERIC collation is used only with numericCodes, and only when ordering by code.
    const char* code = conditions.numericCodes ? "si.item_code COLLATE NUMERIC ASC" : "si.item_code ASC";
    if (conditions.summary)
        return conditions.orderByCode ? QByteArray("ORDER BY ") + code
                                      : QByteArray("ORDER BY si.item_name, si.item_code ASC");
    // Line rows always start with the document's date and number, so the lines of each document
    // stay together; summary rows sort only by code, or by name then code.
    return conditions.orderByCode ? QByteArray("ORDER BY sm.doc_dt, sm.doc_id, ") + code
                                  : QByteArray("ORDER BY sm.doc_dt, sm.doc_id, si.item_name ASC");
}

} // namespace

QList<int> PriceKindCodes(const SalesReportConditions& conditions) {
    const SalesReportConditions::PriceKinds& kinds = conditions.priceKinds;
    QList<int> codes;
    if (kinds.costPrice)
        codes.append(0);
    if (kinds.salePrice1)
        codes.append(1);
    if (kinds.salePrice2)
        codes.append(2);
    // Manual price covers codes 3, 7 and 8, and special price covers 5 and 6; choosing only cost
    // and delivery gives {0, 4}.
    if (kinds.manualPrice)
        codes.append({3, 7, 8});
    if (kinds.deliveryPrice)
        codes.append(4);
    if (kinds.specialPrice)
        codes.append({5, 6});
    return codes;
}

QByteArray Build(const SalesReportConditions& conditions) {
    // Each check returns an empty statement: a date that is not valid, an unknown data source, or
    // no price kind chosen.
    if (!conditions.from.isValid() || !conditions.to.isValid())
        return {};
    const bool invoices = conditions.dataSource == SellReportPanelRules::Invoices;
    if (!invoices && conditions.dataSource != SellReportPanelRules::StockNotes)
        return {};
    const QList<int> priceCodes = PriceKindCodes(conditions);
    if (priceCodes.isEmpty())
        return {};
    const int ps = conditions.salePrecision;
    const int pc = conditions.costPrecision;
    const QByteArray from = Day(conditions.from);
    const QByteArray to = Day(conditions.to);
    // Both sources use the same column names under different table prefixes, for example
    // invoices_main or stokovi_items.
    const char* prefix = invoices ? "invoices" : "stokovi";
    const QByteArray mainTable = QByteArray(prefix) + "_main";
    const QByteArray linesTable = QByteArray(prefix) + "_items";
    const QByteArray partnersTable = QByteArray(prefix) + "_partners";
    const QByteArray firmTable = QByteArray(prefix) + "_firmdata";
    // Always added, because priceCodes is non-empty here.
    const QByteArray prices = "AND si.sel_price IN(" + NumberList(priceCodes) + ")";
    const QByteArray partners = conditions.partnerIds.isEmpty()
                                    ? QByteArray()
                                    : "AND sm.partner_id IN(" + NumberList(conditions.partnerIds) + ")";
    // A negative store id means every store and adds no condition.
    const QByteArray store = conditions.storeId >= 0
                                 ? SqlGateway::Format(" AND sm.store_id = %d ", conditions.storeId)
                                 : QByteArray();
    // An invoice, a debit note and a credit note may share a number: each takes its own lines and
    // copies.
    const char* copyId = invoices ? ", rowid AS copy_id" : "";
    // The owners of the period's shared lines are found in the connection's table of owners
    // (Preparation).
    const QByteArray ownLines =
        invoices ? " AND " + InvoiceFamilyLines::LineOfHeaderSql("si", "sm", "line_rowid") + ' ' : "";
    // Over invoices, the partner and firm rows are each tied to the header's own copy, so a number
    // shared by several documents joins one row of each; stock notes add nothing.
    const QByteArray ownPartner =
        invoices ? " AND sp.copy_id = " + InvoiceFamilyCopies::CopyRowidSql("invoices_partners", "sm") + ' '
                 : "";
    const QByteArray ownFirm =
        invoices ? " AND sf.copy_id = " + InvoiceFamilyCopies::CopyRowidSql("invoices_firmdata", "sm") + ' '
                 : "";
    const QByteArray groups = conditions.groupIds.isEmpty()
                                  ? QByteArray()
                                  : " AND (si.item_group IN(" + NumberList(conditions.groupIds) + ")) ";
    // The two optional texts add the stock-note columns invoiced and invoice_id to the outer and
    // inner selects. The period is passed four times: for the lines, partners and firm data
    // subqueries and for the WHERE. Over invoices only documents with canceled '0' are read.
    return SqlGateway::Format(
        Template().constData(), ps, invoices ? "" : ", invoiced", invoices ? "" : ", invoice_id", ps, ps, ps,
        ps, ps, pc, pc, invoices ? "" : ", si.invoiced", invoices ? "" : ", si.invoice_id",
        mainTable.constData(), linesTable.constData(), from.constData(), to.constData(), ownLines.constData(),
        copyId, partnersTable.constData(), from.constData(), to.constData(), ownPartner.constData(), copyId,
        firmTable.constData(), from.constData(), to.constData(), ownFirm.constData(), from.constData(),
        to.constData(), invoices ? " AND sm.canceled = '0' " : "", prices.constData(),
        PaymentCondition(conditions.paymentKinds).constData(), partners.constData(),
        TextCondition("compiled_by", conditions.author).constData(),
        TextCondition("transported_by", conditions.transporter).constData(), store.constData(),
        groups.constData(), OrderClause(conditions).constData());
}

std::function<bool(WorkerConnection&)> Preparation(const SalesReportConditions& conditions) {
    // Only the invoice source with a valid period needs a preparation step.
    if (conditions.dataSource != SellReportPanelRules::Invoices || !conditions.from.isValid() ||
        !conditions.to.isValid())
        return {};
    // The dates are captured by value as text, so the returned function stays usable after the
    // conditions are gone.
    return [from = Day(conditions.from), to = Day(conditions.to)](WorkerConnection& connection) {
        return InvoiceFamilyLines::PrepareLineOwners(connection, from, to);
    };
}

} // namespace SalesReportStatements
