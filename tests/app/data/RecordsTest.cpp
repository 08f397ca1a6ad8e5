/*
 * Checks two things about the record types: that Reset gives every field its blank value, and that
 * copying a stock item carries its fields over. The first test fills each record with values that
 * differ from the blanks before it calls Reset, so any field that Reset leaves alone keeps the
 * filled value and fails its check. Most integer and double fields are expected at 0 and most
 * strings empty, with a few listed exceptions. The cash operation's two dates are checked against
 * a time window around the Reset call. The second test copies a stock item by assignment and by
 * construction and checks that its per-store and whole-firm quantities stay apart.
 */
#include "app/data/records/st_bank_account.h"
#include "app/data/records/st_cash_operation.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_stock_item.h"
#include "app/data/records/st_store.h"
#include "app/data/records/st_user.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Every record is first filled with other values, so that Reset, not construction, is what gives
// the blank values.
TEST(RecordsTest, ResetGivesTheBlankValues) {
    st_stock_item item;
    item.code = u"A1"_s;
    item.stock_name = u"захар"_s;
    item.units = u"кг"_s;
    // The chained assignment sets every flag to 1, so Reset has to bring each one back to 0.
    item.stock_group = item.is_material = item.is_recipe = item.is_service = item.is_hidden = 1;
    item.use_secondary_unit = item.price1_vat = item.price2_vat = 1;
    // is_dirty starts at 0 because Reset is expected to give it 1, unlike the other flags; a
    // starting value of 1 would let a Reset that skips this field pass.
    item.is_dirty = 0;
    item.quantity = item.total_quantity = item.min_quantity = item.cost_price = item.price_1 = item.price_2 =
        2.5;
    item.work_costs = item.last_price = item.unit_conv_coef = 2.5;
    item.barcode = item.secondary_unit = item.location = item.description = u"x"_s;
    // Every field was filled above, so each value checked below can only come from Reset.
    item.Reset();
    EXPECT_EQ(item.stock_name, u"-"_s);
    EXPECT_EQ(item.units, u"-"_s);
    // A blank stock item counts as stale, since Reset marks it dirty where every other integer
    // field goes to 0.
    EXPECT_EQ(item.is_dirty, 1);
    EXPECT_EQ(item.unit_conv_coef, 0.0);
    EXPECT_TRUE(item.code.isEmpty() && item.barcode.isEmpty() && item.secondary_unit.isEmpty() &&
                item.location.isEmpty() && item.description.isEmpty());
    // The range-for copies the field values into an initializer_list at this point, so each check
    // reads a field as Reset left it.
    for (const int number : {item.stock_group, item.is_material, item.is_recipe, item.is_service,
                             item.is_hidden, item.use_secondary_unit, item.price1_vat, item.price2_vat})
        EXPECT_EQ(number, 0);
    for (const double number : {item.quantity, item.total_quantity, item.min_quantity, item.cost_price,
                                item.price_1, item.price_2, item.work_costs, item.last_price})
        EXPECT_EQ(number, 0.0);

    st_firm_data firm;
    firm.firm_name = u"Фирма"_s;
    // Both values are the opposite of the blanks checked below, so Reset must write vat_registered
    // 1 and vat_value 20 itself.
    firm.vat_registered = 0;
    firm.vat_value = 9.0;
    firm.Reset();
    EXPECT_TRUE(firm.firm_name.isEmpty());
    EXPECT_EQ(firm.vat_registered, 1);
    EXPECT_EQ(firm.vat_value, 20.0);

    st_partner partner;
    partner.partner_id = partner.partner_is_customer = partner.partner_is_supplier = 3;
    partner.partner_vat_registered = partner.partner_prefer_payment = partner.defer_payment = 3;
    partner.is_hidden = partner.default_price = 2;
    partner.default_discount = 5.0;
    partner.partner_name = partner.transporter = u"x"_s;
    partner.Reset();
    // default_price is the one partner integer that Reset sets to 1 rather than 0; it starts at 2
    // above, so a kept value and a zeroed one both fail.
    EXPECT_EQ(partner.default_price, 1);
    for (const int number : {partner.partner_id, partner.partner_is_customer, partner.partner_is_supplier,
                             partner.partner_vat_registered, partner.partner_prefer_payment,
                             partner.defer_payment, partner.is_hidden})
        EXPECT_EQ(number, 0);
    EXPECT_EQ(partner.default_discount, 0.0);
    EXPECT_TRUE(partner.partner_name.isEmpty() && partner.transporter.isEmpty());

    st_store store;
    store.id = 5;
    store.invoice_auto = 0;
    store.invoice_from = store.invoice_to = 7;
    store.is_hidden = 1;
    store.users = u"maria;"_s;
    store.Reset();
    // A blank store has id -1 rather than 0, and invoice_auto on.
    EXPECT_EQ(store.id, -1);
    EXPECT_EQ(store.invoice_auto, 1);
    // One sum covers the three fields that were set to 7, 7 and 1.
    EXPECT_EQ(store.invoice_from + store.invoice_to + store.is_hidden, 0);
    EXPECT_TRUE(store.users.isEmpty());

    st_bank_account account;
    account.id = account.hidden = account.defacc = 1;
    account.acc = u"BG00"_s;
    account.Reset();
    EXPECT_EQ(account.id + account.hidden + account.defacc, 0);
    EXPECT_TRUE(account.acc.isEmpty());

    st_user user;
    user.is_admin = user.is_loaded = user.last_store_id = user.is_deactivated = 1;
    user.permissions = u"101"_s;
    user.username = user.password = user.realname = user.signing_code = u"x"_s;
    user.Reset();
    // Reset fills permissions with 170 '1' characters rather than emptying it; the short value
    // "101" set above would fail this.
    EXPECT_EQ(user.permissions, QString(170, u'1'));
    EXPECT_EQ(user.is_admin + user.is_loaded + user.last_store_id + user.is_deactivated, 0);
    EXPECT_TRUE(user.username.isEmpty() && user.password.isEmpty() && user.realname.isEmpty() &&
                user.signing_code.isEmpty());

    st_cash_operation operation;
    operation.rec_id = operation.op_type = operation.partner_id = 4;
    operation.amount = 10.0;
    operation.based_on_doc_id = operation.invoice_id = 4;
    operation.based_on_doc_type = operation.bank_payment = operation.store_id = operation.payment_count = 4;
    operation.paid_amount = operation.remaining_amount = operation.total_amount = 4.0;
    // Both dates are set to a fixed moment long past, so a Reset that left them would fall outside
    // the window checked below.
    operation.doc_dt = operation.pay_to_dt = QDateTime(QDate(2001, 1, 1), QTime(0, 0));
    operation.osnovanie = operation.description = u"x"_s;
    // Reset stamps both dates with the current time. The two readings bracket the call, so each
    // date must lie between them; an exact compare could not pass.
    const QDateTime before = QDateTime::currentDateTime();
    operation.Reset();
    const QDateTime after = QDateTime::currentDateTime();
    for (const QDateTime& date : {operation.doc_dt, operation.pay_to_dt})
        EXPECT_TRUE(date >= before && date <= after) << date.toString().toStdString();
    EXPECT_EQ(operation.rec_id + operation.op_type + operation.partner_id + operation.based_on_doc_type +
                  operation.bank_payment + operation.store_id + operation.payment_count,
              0);
    EXPECT_EQ(operation.based_on_doc_id + operation.invoice_id, 0);
    EXPECT_EQ(operation.amount + operation.paid_amount + operation.remaining_amount + operation.total_amount,
              0.0);
    EXPECT_TRUE(operation.osnovanie.isEmpty() && operation.description.isEmpty());
}

// Assignment into a default-constructed target and copy construction are both checked, so each
// copy path must keep total_quantity apart from quantity.
TEST(RecordsTest, CopyKeepsTheWholeFirmQuantity) {
    st_stock_item source;
    source.code = u"A1"_s;
    source.quantity = 3.0;       // one store's stock
    source.total_quantity = 8.0; // the whole firm's
    // A non-ASCII description checks that string fields are carried over as well as the numbers.
    source.description = u"последно поле"_s;
    st_stock_item target;
    target = source;
    EXPECT_EQ(target.quantity, 3.0);
    EXPECT_EQ(target.total_quantity, 8.0);
    EXPECT_EQ(target.description, u"последно поле"_s);
    const st_stock_item copy(source);
    EXPECT_EQ(copy.total_quantity, 8.0);
}
