// F9 in the delivery view: the delivery stored with its stock, the number that gives way to the next
// free one, a failed save that leaves the view unsaved, a stored delivery saved again and the
// checks that stop a save.
#include "app/data/UserRight.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/DocumentBrowserHook.h"
#include "platform/Profile.h"
#include "tests/app/purchasing/DeliveryViewFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

class DeliverySaveViewTest : public DeliveryViewFixture {
protected:
    void SetUp() override {
        UseStore();
        TestItem(u"A"_s).Quantity(10).CostPrice(2).InStore(1, 10).Insert(doc());
    }
    // A delivery of 10 A at 3.00 from a chosen supplier, ready to be saved.
    CDeliveryDlg& Compose() {
        CDeliveryDlg& view = Open();
        AddLine(u"A"_s, 10, 3);
        view.m_supplier.partner_id = 7;
        view.m_supplier.partner_name = u"Доставчик ООД"_s;
        view.m_supplier.partner_vat_registered = 1;
        view.m_givenBy = u"Петров"_s;
        view.UpdateData(false);
        view.UpdateControls(true);
        return view;
    }
    // F9, the question after a successful save answered with Cancel.
    void PressF9() {
        recorder().pushAnswer(mb::IdCancel);
        QTest::keyClick(m_view.get(), Qt::Key_F9);
    }
    void TearDown() override { DocumentBrowserHook::Install({}); }
    // Logs in a user who has every right but the one withheld.
    void LogInWithout(UserRight withheld) {
        QByteArray rights(170, '1');
        rights[int(withheld) - 1] = '0';
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('ivan', '', '', 0, '" +
             rights + "', 0);");
        doc().SetCurrentUser(u"ivan"_s);
    }
    // F6 with the browser choosing the stored delivery.
    void Load(qint64 number) {
        DocumentBrowserHook::Install([number](CBrinvastelDoc&, const DocumentBrowserRequest&, QWidget*) {
            return QList<ChosenDocument>{{number, QDateTime(QDate(2026, 12, 1), QTime(10, 0)), -1}};
        });
        QTest::keyClick(m_view.get(), Qt::Key_F6);
    }
    // Stores a delivery, loads it again as a user without the right, changes its invoice number and
    // presses F9; answers the stored amounts from before. The stock never changes.
    QString ResaveLoadedWithout(UserRight withheld) {
        Compose();
        PressF9();
        const QString amounts =
            value("SELECT all_sum || '|' || vat_sum || '|' || total_sum FROM supplies_main;");
        EXPECT_EQ(amounts, u"30.0|6.0|36.0"_s);
        const QString stockAfterSave = stock();
        LogInWithout(withheld);
        CDeliveryDlg& view = Open();
        Load(1);
        EXPECT_FALSE(view.IsNewDocument());
        view.m_invoiceNumber = u"4455"_s;
        view.UpdateData(false);
        recorder().clear();
        PressF9();
        EXPECT_EQ(stock(), stockAfterSave);
        return amounts;
    }
    QString stock() {
        return value(
                   "SELECT ROUND(quantity, 5) || '|' || ROUND(cost_price, 5) FROM stocks WHERE code = 'A';") +
               u'|' +
               value("SELECT ROUND(quantity, 5) || '' FROM stores_qtty WHERE store_id = 1 AND code = 'A';");
    }
};

TEST_F(DeliverySaveViewTest, F9StoresTheDeliveryAndItsStockAndTheViewTurnsToAStoredOne) {
    CDeliveryDlg& view = Compose();
    PressF9();
    EXPECT_EQ(stock(), u"20.0|2.5|20.0"_s);
    EXPECT_EQ(value("SELECT doc_id || '|' || partner_id || '|' || given_by FROM supplies_main;"),
              u"1|7|Петров"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_items WHERE doc_id = 1;"), 1);
    EXPECT_EQ(recorder().last().text, u"Доставката беше съхранена успешно. Как желаете да продължите?"_s);
    EXPECT_FALSE(view.IsNewDocument());
    EXPECT_TRUE(control<QLineEdit>(CDeliveryDlg::IdcNumberEdit)->isReadOnly());
    EXPECT_EQ(view.Lines().LineCount(), 1);
}

TEST_F(DeliverySaveViewTest, ANumberAlreadyStoredGivesWayToTheNextAfterTheLargest) {
    exec("INSERT INTO supplies_main (doc_id) VALUES (3); INSERT INTO supplies_main (doc_id) VALUES (8);");
    Compose();
    QLineEdit* number = control<QLineEdit>(CDeliveryDlg::IdcNumberEdit);
    EXPECT_EQ(number->text(), u"0000000009"_s);
    number->setText(u"3"_s);
    PressF9();
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_items WHERE doc_id = 9;"), 1);
    EXPECT_EQ(number->text(), u"0000000009"_s);
}

TEST_F(DeliverySaveViewTest, AFailedSaveLeavesTheStockAndTheUnsavedDelivery) {
    exec("CREATE TRIGGER refuse_delivery BEFORE INSERT ON supplies_main BEGIN SELECT RAISE(ABORT, "
         "'refused'); END;");
    CDeliveryDlg& view = Compose();
    QTest::keyClick(m_view.get(), Qt::Key_F9);
    EXPECT_EQ(stock(), u"10.0|2.0|10.0"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_items;"), 0);
    EXPECT_TRUE(view.IsNewDocument());
    EXPECT_EQ(view.Lines().LineCount(), 1);
    EXPECT_FALSE(control<QLineEdit>(CDeliveryDlg::IdcNumberEdit)->isReadOnly());
}

TEST_F(DeliverySaveViewTest, SavingAStoredDeliveryAgainChangesItsHeaderButNotTheStock) {
    CDeliveryDlg& view = Compose();
    PressF9();
    ASSERT_FALSE(view.IsNewDocument());
    QLineEdit* invoice = control<QLineEdit>(CDeliveryDlg::IdcInvoiceNumber);
    invoice->setFocus();
    type(invoice, u"4455"_s);
    PressF9();
    EXPECT_EQ(value("SELECT invoice_no FROM supplies_main;"), u"4455"_s);
    EXPECT_EQ(rows("SELECT invoice_no FROM supplies_items;"), QStringList{u"4455"_s});
    EXPECT_EQ(stock(), u"20.0|2.5|20.0"_s);
}

TEST_F(DeliverySaveViewTest, ALoadedDeliveryWithHiddenPricesSavedAgainKeepsItsAmounts) {
    const QString before = ResaveLoadedWithout(UserRight::CostPrices);
    EXPECT_EQ(value("SELECT invoice_no FROM supplies_main;"), u"4455"_s);
    EXPECT_EQ(rows("SELECT invoice_no FROM supplies_items;"), QStringList{u"4455"_s});
    EXPECT_EQ(value("SELECT all_sum || '|' || vat_sum || '|' || total_sum FROM supplies_main;"), before);
}

TEST_F(DeliverySaveViewTest, ALoadedDeliveryIsNotSavedAgainWithoutTheRightToChangeIt) {
    const QString before = ResaveLoadedWithout(UserRight::EditDeliveries);
    EXPECT_EQ(value("SELECT invoice_no FROM supplies_main;"), QString());
    EXPECT_EQ(value("SELECT all_sum || '|' || vat_sum || '|' || total_sum FROM supplies_main;"), before);
    EXPECT_TRUE(recorder().texts().contains(NoRightMessage()));
}

TEST_F(DeliverySaveViewTest, ChecksStopTheSaveWithTheirMessages) {
    const QString givenByQuestion =
        u"Не е въведено името на лицето, което е предало стоките. Желаете ли да го въведете преди да "
        u"запишете "
        u"операцията?\n\n(ако желаете, можете да изключите това предупреждение по всяко време от менюто "
        u"\"Настройки\")"_s;
    const struct Case {
        const char* name;
        bool line;
        bool supplier;
        double discount;
        QString givenBy;
        QString message;
    } cases[] = {
        {"no line", false, true, 0, u"Петров"_s, u"Добавете поне един артикул към документа."_s},
        {"no supplier", true, false, 0, u"Петров"_s, u"Моля, изберете доставчик."_s},
        {"discount above 100 %", true, true, 150, u"Петров"_s,
         u"Размерът на отстъпката не може да надвишава 100%."_s},
        {"no given-by name, the operator enters it", true, true, 0, QString(), givenByQuestion},
    };
    Profile::WriteInt(Profile::Settings, u"WarnOnMissingSupplyName"_s, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDeliveryDlg& view = Open();
        if (c.line)
            AddLine(u"A"_s, 10, 3);
        if (c.supplier) {
            view.m_supplier.partner_id = 7;
            view.m_supplier.partner_name = u"Доставчик ООД"_s;
        }
        view.m_discountPercent = c.discount;
        view.m_givenBy = c.givenBy;
        view.UpdateData(false);
        recorder().clear();
        recorder().pushAnswer(mb::IdYes);
        QTest::keyClick(m_view.get(), Qt::Key_F9);
        EXPECT_EQ(recorder().last().text, c.message);
        EXPECT_TRUE(view.IsNewDocument());
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_main;"), 0);
    }
}

TEST_F(DeliverySaveViewTest, AfterTheSaveANewDeliveryCanBeStarted) {
    CDeliveryDlg& view = Compose();
    recorder().pushAnswer(int(ProgramString::StartNewDelivery));
    QTest::keyClick(m_view.get(), Qt::Key_F9);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_main;"), 1);
    EXPECT_TRUE(view.IsNewDocument());
    EXPECT_EQ(view.Lines().LineCount(), 0);
    EXPECT_EQ(control<QLineEdit>(CDeliveryDlg::IdcNumberEdit)->text(), u"0000000002"_s);
}

} // namespace
