/*
 * Makes the records of a crash-test month by calling the program's save routines directly with
 * fixed values, each builder returning true only when every load and the final save succeed.
 * Number reads one SQL scalar, and builders use it to find their partner or base invoice. Order
 * matters: NewOffer addresses whichever partner has the highest id, EditedItemCard needs an item
 * B, and NewWarrantyCard needs an invoice of doc_type '0'.
 */
#include "tests/acceptance/crash/CrashMonthRecordSaves.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentNumbering.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/ItemCardSave.h"
#include "app/partners/NewPartnerRecord.h"
#include "app/purchasing/OfferSave.h"
#include "app/purchasing/RequestNumbering.h"
#include "app/purchasing/RequestSave.h"
#include "app/stockops/WarrantyCardSession.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace CrashMonthSaves {

namespace {

// Fields are set by column index; only a coded line also gets itemName, so the uncoded line stays
// free text. UpdateValue runs last, after quantity, price and discount are in place.
st_offer_line OfferLine(const QString& code, const QString& name, const QString& quantity,
                        const QString& price, const QString& discount) {
    st_offer_line line;
    line[st_offer_line::Code] = code;
    line[st_offer_line::Name] = name;
    if (!code.isEmpty())
        line.itemName = name; // the line is begun with the item of the code
    line[st_offer_line::Unit] = u"бр."_s;
    line[st_offer_line::Quantity] = quantity;
    line[st_offer_line::Price] = price;
    line[st_offer_line::Discount] = discount;
    line.UpdateValue(2);
    return line;
}

} // namespace

// -1 when the query fails, returns no row or gives NULL, which is what MAX or MIN over no matching
// rows returns.
qint64 Number(CBrinvastelDoc& doc, const QByteArray& sql) {
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), sql, &table) || table.rows() < 1 || table.isNull(1, 0))
        return -1;
    return table.toInt64(1, 0);
}

// Every record falls on a day of one fixed month at 10:00.
QDateTime Day(int day) {
    return QDateTime(QDate(2026, 3, day), QTime(10, 0));
}

bool NewItemCard(CBrinvastelDoc& doc) {
    st_stock_item item;
    item.code = u"C"_s;
    item.stock_name = u"Артикул C"_s;
    item.stock_group = 1;
    item.units = u"кг"_s;
    item.cost_price = 2.5;
    item.price_1 = 4;
    item.price_2 = 3.8;
    item.barcode = u"3800000000011"_s;
    return ItemCardSave::Save(doc, CardMode::New, &item, st_stock_item(), 6, 2) ==
           ItemCardSave::Outcome::Stored;
}

bool EditedItemCard(CBrinvastelDoc& doc) {
    st_stock_item item;
    // A load result other than 1, or a name of "-", counts as item B being absent.
    if (doc.LoadItem(u"B"_s, &item, 0, 5, 2, -1) != 1 || item.stock_name == u"-"_s)
        return false;
    // The unedited copy goes to Save as the old state; the edit also renames the code from B to
    // B2.
    const st_stock_item loaded = item;
    item.code = u"B2"_s;
    item.stock_name = u"Артикул Б"_s;
    item.units = u"пак."_s;
    item.cost_price = 4.75;
    item.price_1 = 9.5;
    return ItemCardSave::Save(doc, CardMode::Edit, &item, loaded, 0, 2) == ItemCardSave::Outcome::Stored;
}

bool NewPartnerCard(CBrinvastelDoc& doc) {
    st_partner partner;
    NewPartnerRecord(1, &partner);
    partner.partner_name = u"Клиент Бета ООД"_s;
    partner.partner_city = u"Пловдив"_s;
    partner.partner_address = u"ул. Гладстон 5"_s;
    partner.partner_tax_id = u"203040506"_s;
    partner.partner_mol = u"Георги Бетов"_s;
    partner.transporter = u"Транс Бета"_s;
    return doc.AddPartner(&partner) == 1;
}

bool EditedPartnerCard(CBrinvastelDoc& doc, int customer) {
    st_partner partner;
    if (doc.LoadPartner(customer, &partner) != 1)
        return false;
    // As with items, the loaded partner is passed as the old state beside the changed one.
    const st_partner loaded = partner;
    partner.partner_city = u"Варна"_s;
    partner.partner_phone = u"052 600 600"_s;
    partner.transporter = u"Транс Алфа"_s;
    return doc.UpdatePartner(loaded, &partner) == 1;
}

bool NewOffer(CBrinvastelDoc& doc) {
    // The offer goes to the partner with the highest id and takes the number after the highest
    // stored; either lookup failing stops it.
    const qint64 customer = Number(doc, "SELECT MAX(partner_id) FROM partners;");
    bool ok = true;
    const qint64 last = DocumentNumbering::GetMaxNumber(doc, OfferSave::Table, &ok);
    if (customer < 0 || !ok)
        return false;
    st_offer_header header;
    header.number = last + 1;
    header.date = Day(22);
    header.toPerson = u"Г-н Бетов"_s;
    header.subtitle = u"Имаме удоволствието да Ви предложим:"_s;
    header.note = u"Доставка до 3 дни"_s;
    header.validity = st_offer_header::UntilDate;
    header.validUntil = Day(31);
    header.signedBy = u"Мария"_s;
    header.vatUsed = 1;
    header.discount = 5;
    header.customerId = int(customer);
    header.customerName = u"Клиент Бета ООД"_s;
    // The third line has no code, so it is text and price only, not tied to an item.
    const QList<st_offer_line> lines = {OfferLine(u"A"_s, u"Артикул A"_s, u"12"_s, u"6.50"_s, u"0"_s),
                                        OfferLine(u"C"_s, u"Артикул C"_s, u"2.5"_s, u"4"_s, u"10"_s),
                                        OfferLine(QString(), u"Монтаж"_s, u"1"_s, u"30"_s, u"0"_s)};
    return OfferSave::Store(doc, &header, lines, true, 2);
}

bool NewRequest(CBrinvastelDoc& doc, int supplier, int store) {
    RequestDocument request;
    // One past the highest number is only a proposal; ResolveNewNumber gets its address, and a
    // false result aborts the save.
    request.number = RequestNumbering::GetMaxNumber(doc) + 1;
    if (!RequestNumbering::ResolveNewNumber(doc, &request.number))
        return false;
    request.date = Day(23);
    if (doc.LoadPartner(supplier, &request.supplier) != 1)
        return false;
    request.preparedBy = u"Иван"_s;
    request.carrier = u"Транс Бета"_s;
    request.notes = u"Спешно"_s;
    request.hasPrices = 1;
    request.storeId = store;
    const struct {
        const char16_t* code;
        const char16_t* name;
        double quantity;
        double price;
    } ordered[] = {{u"A", u"Артикул A", 30, 3.1}, {u"C", u"Артикул C", 10, 2.5}};
    for (const auto& item : ordered) {
        st_request_line line;
        // seqId counts 1, 2 in the order lines are appended, and total sums each line's Amount as
        // it goes.
        line.seqId = int(request.lines.size()) + 1;
        line.code = QString::fromUtf16(item.code);
        line.name = QString::fromUtf16(item.name);
        line.itemName = line.name;
        line.units = u"бр."_s;
        line.quantity = item.quantity;
        line.price = item.price;
        request.total += line.Amount();
        request.lines.append(line);
    }
    return RequestSave::Store(doc, request, true, store);
}

bool NewWarrantyCard(CBrinvastelDoc& doc, int customer) {
    // doc_id is cast so MIN is numeric: as text "10" would sort before "9".
    const qint64 invoice =
        Number(doc, "SELECT MIN(CAST(doc_id AS INTEGER)) FROM invoices_main WHERE doc_type = '0';");
    st_partner partner;
    if (invoice < 0 || doc.LoadPartner(customer, &partner) != 1)
        return false;
    WarrantyCardSession session;
    // Terms are set before StartFromBase, and the customer and people after it, on the session
    // started from that invoice.
    session.SetStartingTerms(24, {0, u"Гаранцията не покрива механични повреди."_s});
    if (!session.StartFromBase(doc, WarrantyBase::Invoice, invoice, Day(10)))
        return false;
    session.SetCustomerFromPartner(partner);
    session.SetReceivedBy(u"Петър"_s);
    session.SetCompiledBy(u"Мария"_s);
    return session.Save(doc);
}

} // namespace CrashMonthSaves
