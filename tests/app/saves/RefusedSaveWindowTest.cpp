// A window's save refused inside its transaction, because another copy of the program removed what
// the save names while the save waited for the database: the operator reads the refusal and nothing
// after it; no general error message follows it. The windows are driven as an operator drives them.
#include "app/data/records/st_stock_item.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/CPartnersDlg.h"
#include "app/purchasing/CRequestDlg.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/saves/DocumentSaves.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class RefusedSaveWindowTest;

struct WindowCase {
    const char* name;
    // Opens the window, has the record removed by another copy while the save waits, saves by the
    // window's own key or button, and closes the window.
    std::function<void(RefusedSaveWindowTest&)> run;
    // Every message the operator reads, in order: the save's refusal last.
    QStringList messages;
    // What the refused save leaves as it found it.
    QByteArray stored;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

QString RefusedAsGone(const QString& subject, const QString& deleted) {
    return subject + u" вече не съществува в базата данни ("_s + deleted +
           u" е междувременно).\n\nОперацията не е извършена."_s;
}

class RefusedSaveViewHost : public IViewHost {
public:
    int SwitchView(int) override { return 1; }
};

class RefusedSaveWindowTest : public DocumentSavesFixture, public ::testing::WithParamInterface<WindowCase> {
public:
    void SetUp() override {
        DocumentSavesFixture::SetUp();
        // Group 77 stays empty, so another copy may delete it; the stored items are in group 78.
        exec(ToAnsi(u"INSERT INTO groups VALUES (77, 'Група 77', 0), (78, 'Група 78', 0);"_s));
        exec("UPDATE stocks SET stock_group = 78;");
    }
    void TearDown() override { DocumentBrowserHook::Install({}); }

    // Runs a modal card with the operator's actions once it shows; a card left open is cancelled.
    template <typename Card> void runCard(Card& card, const std::function<void(Card&)>& actions) {
        OnNextModal([&](QWidget* dialog) {
            EXPECT_TRUE(WaitForExposed(dialog));
            dialog->activateWindow();
            EXPECT_TRUE(WaitForActive(dialog));
            actions(card);
            if (card.isVisible())
                card.reject();
        });
        card.DoModal();
    }
    static void click(QWidget* button) {
        QTest::mouseClick(qobject_cast<QAbstractButton*>(button), Qt::LeftButton);
    }

    // The new product "Р-1" in group 77, which another copy deletes while the card saves.
    void saveNewRecipe() {
        st_stock_item record;
        record.stock_group = 77; // the caller's record brings the group
        CNewRecipe card(&doc(), CardMode::New, &record, QString(), nullptr, 0, -1, -1);
        runCard<CNewRecipe>(card, [this](CNewRecipe& c) {
            Retype(c.Control(CNewRecipe::IDC_CODE), u"Р-1"_s);
            Retype(c.Control(CNewRecipe::IDC_NAME), u"Маса"_s);
            Retype(qobject_cast<QComboBox*>(c.Control(CNewRecipe::IDC_UNITS))->lineEdit(), u"бр."_s);
            click(c.Control(CNewRecipe::IDC_PRODUCT));
            ASSERT_TRUE(storeMeanwhile("DELETE FROM groups WHERE id = 77;"));
            click(c.Control(CNewRecipe::IDOK_BUTTON));
            EXPECT_TRUE(storedMeanwhile());
        });
    }
    // The stored product P renamed, deleted by another copy while the card saves.
    void saveRecipeAgain() {
        st_stock_item record;
        CNewRecipe card(&doc(), CardMode::Edit, &record, u"P"_s, nullptr, 0, -1, -1);
        runCard<CNewRecipe>(card, [this](CNewRecipe& c) {
            Retype(c.Control(CNewRecipe::IDC_NAME), u"Маса голяма"_s);
            ASSERT_TRUE(storeMeanwhile(DeletedItem("P")));
            click(c.Control(CNewRecipe::IDOK_BUTTON));
            EXPECT_TRUE(storedMeanwhile());
        });
    }
    // The stored item B renamed on its card, deleted by another copy while the card saves.
    void saveItemCardAgain() {
        st_stock_item record;
        CNewStockDlg card(&doc(), CardMode::Edit, &record, u"B"_s, 0, -1, -1);
        runCard<CNewStockDlg>(card, [this](CNewStockDlg& c) {
            Retype(c.Control(CNewStockDlg::IdName), u"Стока Б"_s);
            ASSERT_TRUE(storeMeanwhile(DeletedItem("B")));
            click(c.Control(CNewStockDlg::IdOk));
            EXPECT_TRUE(storedMeanwhile());
        });
    }
    // The stored request 8 loaded by F6, its notes changed and F9 pressed, while another copy
    // deletes it.
    void saveRequestAgain() {
        ASSERT_TRUE(saveRequest());
        recorder().clear();
        RefusedSaveViewHost host;
        CRequestDlg view(doc(), host);
        view.resize(1300, 650);
        view.OnInitialUpdate();
        view.show();
        ASSERT_TRUE(WaitForActive(&view));
        DocumentBrowserHook::Install([](CBrinvastelDoc&, const DocumentBrowserRequest&, QWidget*) {
            return QList<ChosenDocument>{{8, SaleDay(), -1}};
        });
        QTest::keyClick(&view, Qt::Key_F6);
        Retype(view.findChild<QLineEdit*>(QString::number(CRequestDlg::IdcNotes)), u"спешно"_s);
        ASSERT_TRUE(storeMeanwhile("DELETE FROM requests_main WHERE doc_id = 8; DELETE FROM requests_items "
                                   "WHERE doc_id = 8;"));
        QTest::keyClick(&view, Qt::Key_F9);
        EXPECT_TRUE(storedMeanwhile());
    }

    // Partner 9 changed on his card from the partners register (F6), deleted by another copy while
    // the card is stored.
    void savePartnerCardAgain() {
        TestPartner(9, u"Нов Клиент ЕООД"_s).Insert(doc());
        RefusedSaveViewHost host;
        CPartnersDlg view(doc(), host);
        int loads = 0;
        QObject::connect(&view, &CPartnersDlg::loadFinished, &view, [&loads] { ++loads; });
        view.resize(1200, 700);
        view.OnInitialUpdate();
        view.show();
        ASSERT_TRUE(WaitForActive(&view));
        ASSERT_TRUE(WaitUntil([&] { return loads >= 1 && !view.IsReloadInProgress(); }));
        int row = 0;
        while (row < view.List()->GetItemCount() && view.List()->GetItemText(row, 0) != u"Нов Клиент ЕООД"_s)
            ++row;
        ASSERT_LT(row, view.List()->GetItemCount());
        view.List()->setFocus();
        view.List()->SelectItem(row);
        OnNextModal([this](QWidget* dialog) {
            auto* card = qobject_cast<CNewContragentDlg*>(dialog);
            ASSERT_NE(card, nullptr);
            Retype(card->Field(CNewContragentDlg::IdcCity), u"Бургас"_s);
            ASSERT_TRUE(storeMeanwhile("DELETE FROM partners WHERE partner_id = 9;"));
            QTest::keyClick(card->Field(CNewContragentDlg::IdcCity), Qt::Key_Return);
        });
        QTest::keyClick(&view, Qt::Key_F6);
        EXPECT_TRUE(storedMeanwhile());
        view.StopWorkers();
    }

    static QByteArray DeletedItem(const QByteArray& code) {
        return "DELETE FROM stocks WHERE code = '" + code + "'; DELETE FROM stocks_cmp WHERE owner_code = '" +
               code + "'; DELETE FROM stores_qtty WHERE code = '" + code + "';";
    }
};

const QString kWindowItemGone = RefusedAsGone(u"Артикулът"_s, u"изтрит"_s);

std::vector<WindowCase> RefusedWindowSaves() {
    using T = RefusedSaveWindowTest;
    return {
        {"new_recipe_group_gone",
         [](T& t) { t.saveNewRecipe(); },
         {u"Не сте добавили материали към разходната норма. Желаете ли да продължите въпреки това?"_s,
          RefusedAsGone(u"Артикулната група"_s, u"изтрита"_s)},
         "SELECT code FROM stocks WHERE code = 'Р-1';"},
        {"recipe_saved_again_gone",
         [](T& t) { t.saveRecipeAgain(); },
         {kWindowItemGone},
         "SELECT code FROM stocks WHERE code = 'P' OR stock_name = 'Маса голяма';"},
        {"item_card_saved_again_gone",
         [](T& t) { t.saveItemCardAgain(); },
         {kWindowItemGone},
         "SELECT code FROM stocks WHERE code = 'B' OR stock_name = 'Стока Б';"},
        {"partner_card_saved_again_gone",
         [](T& t) { t.savePartnerCardAgain(); },
         {RefusedAsGone(u"Контрагентът"_s, u"изтрит"_s)},
         "SELECT partner_id FROM partners WHERE partner_id = 9;"},
        {"request_saved_again_gone",
         [](T& t) { t.saveRequestAgain(); },
         {RefusedAsGone(u"Заявката"_s, u"изтрита"_s)},
         "SELECT doc_id FROM requests_main;"},
    };
}

TEST_P(RefusedSaveWindowTest, TheRefusalIsTheOneMessage) {
    const WindowCase& c = GetParam();
    c.run(*this);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(recorder().texts(), c.messages);
    EXPECT_EQ(rows(ToAnsi(QString::fromUtf8(c.stored))), QStringList());
}

INSTANTIATE_TEST_SUITE_P(EveryWindowSave, RefusedSaveWindowTest, ::testing::ValuesIn(RefusedWindowSaves()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
