/*
 * Builds, without running them, the statement lists that store a delivery: BuildNew for a new one
 * and BuildResave for a stored one saved again. BuildNew first appends checks that the store, each
 * line's item and the supplier still exist. It then appends, for each line, the stock statements
 * DeliveryStockStatements hands back followed by the line's supplies_items row, and finally the
 * supplies_main header and the supplier's and firm's copy rows. BuildResave compares the delivery
 * as loaded (a DeliveryLoadedDocument, taken from the window or read here through Load) with the
 * input through ChangesOf, then appends field checks followed by updates of the changed fields
 * only. KeepSaved uses the same ChangesOf and must call it before KeepShown overwrites the kept
 * values.
 */
#include "app/purchasing/DeliverySaveStatements.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ItemCopy.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RequiredStore.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/purchasing/DeliveryReader.h"
#include "app/purchasing/DeliveryStockStatements.h"
#include "app/purchasing/DeliveryTotals.h"
#include "app/purchasing/DocumentAmounts.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

// Quantities are rounded to 5 decimals before they reach the stock statements, so 1.234567 is
// handed on as 1.23457.
constexpr int LineQuantityDecimals = 5;

// Statement texts are built from code page 1251 bytes and carried as QStrings until they run.
QString SaveStatement(const QByteArray& sql) {
    return FromAnsi(sql);
}

// Only the date part is written, as yyyy-MM-dd text, and the time of day is dropped. This text is
// the second half of every row's key.
QByteArray SqlDay(const QDateTime& value) {
    return value.date().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

// The number is written as plain decimal text, and the SQL clauses put it in quotes.
QByteArray DocIdText(qint64 docId) {
    return QByteArray::number(docId);
}

// The id and day texts that every row of one delivery is inserted with.
struct DeliveryKey {
    QByteArray id;
    QByteArray date;
};

// The line keeps the item's name, group and base unit as they stand when it is stored; a
// secondary unit is the line's own.
QString ItemRow(const DeliveryKey& h, const CDBStockSellEntry& line, double discount, double discountSum,
                double value, int p, const DeliverySaveInput& input) {
    // Values go in supplies_items column order. Text fields pass through ToAnsi, and the name,
    // group and unit copy comes ready-formatted from ItemCopy and is inserted with %s. The price
    // is rounded to the document precision p. The quantity is written with 5 decimals unrounded
    // here.
    return SaveStatement(SqlGateway::Format(
        "INSERT INTO supplies_items VALUES ('%s', '%s', '%d', '%q', %s, '%.5f', '%.5f', "
        "'%.2f', "
        "'%.5f', '%.5f', '%q', '%q', '%.5f', '%.5f', '%.5f', '%.5f', '%d')",
        h.id.constData(), h.date.constData(), line.seq_id, ToAnsi(line.item_code).constData(),
        ItemCopy::NameGroupUnits(line.item_code).constData(), line.quantity, RoundNumber(line.price, p),
        discount, discountSum, value, ToAnsi(input.invoiceNumber).constData(),
        ToAnsi(line.secondary_units).constData(), line.secondary_units_qtty, line.secondary_units_price,
        line.secondary_units_conv_coef, line.transport_costs, input.storeId));
}

// The net column is sum minus discountSum rounded to 2 decimals, so a sum of 100.00 with a
// discount of 5.50 writes 94.50. The VAT, total and transport values are the view's figures as the
// input carries them. The pay date keeps only its day.
QString MainRow(const DeliveryKey& h, const CGenericSellDoc& d, const DeliverySaveInput& input) {
    return SaveStatement(SqlGateway::Format(
        "INSERT INTO supplies_main VALUES ('%s', '%s', '%q', '%q', '%d', '%s', '%.2f', '%.2f', '%.2f', "
        "'%.2f', "
        "'%.2f', '%.2f', '%q', '%q', '%.5f', '%d')",
        h.id.constData(), h.date.constData(), ToAnsi(d.given_by).constData(),
        ToAnsi(d.received_by).constData(), d.partner.partner_id, SqlDay(d.pay_dt).constData(), d.discount,
        input.sum, input.discountSum, RoundNumber(input.sum - input.discountSum, 2), input.vatAmount,
        input.total, ToAnsi(input.invoiceNumber).constData(), ToAnsi(d.transported_by).constData(),
        input.transportCosts, input.storeId));
}

// Writes the supplier's details as they stand at saving under the delivery's id and day. The VAT
// registration flag is written as an integer.
QString PartnerRow(const DeliveryKey& h, const st_partner& s) {
    return SaveStatement(
        SqlGateway::Format("INSERT INTO supplies_partners VALUES ('%s', '%s', '%q', '%q', '%q', '%q', '%q', "
                           "'%q', '%q', '%q', '%q', "
                           "'%q', '%d')",
                           h.id.constData(), h.date.constData(), ToAnsi(s.partner_name).constData(),
                           ToAnsi(s.partner_city).constData(), ToAnsi(s.partner_address).constData(),
                           ToAnsi(s.partner_mol).constData(), ToAnsi(s.partner_tax_id).constData(),
                           ToAnsi(s.partner_bulstat).constData(), ToAnsi(s.partner_bank_name).constData(),
                           ToAnsi(s.partner_bank_branch).constData(), ToAnsi(s.partner_bank_code).constData(),
                           ToAnsi(s.partner_bank_acc).constData(), s.partner_vat_registered));
}

// Writes the firm's details together with the document's VAT rate, which is written with 2
// decimals.
QString FirmRow(const DeliveryKey& h, const st_firm_data& f, double vatRate) {
    return SaveStatement(SqlGateway::Format(
        "INSERT INTO supplies_firmdata VALUES ('%s', '%s', '%q', '%q', '%q', '%q', '%q', '%q', '%d', '%.2f')",
        h.id.constData(), h.date.constData(), ToAnsi(f.firm_name).constData(), ToAnsi(f.city).constData(),
        ToAnsi(f.address).constData(), ToAnsi(f.mol).constData(), ToAnsi(f.tax_id).constData(),
        ToAnsi(f.bulstat).constData(), f.vat_registered, vatRate));
}

} // namespace

// input.document must not be null. Each registration flag becomes true when it is nonzero.
DeliveryCostTerms DeliverySaveStatements::CostTerms(const DeliverySaveInput& input) {
    const CGenericSellDoc& d = *input.document;
    DeliveryCostTerms terms;
    terms.precision = d.precision;
    terms.supplierVatRegistered = d.partner.partner_vat_registered != 0;
    terms.firmVatRegistered = d.firm.vat_registered != 0;
    terms.vatCharged = input.vatCharged;
    terms.vatRate = input.vatRate;
    return terms;
}

bool DeliverySaveStatements::BuildNew(CBrinvastelDoc& doc, const DeliverySaveInput& input,
                                      QList<CountedStatement>* out) {
    // input.document must be set; it is dereferenced without a check.
    const CGenericSellDoc& d = *input.document;
    const int p = d.precision;
    const DeliveryKey h{DocIdText(d.doc_id), SqlDay(d.doc_dt)};
    // One stock builder serves every line, so all lines share the same cost terms and store.
    DeliveryStockStatements stock(doc, CostTerms(input), input.storeId);
    // The store the delivery is received into must still be there when the statements run, and each
    // line's item must still be the one the line was begun with: a line's name is its item's.
    // Each line is stored and moves stock under the code its item's row has now (the statements are
    // collected inside the save's transaction).
    QList<CDBStockSellEntry> lines = d.GetLines();
    // FollowLines may rewrite each line's item_code to the code its row has now. When it returns
    // false, nothing has yet been appended to out by this call.
    if (!RequiredItem::FollowLines(doc.GetDB(1), &lines, &CDBStockSellEntry::item_code,
                                   &CDBStockSellEntry::begun_row))
        return false;
    // Each line's code, name and begun row are recorded after following, so the later check
    // compares against the codes the statements will use.
    RequiredItem::BegunLines begunWith;
    for (const CDBStockSellEntry& line : lines)
        begunWith.append({line.item_code, line.item_name, line.begun_row});
    // The existence checks are appended before any row or stock statement, so they run first
    // inside the transaction.
    RequiredStore::AppendStillExist({input.storeId}, out);
    RequiredItem::AppendStillTheOnes(begunWith, out);
    RequiredPartner::AppendStillExist(d.partner.partner_id, out);
    // The rows and stock moves, collected as the stock routines hand them back.
    QStringList collected;
    for (const CDBStockSellEntry& line : lines) {
        double discount = 0.0;
        double discountSum = 0.0;
        double value = 0.0;
        // With a document discount, a line's value is its gross price times quantity and the
        // discount is the document's percent. Without one, the line's own discount, discount sum
        // and total are used. For example, a price of 2.50, a quantity of 4, p of 2 and a document
        // discount of 10 give a value of 10.00, with 10 passed on to the stock cost.
        if (d.discount != 0.0) {
            discount = d.discount;
            value = RoundNumber(line.price * line.quantity, p);
        } else {
            discount = RoundNumber(line.discount, 2);
            discountSum = RoundNumber(line.discount_sum, p);
            value = RoundNumber(line.GetLineTotal(), p);
        }
        // The discount reaches the cost calculation even when it is the document's. A false return
        // stops the build with out holding only the checks.
        if (!stock.AddStockStatements(line.item_code, RoundNumber(line.price, p), discount,
                                      line.transport_costs, RoundNumber(line.quantity, LineQuantityDecimals),
                                      &collected))
            return false;
        // The document's discount is kept in the header; its lines carry none of their own.
        if (d.discount > 0.0)
            discount = 0.0;
        collected.append(ItemRow(h, line, discount, discountSum, value, p, input));
    }
    // The header and both copies follow all the lines.
    collected.append(MainRow(h, d, input));
    collected.append(PartnerRow(h, d.partner));
    collected.append(FirmRow(h, d.firm, input.vatRate));
    // Everything collected is appended after the checks, keeping its collected order.
    for (const QString& statement : collected)
        out->append(CountedStatement::Any(statement));
    return true;
}

namespace {

// Short aliases to RecordChange's literal makers, so that each Field call fits on one line.
constexpr auto Text = &RecordChange::TextLiteral;
constexpr auto Number = &RecordChange::IntegerLiteral;
constexpr auto Day = &RecordChange::DayLiteral;
constexpr auto Amount = &RecordChange::AmountLiteral;

// The VAT and total of the delivery's tax base under the values.
DocumentAmounts AmountsOf(double taxBase, bool vatCharged, const st_partner& supplier, double vatRate) {
    return DocumentAmounts::OnTaxBase(
        taxBase,
        DeliveryTotals::VatApplies(vatCharged, supplier.partner_vat_registered, supplier.partner_id > 0),
        vatRate);
}

// The header and copy fields a save again writes where its operator changed them.
struct DeliveryChanges {
    // Each RecordChange starts from the matching loaded row.
    RecordChange header;
    RecordChange supplierCopy;
    RecordChange firmCopy;
};
// Each Field pairs a column, its caption, the loaded value's literal and the current value's
// literal. The vat_sum and total_sum fields share the VAT caption.
DeliveryChanges ChangesOf(const DeliveryLoadedDocument& was, const DeliverySaveInput& input) {
    const CGenericSellDoc& d = *input.document;
    const st_partner& s = d.partner;
    const st_partner& ws = was.supplier;
    const st_firm_data& f = d.firm;
    const st_firm_data& wf = was.firm;
    // The tax base is the one loaded (an identity column: the lines do not change), not the view's:
    // the view's totals may stand for values the operator is not allowed to see.
    const double taxBase = was.header.Stored("oblagaema_sum").replace('\'', "").toDouble();
    // Both sides are worked out from the same base, so vat_sum and total_sum differ only when the
    // rate, the VAT charging or the supplier's registration differs.
    const DocumentAmounts amounts = AmountsOf(taxBase, input.vatCharged, s, input.vatRate);
    const DocumentAmounts wasAmounts = AmountsOf(taxBase, was.vatCharged, ws, was.vatRate);
    const QString supplier = QStringLiteral("Доставчик");
    const QString vat = QStringLiteral("ДДС");
    DeliveryChanges changes{RecordChange(was.header), RecordChange(was.supplierCopy),
                            RecordChange(was.firmCopy)};
    changes.header.Field("doc_dt", QStringLiteral("Дата"), Day(was.date), Day(d.doc_dt))
        .Field("given_by", QStringLiteral("Предал"), Text(was.givenBy), Text(d.given_by))
        .Field("received_by", QStringLiteral("Приел"), Text(was.receivedBy), Text(d.received_by))
        .Field("partner_id", supplier, Number(ws.partner_id), Number(s.partner_id))
        .Field("pay_dt", QStringLiteral("Падеж"), Day(was.payDate), Day(d.pay_dt))
        .Field("invoice_no", QStringLiteral("Фактура №"), Text(was.invoiceNumber), Text(input.invoiceNumber))
        .Field("transported_by", QStringLiteral("Превозвач"), Text(was.carrier), Text(d.transported_by))
        .Field("vat_sum", vat, Amount(wasAmounts.vat), Amount(amounts.vat))
        .Field("total_sum", vat, Amount(wasAmounts.total), Amount(amounts.total));
    // The copy rows carry doc_dt too, so a new day is written to all three rows.
    changes.supplierCopy.Field("doc_dt", QStringLiteral("Дата"), Day(was.date), Day(d.doc_dt))
        .Field("partner_name", supplier, Text(ws.partner_name), Text(s.partner_name))
        .Field("partner_city", supplier, Text(ws.partner_city), Text(s.partner_city))
        .Field("partner_address", supplier, Text(ws.partner_address), Text(s.partner_address))
        .Field("partner_mol", supplier, Text(ws.partner_mol), Text(s.partner_mol))
        .Field("partner_tax_id", supplier, Text(ws.partner_tax_id), Text(s.partner_tax_id))
        .Field("partner_bulstat", supplier, Text(ws.partner_bulstat), Text(s.partner_bulstat))
        .Field("partner_bank_name", supplier, Text(ws.partner_bank_name), Text(s.partner_bank_name))
        .Field("partner_bank_branch", supplier, Text(ws.partner_bank_branch), Text(s.partner_bank_branch))
        .Field("partner_bank_code", supplier, Text(ws.partner_bank_code), Text(s.partner_bank_code))
        .Field("partner_bank_acc", supplier, Text(ws.partner_bank_acc), Text(s.partner_bank_acc))
        .Field("partner_vat_registered", supplier, Number(ws.partner_vat_registered),
               Number(s.partner_vat_registered));
    const QString firm = QStringLiteral("Данни на фирмата");
    // The firm's rate is compared and written as an amount in firm_vat_value.
    changes.firmCopy.Field("doc_dt", QStringLiteral("Дата"), Day(was.date), Day(d.doc_dt))
        .FirmCopyFields(wf, f, firm)
        .Field("firm_vat_reg", firm, Number(wf.vat_registered), Number(f.vat_registered))
        .Field("firm_vat_value", vat, Amount(was.vatRate), Amount(input.vatRate));
    return changes;
}

} // namespace

// Overwrites only the kept values from the input and leaves the three loaded rows untouched.
void DeliveryLoadedDocument::KeepShown(const DeliverySaveInput& input) {
    const CGenericSellDoc& d = *input.document;
    docId = d.doc_id;
    date = d.doc_dt;
    payDate = d.pay_dt;
    givenBy = d.given_by;
    receivedBy = d.received_by;
    carrier = d.transported_by;
    invoiceNumber = input.invoiceNumber;
    supplier = d.partner;
    firm = d.firm;
    vatRate = input.vatRate;
    vatCharged = input.vatCharged;
}

// A delivery never stored, or one under another number, is read whole. Otherwise ChangesOf must
// run before KeepShown, because afterwards the kept values equal the input and no change would be
// found. Each row then re-reads only its changed columns, and the reading stops at the first
// failure.
bool DeliveryLoadedDocument::KeepSaved(CBrinvastelDoc& doc, const DeliverySaveInput& input) {
    if (!header.IsStored() || docId != input.document->doc_id) {
        KeepShown(input);
        return Read(doc);
    }
    const DeliveryChanges changes = ChangesOf(*this, input);
    KeepShown(input);
    return header.ReadSaved(doc.GetDB(1), changes.header.ChangedColumns()) &&
           supplierCopy.ReadSaved(doc.GetDB(1), changes.supplierCopy.ChangedColumns()) &&
           firmCopy.ReadSaved(doc.GetDB(1), changes.firmCopy.ChangedColumns());
}

// The VAT rate comes from the firm copy's vat_value. VAT counts as charged only when the stored
// flag is exactly 1.
void DeliveryLoadedDocument::Keep(qint64 number, const QDateTime& day, const StoredDelivery& stored) {
    docId = number;
    date = day;
    payDate = stored.payDate;
    givenBy = stored.givenBy;
    receivedBy = stored.receivedBy;
    carrier = stored.carrier;
    invoiceNumber = stored.invoiceNumber;
    supplier = stored.supplier;
    firm = stored.firm;
    vatRate = stored.firm.vat_value;
    vatCharged = stored.vatCharged == 1;
}

// The header's first column list holds the store and sums that are never rewritten, and the second
// list holds the editable fields. The copy rows have no columns of the first kind. The rows are
// read in order, and the reading stops at the first failure.
bool DeliveryLoadedDocument::Read(CBrinvastelDoc& doc) {
    const QByteArray key = SqlGateway::Format("doc_id = '%s'", DocIdText(docId).constData());
    header =
        LoadedRecord(RewrittenRecord::Kind::Delivery, "supplies_main", key,
                     {"store_id", "discount", "all_sum", "discount_sum", "oblagaema_sum", "transport_costs"},
                     {"doc_dt", "given_by", "received_by", "partner_id", "pay_dt", "invoice_no",
                      "transported_by", "vat_sum", "total_sum"});
    supplierCopy =
        LoadedRecord(RewrittenRecord::Kind::Delivery, "supplies_partners", key, {},
                     {"doc_dt", "partner_name", "partner_city", "partner_address", "partner_mol",
                      "partner_tax_id", "partner_bulstat", "partner_bank_name", "partner_bank_branch",
                      "partner_bank_code", "partner_bank_acc", "partner_vat_registered"});
    firmCopy = LoadedRecord(RewrittenRecord::Kind::Delivery, "supplies_firmdata", key, {},
                            {"doc_dt", "firm_name", "firm_city", "firm_address", "firm_mol", "firm_tax_id",
                             "firm_bulstat", "firm_vat_reg", "firm_vat_value"});
    return header.Read(doc.GetDB(1)) && supplierCopy.Read(doc.GetDB(1)) && firmCopy.Read(doc.GetDB(1));
}

// Reads the day first. When no row exists, stored keeps its defaults and the day stays a null
// QDateTime. Read still runs, and the header then reads as not stored, which BuildResave turns
// into NeverFound.
bool DeliveryLoadedDocument::Load(CBrinvastelDoc& doc, qint64 number) {
    SqlTable day;
    if (!SqlGateway::Query(doc.GetDB(1),
                           SqlGateway::Format("SELECT doc_dt FROM supplies_main WHERE doc_id = '%s';",
                                              DocIdText(number).constData()),
                           &day))
        return false;
    StoredDelivery stored;
    if (day.rows() > 0 && !DeliveryReader::Read(doc, number, 2, false, &stored))
        return false;
    Keep(number,
         day.rows() > 0
             ? QDateTime(QDate::fromString(day.text(1, 0).left(10), QStringLiteral("yyyy-MM-dd")), QTime())
             : QDateTime(),
         stored);
    return Read(doc);
}

bool DeliverySaveStatements::BuildResave(CBrinvastelDoc& doc, const DeliverySaveInput& input,
                                         QList<CountedStatement>* statements) {
    const CGenericSellDoc& d = *input.document;
    DeliveryLoadedDocument readNow;
    // The delivery is read here only when the window supplied no loaded copy.
    if (input.loaded == nullptr && !readNow.Load(doc, d.doc_id))
        return false;
    const DeliveryLoadedDocument& was = input.loaded != nullptr ? *input.loaded : readNow;
    const DeliveryKey h{DocIdText(d.doc_id), SqlDay(d.doc_dt)};
    // Anything already in the list is discarded.
    statements->clear();
    // The supplier the header names must still be there when the statements run.
    RequiredPartner::AppendStillExist(d.partner.partner_id, statements);
    // Returning true with NeverFound lets the save be refused inside the transaction rather than
    // here.
    if (!was.header.IsStored()) { // gone when the window loaded it, or never read
        statements->append(LoadedRecord::NeverFound(RewrittenRecord::Kind::Delivery));
        return true;
    }
    const DeliveryChanges changes = ChangesOf(was, input);
    const RecordChange& header = changes.header;
    // All the checks precede every update, so a changed field is found before anything is written.
    header.AppendChecks(statements);
    changes.supplierCopy.AppendChecks(statements);
    changes.firmCopy.AppendChecks(statements);
    // An empty update means no header field changed.
    if (!header.Update().isEmpty())
        statements->append(
            RewrittenRecord::Header(RewrittenRecord::Kind::Delivery, SaveStatement(header.Update())));
    for (const QByteArray& update : {changes.supplierCopy.Update(), changes.firmCopy.Update()})
        if (!update.isEmpty())
            statements->append(CountedStatement::Any(SaveStatement(update)));
    // the lines keep the delivery's day and invoice number
    if (header.Changed("doc_dt"))
        statements->append(CountedStatement::Any(
            SaveStatement(SqlGateway::Format("UPDATE supplies_items SET doc_dt = '%s' WHERE doc_id = '%s'",
                                             h.date.constData(), h.id.constData()))));
    // The invoice number is quoted through the Text literal maker rather than by the formatter.
    if (header.Changed("invoice_no"))
        statements->append(CountedStatement::Any(
            SaveStatement(SqlGateway::Format("UPDATE supplies_items SET invoice_no = %s WHERE doc_id = '%s'",
                                             Text(input.invoiceNumber).constData(), h.id.constData()))));
    return true;
}
