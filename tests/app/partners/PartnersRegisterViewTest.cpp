/*
 * Tests the partners register view through `PartnersRegisterFixture`: its list columns and rows,
 * the search box and kind tabs, new and changed partners through the partner card, the Delete and
 * hide commands, and the module's view factory. Each test opens the view with `Open()`, drives it
 * with keys or `HandleCommand`, and checks both the shown list (`Names()`, item texts) and the
 * `partners` table. The fixture's `m_view` and `m_loads` carry state between those calls. The
 * counts given to `WaitForLoads` rise by one per reload: the opening load is 1, the search 2,
 * Escape 3, and the three tab steps 4 to 6.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/CPartnersDlg.h"
#include "app/partners/PartnersModule.h"
#include "app/shell/IViewHost.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/app/partners/PartnersRegisterFixture.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using PartnersRegisterViewTest = PartnersRegisterFixture;

TEST_F(PartnersRegisterViewTest, ListShowsThePartnersWithTheirColumns) {
    CPartnersDlg& view = Open();
    const QStringList captions = {
        u"наименование"_s, u"К"_s,      u"Д"_s,          u"населено място"_s, u"адрес"_s,
        u"ид. номер"_s,    u"ДДС"_s,    u"ИН по ЗДДС"_s, u"М.О.Л"_s,          u"телефон"_s,
        u"факс"_s,         u"e-mail"_s, u"URL"_s,        u"плащане"_s,        u"продажна цена"_s,
        u"забележки"_s};
    QStringList shown;
    // Reads every column's caption from the model so that hidden columns and the column order are
    // checked too.
    for (int column = 0; column < view.List()->GetColumnCount(); ++column)
        shown << view.List()->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(shown, captions);
    EXPECT_EQ(Names(), (QStringList{u"Ася ЕТ"_s, u"Бор ООД"_s}));
    // Column 1 is the "К" column and column 2 the "Д" column. A tick there means the flag is set:
    // Бор ООД in row 1 has "К", and Ася ЕТ in row 0 has "Д".
    EXPECT_EQ(view.List()->GetItemText(1, 1), u"✔"_s);
    EXPECT_EQ(view.List()->GetItemText(1, 3), u"Варна"_s);
    EXPECT_EQ(view.List()->GetItemText(0, 2), u"✔"_s);
    EXPECT_TRUE(view.Button(CPartnersDlg::IdcChange)->isEnabled());
}

// The longest identifier and VAT number a partner may have are shown whole, not cut at the
// register's old 85 and 95 pixels.
TEST_F(PartnersRegisterViewTest, IdentifierColumnsShowTheLongestNumbersWhole) {
    // Sets every partner to a 13-digit identifier and a 12-character VAT number.
    exec("UPDATE partners SET partner_tax_id = '1234567890123', partner_bulstat = 'BG1234567890'");
    CPartnersDlg& view = Open();
    ASSERT_EQ(view.List()->GetItemText(0, 5), u"1234567890123"_s);
    ASSERT_EQ(view.List()->GetItemText(0, 7), u"BG1234567890"_s);
    for (const int column : {5, 7}) {
        // The column must be at least one pixel wider than the cell's size hint, so the text is
        // not cut. It must also be at least as wide as its caption.
        const int cell = view.List()->sizeHintForIndex(view.List()->model()->index(0, column)).width();
        EXPECT_GE(view.List()->GetColumnWidth(column), cell + 1) << column;
        EXPECT_GE(view.List()->GetColumnWidth(column), view.List()->CaptionWidth(column)) << column;
    }
}

TEST_F(PartnersRegisterViewTest, SearchAndKindTabsFilterTheList) {
    CPartnersDlg& view = Open();
    // Sends each character as text with `Qt::Key_unknown`, because the search text is Cyrillic.
    for (const QChar c : u"рус"_s)
        QTest::sendKeyEvent(QTest::Click, view.SearchBox(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    ASSERT_TRUE(WaitForLoads(2));
    EXPECT_EQ(Names(), QStringList{u"Ася ЕТ"_s});
    // While a search text is active, the refresh button reads "ИЗЧИСТИ".
    EXPECT_EQ(view.Button(CPartnersDlg::IdcRefresh)->text(), u"ИЗЧИСТИ"_s);
    // Escape clears the search and reloads the whole list.
    QTest::keyClick(view.SearchBox(), Qt::Key_Escape);
    ASSERT_TRUE(WaitForLoads(3));
    EXPECT_EQ(Names(), (QStringList{u"Ася ЕТ"_s, u"Бор ООД"_s}));

    // The lists expected after each Ctrl+Tab. First only the "К" partner shows, then only the "Д"
    // one, then both again.
    const QStringList byTab[] = {{u"Бор ООД"_s}, {u"Ася ЕТ"_s}, {u"Ася ЕТ"_s, u"Бор ООД"_s}};
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(view.List(), Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_TRUE(WaitForLoads(4 + step));
        EXPECT_EQ(Names(), byTab[step]) << step;
    }
}

TEST_F(PartnersRegisterViewTest, NewCustomerSupplierAndChangeStoreTheRows) {
    CPartnersDlg& view = Open();
    // Queues the answer for the next card, which the F5 press below opens.
    FillNextCard(u"Дъб АД"_s, u"Плевен"_s);
    // The window is made active again before each key press, so the key reaches the list after the
    // previous card closed.
    view.activateWindow();
    ASSERT_TRUE(WaitForActive(&view));
    QTest::keyClick(view.List(), Qt::Key_F5);
    FillNextCard(u"Елша ООД"_s, u"Бургас"_s);
    view.activateWindow();
    ASSERT_TRUE(WaitForActive(&view));
    // Shift+F5 creates a supplier, while plain F5 above created a customer, as the flag columns
    // checked below show.
    QTest::keyClick(view.List(), Qt::Key_F5, Qt::ShiftModifier);
    // The register marks a new partner only as customer or supplier: neither starts VAT-registered.
    EXPECT_EQ(rows("SELECT partner_vat_registered FROM partners WHERE partner_id > 2 ORDER BY partner_id;"),
              (QStringList{u"0"_s, u"0"_s}));
    // Ids 3 and 4 follow the two partners the fixture seeds.
    EXPECT_EQ(rows("SELECT partner_id, partner_name, partner_is_customer, partner_is_supplier, partner_city "
                   "FROM partners WHERE partner_id > 2 ORDER BY partner_id;"),
              (QStringList{u"3|Дъб АД|1|0|Плевен"_s, u"4|Елша ООД|0|1|Бургас"_s}));
    // Appended at the end and selected.
    EXPECT_EQ(Names(), (QStringList{u"Ася ЕТ"_s, u"Бор ООД"_s, u"Дъб АД"_s, u"Елша ООД"_s}));
    EXPECT_EQ(view.List()->GetFirstSelectedItem(), 3);
    // Column 2 is "Д", so the new supplier Елша ООД shows its tick there.
    EXPECT_EQ(view.List()->GetItemText(3, 2), u"✔"_s);

    // F6 on the selected supplier changes its city in the database and in its row.
    FillNextCard({}, u"Сливен"_s);
    view.activateWindow();
    ASSERT_TRUE(WaitForActive(&view));
    QTest::keyClick(view.List(), Qt::Key_F6);
    EXPECT_EQ(value("SELECT partner_city FROM partners WHERE partner_id = 4;"), u"Сливен"_s);
    EXPECT_EQ(view.List()->GetItemText(3, 3), u"Сливен"_s);
    EXPECT_EQ(view.List()->GetItemText(3, 0), u"Елша ООД"_s);
}

TEST_F(PartnersRegisterViewTest, DeleteKeyDeletesOnlyAPartnerNothingUses) {
    struct Case {
        QByteArray setup;
        QString name;    // the partner deleted
        QString message; // after the question; empty when deleted
    };
    const QString inUse = u"Контрагентът не може да бъде изтрит, участва в операции."_s;
    const QString notVerified =
        u"Не може да се провери дали контрагентът участва в операции, затова не е изтрит."_s;
    // The setups build on each other, because nothing undoes them. The first case deletes Ася ЕТ.
    // The second gives Бор ООД (partner 1) a stock code. The third removes that code and drops
    // `stock_codes`, so the usage check itself fails.
    const Case cases[] = {
        {{}, u"Ася ЕТ"_s, {}},
        {"INSERT INTO stock_codes (stock_code, partner_id) VALUES ('A1', 1);", u"Бор ООД"_s, inUse},
        {"DELETE FROM stock_codes; DROP TABLE stock_codes;", u"Бор ООД"_s, notVerified},
    };
    for (const Case& c : cases) {
        if (!c.setup.isEmpty())
            exec(c.setup);
        CPartnersDlg& view = Open();
        const QStringList before = Names();
        // Selects the partner by its place in the list as shown, not by a fixed row.
        view.List()->SelectItem(int(before.indexOf(c.name)));
        view.List()->setFocus();
        MessageRecorder messages;
        messages.pushAnswer(mb::IdYes);
        QTest::keyClick(view.List(), Qt::Key_Delete);
        QStringList expected{u"Потвърждавате ли изтриването на този контрагент?"_s};
        QStringList after = before;
        if (c.message.isEmpty())
            after.removeOne(c.name);
        else
            expected << c.message;
        // When the check fails, the database layer's own report sits between the question and the
        // register's message. Only the first and last texts are compared.
        QStringList texts = messages.texts();
        // A failed check is reported first by the database layer; the own message comes last.
        if (texts.size() > 2)
            texts.remove(1, texts.size() - 2);
        EXPECT_EQ(texts, expected) << c.setup.constData();
        EXPECT_EQ(Names(), after) << c.setup.constData();
        EXPECT_EQ(rows("SELECT partner_name FROM partners ORDER BY partner_name;"), after)
            << c.setup.constData();
        // Stops the workers before the view is destroyed. The load counter is zeroed so that the
        // next `Open()` in the loop counts its loads from scratch.
        m_view->StopWorkers();
        m_view.reset();
        m_loads = 0;
    }
}

TEST_F(PartnersRegisterViewTest, HideStoresFirstAndOnlyThenTakesTheRowOff) {
    CPartnersDlg& view = Open();
    // Row 1 is Бор ООД, `partner_id` 1.
    view.List()->SelectItem(1);
    {
        // The trigger aborts every update of `partners`, so storing the hidden mark fails. The row
        // must then stay in the list and `is_hidden` must stay 0.
        exec("CREATE TRIGGER refuse_hide BEFORE UPDATE ON partners BEGIN SELECT RAISE(ABORT, 'refused'); "
             "END;");
        MessageRecorder messages;
        messages.pushAnswer(mb::IdYes);
        view.HandleCommand(CPartnersDlg::IdHide);
        EXPECT_EQ(messages.texts().first(), u"Скриване на избрания контрагент?"_s);
        EXPECT_EQ(Names(), (QStringList{u"Ася ЕТ"_s, u"Бор ООД"_s}));
        EXPECT_EQ(value("SELECT is_hidden FROM partners WHERE partner_id = 1;"), u"0"_s);
        exec("DROP TRIGGER refuse_hide;");
    }
    {
        MessageRecorder messages;
        messages.pushAnswer(mb::IdYes);
        view.List()->SelectItem(1);
        view.HandleCommand(CPartnersDlg::IdHide);
        EXPECT_EQ(messages.texts(),
                  (QStringList{u"Скриване на избрания контрагент?"_s, u"Командата е изпълнена успешно."_s}));
        EXPECT_EQ(Names(), QStringList{u"Ася ЕТ"_s});
        EXPECT_EQ(value("SELECT is_hidden FROM partners WHERE partner_id = 1;"), u"1"_s);
    }
    {
        MessageRecorder messages;
        messages.pushAnswer(mb::IdYes);
        // Row 0 is now Ася ЕТ, `partner_id` 2. Its mark is 0 before and after the command, and the
        // list keeps only that partner.
        view.List()->SelectItem(0);
        view.HandleCommand(CPartnersDlg::IdUnhide);
        EXPECT_EQ(messages.texts(), (QStringList{u"Отмяна на скриването на избрания контрагент?"_s,
                                                 u"Командата е изпълнена успешно."_s}));
        EXPECT_EQ(value("SELECT is_hidden FROM partners WHERE partner_id = 2;"), u"0"_s);
        EXPECT_EQ(Names(), QStringList{u"Ася ЕТ"_s});
    }
}

TEST_F(PartnersRegisterViewTest, ThePartnersModuleGivesTheFrameTheRegisterView) {
    ShellModules modules;
    AddPartnersModule(modules);
    // The module registers exactly one factory under the partners view id. Calling it with the
    // document, the host and a null parent must yield a `CPartnersDlg`.
    ASSERT_EQ(modules.views.count(CPartnersDlg::ViewIdPartners), 1u);
    std::unique_ptr<CModuleView> view(modules.views[CPartnersDlg::ViewIdPartners](doc(), m_host, nullptr));
    ASSERT_NE(qobject_cast<CPartnersDlg*>(view.get()), nullptr);
    EXPECT_EQ(view->ViewId(), 29);
}

} // namespace
