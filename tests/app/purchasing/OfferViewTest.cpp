/*
 * Exercises the offer view through keys, clicks and menu commands, then checks the totals, labels,
 * profile settings and recorded messages that result. OfferViewTest covers an empty offer, a
 * worked discount, correcting the number by hand, the view going while its number box has the
 * keyboard, the validity choices and the print options. OfferViewFrameTest opens the view through
 * the frame's Offers command. It then checks that F10 leaves a changed offer only after a Yes.
 */
#include "app/purchasing/COffersDlg.h"
#include "app/purchasing/PurchasingModule.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "platform/Profile.h"
#include "tests/app/purchasing/OfferViewFixture.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

using Dlg = COffersDlg;
using Cell = st_offer_line;

class OfferViewTest : public OfferViewFixture {};

// The firm's 9% rate shows in the VAT row's caption, and the VAT box starts ticked. With no lines,
// only the add commands are enabled.
TEST_F(OfferViewTest, AnEmptyOfferShowsZeroTotalsTheFirmsVatRateAndOnlyTheAddButtons) {
    SetFirm(1, 9);
    Dlg& view = Open();
    EXPECT_EQ(view.window()->windowTitle(), u"Brinvastel - ОФЕРТИ"_s);
    EXPECT_EQ(view.NumberLabel()->text(), u"0000000001 "_s);
    EXPECT_EQ(totals(), QStringList(5, u"0.00 "_s));
    EXPECT_EQ(view.TotalsList()->GetItemText(3, 0), u" ДДС 9%:"_s);
    EXPECT_EQ(view.LineCountLabel()->text(), u" БРОЙ РЕДОВЕ: 0 "_s);
    EXPECT_EQ(view.TotalsList()->Model()->RowCheck(3), 1);
    for (int id : {Dlg::IdEditLine, Dlg::IdDeleteLines, Dlg::IdMoveUp, Dlg::IdMoveDown})
        EXPECT_FALSE(view.Control(id)->isEnabled()) << id;
    for (int id : {Dlg::IdAddItems, Dlg::IdAddFreeLine, Dlg::IdAddGroup})
        EXPECT_TRUE(view.Control(id)->isEnabled()) << id;
    EXPECT_FALSE(view.HasUnsavedData());
}

// The lines are worth 2 × 50 = 100 and 1 × 50 = 50. The base is 150.00, and 10% off is 15.00,
// leaving 135.00. VAT of 20% adds 27.00, so the total is 162.00.
TEST_F(OfferViewTest, TwoLinesWithATenPercentDocumentDiscountGiveTheWorkedTotals) {
    SetFirm(1, 20);
    Dlg& view = Open();
    AddFreeLine(u"Монтаж"_s, u"2"_s, u"50"_s);
    ASSERT_TRUE(WaitUntil([&] { return view.Lines().LineCount() == 1; }));
    AddFreeLine(u"Доставка"_s, u"1"_s, u"50"_s);
    ASSERT_TRUE(WaitUntil([&] { return view.Lines().LineCount() == 2; }));
    EXPECT_EQ(column(Cell::Value), (QStringList{u"100.00"_s, u"50.00"_s}));
    EXPECT_EQ(column(Cell::Unit), (QStringList{u"бр."_s, u"бр."_s}));
    EXPECT_TRUE(view.HasUnsavedData());

    retype(control<CNumericEdit>(Dlg::IdcDiscount), u"10"_s);
    EXPECT_EQ(totals(), (QStringList{u"150.00 "_s, u"15.00 "_s, u"135.00 "_s, u"27.00 "_s, u"162.00 "_s}));
    EXPECT_EQ(view.TotalsList()->GetItemText(3, 0), u" ДДС 20%:"_s);
    EXPECT_EQ(view.LineCountLabel()->text(), u" БРОЙ РЕДОВЕ: 2 "_s);
}

// The click asks first, and only after a Yes does the number box appear.
TEST_F(OfferViewTest, TheNumberOfANewOfferIsCorrectedByHandToItsLastTenDigits) {
    Dlg& view = Open();
    recorder().pushAnswer(mb::IdYes);
    QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Ръчна корекция на номера на документа?"_s);
    EXPECT_EQ(recorder().last().caption, u"Потвърдете"_s);
    ASSERT_TRUE(view.NumberEdit()->isVisible());
    recorder().clear();
    view.NumberEdit()->selectAll();
    // Typing 12 digits records two messages, the last one about an invalid number. The box, the
    // stored number and the label all keep the last ten digits: 3456789012.
    type(view.NumberEdit(), u"123456789012"_s);
    EXPECT_EQ(recorder().count(), 2);
    EXPECT_EQ(recorder().last().caption, u"Невалиден номер на документ"_s);
    EXPECT_EQ(view.NumberEdit()->text(), u"3456789012"_s);
    EXPECT_EQ(view.m_offerNumber, 3456789012LL);
    EXPECT_EQ(view.NumberLabel()->text(), u"3456789012 "_s);
    // Taking the keyboard away from the box hides it and shows the label again.
    view.LineList()->setFocus();
    EXPECT_FALSE(view.NumberEdit()->isVisible());
    EXPECT_TRUE(view.NumberLabel()->isVisible());
    // A stored offer keeps its number: the click asks nothing.
    view.m_isNewOffer = 0;
    recorder().clear();
    QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_FALSE(view.NumberEdit()->isVisible());
}

// The view goes while the operator types a number: the box, losing the keyboard as its view is
// hidden and deleted, reaches no handler of the half-destroyed view.
TEST_F(OfferViewTest, GoingWhileANumberIsTypedAnswersNoSignalOfTheNumberBox) {
    Dlg& view = Open();
    recorder().pushAnswer(mb::IdYes);
    QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
    ASSERT_TRUE(view.NumberEdit()->hasFocus());
    type(view.NumberEdit(), u"7"_s);
    // The counter is connected only after the typing, so any count it gets can only come from the
    // view being destroyed.
    int finished = 0;
    QObject::connect(view.NumberEdit(), &QLineEdit::editingFinished, [&finished] { ++finished; });
    m_view.reset();
    EXPECT_EQ(finished, 0);
}

// Giving the text box the keyboard chooses the other validity, and giving it to the date box
// chooses the date. Clicking the other choice sends the keyboard to the text box, and its text is
// kept. Clicking no validity empties the text.
TEST_F(OfferViewTest, TheValidityBoxesChooseTheirValidityAndTheOtherChoicesEmptyTheText) {
    Dlg& view = Open();
    const auto checked = [this](int id) { return control<QRadioButton>(id)->isChecked(); };
    EXPECT_TRUE(checked(Dlg::IdcNoValidity));
    control<QWidget>(Dlg::IdcValidityText)->setFocus();
    EXPECT_TRUE(checked(Dlg::IdcOtherValidity));
    type(control<QWidget>(Dlg::IdcValidityText), u"30 дни"_s);
    control<QWidget>(Dlg::IdcValidUntil)->setFocus();
    EXPECT_TRUE(checked(Dlg::IdcValidUntilChoice));
    EXPECT_EQ(view.m_validity, Dlg::ValidUntilDate);
    // A radio button takes clicks on its circle and its caption.
    const auto click = [this](int id) {
        QWidget* radio = control<QWidget>(id);
        // The point 6 pixels in, halfway down, falls on the radio button's circle.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    };
    click(Dlg::IdcOtherValidity);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(Dlg::IdcValidityText));
    EXPECT_EQ(control<QLineEdit>(Dlg::IdcValidityText)->text(), u"30 дни"_s);
    click(Dlg::IdcNoValidity);
    EXPECT_EQ(control<QLineEdit>(Dlg::IdcValidityText)->text(), QString());
    EXPECT_EQ(view.m_validity, Dlg::NoValidity);
}

// Each toggle flips the stored setting from `before` to 1 - before, and the default of -1 makes a
// missing setting fail. For the two code options the menu tick shows the opposite of the stored
// value.
TEST_F(OfferViewTest, TheOptionsMenuShowsAndTogglesEachPrintOption) {
    Dlg& view = Open();
    const struct {
        int command;
        QString key;
        int before; // the stored value before the toggle (the defaults)
        bool ticked;
    } cases[] = {
        {Dlg::IdPrintSupplierName, u"PrintSupplierNameInOffers"_s, 1, true},
        {Dlg::IdPricelistCodes, u"AllowPricelistsWithoutCodes"_s, 0, true},
        {Dlg::IdOfferCodes, u"AllowOffersWithoutCodes"_s, 1, false},
        {Dlg::IdPricelistGrossPrices, u"PrintGrossPricesInPricelists"_s, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        QTest::mouseClick(view.Control(Dlg::IdOptions), Qt::LeftButton);
        ASSERT_NE(view.OptionsMenu(), nullptr);
        auto* item = view.OptionsMenu()->findChild<QAction*>(QString::number(c.command));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isChecked(), c.ticked);
        item->trigger();
        view.OptionsMenu()->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(Profile::GetInt(Profile::Settings, c.key, -1), 1 - c.before);
    }
    // Toggling the first case clears the view's own flag as well.
    EXPECT_EQ(view.m_printSupplierName, 0);
}

// ---- Opening from the frame ---------------------------------------------------------------------

class OfferViewFrameTest : public FrameFixture {};

TEST_F(OfferViewFrameTest, TheOffersCommandOpensTheViewAndLeavingAChangedOfferAsks) {
    // The frame needs a VAT-registered firm at 20% in the database before it starts.
    exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
         "bulstat, "
         "vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1, 20);");
    ShellModules modules;
    AddPurchasingModule(modules);
    startFrame(std::move(modules));
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    // The Offers command makes the offer view active, with view id 16. Before any typing the offer
    // has no unsaved data.
    frame().OnCommand(cmd::Offers);
    auto* view = qobject_cast<Dlg*>(frame().ActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ViewId(), 16);
    EXPECT_EQ(frame().windowTitle(), u"Brinvastel - ОФЕРТИ"_s);
    EXPECT_FALSE(view->HasUnsavedData());

    auto* toPerson = view->findChild<QLineEdit*>(QString::number(Dlg::IdcToPerson));
    toPerson->setFocus();
    // One key in the addressed-person box is enough to make the offer unsaved.
    QTest::keyClick(toPerson, Qt::Key_A);
    // On No, the view stays active. On Yes, F10 leaves it for view 1.
    recorder().pushAnswer(mb::IdNo);
    QTest::keyClick(&frame(), Qt::Key_F10);
    ASSERT_TRUE(WaitUntil([&] { return recorder().count() == 1; }));
    EXPECT_TRUE(recorder().last().text.startsWith(u"В документа има незаписани данни."_s));
    EXPECT_EQ(frame().ActiveView(), view);
    recorder().pushAnswer(mb::IdYes);
    QTest::keyClick(&frame(), Qt::Key_F10);
    ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == 1; }));
}

} // namespace
