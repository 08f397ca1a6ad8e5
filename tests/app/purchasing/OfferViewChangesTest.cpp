// What counts as an unsaved change of the offer: every operator change of the header, the number,
// the customer, the discount, the VAT box and the order of the lines, and nothing the view writes
// itself.
#include "app/purchasing/COffersDlg.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/widgets/SortedListModel.h"
#include "tests/app/purchasing/OfferViewFixture.h"
#include "tests/support/TestRecords.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Dlg = COffersDlg;

// Adds a VAT-registered firm at 20 % and partner 5 with its Mol, and installs a picker hook that
// always returns partner 5, so F8 picks it without a dialog.
class OfferViewChangesTest : public OfferViewFixture {
protected:
    void SetUp() override {
        OfferViewFixture::SetUp();
        SetFirm(1, 20);
        TestPartner(5, u"Клиент ООД"_s).Mol(u"Петър Петров"_s).Insert(doc());
        PartnerPickerHook::Install([](CBrinvastelDoc&, QWidget*, int, int, int* partnerId, QString* name) {
            *partnerId = 5;
            *name = u"Клиент ООД"_s;
            return true;
        });
    }
    void TearDown() override {
        // The empty hook is installed so this test's picker does not reach other tests.
        PartnerPickerHook::Install({});
        OfferViewFixture::TearDown();
    }
    // A radio button takes clicks on its circle and its caption.
    void click(int id) {
        QWidget* radio = control<QWidget>(id);
        // The click lands 6 pixels in, at mid-height, on the button's circle.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
};

// Each case opens a fresh view and puts two lines in directly, which must leave no unsaved data,
// then makes one change, which must leave some.
TEST_F(OfferViewChangesTest, EveryOperatorChangeLeavesUnsavedData) {
    const struct {
        const char* change;
        std::function<void(Dlg&)> make;
    } cases[] = {
        {"to the attention of", [this](Dlg&) { retype(control<QWidget>(Dlg::IdcToPerson), u"Иван"_s); }},
        {"introductory text", [this](Dlg&) { retype(control<QWidget>(Dlg::IdcIntroText), u"Т"_s); }},
        {"note", [this](Dlg&) { retype(control<QWidget>(Dlg::IdcNote), u"Б"_s); }},
        {"compiled by", [this](Dlg&) { retype(control<QWidget>(Dlg::IdcCompiledBy), u"А"_s); }},
        {"validity choice", [this](Dlg&) { click(Dlg::IdcOtherValidity); }},
        {"valid-until date",
         [this](Dlg&) {
             auto* date = control<QDateEdit>(Dlg::IdcValidUntil);
             date->setFocus();
             QTest::keyClick(date, Qt::Key_Up);
         }},
        {"offer date",
         [this](Dlg&) {
             auto* date = control<QDateEdit>(Dlg::IdcOfferDate);
             date->setFocus();
             QTest::keyClick(date, Qt::Key_Down);
         }},
        {"document discount", [this](Dlg&) { retype(control<QWidget>(Dlg::IdcDiscount), u"5"_s); }},
        {"VAT box",
         [this](Dlg& view) {
             SortedListModel* totals = view.TotalsList()->Model();
             // Row 3 of the totals list holds the VAT check box; unchecking it through the model
             // counts as the change.
             totals->setData(totals->index(3, 0), Qt::Unchecked, Qt::CheckStateRole);
         }},
        {"number",
         [this](Dlg& view) {
             // Answering Yes to the manual-number question opens the number box for typing.
             recorder().pushAnswer(mb::IdYes);
             QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
             type(view.NumberEdit(), u"7"_s);
         }},
        {"customer", [this](Dlg& view) { QTest::keyClick(view.LineList(), Qt::Key_F8); }},
        {"order of lines",
         [this](Dlg& view) {
             // Ctrl+Up on the second line moves it above the first.
             select({1});
             QTest::keyClick(view.LineList(), Qt::Key_Up, Qt::ControlModifier);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Dlg& view = Open();
        PutLine(u"Монтаж"_s, u"1"_s, u"10"_s);
        PutLine(u"Доставка"_s, u"1"_s, u"20"_s);
        ASSERT_FALSE(view.HasUnsavedData());
        c.make(view);
        EXPECT_TRUE(view.HasUnsavedData());
    }
    // m_view is the last case's view, the one whose lines were reordered, so Доставка is now at
    // the top.
    EXPECT_EQ(m_view->Lines().GetCell(0, st_offer_line::Name), u"Доставка"_s);
}

TEST_F(OfferViewChangesTest, ANewOfferAsksAboutChangesAndStartsUnchanged) {
    Dlg& view = Open();
    retype(control<QWidget>(Dlg::IdcToPerson), u"Иван"_s);
    PutLine(u"Монтаж"_s, u"1"_s, u"10"_s);
    recorder().pushAnswer(mb::IdNo);
    // F7 starts a new offer; with changes present it asks first, and answering No keeps the line.
    QTest::keyClick(view.LineList(), Qt::Key_F7);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text,
              u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли "
              u"сте, че желаете да продължите?"_s);
    EXPECT_EQ(view.Lines().LineCount(), 1);
    recorder().pushAnswer(mb::IdYes);
    QTest::keyClick(view.LineList(), Qt::Key_F7);
    EXPECT_EQ(view.Lines().LineCount(), 0);
    EXPECT_EQ(control<QLineEdit>(Dlg::IdcToPerson)->text(), QString());
    EXPECT_FALSE(view.HasUnsavedData());
    // Without changes a new offer asks nothing.
    recorder().clear();
    QTest::keyClick(view.LineList(), Qt::Key_F7);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(OfferViewChangesTest, AChosenCustomerBringsThePersonAddressed) {
    Dlg& view = Open();
    // F8 runs the hooked picker; the view shows the partner's name and fills to-person from its
    // Mol.
    QTest::keyClick(view.LineList(), Qt::Key_F8);
    EXPECT_EQ(view.CustomerLabel()->text(), u"Клиент ООД"_s);
    EXPECT_EQ(control<QLineEdit>(Dlg::IdcToPerson)->text(), u"Петър Петров"_s);
    EXPECT_EQ(view.m_customer.partner_id, 5);
}

// Equals and Delete typed in these boxes must edit the text rather than act on the selected line:
// no message appears and the line stays.
TEST_F(OfferViewChangesTest, TheTextBoxesTakeDeleteAndTheEqualsSignAsText) {
    Dlg& view = Open();
    PutLine(u"Монтаж"_s, u"1"_s, u"10"_s);
    select({0});
    for (const int id : {Dlg::IdcIntroText, Dlg::IdcNote, Dlg::IdcToPerson}) {
        QWidget* box = control<QWidget>(id);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Equal, Qt::NoModifier);
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Equal, Qt::NoModifier);
    }
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(view.Lines().LineCount(), 1);
    // In each box = is typed, Left moves before it, Delete removes it, and = is typed again, which
    // leaves a single =.
    EXPECT_EQ(control<QPlainTextEdit>(Dlg::IdcIntroText)->toPlainText(), u"="_s);
    EXPECT_EQ(control<QPlainTextEdit>(Dlg::IdcNote)->toPlainText(), u"="_s);
}

} // namespace
