#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "helperfunc/TextConversion.h"

#include <QString>

using namespace Qt::StringLiterals;

// Items and settings the item card tests start from.
namespace ItemCardTestData {

// A stored good with every column set apart from its defaults: secondary unit, VAT flags and a
// cost price with five decimals.
inline st_stock_item Good(const QString& code) {
    st_stock_item item;
    item.code = code;
    item.stock_name = u"Болт М8"_s;
    item.stock_group = 1;
    item.units = u"бр."_s;
    item.min_quantity = 2.0;
    item.cost_price = 1.23456;
    item.price_1 = 2.5;
    item.price_2 = 2.4;
    item.last_price = 1.11119;
    item.is_dirty = 0;
    item.barcode = u"3800001"_s;
    item.use_secondary_unit = 1;
    item.secondary_unit = u"кашон"_s;
    item.unit_conv_coef = 12.0;
    item.location = u"рафт 3"_s;
    item.price1_vat = 1;
    item.price2_vat = 1;
    item.description = u"поцинкован"_s;
    return item;
}

// Switches automatic item codes on (plain numbers) or off.
inline void SetAutomaticCodes(CBrinvastelDoc& doc, int on) {
    int automatic = on;
    int length = 0;
    doc.SetItemCodeNumbering(&automatic, &length);
}

// The statement text in code page 1251, for statements with Cyrillic literals.
inline QByteArray Sql(const QString& sql) {
    return ToAnsi(sql);
}

} // namespace ItemCardTestData
