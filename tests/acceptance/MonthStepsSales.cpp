// The month's sales: a stock note to the customer.
#include "app/sales/CSellDlg.h"
#include "platform/MessageBox.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/PartnerPickerChoice.h"

#include <QLabel>

using namespace Qt::StringLiterals;

// Keys in a stock note: Ctrl+F5 opens the sale view and Ctrl+F7 starts the note. The partner,
// lines and receiver follow, and F9 saves. A failed ASSERT leaves only this helper, so callers
// check HasFatalFailure.
void MonthFixture::KeyInStockNote(const QString& customer,
                                  const std::vector<std::pair<QString, QString>>& lines,
                                  const QString& receivedBy) {
    press(Qt::CTRL | Qt::Key_F5);
    auto* view = activeView<CSellDlg>();
    ASSERT_NE(view, nullptr);
    press(Qt::CTRL | Qt::Key_F7);
    ASSERT_EQ(view->TitleLabel()->text(), u"ПРОДАЖБА: СТОКОВА РАЗПИСКА"_s) << messages();
    ChoosePartnerInPicker(customer);
    press(Qt::Key_F8);
    addSaleLines(lines);
    type(view->findChild<QWidget*>(QString::number(CSellDlg::IdcReceivedBy)), receivedBy);
    recorder().pushAnswer(mb::IdCancel); // the next step after the save: stay
    press(Qt::Key_F9);
}

// Expects doc_id 1, the first stock note. 10 × 4.80 + 2 × 18.00 = 84.00, plus 20 % VAT, gives
// 100.8.
void MonthFixture::SellStockNote() {
    KeyInStockNote(u"Клиент Алфа ЕООД"_s, {{u"101"_s, u"10"_s}, {u"102"_s, u"2"_s}}, u"Ана Алфова"_s);
    // This stops the step when the helper's keying failed fatally.
    if (HasFatalFailure())
        return;
    EXPECT_EQ(table("SELECT m.doc_id, p.partner_name, m.doc_type, m.invoiced, m.total_sum, m.store_id FROM "
                    "stokovi_main AS m JOIN partners AS p ON p.partner_id = m.partner_id;"),
              "1|Клиент Алфа ЕООД|0|0|100.8|0")
        << messages();
    EXPECT_EQ(table("SELECT item_code, quantity, price, cost_price FROM stokovi_items ORDER BY seq_id;"),
              "101|10|4.8|2\n"
              "102|2|18|9");
    CheckInvariants("stock note");
}
