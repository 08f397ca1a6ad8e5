/*
 * Turns a browser mode and the query settings into an SQL statement, a column list, titles and a
 * few per-mode flags. Statement dispatches on the mode to a builder in browser_modes. Most
 * builders join a document's header table with its partner and store tables, then add period,
 * partner and store conditions read from BrowserQueryInput. ReadSettings fills the store,
 * precision and item-order fields that the builders read. The quick reports are built differently:
 * QuickReportFill prepares period, filter, store and order fragments, and SalesReport or
 * DeliveriesReport places them into a large printf-style format.
 */
#include "app/browser/BrowserModes.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/SqlClauseList.h"
#include "app/data/SqlGateway.h"
#include "helperfunc/Dates.h"
#include "helperfunc/TextConversion.h"

using namespace Qt::StringLiterals;

// Named apart: the target is compiled in batches of files.
namespace browser_modes {

// The list's base widths, before scaling for the screen.
constexpr int W0 = 90, W1 = 90, W2 = 300, W3 = 90, W4 = 200, W5 = 200, W6 = 80, W7 = 80;

using Col = BrowserColumn;

// Of the helpers below, only AmountColumn sets figure, and AddLineFigures then clears it again for
// the discount column.
Col Column(const QString& caption, int align, int width, int type, int extra = 0) {
    Col column;
    column.caption = caption;
    column.align = align;
    column.width = width;
    column.extra = extra;
    column.type = type;
    return column;
}

// Every mode that picks a document starts with this column; the quick reports start with the date
// instead.
Col NumberColumn() {
    return Column(u"документ #"_s, Col::Center, W0, Col::Text);
}
Col DateColumn(int width = W1) {
    return Column(u"дата"_s, Col::Center, width, Col::Date);
}
Col TextColumn(const QString& caption, int width, int align = Col::Left, int extra = 0) {
    return Column(caption, align, width, Col::Text, extra);
}
Col AmountColumn(const QString& caption, int extra = 0) {
    Col column = Column(caption, Col::Right, W3, Col::Decimal, extra);
    column.figure = true;
    return column;
}

// The seven figures of a quick report's line.
void AddLineFigures(QList<Col>* columns) {
    // The seven amount columns follow the order in which the report statements select quantity,
    // price, end_price, discount_s, oblagaema, sum_vat and sum_total.
    for (const QString& caption :
         {u"количество"_s, u"ед. цена"_s, u"стойност"_s, u"Т.О."_s, u"облагаема"_s, u"ДДС"_s, u"тотал"_s}) {
        columns->append(AmountColumn(caption));
        // A line's discount is a percent.
        columns->last().figure = caption != u"Т.О.";
    }
}

// The statements are byte strings, so the date text from GetDateAsSQLString passes through ToAnsi
// before it is embedded.
QByteArray SqlDate(const QDateTime& date) {
    return ToAnsi(GetDateAsSQLString(date));
}

// "(<prefix>doc_dt >= 'from' AND <prefix>doc_dt <= 'to')"
QByteArray PeriodClause(const BrowserQueryInput& input, const char* prefix) {
    // Both bounds are inclusive, and the same prefix is written on both sides. An empty prefix is
    // used where doc_dt needs no alias, as in the items subselect of StockNotesNotInvoiced.
    return SqlGateway::Format("(%sdoc_dt >= '%s' AND %sdoc_dt <= '%s')", prefix,
                              SqlDate(input.from).constData(), prefix, SqlDate(input.to).constData());
}

bool StoreActive(const BrowserQueryInput& input) {
    // -1 means no active store; any other id, including 0, narrows the list by store.
    // QuickReportFill and ProductionReport test activeStore >= 0 instead.
    return input.activeStore != -1;
}

// The stored copy of the partner's name of an invoice-family document: its own copy where an
// invoice, a debit note and a credit note share the number.
QByteArray InvoicePartnerName() {
    // The copy's rowid expression is built for the alias im, so this subselect only works inside a
    // statement that names invoices_main as im, as InvoiceFamily does.
    return "(SELECT ip.partner_name FROM invoices_partners AS ip WHERE ip.rowid = " +
           InvoiceFamilyCopies::CopyRowidSql("invoices_partners", "im") + ") AS partner_name";
}

// Deliveries, revisions, production and requests: the period, then the active store.
QByteArray PeriodAndStore(const BrowserQueryInput& input, const char* prefix) {
    // The result is empty when neither the period nor a store applies. Deliveries, Revisions,
    // Production and Requests append it directly after their joins.
    QByteArray sql;
    SqlClauseList where(&sql);
    if (BrowserModes::PeriodApplies(input))
        where.Add(PeriodClause(input, prefix));
    // The "+" keeps the engine on the date index when the period narrows the list.
    if (StoreActive(input))
        where.Add(
            SqlGateway::Format(BrowserModes::PeriodApplies(input) ? "+%sstore_id = %d" : "%sstore_id = %d",
                               prefix, input.activeStore));
    return sql;
}

QByteArray Deliveries(const BrowserQueryInput& input) {
    // The partner join is LEFT, so a delivery with no partner row is still listed, with an empty
    // name. The store join is INNER, so a delivery whose store id has no row in stores is not
    // listed.
    return "SELECT m.doc_id, m.doc_dt, p.partner_name, m.total_sum, m.invoice_no, m.store_id, "
           "sto.description "
           "FROM supplies_main AS m LEFT JOIN (SELECT doc_id, partner_name FROM supplies_partners) AS p ON "
           "m.doc_id = p.doc_id INNER JOIN (SELECT * FROM stores) AS sto ON m.store_id = sto.id" +
           PeriodAndStore(input, "m.") + " ORDER BY m.doc_dt, m.doc_id ASC;";
}

QByteArray StockNotes(const BrowserQueryInput& input) {
    // Conditions are added in the order period, partner, kind and store. Here the store condition
    // always carries the '+', even when no period is set.
    QByteArray sql =
        "SELECT sm.doc_id, sm.doc_dt, sp.partner_name, sm.total_sum, sm.invoice_id, sm.store_id, "
        "sto.description, sm.notes FROM stokovi_main AS sm LEFT JOIN (SELECT doc_id, partner_name "
        "FROM stokovi_partners) AS sp ON sm.doc_id = sp.doc_id INNER JOIN (SELECT id, description "
        "FROM stores) AS sto ON sto.id = sm.store_id";
    SqlClauseList where(&sql);
    if (BrowserModes::PeriodApplies(input))
        where.Add(PeriodClause(input, "sm."));
    // A partnerId of 0 means no partner condition.
    if (input.partnerId != 0)
        where.Add(SqlGateway::Format("sm.partner_id = %d", input.partnerId));
    // The stock notes of returned goods carry the credit note's kind.
    if (input.withoutCreditNotes)
        where.Add("sm.doc_type <> 2");
    if (StoreActive(input))
        where.Add(SqlGateway::Format("+sm.store_id = %d", input.activeStore));
    return sql + " ORDER BY sm.doc_dt, sm.doc_id ASC;";
}

QByteArray StockNotesNotInvoiced(const BrowserQueryInput& input) {
    // A note is listed when any of its item rows has invoiced = 0 (within the period, when one
    // applies). So a note that is only partly invoiced still appears.
    QByteArray sql =
        "SELECT sm.doc_id, sm.doc_dt, sp.partner_name, sm.total_sum, sto.description, sm.notes FROM "
        "stokovi_main AS sm LEFT JOIN (SELECT doc_id, partner_name FROM stokovi_partners) AS sp ON "
        "sp.doc_id = sm.doc_id INNER JOIN (SELECT id, description FROM stores) AS sto ON sto.id = "
        "sm.store_id WHERE sm.doc_id IN (SELECT doc_id FROM stokovi_items";
    // Inside the subselect the period is applied to the item rows' own doc_dt, with no alias. The
    // '+' on invoiced serves the same purpose as the one in PeriodAndStore.
    if (BrowserModes::PeriodApplies(input))
        sql += " WHERE " + PeriodClause(input, "") + " AND +invoiced = 0)";
    else
        sql += " WHERE invoiced = 0)";
    // The store condition starts with AND because the statement already contains its WHERE.
    if (StoreActive(input))
        sql += SqlGateway::Format(" AND +sm.store_id = %d", input.activeStore);
    return sql + " ORDER BY sm.doc_dt, sm.doc_id ASC;";
}

// The invoice family: every kind (modes 3 and 15; 15 without the annulled ones; either without the
// credit notes when asked), or the debit or the credit notes. The kind ends every row, as an invoice
// and a credit note may share a number.
QByteArray InvoiceFamily(const BrowserQueryInput& input) {
    // docType is -1 for the all-kinds modes and 1 or 2 for debit and credit notes. Only the notes
    // also select to_invoice, so their rows hold ten fields, against nine for invoices.
    const int docType = BrowserModes::InvoiceDocType(input.mode);
    QByteArray sql = "SELECT im.doc_id, im.doc_dt, ";
    sql += InvoicePartnerName();
    sql += docType < 0 ? ", im.total_sum, im.canceled, " : ", im.total_sum, im.to_invoice, im.canceled, ";
    sql += "im.store_id, sto.description, im.notes, im.doc_type FROM invoices_main AS im INNER JOIN (SELECT "
           "id, description FROM stores) AS sto ON sto.id = im.store_id";
    SqlClauseList where(&sql);
    // narrowed records whether a partner or period condition already filters the rows; only then
    // does the store condition take the '+'. For example, mode 3 with store 2 and no period gives
    // im.store_id = 2, while adding a period gives +im.store_id = 2.
    bool narrowed = false;
    if (docType >= 0)
        where.Add(SqlGateway::Format("im.doc_type = %d", docType));
    if (input.mode == BrowserMode::InvoicesNotCanceled)
        where.Add("im.canceled = 0");
    // Only the all-kinds modes drop credit notes here, because the debit and credit note modes
    // already fix the kind.
    if (input.withoutCreditNotes && docType < 0)
        where.Add("im.doc_type <> 2");
    if (input.partnerId != 0) {
        where.Add(SqlGateway::Format("im.partner_id = %d", input.partnerId));
        narrowed = true;
    }
    if (BrowserModes::PeriodApplies(input)) {
        where.Add(PeriodClause(input, "im."));
        narrowed = true;
    }
    if (StoreActive(input))
        where.Add(SqlGateway::Format(narrowed ? "+im.store_id = %d" : "im.store_id = %d", input.activeStore));
    return sql + " ORDER BY im.doc_dt, im.doc_id, im.doc_type ASC;";
}

QByteArray Proformas(const BrowserQueryInput& input) {
    // The statement starts from proforms_partners and LEFT JOINs the header, so a proforma is
    // listed even without a header row. Only the period narrows this list; partner and store do
    // not.
    QByteArray sql =
        "SELECT pp.doc_id, pp.doc_dt, pp.partner_name, pm.total_sum, pm.notes FROM proforms_partners "
        "AS pp LEFT JOIN (SELECT doc_id, total_sum, notes FROM proforms_main) AS pm ON pm.doc_id = "
        "pp.doc_id";
    if (BrowserModes::PeriodApplies(input))
        sql += " WHERE " + PeriodClause(input, "pp.");
    return sql + " ORDER BY pp.doc_dt, pp.doc_id ASC;";
}

// Offers and warranty cards: the period only.
QByteArray PeriodOnly(const BrowserQueryInput& input, const char* select) {
    // select must read one table without an alias, because the period clause and the ORDER BY use
    // bare doc_dt and doc_id.
    QByteArray sql = select;
    if (BrowserModes::PeriodApplies(input))
        sql += " WHERE " + PeriodClause(input, "");
    return sql + " ORDER BY doc_dt, doc_id ASC;";
}

QByteArray Revisions(const BrowserQueryInput& input) {
    return "SELECT r.doc_id, r.doc_dt, r.notes, sto.description FROM revisions AS r INNER JOIN (SELECT * "
           "FROM "
           "stores) AS sto ON r.store_id = sto.id" +
           PeriodAndStore(input, "r.") + " ORDER BY r.doc_dt, r.doc_id ASC;";
}

QByteArray Production(const BrowserQueryInput& input) {
    // GROUP BY doc_id makes one row per operation, with qtty summing quantity over that
    // operation's rows of production_cmp.
    return "SELECT pc.doc_id, pc.doc_dt, pc.produced_by, SUM(pc.quantity) AS qtty, pc.store_id, "
           "sto.description "
           "FROM production_cmp AS pc INNER JOIN (SELECT * FROM stores) AS sto ON pc.store_id = sto.id" +
           PeriodAndStore(input, "pc.") + " GROUP BY pc.doc_id ORDER BY pc.doc_dt, pc.doc_id ASC;";
}

QByteArray Requests(const BrowserQueryInput& input) {
    return "SELECT rm.doc_id, rm.doc_dt, rm.partner_name, rm.store_id, sto.description, rm.completed FROM "
           "requests_main AS rm INNER JOIN (SELECT id, description FROM stores) AS sto ON sto.id = "
           "rm.store_id" +
           PeriodAndStore(input, "rm.") + " ORDER BY rm.doc_dt, rm.doc_id ASC;";
}

// The search text as a LIKE pattern over the ten-digit number: its wildcards taken literally.
QByteArray NumberSearchClause(const QString& searchText) {
    // The pattern matches anywhere inside the ten-digit, zero-padded number. For example, doc_id
    // 42 becomes 0000000042, which the search "0042" matches. Backslash, % and _ are each prefixed
    // with a backslash to match ESCAPE '\\', so the search "4_" matches only a literal underscore.
    QByteArray escaped;
    for (const char c : ToAnsi(searchText)) {
        if (c == '\\' || c == '%' || c == '_')
            escaped += '\\';
        escaped += c;
    }
    return SqlGateway::Format("substr('0000000000' || tri.doc_id, -10) LIKE '%%%q%%' ESCAPE '\\'",
                              escaped.constData());
}

QByteArray Transfers(const BrowserQueryInput& input) {
    // Item rows are grouped per document, so qtty is the total quantity moved by one transfer.
    QByteArray sql =
        "SELECT tri.doc_id, tri.doc_dt, sto_from.description, sto_to.description, SUM(tri.item_qtty) "
        "AS qtty FROM transfers_items AS tri INNER JOIN (SELECT * FROM stores) AS sto_from ON "
        "tri.store_from = sto_from.id INNER JOIN (SELECT * FROM stores) AS sto_to ON tri.store_to = "
        "sto_to.id";
    SqlClauseList where(&sql);
    // Of all the statements here, only transfers put the search text into SQL, and the number
    // condition is added whether or not the period applies.
    if (!input.searchText.isEmpty())
        where.Add(NumberSearchClause(input.searchText));
    if (BrowserModes::PeriodApplies(input))
        where.Add(PeriodClause(input, "tri."));
    // Without an active store the transfers from or to it are those of store -1: none.
    if (input.mode == BrowserMode::Transfers && StoreActive(input))
        where.Add(SqlGateway::Format("(tri.store_from = %d OR tri.store_to = %d)", input.activeStore,
                                     input.activeStore));
    else if (input.mode == BrowserMode::TransfersFromStore)
        where.Add(SqlGateway::Format("(+tri.store_from = %d)", input.activeStore));
    else if (input.mode == BrowserMode::TransfersToStore)
        where.Add(SqlGateway::Format("(+tri.store_to = %d)", input.activeStore));
    return sql + " GROUP BY tri.doc_id ORDER BY tri.doc_dt, tri.doc_id ASC;";
}

// The lines of a quick report, each followed by CR LF.
QByteArray JoinLines(std::initializer_list<const char*> lines) {
    // Each piece ends in CR LF, which SQL treats as whitespace, so adjacent pieces never run
    // together.
    QByteArray text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// What fills a quick report's statement.
struct QuickReportParts {
    QByteArray w1;     // the period on a table of the document
    QByteArray w2;     // the period on the document's header
    QByteArray filter; // the partner or the item, after w2
    QByteArray store;
    QByteArray order;
};

QuickReportParts QuickReportFill(const BrowserQueryInput& input) {
    QuickReportParts parts;
    // Sales to a partner take the period from the list's show mode together with the tick, and
    // ignore searchOutsidePeriod. Every other report uses PeriodApplies.
    const bool period = input.mode == BrowserMode::SalesToPartner
                            ? input.docListShowMode > 0 && input.periodTicked
                            : BrowserModes::PeriodApplies(input);
    if (period) {
        // w1 and w2 differ only in the sm. prefix. w1 goes into the single-table subselects, and
        // w2 goes after the joined header.
        const QByteArray from = SqlDate(input.from), to = SqlDate(input.to);
        parts.w1 =
            SqlGateway::Format("WHERE (doc_dt >= '%s' AND doc_dt <= '%s')", from.constData(), to.constData());
        parts.w2 = SqlGateway::Format("WHERE (sm.doc_dt >= '%s' AND sm.doc_dt <= '%s') ", from.constData(),
                                      to.constData());
    }
    // The filter is always set, so the inner statement always has a WHERE: the filter opens one
    // when there is no period, or extends w2 when there is. This is why store can begin with AND.
    const char* join = parts.w2.isEmpty() ? " WHERE " : " AND ";
    if (input.mode == BrowserMode::SalesOfItem || input.mode == BrowserMode::DeliveriesOfItem)
        parts.filter =
            SqlGateway::Format("%ssi.item_code = '%q' ", join, ToAnsi(input.filterText).constData());
    else
        parts.filter = SqlGateway::Format("%ssm.partner_id = %d ", join, input.partnerId);
    // Any negative store id leaves the lines unfiltered by store.
    if (input.activeStore >= 0)
        parts.store = SqlGateway::Format(" AND sm.store_id = %d ", input.activeStore);
    // With itemSortMode 0, lines within a document are ordered by item name. Otherwise they are
    // ordered by item code: as text when itemCodesMode is 0, and through the NUMERIC collation
    // when it is not.
    if (input.itemSortMode == 0)
        parts.order = "ORDER BY sm.doc_dt, sm.doc_id, si.item_name ASC";
    else if (input.itemCodesMode == 0)
        parts.order = "ORDER BY sm.doc_dt, sm.doc_id, si.item_code ASC";
    else
        parts.order = "ORDER BY sm.doc_dt, sm.doc_id, si.item_code COLLATE NUMERIC ASC";
    return parts;
}

// Modes 19 and 20: the lines of stock notes, to a partner or of an item.
QByteArray SalesReport(const BrowserQueryInput& input) {
    const bool ofItem = input.mode == BrowserMode::SalesOfItem;
    // Worked line: si.end_price 200, discount_sum 5 and header discount 10 give end_price 205 and
    // discount_s 5 + 20 = 25. That makes oblagaema 180. With firm_vat_reg 1 and firm_vat_value 20,
    // sum_vat is 36 and sum_total is 216; with firm_vat_reg 0 there is no VAT. price is end_price
    // / quantity when quantity is not zero, otherwise the unit price rounded to 2 places.
    const QByteArray format = JoinLines({
        "SELECT ",
        ofItem ? "doc_dt, doc_id, item_code, partner_name, quantity, "
               : "doc_dt, doc_id, item_code, item_name, quantity, ",
        "(CASE WHEN (quantity <> 0) THEN ROUND(end_price / quantity, %d) ELSE ROUND(single_price, 2) END) AS "
        "price, ",
        "end_price, discount_s, ",
        "ROUND(end_price - discount_s, 2) AS oblagaema, ",
        "ROUND(ROUND(end_price - discount_s, 2) * (firm_vat_reg * firm_vat_value / 100.0), 2) AS sum_vat, ",
        "ROUND(ROUND(end_price - discount_s, 2) + ROUND(ROUND(end_price - discount_s, 2) * (firm_vat_reg * "
        "firm_vat_value / 100.0), 2), 2) AS sum_total, ",
        "store_id, item_description ",
        "%s %s",
        "FROM ",
        "( ",
        "SELECT ",
        ofItem ? "sm.doc_dt, sm.doc_id, si.item_code, sp.partner_name, ROUND(si.quantity, 5) AS quantity, "
                 "ROUND(si.price, %d) AS single_price, "
               : "sm.doc_dt, sm.doc_id, si.item_code, si.item_name, ROUND(si.quantity, 5) AS quantity, "
                 "ROUND(si.price, %d) AS single_price, ",
        "ROUND(si.discount_sum, %d) + ROUND(ROUND(sm.discount / 100.0, 4) * ROUND(si.end_price, %d), %d) AS "
        "discount_s, ",
        "ROUND(si.end_price + si.discount_sum, %d) AS end_price, ",
        "sf.firm_vat_reg, sf.firm_vat_value, ",
        "si.store_id ",
        ", si.item_description ",
        "%s %s ",
        "FROM %s AS sm ",
        "INNER JOIN (SELECT * FROM %s %s ) AS si ",
        "ON sm.doc_id = si.doc_id ",
        "INNER JOIN (SELECT doc_id, firm_vat_reg, firm_vat_value FROM %s %s) AS sf ",
        "ON sm.doc_id = sf.doc_id ",
        ofItem ? "INNER JOIN (SELECT doc_id, partner_name FROM stokovi_partners %s) AS sp " : "",
        ofItem ? "ON sm.doc_id = sp.doc_id " : "",
        "%s ",
        "%s ",
        "%s ",
        "%s)",
    });
    const QuickReportParts parts = QuickReportFill(input);
    const int p = input.amountPrecision;
    // The format takes amountPrecision in six %d places, filled first in its own order. The
    // strings follow: the outer and inner invoiced and invoice_id pairs, the three table names, w1
    // after each single-table subselect, and then w2, filter, store and order. The item report has
    // one more w1, for the stokovi_partners subselect.
    if (ofItem)
        return SqlGateway::Format(format.constData(), p, ", invoiced", ", invoice_id", p, p, p, p, p,
                                  ", si.invoiced", ", si.invoice_id", "stokovi_main", "stokovi_items",
                                  parts.w1.constData(), "stokovi_firmdata", parts.w1.constData(),
                                  parts.w1.constData(), parts.w2.constData(), parts.filter.constData(),
                                  parts.store.constData(), parts.order.constData());
    // The partner report has no partner subselect, so w1 is passed twice here against three times
    // above.
    return SqlGateway::Format(format.constData(), p, ", invoiced", ", invoice_id", p, p, p, p, p,
                              ", si.invoiced", ", si.invoice_id", "stokovi_main", "stokovi_items",
                              parts.w1.constData(), "stokovi_firmdata", parts.w1.constData(),
                              parts.w2.constData(), parts.filter.constData(), parts.store.constData(),
                              parts.order.constData());
}

// Modes 21 and 22: the lines of deliveries, of an item or from a partner.
QByteArray DeliveriesReport(const BrowserQueryInput& input) {
    // Has the same shape as SalesReport, but VAT depends on the supplier's partner_vat_registered
    // instead of the firm's registration, and each line ends with the delivery's invoice_no.
    const bool ofItem = input.mode == BrowserMode::DeliveriesOfItem;
    const QByteArray format = JoinLines({
        "SELECT ",
        ofItem ? "doc_dt, doc_id, item_code, partner_name, quantity, "
               : "doc_dt, doc_id, item_code, item_name, quantity, ",
        "ROUND(end_price / quantity, %d) AS price, ",
        "end_price, discount_s, ",
        "ROUND(end_price - discount_s, 2) AS oblagaema, ",
        "ROUND(ROUND(end_price - discount_s, 2) * (partner_vat_registered * firm_vat_value / 100.0), 2) AS "
        "sum_vat, ",
        "ROUND(ROUND(end_price - discount_s, 2) + ROUND(ROUND(end_price - discount_s, 2) * "
        "(partner_vat_registered "
        "* firm_vat_value / 100.0), 2), 2) AS sum_total, ",
        "invoice_no, ",
        "store_id ",
        "FROM ",
        "( ",
        "SELECT ",
        ofItem ? "sm.doc_dt, sm.doc_id, si.item_code, sp.partner_name, ROUND(si.quantity, 5) AS quantity, "
                 "ROUND(si.price, %d), "
               : "sm.doc_dt, sm.doc_id, si.item_code, si.item_name, ROUND(si.quantity, 5) AS quantity, "
                 "ROUND(si.price, %d), ",
        "ROUND(si.discount_sum, %d) + ROUND(ROUND(sm.discount / 100.0, 4) * ROUND(si.end_price, %d), %d) AS "
        "discount_s, ",
        "ROUND(si.end_price + si.discount_sum, %d) AS end_price, ",
        "sp.partner_vat_registered, sf.firm_vat_value, ",
        "sm.invoice_no, ",
        "si.store_id ",
        "FROM %s AS sm ",
        "INNER JOIN (SELECT * FROM %s %s ) AS si ",
        "ON sm.doc_id = si.doc_id ",
        "INNER JOIN (SELECT doc_id, firm_vat_value FROM %s %s) AS sf ",
        "ON sm.doc_id = sf.doc_id ",
        ofItem ? "INNER JOIN (SELECT doc_id, partner_name, partner_vat_registered FROM supplies_partners %s) "
                 "AS sp "
               : "INNER JOIN (SELECT doc_id, partner_vat_registered FROM supplies_partners %s) AS sp ",
        "ON sm.doc_id = sp.doc_id ",
        "%s ",
        "%s ",
        "%s ",
        "%s)",
    });
    const QuickReportParts parts = QuickReportFill(input);
    const int p = input.amountPrecision;
    // Both kinds join supplies_partners for partner_vat_registered, so one call serves both: six
    // precisions, the supplies tables, w1 three times, then w2, filter, store and order.
    return SqlGateway::Format(format.constData(), p, p, p, p, p, p, "supplies_main", "supplies_items",
                              parts.w1.constData(), "supplies_firmdata", parts.w1.constData(),
                              parts.w1.constData(), parts.w2.constData(), parts.filter.constData(),
                              parts.store.constData(), parts.order.constData());
}

QByteArray ProductionReport(const BrowserQueryInput& input) {
    // This report uses firstAmountPrecision rather than amountPrecision. The total is quantity
    // times cost price, for example 2.5 × 4.00 = 10.00 at precision 2.
    QByteArray sql = SqlGateway::Format(
        "SELECT doc_dt, doc_id, ROUND(quantity, 5), ROUND(cost_price, %d), "
        "ROUND( ( ROUND(quantity, 5) * ROUND(cost_price, %d) ), %d) AS total, "
        "produced_by FROM production_cmp",
        input.firstAmountPrecision, input.firstAmountPrecision, input.firstAmountPrecision);
    SqlClauseList where(&sql);
    if (BrowserModes::PeriodApplies(input))
        where.Add(PeriodClause(input, ""));
    where.Add(SqlGateway::Format("code = '%q'", ToAnsi(input.filterText).constData()));
    if (input.activeStore >= 0)
        where.Add(SqlGateway::Format("+store_id = %d", input.activeStore));
    return sql + " ORDER BY doc_dt, doc_id ASC;";
}

} // namespace browser_modes

bool BrowserModes::IsKnown(int mode) {
    // Modes 9, 10 and 14 and anything outside 0 to 23 are unknown, which leaves 21 known modes.
    return (mode >= 0 && mode <= 8) || (mode >= 11 && mode <= 13) || (mode >= 15 && mode <= 23);
}

bool BrowserModes::Picks(int mode) {
    // By the report comments the first quick report is mode 19, so the picking modes are 0 to 8,
    // 11 to 13 and 15 to 18.
    return IsKnown(mode) && mode < BrowserMode::SalesToPartner;
}

bool BrowserModes::IsQuickReport(int mode) {
    return mode >= BrowserMode::SalesToPartner && mode <= BrowserMode::DeliveriesFromPartner;
}

QString BrowserModes::Title(int mode, const QString& filterText) {
    // Only the partner name is uppercased; item codes are shown as given. An unknown mode gets an
    // empty title.
    switch (mode) {
    case BrowserMode::Deliveries:
        return u"СКЛАДОВИ РАЗПИСКИ ЗА ДОСТАВКИ"_s;
    case BrowserMode::StockNotes:
        return u"СТОКОВИ РАЗПИСКИ"_s;
    case BrowserMode::StockNotesNotInvoiced:
        return u"СТОКОВИ РАЗПИСКИ БЕЗ ФАКТУРА"_s;
    case BrowserMode::Invoices:
        return u"ФАКТУРИ"_s;
    case BrowserMode::Proformas:
        return u"ПРОФОРМА ФАКТУРИ"_s;
    case BrowserMode::Offers:
        return u"ОФЕРТИ"_s;
    case BrowserMode::Revisions:
        return u"СЪХРАНЕНИ РЕВИЗИИ"_s;
    case BrowserMode::Production:
        return u"ПРОИЗВОДСТВЕНИ ОПЕРАЦИИ"_s;
    case BrowserMode::Requests:
        return u"ЗАЯВКИ КЪМ ДОСТАВЧИЦИ"_s;
    case BrowserMode::WarrantyCards:
        return u"ГАРАНЦИОННИ КАРТИ"_s;
    case BrowserMode::DebitNotes:
        return u"ДЕБИТНИ ИЗВЕСТИЯ"_s;
    case BrowserMode::CreditNotes:
        return u"КРЕДИТНИ ИЗВЕСТИЯ"_s;
    case BrowserMode::InvoicesNotCanceled:
        return u"ФАКТУРИ (БЕЗ АНУЛИРАНИТЕ)"_s;
    case BrowserMode::Transfers:
    case BrowserMode::TransfersFromStore:
    case BrowserMode::TransfersToStore:
        return u"ТРАНСФЕРНИ ОПЕРАЦИИ"_s;
    case BrowserMode::SalesToPartner:
        return u"ПРОДАЖБИ КЪМ: %1"_s.arg(filterText.toUpper());
    case BrowserMode::SalesOfItem:
        return u"ПРОДАЖБИ НА АРТИКУЛА С КОД: %1"_s.arg(filterText);
    case BrowserMode::DeliveriesOfItem:
        return u"ДОСТАВКИ НА АРТИКУЛА С КОД: %1"_s.arg(filterText);
    case BrowserMode::DeliveriesFromPartner:
        return u"ДОСТАВКИ ОТ: %1"_s.arg(filterText);
    case BrowserMode::ProductionOfItem:
        return u"ПРОИЗВОДСТВО НА АРТИКУЛА С КОД: %1"_s.arg(filterText);
    default:
        return {};
    }
}

QString BrowserModes::WindowCaption(int mode) {
    // Only the four quick reports have a caption of their own. Every other mode, known or not,
    // gets the document-choice caption.
    switch (mode) {
    case BrowserMode::SalesToPartner:
        return u"Бърз отчет за продажбите към избран клиент"_s;
    case BrowserMode::SalesOfItem:
        return u"Бърз отчет за продажбите на избран артикул"_s;
    case BrowserMode::DeliveriesOfItem:
        return u"Бърз отчет за доставките на избран артикул"_s;
    case BrowserMode::DeliveriesFromPartner:
        return u"Бърз отчет за доставките от избран доставчик"_s;
    default:
        return u"избор на документ"_s;
    }
}

QList<BrowserColumn> BrowserModes::Columns(int mode) {
    using namespace browser_modes;
    QList<Col> c;
    // Each case builds its list in display order, and an unknown mode gets no columns. The sales
    // and delivery reports share a layout: date, note number, then either code and name or the
    // partner's name, then the seven figures, then an invoice column.
    switch (mode) {
    case BrowserMode::Deliveries:
    case BrowserMode::StockNotes:
        c = {NumberColumn(),
             DateColumn(),
             TextColumn(u"контрагент"_s, W2),
             AmountColumn(u"сума"_s),
             TextColumn(u"по фактура №"_s, W0),
             TextColumn(u"обект"_s, W4)};
        // Stock notes differ from deliveries only by the trailing notes column.
        if (mode == BrowserMode::StockNotes)
            c.append(TextColumn(u"забележки"_s, W5));
        break;
    case BrowserMode::StockNotesNotInvoiced:
        c = {NumberColumn(),
             DateColumn(W0),
             TextColumn(u"клиент"_s, W2),
             AmountColumn(u"сума"_s),
             TextColumn(u"обект"_s, W4),
             TextColumn(u"забележки"_s, W5)};
        break;
    case BrowserMode::Invoices:
    case BrowserMode::InvoicesNotCanceled:
        c = {NumberColumn(),
             DateColumn(),
             TextColumn(u"клиент"_s, W2),
             AmountColumn(u"сума"_s),
             TextColumn(u"анулирана"_s, W6, Col::Center),
             TextColumn(u"обект"_s, W4),
             TextColumn(u"забележки"_s, W5)};
        break;
    case BrowserMode::Proformas:
        c = {NumberColumn(), DateColumn(), TextColumn(u"клиент"_s, W2), AmountColumn(u"сума"_s),
             TextColumn(u"забележки"_s, W5)};
        break;
    case BrowserMode::Offers:
        c = {NumberColumn(), DateColumn(), TextColumn(u"клиент"_s, W2 + 200)};
        break;
    case BrowserMode::Revisions:
        c = {NumberColumn(), DateColumn(), TextColumn(u"описание на операцията"_s, W2),
             TextColumn(u"обект"_s, W4)};
        break;
    case BrowserMode::Production:
        c = {NumberColumn(), DateColumn(), TextColumn(u"произведено от"_s, W2), AmountColumn(u"количество"_s),
             TextColumn(u"обект"_s, W4)};
        break;
    case BrowserMode::Requests:
        c = {NumberColumn(), DateColumn(), TextColumn(u"доставчик"_s, W2),
             TextColumn(u"изпълнена"_s, W7, Col::Center), TextColumn(u"обект"_s, W4)};
        break;
    case BrowserMode::WarrantyCards:
        c = {NumberColumn(), DateColumn(), TextColumn(u"клиент"_s, W2 + 50),
             TextColumn(u"стокова р-ка"_s, W0, Col::Center), TextColumn(u"фактура"_s, W0, Col::Center)};
        break;
    case BrowserMode::DebitNotes:
    case BrowserMode::CreditNotes:
        c = {NumberColumn(),
             DateColumn(),
             TextColumn(u"клиент"_s, W2),
             AmountColumn(u"сума"_s),
             TextColumn(u"анулирана"_s, W6, Col::Center),
             TextColumn(u"по фактура №"_s, W0, Col::Center),
             TextColumn(u"обект"_s, W4),
             TextColumn(u"забележки"_s, W5)};
        break;
    case BrowserMode::Transfers:
    case BrowserMode::TransfersFromStore:
    case BrowserMode::TransfersToStore:
        c = {NumberColumn(), DateColumn(), TextColumn(u"от обект"_s, W4), AmountColumn(u"общо к-во"_s),
             TextColumn(u"към обект"_s, W4)};
        break;
    case BrowserMode::SalesToPartner:
    case BrowserMode::SalesOfItem:
        c = {DateColumn(), TextColumn(u"стокова р-ка"_s, W0, Col::Center)};
        if (mode == BrowserMode::SalesToPartner)
            c += {TextColumn(u"код"_s, W3), TextColumn(u"наименование"_s, W2)};
        else
            c.append(TextColumn(u"наименование на клиента"_s, W2));
        AddLineFigures(&c);
        c.append(TextColumn(u"фактура"_s, W0, Col::Center));
        break;
    case BrowserMode::DeliveriesOfItem:
    case BrowserMode::DeliveriesFromPartner:
        c = {DateColumn(), TextColumn(u"складова р-ка"_s, W0, Col::Center, 10)};
        if (mode == BrowserMode::DeliveriesFromPartner)
            c += {TextColumn(u"код"_s, W3), TextColumn(u"наименование"_s, W2)};
        else
            c.append(TextColumn(u"наименование на доставчика"_s, W2));
        AddLineFigures(&c);
        c.append(TextColumn(u"по фактура"_s, W0, Col::Left, 50));
        break;
    case BrowserMode::ProductionOfItem:
        c = {DateColumn(),
             TextColumn(u"операция №"_s, W0, Col::Center, 10),
             AmountColumn(u"количество"_s),
             AmountColumn(u"ед. себест-ст"_s, 20),
             AmountColumn(u"сума"_s, 20),
             TextColumn(u"произвел"_s, W2)};
        break;
    default:
        break;
    }
    return c;
}

int BrowserModes::InvoiceDocType(int mode) {
    // These are the doc_type values of invoices_main: 1 for debit notes and 2 for credit notes. -1
    // means every kind, which InvoiceFamily reads as no kind condition.
    switch (mode) {
    case BrowserMode::DebitNotes:
        return 1;
    case BrowserMode::CreditNotes:
        return 2;
    default:
        return -1;
    }
}

bool BrowserModes::IsInvoiceFamily(int mode) {
    return mode == BrowserMode::Invoices || mode == BrowserMode::InvoicesNotCanceled ||
           mode == BrowserMode::DebitNotes || mode == BrowserMode::CreditNotes;
}

bool BrowserModes::ShowsNegativeInRed(int mode) {
    // Returns false only for offers, revisions, requests and warranty cards; none of these four
    // has an amount column in Columns.
    return mode != BrowserMode::Offers && mode != BrowserMode::Revisions && mode != BrowserMode::Requests &&
           mode != BrowserMode::WarrantyCards;
}

void BrowserModes::ReadSettings(CBrinvastelDoc& doc, BrowserQueryInput* input) {
    // Copies the active store, the list show mode, both precisions and the two item-order settings
    // into input. The mode, period, partner and search fields are left unchanged.
    input->activeStore = doc.GetActiveStore().id;
    input->docListShowMode = CBrinvastelDoc::GetDocListShowMode();
    CBrinvastelDoc::GetAmountPrecisions(&input->firstAmountPrecision, &input->amountPrecision);
    input->itemSortMode = CBrinvastelDoc::GetItemSortMode();
    input->itemCodesMode = doc.GetItemCodesMode();
}

bool BrowserModes::PeriodApplies(const BrowserQueryInput& input) {
    // A search outside the period overrides the tick.
    return input.periodTicked && !input.searchOutsidePeriod;
}

QByteArray BrowserModes::Statement(const BrowserQueryInput& input) {
    using namespace browser_modes;
    // Each known mode maps to one builder, and an unknown mode gives an empty statement. Invoices,
    // debit notes and credit notes all go to InvoiceFamily, which reads the kind from the mode.
    switch (input.mode) {
    case BrowserMode::Deliveries:
        return Deliveries(input);
    case BrowserMode::StockNotes:
        return StockNotes(input);
    case BrowserMode::StockNotesNotInvoiced:
        return StockNotesNotInvoiced(input);
    case BrowserMode::Invoices:
    case BrowserMode::InvoicesNotCanceled:
    case BrowserMode::DebitNotes:
    case BrowserMode::CreditNotes:
        return InvoiceFamily(input);
    case BrowserMode::Proformas:
        return Proformas(input);
    case BrowserMode::Offers:
        return PeriodOnly(input, "SELECT doc_id, doc_dt, to_person, customer_name FROM offers");
    case BrowserMode::Revisions:
        return Revisions(input);
    case BrowserMode::Production:
        return Production(input);
    case BrowserMode::Requests:
        return Requests(input);
    case BrowserMode::WarrantyCards:
        return PeriodOnly(input, "SELECT doc_id, doc_dt, customer_name, to_doc_mode, to_doc_id FROM gk_main");
    case BrowserMode::Transfers:
    case BrowserMode::TransfersFromStore:
    case BrowserMode::TransfersToStore:
        return Transfers(input);
    case BrowserMode::SalesToPartner:
    case BrowserMode::SalesOfItem:
        return SalesReport(input);
    case BrowserMode::DeliveriesOfItem:
    case BrowserMode::DeliveriesFromPartner:
        return DeliveriesReport(input);
    case BrowserMode::ProductionOfItem:
        return ProductionReport(input);
    default:
        return {};
    }
}
