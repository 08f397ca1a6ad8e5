/*
 * Drives the delivery view through keys, mouse clicks and its own members. One test opens it from
 * the frame with Ctrl+F4 and leaves with F10; the rest build it alone through DeliveryViewFixture
 * and add lines with AddLine. They then read the totals and summary panels, the line store, the
 * control states and the messages the recorder caught. Answers to questions are queued with
 * pushAnswer, and modal dialogs are driven by OnNextModal callbacks queued before the key that
 * opens them. Some tests set members such as m_isNewDocument, m_isReturn or m_supplier directly,
 * then call UpdateControls or UpdateTitle so the controls follow them.
 */
#include "app/data/OptionKeys.h"
#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/CSupplyNewStockDlg.h"
#include "app/purchasing/PurchasingModule.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/ColumnWidths.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/Profile.h"
#include "tests/app/purchasing/DeliveryViewFixture.h"
#include "tests/app/sales/SaleKindsTestSupport.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Dlg = CDeliveryDlg;

// The text shown when a line command runs with no active store. EmptyTotals holds the five money
// rows of a delivery without lines.
const QString NeedsStore = u"Тази функция изисква да изберете активен складов обект."_s;
const QStringList EmptyTotals = {u"0.00 "_s, u"0.00 "_s, u"0.00 "_s, u"0.00 "_s, u"0.00 "_s};

// ---- Opening from the frame ---------------------------------------------------------------------

class DeliveryViewFrameTest : public FrameFixture {};

TEST_F(DeliveryViewFrameTest, CtrlF4OpensTheDeliveryViewOnANewDelivery) {
    // The firm table is replaced by one VAT-registered firm before the frame starts.
    exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
         "bulstat, "
         "vat_registered) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1);");
    ShellModules modules;
    AddPurchasingModule(modules);
    startFrame(std::move(modules));
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    // The key goes to the frame, not a view; the purchasing module added above is what supplies
    // view 4.
    QTest::keyClick(&frame(), Qt::Key_F4, Qt::ControlModifier);
    auto* view = qobject_cast<Dlg*>(frame().ActiveView());
    // Any message raised while opening fails the test with its text, before the null check, so the
    // cause shows.
    for (const UserMessage& message : recorder().messages())
        ADD_FAILURE() << message.text.toStdString();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ViewId(), 4);
    EXPECT_EQ(frame().windowTitle(), u"Brinvastel - ДОСТАВКА"_s);
    EXPECT_EQ(view->TitleLabel()->text(), u"ДОСТАВКА НА СТОКИ И МАТЕРИАЛИ В СКЛАДА"_s);
    // The number is padded to ten digits and ends with a space.
    EXPECT_EQ(view->NumberLabel()->text(), u"0000000001 "_s);
    EXPECT_TRUE(view->IsNewDocument());
    EXPECT_FALSE(view->IsReturn());
    EXPECT_FALSE(view->HasUnsavedData());
    // With a line the view holds unsaved data: F10 asks first, and No stays.
    st_supply_line_cells line;
    line[st_supply_line_cells::Code] = u"A1"_s;
    // Appending alone, without UpdateControls, already counts as unsaved data.
    view->AppendLine(line);
    EXPECT_TRUE(view->HasUnsavedData());
    // The answer is queued before the key, because the question is asked during the key press.
    recorder().pushAnswer(mb::IdNo);
    QTest::keyClick(&frame(), Qt::Key_F10);
    ASSERT_TRUE(WaitUntil([&] { return recorder().count() == 1; }));
    EXPECT_TRUE(recorder().last().text.startsWith(u"В документа има незаписани данни."_s));
    EXPECT_EQ(frame().ActiveView(), view);
    // Yes goes back home.
    recorder().pushAnswer(mb::IdYes);
    QTest::keyClick(&frame(), Qt::Key_F10);
    // View id 1 is the home view the frame returns to.
    ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == 1; }));
}

// ---- The view on its own -----------------------------------------------------------------------

class DeliveryViewTest : public DeliveryViewFixture {};

TEST_F(DeliveryViewTest, ANewDeliveryShowsItsControlsListsAndEmptyTotals) {
    // The name is written to the session profile before Open, so the view finds it when it starts.
    Profile::WriteString(Profile::SessionData, QString(OptionKeys::kSuppliesLastAutoCompleteName.key),
                         u"Иван"_s);
    Dlg& view = Open();
    EXPECT_EQ(panel(Dlg::IdcTotals), EmptyTotals);
    EXPECT_EQ(panel(Dlg::IdcSummary), (QStringList{u"0 "_s, u"0 "_s, u"0.000 "_s}));
    // Column 0 of the totals panel holds the captions and column 1 the values read by panel().
    auto* totalsList = control<CSortedListCtrl>(Dlg::IdcTotals);
    QStringList captions;
    for (int row = 0; row < totalsList->GetItemCount(); ++row)
        captions << totalsList->GetItemText(row, 0);
    EXPECT_EQ(captions,
              (QStringList{u"СУМА:"_s, u"ОТСТЪПКА:"_s, u"ДАНЪЧНА ОСНОВА:"_s, u"ДДС:"_s, u"ВСИЧКО:"_s}));

    // The line list: 13 columns, the sequence number hidden, the catalogue's captions and widths.
    CSortedListCtrl* lines = view.LineList();
    // Column 0 is the hidden sequence number, so the twelve captions are indexed by column minus
    // one.
    ASSERT_EQ(lines->GetColumnCount(), 13);
    EXPECT_EQ(lines->GetColumnWidth(0), 0);
    const QStringList expected = {u"код"_s,
                                  u"наименование"_s,
                                  u"мярка"_s,
                                  u"количество"_s,
                                  u"ед. цена"_s,
                                  u"Т.О.%"_s,
                                  u"стойност"_s,
                                  u"транспорт"_s,
                                  u"допълн. мярка"_s,
                                  u"к-во доп. мярка"_s,
                                  u"ед. цена (доп. мярка)"_s,
                                  u"коеф. на трансф."_s};
    for (int column = 1; column < 13; ++column)
        EXPECT_EQ(lines->Model()->headerData(column, Qt::Horizontal).toString(), expected[column - 1]);
    // No column the operator has not sized cuts its caption (the secondary unit's three among them);
    // the name column gives back the room the captions took, keeping three quarters of its width.
    for (int column = 1; column < 13; ++column)
        EXPECT_GE(lines->GetColumnWidth(column), lines->CaptionWidth(column))
            << expected[column - 1].toStdString();
    // The name column's catalogue width is 250, as the default widths test restores. It may give
    // room to captions but stays at 187 or more (250 x 3 / 4 in integers).
    EXPECT_LE(lines->GetColumnWidth(2), 250);
    EXPECT_GE(lines->GetColumnWidth(2), 250 * 3 / 4);
    // The figures (quantities, prices, values, transport, the factor) of a new delivery, with no
    // lines yet, at their own widths: they grow with the figures the lines bring.
    for (const int column : {4, 5, 7, 8, 10, 11, 12})
        EXPECT_EQ(lines->GetColumnWidth(column),
                  std::max(ColumnCatalogue::DefaultWidth(ListId::DeliveryLines, column),
                           lines->CaptionWidth(column)))
            << expected[column - 1].toStdString();

    // The received-by name is the one remembered; the VAT rate the firm's; payment always off.
    EXPECT_EQ(control<CNumericEdit>(Dlg::IdcReceivedBy)->text(), u"Иван"_s);
    // The firm's rate, shown with two decimals.
    EXPECT_EQ(control<CNumericEdit>(Dlg::IdcVatRate)->text(), u"20.00"_s);
    for (const int id :
         {Dlg::IdcIsPaid, Dlg::IdcPayDate, Dlg::IdcPaidAmount, Dlg::IdcPayCash, Dlg::IdcPayBank})
        EXPECT_FALSE(control<QWidget>(id)->isEnabled()) << id;
    // Transport is enabled here; a return disables it, as a later test checks.
    EXPECT_TRUE(control<QWidget>(Dlg::IdcTransportCosts)->isEnabled());
    EXPECT_FALSE(control<QWidget>(Dlg::IdEditLine)->isEnabled());
    EXPECT_FALSE(control<QWidget>(Dlg::IdDeleteLines)->isEnabled());
    EXPECT_TRUE(control<QWidget>(Dlg::IdcNumberEdit)->isHidden());
}

TEST_F(DeliveryViewTest, SelectionDecidesWhichLineCommandsAreEnabled) {
    UseStore();
    Dlg& view = Open();
    AddLine(u"A1"_s, 1, 2.0);
    AddLine(u"A2"_s, 2, 3.0);
    AddLine(u"A3"_s, 3, 4.0);
    auto* change = control<QPushButton>(Dlg::IdEditLine);
    auto* remove = control<QPushButton>(Dlg::IdDeleteLines);
    select({1});
    // The button state is polled with WaitUntil rather than read at once after the selection
    // changes.
    ASSERT_TRUE(WaitUntil([&] { return change->isEnabled(); }));
    EXPECT_TRUE(remove->isEnabled());
    // Two rows: ПРОМЯНА off, ИЗТРИЙ РЕДА on.
    select({0, 1});
    ASSERT_TRUE(WaitUntil([&] { return !change->isEnabled(); }));
    EXPECT_TRUE(remove->isEnabled());
    // The selected rows come back in ascending order.
    EXPECT_EQ(view.SelectedLines(), (QList<int>{0, 1}));
}

// The first total traced: 1 x 2.00 + 2 x 3.00 + 3 x 4.00 = 20.00.
TEST_F(DeliveryViewTest, DeleteAsksThenRemovesTheSelectedLinesAndRecomputes) {
    UseStore();
    Dlg& view = Open();
    AddLine(u"A1"_s, 1, 2.0);
    AddLine(u"A2"_s, 2, 3.0);
    AddLine(u"A3"_s, 3, 4.0);
    EXPECT_EQ(panel(Dlg::IdcTotals).first(), u"20.00 "_s);
    EXPECT_TRUE(view.HasUnsavedData());
    select({0, 1});

    // No keeps the lines.
    recorder().pushAnswer(mb::IdNo);
    // Delete asks the Yes/No question once; the No queued above keeps all three lines.
    QTest::keyClick(view.LineList(), Qt::Key_Delete);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Изтриване на избраните редове от документа?"_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconWarning));
    EXPECT_EQ(view.Lines().LineCount(), 3);

    // F4 with Yes deletes both; the line numbers stay as they were.
    recorder().pushAnswer(mb::IdYes);
    // F4 deletes just as Delete does.
    QTest::keyClick(view.LineList(), Qt::Key_F4);
    ASSERT_EQ(view.Lines().LineCount(), 1);
    EXPECT_EQ(view.Lines().GetCell(0, st_supply_line_cells::Code), u"A3"_s);
    // The remaining line keeps SeqId 3: deleting does not renumber.
    EXPECT_EQ(view.Lines().GetCell(0, st_supply_line_cells::SeqId), u"3"_s);
    // What is left is 3 x 4.00 = 12.00, with 20 % VAT of 2.40. The summary shows one line and a
    // quantity of 3.
    EXPECT_EQ(panel(Dlg::IdcTotals),
              (QStringList{u"12.00 "_s, u"0.00 "_s, u"12.00 "_s, u"2.40 "_s, u"14.40 "_s}));
    EXPECT_EQ(panel(Dlg::IdcSummary), (QStringList{u"1 "_s, u"3 "_s, u"0.000 "_s}));
    // Focus goes back to the list after the question.
    EXPECT_EQ(QApplication::focusWidget(), view.LineList());
    // A new line takes the counter's next number.
    AddLine(u"A4"_s, 1, 1.0);
    // The new line gets 4, after the three numbers already handed out; 1 and 2 are not reused.
    EXPECT_EQ(view.Lines().GetCell(1, st_supply_line_cells::SeqId), u"4"_s);
}

TEST_F(DeliveryViewTest, LineCommandsNeedAnActiveStoreAndANewDocument) {
    Dlg& view = Open();
    AddLine(u"A1"_s, 1, 2.0);
    view.LineList()->setFocus();
    QTest::keyClick(view.LineList(), Qt::Key_Home);
    // F3 and Delete each show the store message once, with an OK button and an information icon.
    for (const Qt::Key key : {Qt::Key_F3, Qt::Key_Delete}) {
        recorder().clear();
        QTest::keyClick(view.LineList(), key);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, NeedsStore);
        EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconInformation));
    }
    EXPECT_EQ(view.Lines().LineCount(), 1);

    // A loaded document's lines are fixed: no question, nothing deleted.
    UseStore();
    // The document is made a loaded one by setting the member directly, then the controls are
    // refreshed.
    view.m_isNewDocument = 0;
    view.UpdateControls(false);
    recorder().clear();
    QTest::keyClick(view.LineList(), Qt::Key_Delete);
    QTest::keyClick(view.LineList(), Qt::Key_F3);
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(view.Lines().LineCount(), 1);
    // A loaded document does not report unsaved data even though a line was appended to it.
    EXPECT_FALSE(view.HasUnsavedData());
    // Its discount stays as stored.
    EXPECT_TRUE(control<CNumericEdit>(Dlg::IdcDiscount)->isReadOnly());
}

TEST_F(DeliveryViewTest, TheDocumentDiscountIsTypedIntoTheTotals) {
    UseStore();
    Dlg& view = Open();
    // Traced: 10 x 10.00 = 100.00, 10 % off is 10.00, leaving 90.00, plus 18.00 VAT makes 108.00.
    AddLine(u"A1"_s, 10, 10.0);
    auto* discount = control<CNumericEdit>(Dlg::IdcDiscount);
    discount->setFocus();
    discount->selectAll();
    QTest::keyClicks(discount, u"10"_s);
    EXPECT_EQ(panel(Dlg::IdcTotals),
              (QStringList{u"100.00 "_s, u"10.00 "_s, u"90.00 "_s, u"18.00 "_s, u"108.00 "_s}));
    EXPECT_DOUBLE_EQ(view.m_discountPercent, 10.0);

    // Above 100 % it is refused with a balloon and goes back to 0.
    recorder().clear();
    // The caret sits after "10", so this makes 101.
    QTest::keyClicks(discount, u"1"_s); // 101
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
    EXPECT_EQ(recorder().last().caption, u"Невалидна остъпка"_s);
    EXPECT_EQ(recorder().last().text, u"Размерът на отстъпката не може да надвишава 100%."_s);
    EXPECT_EQ(discount->text(), u"0"_s);
    // With the discount reset to 0, the discount row goes back to 0.00.
    EXPECT_EQ(panel(Dlg::IdcTotals).at(1), u"0.00 "_s);
}

TEST_F(DeliveryViewTest, ADocumentDiscountIsRefusedBesideLineDiscounts) {
    UseStore();
    Dlg& view = Open();
    // The same lines as the totals test's line discount case, giving the same figures.
    AddLine(u"A1"_s, 10, 3.0, 10);
    AddLine(u"A2"_s, 2, 5.0);
    EXPECT_EQ(panel(Dlg::IdcTotals),
              (QStringList{u"40.00 "_s, u"3.00 "_s, u"37.00 "_s, u"7.40 "_s, u"44.40 "_s}));
    auto* discount = control<CNumericEdit>(Dlg::IdcDiscount);
    discount->setFocus();
    discount->selectAll();
    QTest::keyClicks(discount, u"5"_s);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Неразрешено действие"_s);
    EXPECT_EQ(recorder().last().text,
              u"Начисляването на отстъпка за целия документ не е допустимо, ако вече сте "
              u"въвели отстъпка на отделни редове от документа."_s);
    EXPECT_EQ(discount->text(), u"0"_s);
    EXPECT_DOUBLE_EQ(view.m_discountPercent, 0.0);
    // The total stays at 44.40, so the refused 5 % was never applied.
    EXPECT_EQ(panel(Dlg::IdcTotals).at(4), u"44.40 "_s);
}

TEST_F(DeliveryViewTest, TheVatRateFollowsTheSupplier) {
    UseStore();
    Dlg& view = Open();
    AddLine(u"A1"_s, 1, 10.0);
    auto* rate = control<CNumericEdit>(Dlg::IdcVatRate);
    // A typed rate applies to this delivery.
    rate->setFocus();
    rate->selectAll();
    // Traced: 9 % of 10.00 is 0.90 VAT, for a total of 10.90.
    QTest::keyClicks(rate, u"9"_s);
    EXPECT_EQ(panel(Dlg::IdcTotals).mid(3), (QStringList{u"0.90 "_s, u"10.90 "_s}));

    // A supplier who is not VAT-registered: the rate is read-only and no VAT is due.
    view.m_supplier.partner_id = 5;
    view.m_supplier.partner_name = u"Доставчик"_s;
    view.m_supplier.partner_vat_registered = 0;
    view.UpdateControls(true);
    EXPECT_TRUE(rate->isReadOnly());
    EXPECT_EQ(panel(Dlg::IdcTotals).mid(3), (QStringList{u"0.00 "_s, u"10.00 "_s}));
    view.m_supplier.partner_vat_registered = 1;
    view.UpdateControls(true);
    EXPECT_FALSE(rate->isReadOnly());
    // Registering the supplier again brings back the typed 9 %, not the firm's 20 %.
    EXPECT_EQ(panel(Dlg::IdcTotals).mid(3), (QStringList{u"0.90 "_s, u"10.90 "_s}));
}

TEST_F(DeliveryViewTest, CtrlSShowsTheSumOfTheQuantities) {
    UseStore();
    Dlg& view = Open();
    view.LineList()->setFocus();
    // With no lines, Ctrl+S shows no message at all.
    QTest::keyClick(view.LineList(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(recorder().count(), 0);
    AddLine(u"A1"_s, 1.5, 1.0);
    AddLine(u"A2"_s, 2.25, 1.0);
    QTest::keyClick(view.LineList(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(recorder().count(), 1);
    // Traced: 1.5 + 2.25 = 3.75.
    EXPECT_EQ(recorder().last().text, u"Сумата от количествата на артикулите е 3.75"_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconInformation));
}

TEST_F(DeliveryViewTest, AHeaderClickSortsTheLinesByTheColumnsType) {
    UseStore();
    Dlg& view = Open();
    AddLine(u"B"_s, 10, 1.0);
    AddLine(u"a"_s, 9, 1.0);
    AddLine(u"C"_s, 100, 1.0);
    QHeaderView* header = view.LineList()->horizontalHeader();
    // The click lands 5 pixels inside the section's left edge, halfway down the header.
    const auto click = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    const auto codes = [&] {
        QStringList texts;
        for (int row = 0; row < view.Lines().LineCount(); ++row)
            texts << view.LineList()->GetItemText(row, st_supply_line_cells::Code);
        return texts;
    };
    click(st_supply_line_cells::Quantity);
    // As text, "10" < "100" < "9" would give B, C, a; the quantity column sorts as numbers
    // instead.
    EXPECT_EQ(codes(), (QStringList{u"a"_s, u"B"_s, u"C"_s})); // 9, 10, 100 as numbers
    click(st_supply_line_cells::Quantity);
    // A second click on the same column reverses the order.
    EXPECT_EQ(codes(), (QStringList{u"C"_s, u"B"_s, u"a"_s}));
    click(st_supply_line_cells::Code);
    // Plain ordering by character code would put B and C before a.
    EXPECT_EQ(codes(), (QStringList{u"a"_s, u"B"_s, u"C"_s})); // text without regard to case
}

TEST_F(DeliveryViewTest, ReceivedByIsRememberedAndDefaultWidthsRestoreTheCatalogue) {
    Dlg& view = Open();
    auto* received = control<CNumericEdit>(Dlg::IdcReceivedBy);
    received->setFocus();
    // Each key typed goes into the profile, so the name is already stored with no further step.
    type(received, u"Петър"_s);
    EXPECT_EQ(
        Profile::GetString(Profile::SessionData, QString(OptionKeys::kSuppliesLastAutoCompleteName.key), {}),
        u"Петър"_s);

    view.LineList()->SetColumnWidth(2, 40);
    // The width 40 is both set on the list and saved, so the command below must replace it in both
    // places.
    SaveColumnWidth(2, 2, 40, 1);
    view.HandleCommand(Dlg::IdDefaultColumnWidths);
    // The default widths command restores 250 in the list and in the saved widths, and leaves
    // column 0 hidden at 0.
    EXPECT_EQ(view.LineList()->GetColumnWidth(2), 250);
    EXPECT_EQ(LoadColumnWidth(2, 2, 0, 0), 250);
    EXPECT_EQ(view.LineList()->GetColumnWidth(0), 0);
}

TEST_F(DeliveryViewTest, TheHeaderIsEditedWithTheRightOfTheDocumentsState) {
    UseStore();
    const struct {
        int isNew;
        int withheld; // the right position the user lacks
        bool editable;
    } cases[] = {{1, 33, true}, {1, 31, false}, {0, 31, true}, {0, 33, false}};
    for (const auto& c : cases) {
        // The rights are set before Open on each round, and Open replaces the view, so each case
        // starts with a fresh view.
        LoginWithoutRights(doc(), {c.withheld});
        Dlg& view = Open();
        view.m_isNewDocument = c.isNew;
        view.UpdateControls(false);
        const std::string name = "new " + std::to_string(c.isNew) + " without " + std::to_string(c.withheld);
        EXPECT_EQ(control<QWidget>(Dlg::IdChooseSupplier)->isEnabled(), c.editable) << name;
        EXPECT_EQ(control<QWidget>(Dlg::IdcNumberEdit)->isEnabled(), c.editable) << name;
        for (const int id : {Dlg::IdcInvoiceNumber, Dlg::IdcReceivedBy, Dlg::IdcGivenBy})
            EXPECT_EQ(control<CNumericEdit>(id)->isReadOnly(), !c.editable) << name << " " << id;
        // The discount is typed only into a new document.
        EXPECT_EQ(control<CNumericEdit>(Dlg::IdcDiscount)->isReadOnly(), !(c.editable && c.isNew == 1))
            << name;
    }
}

TEST_F(DeliveryViewTest, AReturnHasNoTransportCostsAndARedTitle) {
    Dlg& view = Open();
    view.m_isReturn = 1;
    // UpdateControls disables the transport field for a return; UpdateTitle sets the red title.
    view.UpdateControls(false);
    view.UpdateTitle();
    EXPECT_FALSE(control<QWidget>(Dlg::IdcTransportCosts)->isEnabled());
    EXPECT_EQ(view.TitleLabel()->text(), u"ВРЪЩАНЕ НА СТОКИ И МАТЕРИАЛИ КЪМ ДОСТАВЧИК"_s);
    EXPECT_TRUE(view.TitleLabel()->styleSheet().contains(u"color: red"_s));
    // A loaded document's number shows on grey.
    view.m_isNewDocument = 0;
    view.m_docId = 42;
    view.UpdateTitle();
    // A loaded document shows its own id, padded like a new one's number.
    EXPECT_EQ(view.NumberLabel()->text(), u"0000000042 "_s);
    EXPECT_TRUE(view.NumberLabel()->styleSheet().contains(u"rgb(240, 240, 240)"_s));
}

TEST_F(DeliveryViewTest, EnterChangesTheLineAndItsDiscountEntersItsValue) {
    UseStore();
    // The item is inserted so the line dialog can find code A1.
    TestItem(u"A1"_s).Name(u"Болт"_s).LastPrice(9.0).Insert(db());
    Dlg& view = Open();
    AddLine(u"A1"_s, 10, 3.0);
    select({0});
    // The callback is queued before Return, because Return opens the dialog as a modal.
    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<CSupplyNewStockDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitForActive(dialog));
        QWidget* discount = dialog->Control(CSupplyNewStockDlg::IdDiscount);
        discount->setFocus();
        QTest::keyClicks(discount, u"12.5"_s);
        QTest::keyClick(discount, Qt::Key_Return);
    });
    QTest::keyClick(view.LineList(), Qt::Key_Return);
    ASSERT_TRUE(
        WaitUntil([&] { return view.Lines().GetCell(0, st_supply_line_cells::Discount) == u"12.5"_s; }));
    // 30.00 less 3.75: the percent is used as typed.
    EXPECT_EQ(view.Lines().GetCell(0, st_supply_line_cells::Value), u"26.25"_s);
    // Traced: 20 % VAT on 26.25 is 5.25, and 26.25 + 5.25 = 31.50.
    EXPECT_EQ(panel(Dlg::IdcTotals),
              (QStringList{u"30.00 "_s, u"3.75 "_s, u"26.25 "_s, u"5.25 "_s, u"31.50 "_s}));

    // A cancelled dialog changes nothing.
    OnNextModal([](QWidget* modal) {
        ASSERT_TRUE(WaitForActive(modal));
        // Escape closes the dialog that F3 opens, and the line's value and quantity stay as they
        // were.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::keyClick(view.LineList(), Qt::Key_F3);
    EXPECT_EQ(view.Lines().GetCell(0, st_supply_line_cells::Value), u"26.25"_s);
    EXPECT_EQ(view.Lines().GetCell(0, st_supply_line_cells::Quantity), u"10"_s);
}

} // namespace
