// The month's stock steps: the delivery from the supplier.
#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/CSupplyNewStockDlg.h"
#include "platform/MessageBox.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/PartnerPickerChoice.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

struct Line {
    const char16_t* code;
    const char16_t* quantity;
    const char16_t* price;
};

} // namespace

void MonthFixture::Deliver() {
    press(Qt::CTRL | Qt::Key_F4);
    auto* view = activeView<CDeliveryDlg>();
    ASSERT_NE(view, nullptr);
    ChoosePartnerInPicker(u"Доставчик Бета АД"_s);
    press(Qt::Key_F8);
    const Line lines[] = {{u"101", u"50", u"2"}, {u"102", u"20", u"9"}, {u"201", u"100", u"1.10"}};
    for (const Line& line : lines) {
        SCOPED_TRACE(QString::fromUtf16(line.code).toStdString());
        ChooseItemInPicker(QString::fromUtf16(line.code));
        drive<CSupplyNewStockDlg>([&line](CSupplyNewStockDlg* dialog) {
            type(dialog->Control(CSupplyNewStockDlg::IdQuantity), QString::fromUtf16(line.quantity));
            type(dialog->Control(CSupplyNewStockDlg::IdUnitPrice), QString::fromUtf16(line.price));
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
        press(Qt::Key_F2);
    }
    type(view->findChild<QLineEdit*>(QString::number(CDeliveryDlg::IdcGivenBy)), u"Борис Бетов"_s);
    recorder().pushAnswer(mb::IdCancel); // "how to go on" after the save: stay
    press(Qt::Key_F9);
    EXPECT_EQ(recorder().last().text, u"Доставката беше съхранена успешно. Как желаете да продължите?"_s)
        << messages();
    EXPECT_EQ(table("SELECT m.doc_id, p.partner_name, m.all_sum, m.vat_sum, m.total_sum, m.given_by FROM "
                    "supplies_main AS m JOIN partners AS p ON p.partner_id = m.partner_id;"),
              "1|Доставчик Бета АД|390|78|468|Борис Бетов");
    EXPECT_EQ(table("SELECT item_code, quantity, price, store_id FROM supplies_items ORDER BY item_code;"),
              "101|50|2|0\n"
              "102|20|9|0\n"
              "201|100|1.1|0");
    CheckInvariants("delivery");
}
