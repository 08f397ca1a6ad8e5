#include "app/items/PartnerItemData.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/LoadedRecord.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/WaitCursor.h"

namespace PartnerItemData {

namespace {

// The table of a mode and the columns its list reads: the value and the VAT flag.
struct ModeTable {
    const char* table;
    const char* columns;
};

ModeTable TableOf(int mode) {
    switch (mode) {
    case Discounts:
        return {"stock_discounts", "x.discount, 0"};
    case Prices:
        return {"stock_prices", "x.partner_price, x.incl_vat"};
    default:
        return {"stock_codes", "x.partner_code, 0"};
    }
}

int PricePrecision() {
    return CBrinvastelDoc::GetSellPricePrecision();
}

QString ValueText(int mode, const SqlTable& table, int row) {
    switch (mode) {
    case Discounts:
        return DiscountText(table.toDouble(row, 2));
    case Prices:
        return PriceText(table.toDouble(row, 2));
    default:
        return table.text(row, 2);
    }
}

bool Matches(const Row& row, int mode, const QString& upperSearch, bool everyPartner) {
    if (upperSearch.isEmpty())
        return true;
    QStringList texts{row.itemCode, row.itemName};
    if (mode == Codes)
        texts << row.value;
    if (everyPartner)
        texts << row.partnerName;
    for (const QString& text : texts)
        if (MyMakeUpperW(text).contains(upperSearch))
            return true;
    return false;
}

// The record a mode's update rewrites, as its refusal names it.
RewrittenRecord::Kind GoneKind(int mode) {
    switch (mode) {
    case Discounts:
        return RewrittenRecord::Kind::PartnerDiscount;
    case Prices:
        return RewrittenRecord::Kind::PartnerPrice;
    default:
        return RewrittenRecord::Kind::PartnerCode;
    }
}

// The statement that changes the first record of the item and partner. A price is written as the list
// holds it: typed at the sale-price precision, or the stored one the operator left alone.
QByteArray UpdateStatement(int mode, const QByteArray& itemCode, int partnerId, const Value& value) {
    switch (mode) {
    case Discounts:
        return SqlGateway::Format(
            "UPDATE stock_discounts SET discount = '%.2f' WHERE rec_id IN (SELECT rec_id FROM "
            "stock_discounts WHERE stock_code = '%q' AND partner_id = '%d' LIMIT 0,1);",
            RoundNumber(value.number, 2), itemCode.constData(), partnerId);
    case Prices:
        return SqlGateway::Format(
            "UPDATE stock_prices SET partner_price = '%.5f', incl_vat = '%d' WHERE rec_id IN (SELECT rec_id "
            "FROM stock_prices WHERE stock_code = '%q' AND partner_id = '%d' LIMIT 0,1);",
            value.number, value.includesVat, itemCode.constData(), partnerId);
    default:
        return SqlGateway::Format(
            "UPDATE stock_codes SET partner_code = '%q' WHERE rec_id IN (SELECT rec_id FROM "
            "stock_codes WHERE stock_code = '%q' AND partner_id = '%d' LIMIT 0,1);",
            ToAnsi(value.code).constData(), itemCode.constData(), partnerId);
    }
}

// The list's captions of a mode's value and VAT flag.
QString ValueCaption(int mode) {
    using namespace Qt::StringLiterals;
    switch (mode) {
    case Discounts:
        return u"търг. отстъпка"_s;
    case Prices:
        return u"ед. цена"_s;
    default:
        return u"специален код"_s;
    }
}

// The record's value as the list loaded and shows it and as the operator left it, over the row the
// list read; the row must still name the item and partner.
RecordChange EditedRecord(int mode, const Row& loaded, const Value& value) {
    using namespace Qt::StringLiterals;
    const char* table = TableOf(mode).table;
    RecordChange edited(GoneKind(mode), table, SqlGateway::Format("rec_id = '%lld'", loaded.recId));
    edited.Identity(SqlGateway::Format("stock_code = '%q' AND partner_id = '%d'",
                                       ToAnsi(loaded.itemCode).constData(), loaded.partnerId));
    switch (mode) {
    case Discounts:
        edited.Number("discount", ValueCaption(mode), loaded.stored.number, value.number, 2);
        break;
    case Prices:
        edited
            .Number("partner_price", ValueCaption(mode), loaded.stored.number, value.number, PricePrecision())
            .Integer("incl_vat", u"вкл. ДДС"_s, loaded.stored.includesVat, value.includesVat);
        break;
    default:
        edited.Text("partner_code", ValueCaption(mode), loaded.stored.code, value.code);
        break;
    }
    return edited;
}

// The statement that stores a first record of the item and partner when there is none yet.
QByteArray InsertStatement(int mode, const QByteArray& itemCode, int partnerId, const Value& value) {
    switch (mode) {
    case Discounts:
        return SqlGateway::Format(
            "INSERT INTO stock_discounts (stock_code, partner_id, discount) SELECT '%q', '%d', '%.2f' WHERE "
            "NOT "
            "EXISTS (SELECT rec_id FROM stock_discounts WHERE stock_code = '%q' AND partner_id = '%d');",
            itemCode.constData(), partnerId, RoundNumber(value.number, 2), itemCode.constData(), partnerId);
    case Prices:
        return SqlGateway::Format(
            "INSERT INTO stock_prices (stock_code, partner_id, partner_price, incl_vat) SELECT '%q', '%d', "
            "'%.5f', '%d' WHERE NOT EXISTS (SELECT rec_id FROM stock_prices WHERE stock_code = '%q' AND "
            "partner_id = '%d');",
            itemCode.constData(), partnerId, RoundNumber(value.number, PricePrecision()), value.includesVat,
            itemCode.constData(), partnerId);
    default:
        return SqlGateway::Format(
            "INSERT INTO stock_codes (stock_code, partner_id, partner_code) SELECT '%q', '%d', '%q' WHERE "
            "NOT "
            "EXISTS (SELECT rec_id FROM stock_codes WHERE stock_code = '%q' AND partner_id = '%d');",
            itemCode.constData(), partnerId, ToAnsi(value.code).constData(), itemCode.constData(), partnerId);
    }
}

} // namespace

namespace {

// The rows of a mode's records that the condition finds, with their items' and partners' names.
bool ReadRows(CBrinvastelDoc& doc, int mode, const QByteArray& condition, std::vector<Row>* out) {
    out->clear();
    const ModeTable source = TableOf(mode);
    const QByteArray sql = SqlGateway::Format(
        "SELECT x.stock_code, s.stock_name, %s, x.partner_id, p.partner_name, x.rec_id FROM %s AS x LEFT "
        "JOIN "
        "stocks AS s ON s.code = x.stock_code LEFT JOIN partners AS p ON p.partner_id = x.partner_id %s "
        "ORDER BY s.stock_name, x.stock_code, p.partner_name, x.rec_id;",
        source.columns, source.table, condition.constData());
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), sql, &table))
        return false;
    for (int r = 1; r <= table.rows(); ++r) {
        Value stored;
        if (mode == Codes)
            stored.code = table.text(r, 2);
        else
            stored.number = table.toDouble(r, 2);
        stored.includesVat = table.toInt(r, 3);
        out->push_back({table.text(r, 0), table.text(r, 1), ValueText(mode, table, r), table.toInt(r, 3),
                        table.toInt(r, 4), table.text(r, 5), table.text(r, 6).toLongLong(), stored});
    }
    return true;
}

} // namespace

bool Load(CBrinvastelDoc& doc, int mode, int partnerId, const QString& search, std::vector<Row>* out) {
    out->clear();
    std::vector<Row> rows;
    if (!ReadRows(doc, mode, partnerId > 0 ? SqlGateway::Format("WHERE x.partner_id = '%d'", partnerId) : "",
                  &rows))
        return false;
    const QString upperSearch = MyMakeUpperW(search);
    for (Row& row : rows)
        if (Matches(row, mode, upperSearch, partnerId <= 0))
            out->push_back(std::move(row));
    return true;
}

bool Find(CBrinvastelDoc& doc, int mode, const QString& itemCode, int partnerId, Row* out) {
    std::vector<Row> rows;
    if (!ReadRows(doc, mode,
                  SqlGateway::Format("WHERE x.rec_id IN (SELECT rec_id FROM %s WHERE stock_code = '%q' AND "
                                     "partner_id = '%d' LIMIT 0,1)",
                                     TableOf(mode).table, ToAnsi(itemCode).constData(), partnerId),
                  &rows) ||
        rows.empty())
        return false;
    *out = rows.front();
    return true;
}

QString DiscountText(double discount) {
    return RoundNumberAsStr(discount, 2, 2);
}

QString PriceText(double price) {
    return RoundNumberAsStr(price, PricePrecision(), 2);
}

int ValueDecimals(int mode) {
    // stock_discounts.discount is NUMERIC(13, 2), stock_prices.partner_price NUMERIC(13, 5).
    return mode == Discounts ? 2 : 5;
}

bool IsStorable(int mode, const QString& itemCode, const Value& value) {
    StorableValues values;
    values.Texts({itemCode});
    if (mode == Codes)
        values.Texts({value.code});
    else
        values.Column(ValueDecimals(mode), {value.number});
    return values.Check();
}

bool Update(CBrinvastelDoc& doc, int mode, const Row& loaded, const Value& value) {
    if (!IsStorable(mode, loaded.itemCode, value))
        return false;
    const WaitCursor wait;
    // The record must still be the one the list read (one deleted meanwhile with its item, or
    // another under its row, is refused), and only a changed value is written.
    return RunStatementTransaction(doc.GetDB(1), EditedRecord(mode, loaded, value).Statements());
}

bool Add(CBrinvastelDoc& doc, int mode, const QString& itemCode, const QString& itemName, int partnerId,
         const Value& value) {
    if (!IsStorable(mode, itemCode, value))
        return false;
    const WaitCursor wait;
    const QByteArray code = ToAnsi(itemCode);
    TransactionGuard transaction(doc.GetDB(1));
    // The item and the partner the record names must still be there.
    return RequiredItem::CheckStillTheOnes(transaction, doc.GetDB(1), {{itemCode, itemName}}) &&
           RequiredPartner::CheckInside(transaction, doc.GetDB(1), partnerId) &&
           transaction.Exec(UpdateStatement(mode, code, partnerId, value)) &&
           transaction.Exec(InsertStatement(mode, code, partnerId, value)) && transaction.Commit();
}

} // namespace PartnerItemData
