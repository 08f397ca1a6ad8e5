// The month's stock steps: the delivery from the supplier.
#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/CSupplyNewStockDlg.h"
#include "platform/MessageBox.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/PartnerPickerChoice.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

// Ctrl+F4 opens the delivery view and the supplier is picked. F8 starts the lines, and for each
// line an item is picked, its quantity and unit price are entered, and F2 adds it. Last, the
// given-by field is typed and F9 saves.
void MonthFixture::KeyInDelivery(const QString& supplier, const std::vector<std::array<QString, 3>>& lines,
                                 const QString& givenBy) {
    press(Qt::CTRL | Qt::Key_F4);
    auto* view = activeView<CDeliveryDlg>();
    ASSERT_NE(view, nullptr);
    ChoosePartnerInPicker(supplier);
    press(Qt::Key_F8);
    // Each line is read as code, quantity and unit price, in that order.
    for (const auto& [code, quantity, price] : lines) {
        SCOPED_TRACE(code.toStdString());
        ChooseItemInPicker(code);
        drive<CSupplyNewStockDlg>([quantity, price](CSupplyNewStockDlg* dialog) {
            type(dialog->Control(CSupplyNewStockDlg::IdQuantity), quantity);
            type(dialog->Control(CSupplyNewStockDlg::IdUnitPrice), price);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
        press(Qt::Key_F2);
    }
    // The field is found through its object name, which is the control id as a number.
    type(view->findChild<QLineEdit*>(QString::number(CDeliveryDlg::IdcGivenBy)), givenBy);
    // This answer is queued before F9 so that the question following the save receives it.
    recorder().pushAnswer(mb::IdCancel); // "how to go on" after the save: stay
    press(Qt::Key_F9);
}

void MonthFixture::Deliver() {
    KeyInDelivery(u"Доставчик Бета АД"_s,
                  {{u"101"_s, u"50"_s, u"2"_s}, {u"102"_s, u"20"_s, u"9"_s}, {u"201"_s, u"100"_s, u"1.10"_s}},
                  u"Борис Бетов"_s);
    // A fatal assertion inside KeyInDelivery returns only from that call, so the step stops here
    // instead of checking a half-made delivery.
    if (HasFatalFailure())
        return;
    EXPECT_EQ(recorder().last().text, u"Доставката беше съхранена успешно. Как желаете да продължите?"_s)
        << messages();
    // The sum is 50×2 + 20×9 + 100×1.10 = 100 + 180 + 110 = 390. VAT of 78 is 20% of 390, and 390
    // + 78 gives the total of 468.
    EXPECT_EQ(table("SELECT m.doc_id, p.partner_name, m.all_sum, m.vat_sum, m.total_sum, m.given_by FROM "
                    "supplies_main AS m JOIN partners AS p ON p.partner_id = m.partner_id;"),
              "1|Доставчик Бета АД|390|78|468|Борис Бетов");
    // Every line is expected to land in store 0.
    EXPECT_EQ(table("SELECT item_code, quantity, price, store_id FROM supplies_items ORDER BY item_code;"),
              "101|50|2|0\n"
              "102|20|9|0\n"
              "201|100|1.1|0");
    CheckInvariants("delivery");
}
