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
#include "app/purchasing/DeliveryStockStatements.h"
#include "app/purchasing/DeliveryTotals.h"
#include "app/purchasing/DocumentAmounts.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

namespace {

constexpr int LineQuantityDecimals = 5;

// Statement texts are built from code page 1251 bytes and carried as QStrings until they run.
QString SaveStatement(const QByteArray& sql) {
    return FromAnsi(sql);
}

QByteArray SqlDay(const QDateTime& value) {
    return value.date().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

QByteArray DocIdText(qint64 docId) {
    return QByteArray::number(docId);
}

struct DeliveryKey {
    QByteArray id;
    QByteArray date;
};

// The line keeps the item's name, group and base unit as they stand when it is stored; a
// secondary unit is the line's own.
QString ItemRow(const DeliveryKey& h, const CDBStockSellEntry& line, double discount, double discountSum,
                double value, int p, const DeliverySaveInput& input) {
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

QString FirmRow(const DeliveryKey& h, const st_firm_data& f, double vatRate) {
    return SaveStatement(SqlGateway::Format(
        "INSERT INTO supplies_firmdata VALUES ('%s', '%s', '%q', '%q', '%q', '%q', '%q', '%q', '%d', '%.2f')",
        h.id.constData(), h.date.constData(), ToAnsi(f.firm_name).constData(), ToAnsi(f.city).constData(),
        ToAnsi(f.address).constData(), ToAnsi(f.mol).constData(), ToAnsi(f.tax_id).constData(),
        ToAnsi(f.bulstat).constData(), f.vat_registered, vatRate));
}

} // namespace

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
    const CGenericSellDoc& d = *input.document;
    const int p = d.precision;
    const DeliveryKey h{DocIdText(d.doc_id), SqlDay(d.doc_dt)};
    DeliveryStockStatements stock(doc, CostTerms(input), input.storeId);
    QStringList codes;
    for (const CDBStockSellEntry& line : d.GetLines())
        codes.append(line.item_code);
    // The store the delivery is received into, and its items, must still be there when the
    // statements run.
    RequiredStore::AppendStillExist({input.storeId}, out);
    RequiredItem::AppendStillExist(codes, out);
    RequiredPartner::AppendStillExist(d.partner.partner_id, out);
    // The rows and stock moves, collected as the stock routines hand them back.
    QStringList collected;
    for (const CDBStockSellEntry& line : d.GetLines()) {
        double discount = 0.0;
        double discountSum = 0.0;
        double value = 0.0;
        if (d.discount != 0.0) {
            discount = d.discount;
            value = RoundNumber(line.price * line.quantity, p);
        } else {
            discount = RoundNumber(line.discount, 2);
            discountSum = RoundNumber(line.discount_sum, p);
            value = RoundNumber(line.GetLineTotal(), p);
        }
        if (!stock.AddStockStatements(line.item_code, RoundNumber(line.price, p), discount,
                                      line.transport_costs, RoundNumber(line.quantity, LineQuantityDecimals),
                                      &collected))
            return false;
        // The document's discount is kept in the header; its lines carry none of their own.
        if (d.discount > 0.0)
            discount = 0.0;
        collected.append(ItemRow(h, line, discount, discountSum, value, p, input));
    }
    collected.append(MainRow(h, d, input));
    collected.append(PartnerRow(h, d.partner));
    collected.append(FirmRow(h, d.firm, input.vatRate));
    for (const QString& statement : collected)
        out->append(CountedStatement::Any(statement));
    return true;
}

bool DeliverySaveStatements::BuildResave(CBrinvastelDoc& doc, const DeliverySaveInput& input,
                                         QList<CountedStatement>* statements) {
    const CGenericSellDoc& d = *input.document;
    const DeliveryKey h{DocIdText(d.doc_id), SqlDay(d.doc_dt)};
    const st_partner& s = d.partner;
    const st_firm_data& f = d.firm;
    const QByteArray invoice = ToAnsi(input.invoiceNumber);
    // The tax base is the stored one, not the view's: the lines do not change, and the view's
    // totals may stand for values the operator is not allowed to see.
    SqlTable stored;
    if (!SqlGateway::Query(doc.GetDB(1),
                           SqlGateway::Format("SELECT oblagaema_sum FROM supplies_main WHERE doc_id = '%s';",
                                              h.id.constData()),
                           &stored))
        return false;
    // Deleted meanwhile: nothing to save again. This is only the earlier word; the header's update
    // below counts its row inside the transaction.
    if (stored.rows() == 0) {
        ShowMessageBox(RewrittenRecord::GoneText(RewrittenRecord::Kind::Delivery), mb::Ok | mb::IconError);
        return false;
    }
    const double taxBase = stored.toDouble(1, 0);
    const bool vatApplies =
        DeliveryTotals::VatApplies(input.vatCharged, s.partner_vat_registered, s.partner_id > 0);
    const DocumentAmounts amounts = DocumentAmounts::OnTaxBase(taxBase, vatApplies, input.vatRate);
    // The supplier the header names must still be there when the statements run.
    statements->clear();
    RequiredPartner::AppendStillExist(s.partner_id, statements);
    *statements += QList<CountedStatement>{
        RewrittenRecord::Header(
            RewrittenRecord::Kind::Delivery,
            SaveStatement(SqlGateway::Format(
                "UPDATE supplies_main SET doc_dt = '%s', given_by = '%q', received_by = '%q', "
                "partner_id = '%d', pay_dt = '%s', invoice_no = '%q', transported_by = '%q', "
                "vat_sum = '%.2f', total_sum = '%.2f' WHERE doc_id = '%s'",
                h.date.constData(), ToAnsi(d.given_by).constData(), ToAnsi(d.received_by).constData(),
                s.partner_id, SqlDay(d.pay_dt).constData(), invoice.constData(),
                ToAnsi(d.transported_by).constData(), amounts.vat, amounts.total, h.id.constData()))),
        CountedStatement::Any(SaveStatement(SqlGateway::Format(
            "UPDATE supplies_partners SET doc_dt = '%s', partner_name = '%q', partner_city = '%q', "
            "partner_address = '%q', partner_mol = '%q', partner_tax_id = '%q', partner_bulstat = '%q', "
            "partner_bank_name = '%q', partner_bank_branch = '%q', partner_bank_code = '%q', "
            "partner_bank_acc = '%q', partner_vat_registered = '%d' WHERE doc_id = '%s'",
            h.date.constData(), ToAnsi(s.partner_name).constData(), ToAnsi(s.partner_city).constData(),
            ToAnsi(s.partner_address).constData(), ToAnsi(s.partner_mol).constData(),
            ToAnsi(s.partner_tax_id).constData(), ToAnsi(s.partner_bulstat).constData(),
            ToAnsi(s.partner_bank_name).constData(), ToAnsi(s.partner_bank_branch).constData(),
            ToAnsi(s.partner_bank_code).constData(), ToAnsi(s.partner_bank_acc).constData(),
            s.partner_vat_registered, h.id.constData()))),
        CountedStatement::Any(SaveStatement(SqlGateway::Format(
            "UPDATE supplies_firmdata SET doc_dt = '%s', firm_name = '%q', firm_city = '%q', firm_address = "
            "'%q', "
            "firm_mol = '%q', firm_tax_id = '%q', firm_bulstat = '%q', firm_vat_reg = '%d', firm_vat_value = "
            "'%.2f' WHERE doc_id = '%s'",
            h.date.constData(), ToAnsi(f.firm_name).constData(), ToAnsi(f.city).constData(),
            ToAnsi(f.address).constData(), ToAnsi(f.mol).constData(), ToAnsi(f.tax_id).constData(),
            ToAnsi(f.bulstat).constData(), f.vat_registered, input.vatRate, h.id.constData()))),
        CountedStatement::Any(SaveStatement(SqlGateway::Format(
            "UPDATE supplies_items SET doc_dt = '%s', invoice_no = '%q' WHERE doc_id = '%s'",
            h.date.constData(), invoice.constData(), h.id.constData()))),
    };
    return true;
}
