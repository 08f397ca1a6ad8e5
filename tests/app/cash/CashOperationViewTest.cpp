/*
 * Drives the cash view through keys and the mouse as an operator would. F5 enters a new operation;
 * F6, Enter and a double click edit the selected one; Delete removes it after asking. Each test
 * seeds operations and payments, opens the view, and registers its dialog script with WhenDialog
 * before the key that opens the dialog. It then checks the list rows, the selection, the stored
 * cash_register and cash_register_cmp rows, that no lock file is left and what the message
 * recorder holds. The constructor installs a partner picker hook that always answers partner 4,
 * which SetUp adds to the data.
 */
#include "app/cash/CNewCaseOpDlg.h"
#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/shell/PartnerPickerHook.h"
#include "platform/MessageBox.h"
#include "tests/app/cash/CashViewFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Dlg = CNewCaseOpDlg;

class CashOperationViewTest : public CashViewFixture {
protected:
    // The hook lives as long as the fixture, so every partner choice in a dialog gets id 4 and its
    // name without any picker window.
    CashOperationViewTest()
        : m_picker(PartnerPickerHook::Install,
                   [](CBrinvastelDoc&, QWidget*, int, int, int* partnerId, QString* partnerName) {
                       *partnerId = 4;
                       *partnerName = u"Фирма Алфа"_s;
                       // Returning true reports the choice as made.
                       return true;
                   }) {}

    void SetUp() override {
        CashViewFixture::SetUp();
        AddPartner(4, u"Фирма Алфа"_s);
        // Kept as ISO date bytes in a member, so the constData() pointers handed to AddOperation
        // and AddPayment stay valid for the whole test.
        today = QDate::currentDate().toString(u"yyyy-MM-dd"_s).toLatin1();
    }
    // A key to the view, as the operator presses it over the list.
    void press(Qt::Key key) {
        // Focus goes to the list first so the key reaches the view as it does under the operator.
        view().List()->setFocus();
        QTest::keyClick(view().List(), key);
    }
    // The control with that id must be a QLabel.
    static QString label(Dlg* d, int id) { return qobject_cast<QLabel*>(d->Control(id))->text(); }
    // Either lock file left behind means a cash save kept its locks after finishing.
    bool locksRemain() const {
        return QFileInfo::exists(dataFolder() + u"modsales.lock"_s) ||
               QFileInfo::exists(dataFolder() + u"modsupplies.lock"_s);
    }
    int selectedRow() { return view().List()->GetFirstSelectedItem(); }

    QByteArray today;

private:
    ScopedHook m_picker;
};

} // namespace

TEST_F(CashOperationViewTest, F5EntersAnOperationThatAppearsSelectedInTheList) {
    // Store 3 is used so the new operation's store_id can be checked as 3 below.
    UseStore(3);
    AddOperation({.recId = 1,
                  .type = 0,
                  .date = today.constData(),
                  .amount = 10.0,
                  .partnerId = 4,
                  .description = u"по-стара",
                  .storeId = 3});
    Open();
    ASSERT_EQ(view().List()->GetItemCount(), 1);
    // The script types description and total 120 and picks the partner through the hook. It marks
    // an expense paid by transfer, adds a payment of 45.5 through the nested payment dialog, then
    // confirms with Return.
    WhenDialog<Dlg>([](Dlg* d) {
        Retype(d->Control(Dlg::IdDescription), u"Наем за месеца"_s);
        Retype(d->Control(Dlg::IdTotalDue), u"120"_s);
        QTest::mouseClick(d->Control(Dlg::IdChoosePartner), Qt::LeftButton);
        QTest::mouseClick(d->Control(Dlg::IdExpense), Qt::LeftButton);
        QTest::mouseClick(d->Control(Dlg::IdTransfer), Qt::LeftButton);
        // The nested script must be registered before IdNewPayment is clicked, because the click
        // opens that dialog.
        WhenDialog<CNewCaseOpNewPaymentDlg>([](CNewCaseOpNewPaymentDlg* payment) {
            Retype(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount), u"45.5"_s);
            QTest::keyClick(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount), Qt::Key_Return);
        });
        QTest::mouseClick(d->Control(Dlg::IdNewPayment), Qt::LeftButton);
        QTest::keyClick(d->Control(Dlg::IdDescription), Qt::Key_Return);
    });
    press(Qt::Key_F5);
    // The save may land after the key returns, so the test waits for the second row.
    ASSERT_TRUE(WaitUntil([&] { return view().List()->GetItemCount() == 2; }));
    const QString shown = QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    // The new operation, rec_id 2, is at row 1. Its remainder 74.50 is the 120.00 due less the
    // 45.50 paid, and the transfer shows as "по сметка".
    EXPECT_EQ(row(1).mid(0, 14), QStringList({u"2"_s, u"-"_s, shown, u"-"_s, shown, u"Наем за месеца"_s,
                                              u"Фирма Алфа"_s, QString(), u"120.00"_s, u"45.50"_s, u"74.50"_s,
                                              QString(), u"по сметка"_s, u"1"_s}));
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(view().SelectedRowCount(), 1);
    // op_type 1 follows from the Expense click, bank_payment 1 from Transfer and store_id 3 from
    // UseStore(3).
    EXPECT_EQ(
        rows("SELECT rec_id, op_type, amount, bank_payment, store_id FROM cash_register WHERE rec_id = 2;"),
        QStringList{u"2|1|120|1|3"_s});
    // This is the only payment, since the seeded operation had none.
    EXPECT_EQ(rows("SELECT rec_id, amount FROM cash_register_cmp;"), QStringList{u"2|45.5"_s});
    EXPECT_FALSE(locksRemain());
    // The recorder's texts go into the failure message, so an unexpected box shows what it said.
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u'|').toStdString();
}

TEST_F(CashOperationViewTest, F5IsRefusedWithoutAStoreAndOnThePaymentsTab) {
    Open();
    // With no store chosen, F5 is answered by a box asking for an active store.
    press(Qt::Key_F5);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Тази функция изисква да изберете активен складов обект."_s);
    // The view is dropped so Open builds a fresh one once a store is in use.
    m_view.reset();

    UseStore();
    Open();
    // On tab 1, the payments list, F5 is refused with an error box that points to the operations
    // mode.
    view().Tabs()->setCurrentIndex(1);
    WaitForLoad();
    press(Qt::Key_F5);
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(recorder().last().text,
              u"За да извършите това действие, моля, превключете в режим \"операции за периода\"."_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
}

TEST_F(CashOperationViewTest, F6EnterAndADoubleClickOpenTheSelectedOperationAndItsRowFollows) {
    UseStore();
    AddOperation({.recId = 5,
                  .type = 0,
                  .date = today.constData(),
                  .amount = 80.0,
                  .partnerId = 4,
                  .description = u"Продажба"});
    AddOperation({.recId = 6,
                  .type = 1,
                  .date = today.constData(),
                  .amount = 30.0,
                  .partnerId = 4,
                  .description = u"Доставка"});
    AddPayment(5, today.constData(), 20.0);
    Open();
    // Operation 5 is found by its id in column 0, so the list's order is not assumed.
    const int row5 = int(column(0).indexOf(u"5"_s));
    ASSERT_GE(row5, 0);
    // Each route opens the same operation and types its own description, so each pass proves a
    // fresh change was saved.
    const struct {
        const char* trigger;
        std::function<void()> open;
        QString description;
    } cases[] = {
        {"F6", [this] { press(Qt::Key_F6); }, u"Продажба - F6"_s},
        {"Enter", [this] { press(Qt::Key_Return); }, u"Продажба - Enter"_s},
        {"double click",
         [this, row5] {
             // Column 5 holds the description; a single click selects the cell before the double
             // click opens it.
             const QRect cell = view().List()->visualRect(view().List()->Model()->index(row5, 5));
             QTest::mouseClick(view().List()->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseDClick(view().List()->viewport(), Qt::LeftButton, {}, cell.center());
         },
         u"Продажба - мишка"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Reselected before each pass so every route acts on operation 5.
        select({row5});
        WhenDialog<Dlg>([c](Dlg* d) {
            // The dialog shows number 5 and the 20.00 paid, each label with a trailing space.
            EXPECT_EQ(label(d, Dlg::IdNumberLabel), u"5 "_s);
            EXPECT_EQ(label(d, Dlg::IdPaidLabel), u"20.00 "_s);
            Retype(d->Control(Dlg::IdDescription), c.description);
            QTest::mouseClick(d->Control(Dlg::IdOk), Qt::LeftButton);
        });
        c.open();
        // Waits for the new description; paid 20.00 and remainder 60.00 (80 less 20) must survive
        // the edit.
        ASSERT_TRUE(WaitUntil([&] { return view().List()->GetItemText(row5, 5) == c.description; }));
        EXPECT_EQ(view().List()->GetItemText(row5, 9), u"20.00"_s);
        EXPECT_EQ(view().List()->GetItemText(row5, 10), u"60.00"_s);
        EXPECT_EQ(value("SELECT description FROM cash_register WHERE rec_id = 5;"), c.description);
    }
    EXPECT_EQ(view().List()->GetItemCount(), 2);
    EXPECT_FALSE(locksRemain());
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u'|').toStdString();
}

TEST_F(CashOperationViewTest, DeleteRemovesTheSelectedOperationWithItsPaymentsAfterAsking) {
    UseStore();
    AddOperation({.recId = 5, .type = 0, .date = today.constData(), .amount = 80.0, .partnerId = 4});
    AddOperation({.recId = 6, .type = 1, .date = today.constData(), .amount = 30.0, .partnerId = 4});
    AddPayment(5, today.constData(), 20.0);
    AddPayment(6, today.constData(), 10.0);
    Open();
    select({int(column(0).indexOf(u"5"_s))});
    // The first Delete is answered No, so both operations stay.
    recorder().pushAnswer(mb::IdNo);
    press(Qt::Key_Delete);
    EXPECT_EQ(view().List()->GetItemCount(), 2);
    select({int(column(0).indexOf(u"5"_s))});
    // The second is answered Yes: operation 5 and its payment go, and operation 6 keeps its own
    // payment.
    recorder().pushAnswer(mb::IdYes);
    press(Qt::Key_Delete);
    EXPECT_EQ(column(0), QStringList{u"6"_s});
    EXPECT_EQ(rows("SELECT rec_id FROM cash_register_cmp;"), QStringList{u"6"_s});
    // Both presses asked the same question.
    EXPECT_EQ(recorder().texts(),
              QStringList({u"Изтриване на този запис?"_s, u"Изтриване на този запис?"_s}));
    EXPECT_FALSE(locksRemain());
}
