// The month's money: the customer pays his stock note in two parts, the firm pays the delivery, a
// cash income settled at once and an expense to a partner made on the spot, all through the cash
// register's windows; each partner's debts as the program shows them.
#include "app/cash/CCaseDlg.h"
#include "app/cash/CCaseFilterDlg.h"
#include "app/cash/CNewCaseOpDlg.h"
#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/cash/CQuickContragentDebtReportDlg.h"
#include "app/partners/CContragentSelectionDlg.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/CPartnersDlg.h"
#include "app/shell/CommandIds.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/PartnerPickerChoice.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using OpDlg = CNewCaseOpDlg;
using PaymentDlg = CNewCaseOpNewPaymentDlg;

// One operation as the operator enters it in the operation dialog (F5).
struct NewOperation {
    bool expense;
    const char16_t* description;
    const char16_t* ground;
    QString totalDue;
    int method;      // the payment method's radio button id
    QString payment; // typed in the payment dialog; empty: none, "full": "Пълно погасяване"
    QString partner; // the partner's name
    bool newPartner = false; // made in the picker's card, else chosen in the picker
};

// The payment dialog that opens next: the amount typed (or "Пълно погасяване"), Enter.
void PayInDialog(const QString& amount) {
    MonthFixture::drive<PaymentDlg>([amount](PaymentDlg* payment) {
        EXPECT_EQ(payment->windowTitle().toStdString(), "Плащане");
        QWidget* box = payment->Control(PaymentDlg::IdAmount);
        if (amount == u"full"_s)
            MonthFixture::click(payment->Control(PaymentDlg::IdFullSettlement));
        else
            MonthFixture::type(box, amount);
        QTest::keyClick(box, Qt::Key_Return);
    });
}

// The label's value part in the operation dialog.
QString LabelValue(OpDlg* dialog, int id) {
    return static_cast<QLabel*>(dialog->Control(id))->text();
}

// The partner picker that opens next: "НОВ КОНТРАГЕНТ | F5", a supplier of that name made in the card, which
// the picker then chooses at once.
void CreatePartnerInPicker(const QString& name) {
    MonthFixture::drive<CContragentSelectionDlg>([name](CContragentSelectionDlg* picker) {
        MonthFixture::drive<CNewContragentDlg>([name](CNewContragentDlg* card) {
            using Card = CNewContragentDlg;
            MonthFixture::type(card->Field(Card::IdcName), name);
            MonthFixture::type(card->Field(Card::IdcCity), u"Русе"_s);
            MonthFixture::type(card->Field(Card::IdcAddress), u"ул. Гарова 5"_s);
            MonthFixture::type(card->Field(Card::IdcTaxId), u"202020204"_s);
            MonthFixture::choose(card->Check(Card::IdcSupplier));
            MonthFixture::click(card->Button(Card::IdOk));
        });
        ASSERT_TRUE(WaitUntil([picker] { return !picker->IsLoading(); }));
        MonthFixture::click(
            picker->findChild<QPushButton*>(QString::number(CContragentSelectionDlg::IdcNew)));
    });
}

// The cells of the list row of the operation with that description (operation number, date, due
// date and store left out): description, partner, income, expense, paid, remainder, ground,
// method, payments; empty when it is not listed.
std::string OperationRow(CCaseDlg* view, const QString& description) {
    CSortedListCtrl* list = view->List();
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemText(row, 5) != description)
            continue;
        QStringList cells;
        for (int column = 5; column <= 13; ++column)
            cells << list->GetItemText(row, column);
        return cells.join(u'|').toStdString();
    }
    return {};
}

// The row whose cell in `column` reads `text`, reached by the arrows from the top of the list once
// it is listed.
void SelectRowByArrows(CSortedListCtrl* list, int column, const QString& text) {
    const auto rowOf = [list, column, text] {
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, column) == text)
                return row;
        return -1;
    };
    ASSERT_TRUE(WaitUntil([&rowOf] { return rowOf() >= 0; })) << text.toStdString();
    const int row = rowOf();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < row; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->GetFirstSelectedItem(), row);
}

// The operation's row (by its description) selected alone.
void SelectOperation(CCaseDlg* view, const QString& description) {
    SelectRowByArrows(view->List(), 5, description);
    ASSERT_EQ(view->SelectedOperationIds().size(), 1);
}

// F8 "ОЩЕ ДЕЙСТВИЯ": the entry of that text reached by the arrows and run by Enter.
void RunMoreAction(MonthFixture& month, const QString& entry) {
    month.press(Qt::Key_F8);
    ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (int down = 0; down < menu->actions().size(); ++down) {
        QTest::keyClick(menu, Qt::Key_Down);
        if (menu->activeAction() != nullptr && menu->activeAction()->text() == entry)
            break;
    }
    ASSERT_NE(menu->activeAction(), nullptr);
    ASSERT_EQ(menu->activeAction()->text(), entry);
    QTest::keyClick(menu, Qt::Key_Return);
    QCoreApplication::processEvents(); // the entry runs once the menu has returned
    ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
}

// The debt summary that the button opens once it is enabled: its three lines, "owed by the
// firm|owed to it|balance"; closed by its OK.
std::string DebtSummaryByButton(QPushButton* button) {
    if (button == nullptr || !WaitUntil([button] { return button->isEnabled(); }))
        return "the button is not there or stays disabled";
    auto shown = std::make_shared<std::string>();
    MonthFixture::drive<CQuickContragentDebtReportDlg>([shown](CQuickContragentDebtReportDlg* summary) {
        using Dlg = CQuickContragentDebtReportDlg;
        EXPECT_EQ(summary->CaptionText(Dlg::IdcOwedByFirm).toStdString(), " ДЪЛЖИМИ ОТ НАС:");
        EXPECT_EQ(summary->CaptionText(Dlg::IdcOwedToFirm).toStdString(), " ДЪЛЖИМИ НА НАС:");
        EXPECT_EQ(summary->CaptionText(Dlg::IdcBalance).toStdString(), " БАЛАНС:");
        *shown = (summary->ValueText(Dlg::IdcOwedByFirm) + u'|' + summary->ValueText(Dlg::IdcOwedToFirm) +
                  u'|' + summary->ValueText(Dlg::IdcBalance))
                     .toStdString();
        MonthFixture::click(summary->OkButton());
    });
    MonthFixture::click(button);
    return *shown;
}

// The summary's three values as the test's own figures for the partner say they must read.
std::string ExpectedSummary(MonthFixture& month, const QString& partner) {
    const QStringList figures =
        QString::fromStdString(month.expectedDebts(month.partnerId(partner))).split(u'|');
    QStringList texts;
    for (const QString& figure : figures)
        texts << figure + u" ЛВ. "_s;
    return texts.join(u'|').toStdString();
}

const QString kCustomer = u"Клиент Алфа ЕООД"_s;
const QString kSupplier = u"Доставчик Бета АД"_s;
const QString kCarrier = u"Превози Гама ООД"_s;

} // namespace

// The steps' helpers that work the frame and answer its messages.
struct CashSteps {
    // The cash register opened by the frame's menu command (unless it is the view on screen); its
    // filter panel, which opens with it, taken as it is by Enter ("Приложи и затвори"), and the
    // list loaded.
    static CCaseDlg* OpenCashRegister(MonthFixture& month) {
        if (month.activeView<CCaseDlg>() == nullptr)
            month.frame().OnCommand(cmd::CashRegister);
        auto* view = month.activeView<CCaseDlg>();
        if (view == nullptr || !WaitUntil([view] { return view->FilterPanel() != nullptr; }))
            return nullptr;
        CCaseFilterDlg* panel = view->FilterPanel();
        if (panel->isVisible()) {
            panel->activateWindow();
            (void)WaitForActive(panel);
            QTest::keyClick(panel->focusWidget() != nullptr ? panel->focusWidget() : panel, Qt::Key_Return);
        }
        if (!WaitUntil([view, panel] { return !panel->isVisible() && !view->IsBusy(); }))
            return nullptr;
        return view;
    }

    // F5 in the cash register: the operation entered, its partner chosen in the picker, its payment
    // entered and the dialog stored by Enter (with "no payment" confirmed). Answers the paid and
    // remainder labels as the dialog showed them before it closed.
    static std::string EnterOperation(MonthFixture& month, const NewOperation& op) {
        std::string labels;
        month.drive<OpDlg>([&op, &labels, &month](OpDlg* dialog) {
            EXPECT_EQ(dialog->windowTitle().toStdString(), "Създаване | редактиране на операция");
            MonthFixture::type(dialog->Control(OpDlg::IdDescription), QString::fromUtf16(op.description));
            MonthFixture::type(dialog->Control(OpDlg::IdTotalDue), op.totalDue);
            if (op.expense)
                MonthFixture::choose(qobject_cast<QRadioButton*>(dialog->Control(OpDlg::IdExpense)));
            MonthFixture::choose(qobject_cast<QRadioButton*>(dialog->Control(op.method)));
            MonthFixture::type(dialog->Control(OpDlg::IdGround), QString::fromUtf16(op.ground));
            if (op.newPartner)
                CreatePartnerInPicker(op.partner);
            else
                ChoosePartnerInPicker(op.partner);
            MonthFixture::click(dialog->Control(OpDlg::IdChoosePartner));
            EXPECT_EQ(LabelValue(dialog, OpDlg::IdPartnerLabel), op.partner);
            if (!op.payment.isEmpty()) {
                PayInDialog(op.payment);
                MonthFixture::click(dialog->Control(OpDlg::IdNewPayment));
            } else {
                month.recorder().pushAnswer(mb::IdYes); // "Не е въведено нито едно плащане. Сигурни ли сте?"
            }
            labels =
                (LabelValue(dialog, OpDlg::IdPaidLabel) + u'|' + LabelValue(dialog, OpDlg::IdRemainderLabel))
                    .toStdString();
            QTest::keyClick(dialog->Control(OpDlg::IdDescription), Qt::Key_Return); // "запиши"
        });
        month.press(Qt::Key_F5);
        return labels;
    }
};

int MonthFixture::partnerId(const QString& name) {
    const QStringList found =
        rows("SELECT partner_id FROM partners WHERE partner_name = '" + ToAnsi(name) + "';");
    return found.size() == 1 ? found.first().toInt() : 0;
}

void MonthFixture::PayDocuments() {
    // What the operator reads off the documents: the stock note's and the delivery's totals.
    const QString noteTotal = QString::fromStdString(table(
        "SELECT printf('%.2f', m.total_sum) FROM stokovi_main AS m JOIN partners AS p ON p.partner_id = "
        "m.partner_id WHERE m.doc_id = 1 AND m.doc_type = 0;"));
    const QString deliveryTotal = QString::fromStdString(
        table("SELECT printf('%.2f', total_sum) FROM supplies_main WHERE doc_id = 1;"));
    ASSERT_EQ(noteTotal, u"100.80"_s);
    ASSERT_EQ(deliveryTotal, u"468.00"_s);

    CCaseDlg* view = CashSteps::OpenCashRegister(*this);
    ASSERT_NE(view, nullptr);
    // The customer pays 60.00 of his stock note in cash; the firm pays the delivery in full by
    // transfer.
    const NewOperation sale{false,
                            u"Плащане по стокова разписка",
                            u"стокова разписка 0000000001",
                            noteTotal,
                            OpDlg::IdCash,
                            u"60"_s,
                            kCustomer};
    EXPECT_EQ(CashSteps::EnterOperation(*this, sale), "60.00 |40.80 ") << messages();
    const NewOperation delivery{true,          u"Плащане по доставка", u"доставка 0000000001",
                                deliveryTotal, OpDlg::IdTransfer,      u"full"_s,
                                kSupplier};
    EXPECT_EQ(CashSteps::EnterOperation(*this, delivery), "468.00 |0.00 ") << messages();
    EXPECT_EQ(OperationRow(view, u"Плащане по стокова разписка"_s),
              "Плащане по стокова разписка|Клиент Алфа ЕООД|100.80||60.00|40.80|стокова разписка "
              "0000000001|в брой|1");
    EXPECT_EQ(OperationRow(view, u"Плащане по доставка"_s),
              "Плащане по доставка|Доставчик Бета АД||468.00|468.00|0.00|доставка 0000000001|по сметка|1");

    // Later the customer brings 20.00 more: a quick payment on his operation (F8).
    SelectOperation(view, u"Плащане по стокова разписка"_s);
    PayInDialog(u"20"_s);
    RunMoreAction(*this, u"Бързо въвеждане на плащане..."_s);
    ASSERT_TRUE(WaitUntil([view] { return !view->IsBusy(); }));
    EXPECT_EQ(OperationRow(view, u"Плащане по стокова разписка"_s),
              "Плащане по стокова разписка|Клиент Алфа ЕООД|100.80||80.00|20.80|стокова разписка "
              "0000000001|в брой|2")
        << messages();

    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    EXPECT_EQ(
        table("SELECT c.op_type, c.osnovanie, c.doc_dt, c.pay_to_dt, p.partner_name, c.amount, "
              "c.based_on_doc_id, c.invoice_id, c.bank_payment, c.store_id, "
              "(SELECT group_concat(pay_dt || ':' || amount, ' ') FROM (SELECT pay_dt, amount FROM "
              "cash_register_cmp AS k WHERE k.rec_id = c.rec_id ORDER BY k.id)) FROM cash_register AS c "
              "JOIN partners AS p ON p.partner_id = c.partner_id WHERE c.description IN ('" +
              ToAnsi(u"Плащане по стокова разписка"_s) + "', '" + ToAnsi(u"Плащане по доставка"_s) +
              "') ORDER BY c.rec_id;"),
        (u"0|стокова разписка 0000000001|%1|%1|Клиент Алфа ЕООД|100.8|0|0|0|0|%1:60.0 %1:20.0\n"
         u"1|доставка 0000000001|%1|%1|Доставчик Бета АД|468|0|0|1|0|%1:468.0"_s)
            .arg(today)
            .toStdString());

    // The debt summary of the operation's partner, by the view's button.
    EXPECT_EQ(DebtSummaryByButton(view->findChild<QPushButton*>(QString::number(CCaseDlg::IdDebtSummary))),
              ExpectedSummary(*this, kCustomer));
    CheckInvariants("payments of the documents");
}

void MonthFixture::CashIncomeAndExpense() {
    CCaseDlg* view = CashSteps::OpenCashRegister(*this);
    ASSERT_NE(view, nullptr);
    // The customer rents the shop window for the month: stored unpaid, then settled at once (F8).
    const NewOperation rent{false,         u"Наем на витрина", u"договор 12", u"150"_s,
                            OpDlg::IdCash, QString(),          kCustomer};
    EXPECT_EQ(CashSteps::EnterOperation(*this, rent), "0.00 |150.00 ") << messages();
    EXPECT_EQ(recorder().last().text.toStdString(), "Не е въведено нито едно плащане. Сигурни ли сте?");
    SelectOperation(view, u"Наем на витрина"_s);
    RunMoreAction(*this, u"Бързо закриване на задълженията по избраните операции"_s);
    ASSERT_TRUE(WaitUntil([view] { return !view->IsBusy(); }));
    EXPECT_EQ(OperationRow(view, u"Наем на витрина"_s),
              "Наем на витрина|Клиент Алфа ЕООД|150.00||150.00|0.00|договор 12|в брой|1")
        << messages();

    // The carrier of the delivery, a partner the firm did not have, made in the picker and paid
    // 30.00 of 45.00 by card.
    const NewOperation carriage{
        true, u"Транспорт на доставката", u"товарителница 77", u"45"_s, OpDlg::IdCard, u"30"_s, kCarrier,
        true};
    EXPECT_EQ(CashSteps::EnterOperation(*this, carriage), "30.00 |15.00 ") << messages();
    EXPECT_EQ(OperationRow(view, u"Транспорт на доставката"_s),
              "Транспорт на доставката|Превози Гама ООД||45.00|30.00|15.00|товарителница 77|с карта|1");
    EXPECT_EQ(table("SELECT partner_is_customer, partner_is_supplier, partner_tax_id FROM partners WHERE "
                    "partner_name = '" +
                    ToAnsi(kCarrier) + "';"),
              "0|1|202020204");
    EXPECT_EQ(table("SELECT c.op_type, c.amount, c.bank_payment, (SELECT group_concat(amount, ' ') FROM "
                    "cash_register_cmp AS k WHERE k.rec_id = c.rec_id) FROM cash_register AS c WHERE "
                    "c.description IN ('" +
                    ToAnsi(u"Наем на витрина"_s) + "', '" + ToAnsi(u"Транспорт на доставката"_s) +
                    "') ORDER BY c.rec_id;"),
              "0|150|0|150.0\n"
              "1|45|3|30.0");

    // What the firm owes the carrier, on the partners register's quick report.
    press(Qt::CTRL | Qt::Key_F3);
    auto* partners = activeView<CPartnersDlg>();
    ASSERT_NE(partners, nullptr);
    SelectRowByArrows(partners->List(), 0, kCarrier);
    const std::string shown =
        DebtSummaryByButton(partners->findChild<QPushButton*>(QString::number(CPartnersDlg::IdDebts)));
    EXPECT_EQ(shown, "15.00 ЛВ. |0.00 ЛВ. |-15.00 ЛВ. ");
    EXPECT_EQ(shown, ExpectedSummary(*this, kCarrier));
    CheckInvariants("cash income and expense");
}

void MonthFixture::CorrectCashOperations() {
    CCaseDlg* view = CashSteps::OpenCashRegister(*this);
    ASSERT_NE(view, nullptr);
    // The carrier's invoice reads 48.00 and the card paid 35.00: the operation corrected by F6, its
    // payment changed in the payment dialog.
    SelectOperation(view, u"Транспорт на доставката"_s);
    std::string labels;
    drive<OpDlg>([&labels](OpDlg* dialog) {
        EXPECT_EQ(LabelValue(dialog, OpDlg::IdPartnerLabel).toStdString(), "Превози Гама ООД");
        type(dialog->Control(OpDlg::IdTotalDue), u"48"_s);
        SelectRowByArrows(qobject_cast<CSortedListCtrl*>(dialog->Control(OpDlg::IdPayments)), 1, u"30.00"_s);
        PayInDialog(u"35"_s);
        click(dialog->Control(OpDlg::IdEditPayment));
        labels = (LabelValue(dialog, OpDlg::IdPaidLabel) + u'|' + LabelValue(dialog, OpDlg::IdRemainderLabel))
                     .toStdString();
        QTest::keyClick(dialog->Control(OpDlg::IdDescription), Qt::Key_Return); // "запиши"
    });
    press(Qt::Key_F6);
    EXPECT_EQ(labels, "35.00 |13.00 ") << messages();
    EXPECT_EQ(OperationRow(view, u"Транспорт на доставката"_s),
              "Транспорт на доставката|Превози Гама ООД||48.00|35.00|13.00|товарителница 77|с карта|1");
    const QByteArray carriageSql =
        "SELECT c.op_type, c.amount, c.bank_payment, (SELECT group_concat(amount, ' ') FROM "
        "cash_register_cmp "
        "AS k WHERE k.rec_id = c.rec_id) FROM cash_register AS c WHERE c.description = '" +
        ToAnsi(u"Транспорт на доставката"_s) + "';";
    EXPECT_EQ(table(carriageSql), "1|48|3|35.0");

    // A sample sold for cash is entered twice by mistake: the second entry deleted (Delete) takes
    // its payment with it.
    const NewOperation sample{false,    u"Продажба на мостра", u"", u"12"_s, OpDlg::IdCash, u"full"_s,
                              kCustomer};
    for (int entry = 0; entry < 2; ++entry)
        EXPECT_EQ(CashSteps::EnterOperation(*this, sample), "12.00 |0.00 ") << messages();
    const QByteArray sampleSql =
        "SELECT c.rec_id, c.amount, (SELECT group_concat(amount, ' ') FROM cash_register_cmp AS k WHERE "
        "k.rec_id = c.rec_id) FROM cash_register AS c WHERE c.description = '" +
        ToAnsi(u"Продажба на мостра"_s) + "' ORDER BY c.rec_id;";
    const QStringList entered = rows(sampleSql);
    ASSERT_EQ(entered.size(), 2) << messages();
    CSortedListCtrl* list = view->List();
    SelectRowByArrows(list, 0, entered.last().section(u'|', 0, 0));
    recorder().pushAnswer(mb::IdYes);
    press(Qt::Key_Delete);
    EXPECT_EQ(recorder().last().text.toStdString(), "Изтриване на този запис?");
    EXPECT_EQ(rows(sampleSql), QStringList{entered.first()});
    int listed = 0;
    for (int row = 0; row < list->GetItemCount(); ++row)
        listed += list->GetItemText(row, 5) == u"Продажба на мостра"_s ? 1 : 0;
    EXPECT_EQ(listed, 1);

    SelectOperation(view, u"Транспорт на доставката"_s);
    EXPECT_EQ(DebtSummaryByButton(view->findChild<QPushButton*>(QString::number(CCaseDlg::IdDebtSummary))),
              "13.00 ЛВ. |0.00 ЛВ. |-13.00 ЛВ. ");
    CheckInvariants("corrected cash operations");
}
