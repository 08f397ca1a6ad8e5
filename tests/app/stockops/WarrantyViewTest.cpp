/*
 * Tests the warranty card view end to end on top of WarrantyViewFixture. It covers cards made from
 * an invoice or a stock note, splitting, merging and deleting lines, lines added with F2 from the
 * item picker, saving with F9 and loading with F6, printing, keyboard shortcuts, the card's term
 * and number, and the module's registration of the view. Each question the view asks is answered
 * by an answer queued on the recorder beforehand, and the recorder's last message is checked
 * afterwards. Stored state is checked with SQL through the fixture.
 */
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/IViewHost.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CGKEditItemDlg.h"
#include "app/stockops/CGKForm.h"
#include "app/stockops/StockOpsModule.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/PrintJob.h"
#include "tests/app/stockops/WarrantyViewFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using WarrantyViewTest = WarrantyViewFixture;

TEST_F(WarrantyViewTest, ACardFromAnInvoiceIsSplitMergedSavedAndLoadedBack) {
    CGKForm& form = Open();
    // A freshly opened view holds nothing to lose; loading the invoice lines marks the card
    // changed.
    EXPECT_FALSE(form.HasUnsavedData());
    form.HandleCommand(CGKForm::IdCardFromInvoice);
    EXPECT_EQ(modes, QList<int>{3});
    EXPECT_TRUE(form.HasUnsavedData());
    EXPECT_EQ(Rows(),
              (QStringList{u"A|Лаптоп|бр.|3||12*|20.02.2027|"_s, u"B|Кабел|м|1.5||12*|20.02.2027|"_s}));
    Select({0});
    recorder().pushAnswer(mb::IdYes);
    QTest::mouseClick(form.Control(CGKForm::IdSplit), Qt::LeftButton);
    // Split offers one row per unit: quantity 3 gives three rows, four in all with line B.
    EXPECT_EQ(recorder().last().text, u"Разделяне на артикула на 3 отделни реда?"_s);
    EXPECT_EQ(form.List()->GetItemCount(), 4);
    Select({0, 1});
    recorder().pushAnswer(mb::IdYes);
    QTest::mouseClick(form.Control(CGKForm::IdMerge), Qt::LeftButton);
    // Merging rows 0 and 1, each of quantity 1, asks about a total of 2. The merged line takes row
    // 0's place, ahead of the remaining A of 1.
    EXPECT_EQ(recorder().last().text, u"Обединяване на избраните редове в един с общо количество 2?"_s);
    EXPECT_EQ(Rows(), (QStringList{u"A|Лаптоп|бр.|2||12*|20.02.2027|"_s, u"A|Лаптоп|бр.|1||12*|20.02.2027|"_s,
                                   u"B|Кабел|м|1.5||12*|20.02.2027|"_s}));
    Key(Qt::Key_F9);
    EXPECT_FALSE(form.HasUnsavedData());
    // to_doc_mode 2 records a card made from an invoice, together with the invoice's number.
    EXPECT_EQ(rows("SELECT doc_id, to_doc_mode, to_doc_id FROM gk_main;"), QStringList{u"1|2|2000000005"_s});
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM gk_items WHERE doc_id = 1;"), 3);

    // With nothing unsaved, IdFreeCard clears the list without needing a queued answer. F6 then
    // loads card 1 as a stored card.
    form.HandleCommand(CGKForm::IdFreeCard);
    EXPECT_EQ(form.List()->GetItemCount(), 0);
    chosen = 1;
    Key(Qt::Key_F6);
    EXPECT_EQ(modes, (QList<int>{3, 11}));
    EXPECT_FALSE(form.HasUnsavedData());
    EXPECT_EQ(form.List()->GetItemCount(), 3);
    EXPECT_FALSE(form.Session().IsNew());
}

TEST_F(WarrantyViewTest, ACardFromAStockNoteOrAnInvoiceLeavesTheKeyboardOnItsFirstLine) {
    // Partner 3 has a MOL and owns both stock note 5 and invoice 2000000005, so each command fills
    // the receiver from that MOL.
    TestPartner(3, u"Клиент ООД"_s).Mol(u"Иван Иванов"_s).Insert(doc());
    TestDocument::StockNote(5)
        .Date(u"2026-02-20"_s)
        .PartnerId(3)
        .Line(TestDocumentLine(u"A"_s).Name(u"Лаптоп"_s).Quantity(2))
        .Line(TestDocumentLine(u"B"_s).Name(u"Кабел"_s).Quantity(1))
        .Insert(doc());
    TestDocument::Invoice(2000000005).Date(u"2026-02-20"_s).PartnerId(3).Insert(doc());
    const struct Case {
        int command;
        qint64 number;
    } cases[] = {{CGKForm::IdCardFromStockNote, 5}, {CGKForm::IdCardFromInvoice, 2000000005}};
    CGKForm& form = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The receiver field is found by its object name, which is the control id written as a
        // number. The name typed over it must give way to the MOL.
        auto* receivedBy = form.findChild<QLineEdit*>(QString::number(CGKForm::IdcReceivedBy));
        ASSERT_NE(receivedBy, nullptr);
        receivedBy->setText(u"Петров"_s);
        receivedBy->setFocus();
        receivedBy->selectAll();
        chosen = c.number;
        recorder().clear();
        // The second pass finds the first pass's card unsaved, so the command asks first, and Yes
        // drops that card.
        if (form.HasUnsavedData())
            recorder().pushAnswer(mb::IdYes); // drop the card on screen
        form.HandleCommand(c.command);
        EXPECT_EQ(form.findChild<QLineEdit*>(QString::number(CGKForm::IdcReceivedBy))->text(),
                  u"Иван Иванов"_s);
        ASSERT_EQ(form.List()->GetItemCount(), 2);
        // After either command the keyboard is on the list, with row 0 both selected and current.
        EXPECT_EQ(QApplication::focusWidget(), form.List());
        EXPECT_EQ(form.List()->GetFirstSelectedItem(), 0);
        EXPECT_EQ(form.List()->currentIndex().row(), 0);
        // Delete now asks about the line; the recipient stays.
        recorder().pushAnswer(mb::IdNo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        EXPECT_EQ(recorder().last().text, u"Изтриване на избрания ред от документа?"_s);
        EXPECT_EQ(form.List()->GetItemCount(), 2);
    }
}

TEST_F(WarrantyViewTest, DeletingLinesAsksAndLeavingAChangedCardIsGuarded) {
    CGKForm& form = Open();
    form.HandleCommand(CGKForm::IdCardFromInvoice);
    Select({1});
    // No keeps the line. F4 with Yes then deletes the still-selected row 1, leaving only A.
    recorder().pushAnswer(mb::IdNo);
    Key(Qt::Key_Delete);
    EXPECT_EQ(recorder().last().text, u"Изтриване на избрания ред от документа?"_s);
    EXPECT_EQ(form.List()->GetItemCount(), 2);
    recorder().pushAnswer(mb::IdYes);
    Key(Qt::Key_F4);
    EXPECT_EQ(Rows(), QStringList{u"A|Лаптоп|бр.|3||12*|20.02.2027|"_s});
    Key(Qt::Key_F9);
    ASSERT_FALSE(form.HasUnsavedData());
    // A split of a whole quantity on a loaded card counts as an unsaved change.
    Select({0});
    recorder().pushAnswer(mb::IdYes);
    QTest::mouseClick(form.Control(CGKForm::IdSplit), Qt::LeftButton);
    EXPECT_TRUE(form.HasUnsavedData());
    recorder().pushAnswer(mb::IdNo);
    // IdFreeCard on the changed card asks first; No keeps the three split lines.
    form.HandleCommand(CGKForm::IdFreeCard);
    EXPECT_EQ(form.List()->GetItemCount(), 3);
}

// F2 on the card: the item of the code picked from the list, its serial number typed in the line's
// dialog, Enter.
void AddPickedLine(CGKForm& form, const QString& code, const QString& serial) {
    // The picker loads asynchronously, so the wait covers loading and at least one row before the
    // code's row is selected. The line dialog's handler is registered before F9 confirms the pick,
    // because F9 opens that dialog; the handler types the serial and accepts with Enter.
    WhenDialog<CNomenclatureSelectionDlg>([code, serial](CNomenclatureSelectionDlg* picker) {
        ASSERT_TRUE(WaitUntil([picker] { return !picker->IsLoading() && picker->Rows().RowCount() > 0; }));
        CSortedListCtrl* list = picker->List();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0) == code)
                list->SelectItem(row);
        list->setFocus();
        WhenDialog<CGKEditItemDlg>([serial](CGKEditItemDlg* line) {
            auto* box = qobject_cast<CNumericEdit*>(line->Control(CGKEditItemDlg::IdSerial));
            box->setFocus();
            QTest::keyClicks(box, serial);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(picker, Qt::Key_F9);
    });
    QTest::keyClick(&form, Qt::Key_F2);
    // Returns only after every modal dialog has closed, so the caller sees the added line.
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
}

TEST_F(WarrantyViewTest, F2AddsAPickedItemWithTheSerialNumberTypedInItsDialogAndTheKeyboardGoesToIt) {
    TestItem(u"A1"_s).Name(u"Монитор"_s).Quantity(5).Insert(doc());
    CGKForm& form = Open();
    AddPickedLine(form, u"A1"_s, u"SN-77"_s);
    // The expiry is the card's date plus twelve months, formatted the way the list shows it.
    const QString expiry = form.Session().Card().date.date().addMonths(12).toString(u"dd.MM.yyyy"_s);
    ASSERT_EQ(form.List()->GetItemCount(), 1);
    EXPECT_EQ(Rows().first(), u"A1|Монитор|бр.|1|SN-77|12*|"_s + expiry + u'|');
    EXPECT_TRUE(form.HasUnsavedData());
    // The keyboard is on the new line, ready to mark lines for a split or a merge.
    EXPECT_EQ(form.focusWidget(), form.List());

    // The line is the item's: the item deleted meanwhile, F9 refuses the card and stores nothing.
    EXPECT_TRUE(form.Session().Card().lines.first().ofItem);
    // Both tables' doc_ids are captured before the item is deleted, so the test can show that the
    // refused F9 writes nothing.
    const QStringList cards = rows("SELECT doc_id FROM gk_main UNION ALL SELECT doc_id FROM gk_items;");
    exec("DELETE FROM stocks WHERE code = 'A1';");
    recorder().clear();
    QTest::keyClick(&form, Qt::Key_F9);
    EXPECT_EQ(
        recorder().texts(),
        QStringList{u"Артикулът с код \"A1\" вече не съществува в базата данни (изтрит е междувременно).\n\n"
                    u"Операцията не е извършена."_s});
    EXPECT_EQ(rows("SELECT doc_id FROM gk_main UNION ALL SELECT doc_id FROM gk_items;"), cards);
    // The refused save leaves the card marked unsaved.
    EXPECT_TRUE(form.HasUnsavedData());
}

// A new card whose line was picked from the list is saved by F9, and saved again after the item was
// renamed on its card: the line knows its item, whatever it is called now, and keeps the name it shows.
TEST_F(WarrantyViewTest, APickedLineIsSavedByF9AndAgainAfterItsItemIsRenamedOnItsCard) {
    TestItem(u"A1"_s).Name(u"Монитор"_s).Group(1).Quantity(5).Insert(doc());
    CGKForm& form = Open();
    AddPickedLine(form, u"A1"_s, u"SN-77"_s);
    recorder().clear();
    QTest::keyClick(&form, Qt::Key_F9);
    // The first F9 stores card 1 with the picked item's name and serial.
    EXPECT_EQ(recorder().texts(), QStringList{u"Документът беше съхранен успешно."_s});
    EXPECT_EQ(
        rows("SELECT item_code || '|' || item_name || '|' || item_serial FROM gk_items WHERE doc_id = 1;"),
        QStringList{u"A1|Монитор|SN-77"_s});

    AddPickedLine(form, u"A1"_s, u"SN-78"_s);
    st_stock_item record;
    // The item card edits A1 in its own modal loop; the queued callback renames the item and
    // presses OK.
    CNewStockDlg card(&doc(), CardMode::Edit, &record, u"A1"_s, 0, -1, -1);
    OnNextModal([&card](QWidget* dialog) {
        ASSERT_TRUE(WaitForActive(dialog));
        Retype(card.Control(CNewStockDlg::IdName), u"Монитор 27"_s);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(card.Control(CNewStockDlg::IdOk)), Qt::LeftButton);
    });
    ASSERT_EQ(card.DoModal(), mb::IdOk);
    ASSERT_EQ(value("SELECT stock_name FROM stocks WHERE code = 'A1';"), u"Монитор 27"_s);
    recorder().clear();
    // The second F9 stores card 1 again with both lines. Each line keeps the name it showed,
    // Монитор, even though the stock is now Монитор 27.
    QTest::keyClick(&form, Qt::Key_F9);
    EXPECT_EQ(recorder().texts(), QStringList{u"Документът беше съхранен успешно."_s});
    EXPECT_EQ(
        rows("SELECT item_code || '|' || item_name || '|' || item_serial FROM gk_items WHERE doc_id = 1 "
             "ORDER BY seq_id;"),
        QStringList({u"A1|Монитор|SN-77"_s, u"A1|Монитор|SN-78"_s}));
    EXPECT_FALSE(form.HasUnsavedData());
}

TEST_F(WarrantyViewTest, OnlyASavedCardWithACustomerAndAReceiverPrintsWithoutAnyRight) {
    exec(ToAnsi(
        u"INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, received_by, to_doc_mode, "
        u"to_doc_id, gk_term) VALUES (4, '2026-01-10', 3, 'Клиент', 'Петров', 0, 0, 6);"
        u"INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, item_code, item_name, item_units, "
        u"item_qtty, item_serial, valid_for) VALUES (4, '2026-01-10', 3, 0, 'A', 'Лаптоп', 'бр.', 1, "
        u"'S1', -1);"_s));
    int previews = 0;
    // Every dialog that printing opens must be a print preview; each one is counted and rejected.
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        EXPECT_TRUE(qobject_cast<QPrintPreviewDialog*>(&dialog));
        ++previews;
        return int(QDialog::Rejected);
    });
    // The print command asks for no right: a user who may load cards prints one without the right
    // to print the list of issued cards.
    LogInWith({UserRight::WarrantyModule, UserRight::LoadWarrantyCards});
    CGKForm& form = Open();
    QTest::mouseClick(form.Control(CGKForm::IdPrint), Qt::LeftButton);
    EXPECT_EQ(previews, 0); // a new card does not print
    chosen = 4;
    Key(Qt::Key_F6);
    // valid_for -1 shows as term 0, with no expiry and no asterisk.
    EXPECT_EQ(Rows(), QStringList{u"A|Лаптоп|бр.|1|S1|0||"_s});
    EXPECT_TRUE(form.Control(CGKForm::IdPrint)->isEnabled());
    QTest::mouseClick(form.Control(CGKForm::IdPrint), Qt::LeftButton);
    EXPECT_EQ(previews, 1);
    // Printing the loaded card recorded no message, so no right check refused it.
    EXPECT_EQ(recorder().count(), 0);
}

// The buttons and the number that had only the mouse run by the keys their tooltips show, typed
// anywhere in the view.
TEST_F(WarrantyViewTest, PrintSplitMergeNewCustomerSettingsAndTheNumberRunByTheirKeys) {
    CGKForm& form = Open();
    const struct {
        int control;
        QString toolTipStart;
    } tips[] = {
        {CGKForm::IdPrint, u"(Ctrl+P) "_s},
        {CGKForm::IdSplit, u"(Shift+F3) При избран ред"_s},
        {CGKForm::IdMerge, u"(Shift+F4) Слива"_s},
        {CGKForm::IdNewCustomer, u"(Ctrl+F8) Създава нов клиент"_s},
        {CGKForm::IdSettingsMenu, u"(Shift+F5) "_s},
        {CGKForm::IdcNumber, u"(F12) Ръчна корекция"_s},
    };
    // Each control's tooltip starts with its shortcut in brackets; a failure names the control id.
    for (const auto& tip : tips)
        EXPECT_TRUE(form.Control(tip.control)->toolTip().startsWith(tip.toolTipStart)) << tip.control;
    // Keys are sent to the list, since the shortcuts work from anywhere in the view.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(form.List(), key, modifiers);
    };

    form.HandleCommand(CGKForm::IdCardFromInvoice);
    recorder().pushAnswer(mb::IdNo);
    // F12 asks about correcting the number by hand, and No leaves it unchanged.
    press(Qt::Key_F12, Qt::NoModifier);
    EXPECT_EQ(recorder().last().text, u"Ръчна корекция на номера на картата?"_s);
    Select({0});
    recorder().pushAnswer(mb::IdYes);
    press(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(recorder().last().text, u"Разделяне на артикула на 3 отделни реда?"_s);
    EXPECT_EQ(form.List()->GetItemCount(), 4);
    Select({0, 1});
    recorder().pushAnswer(mb::IdYes);
    press(Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(recorder().last().text, u"Обединяване на избраните редове в един с общо количество 2?"_s);
    EXPECT_EQ(form.List()->GetItemCount(), 3);

    QString card;
    OnNextModal([&card](QWidget* dialog) {
        card = dialog->windowTitle();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    // Ctrl+F8 opens the partner dialog; the queued callback reads its title and rejects it.
    press(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(card, u"Създаване на контрагент"_s);

    press(Qt::Key_F5, Qt::ShiftModifier);
    QMenu* settings = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (settings = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    EXPECT_EQ(settings->actions().first()->text(),
              u"Отпечатвай номенклатурния код на артикулите в гаранционните карти"_s);
    settings->close();

    exec(ToAnsi(
        u"INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, received_by, to_doc_mode, "
        u"to_doc_id, gk_term) VALUES (4, '2026-01-10', 3, 'Клиент', 'Петров', 0, 0, 6);"
        u"INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, item_code, item_name, item_units, "
        u"item_qtty, item_serial, valid_for) VALUES (4, '2026-01-10', 3, 0, 'A', 'Лаптоп', 'бр.', 1, "
        u"'S1', -1);"_s));
    int previews = 0;
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog&) {
        ++previews;
        return int(QDialog::Rejected);
    });
    chosen = 4;
    // The card on screen was changed by the split and the merge, so F6 asks first, and Yes leaves
    // it.
    recorder().pushAnswer(mb::IdYes); // the changed card is left
    Key(Qt::Key_F6);
    ASSERT_FALSE(form.Session().IsNew());
    // Ctrl+P on the loaded card opens one preview, which the hook rejects.
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(previews, 1);
}

TEST_F(WarrantyViewTest, TheCardsTermMovesTheLinesThatFollowItAndKeepsThreeDigits) {
    CGKForm& form = Open();
    form.HandleCommand(CGKForm::IdCardFromInvoice);
    auto* term = qobject_cast<CNumericEdit*>(form.Control(CGKForm::IdcTerm));
    term->setFocus();
    term->selectAll();
    // Typing 1234 over the card's term keeps the last three digits, 234, and raises the
    // invalid-term balloon. A line marked * follows the card's term: 20.02.2026 plus 234 months,
    // which is nineteen years and six months, gives 20.08.2045.
    QTest::keyClicks(term, u"1234"_s);
    EXPECT_EQ(term->text(), u"234"_s);
    EXPECT_EQ(recorder().last().caption, u"Невалиден срок"_s);
    EXPECT_EQ(Rows().first(), u"A|Лаптоп|бр.|3||234*|20.08.2045|"_s);
}

TEST_F(WarrantyViewTest, ANewCardsNumberIsCorrectedByHandAndSavedUnderIt) {
    CGKForm& form = Open();
    form.HandleCommand(CGKForm::IdCardFromInvoice);
    recorder().pushAnswer(mb::IdYes);
    // Clicking the number asks first; Yes shows the number box in place of the label.
    QTest::mouseClick(form.Control(CGKForm::IdcNumber), Qt::LeftButton);
    EXPECT_EQ(recorder().last().text, u"Ръчна корекция на номера на картата?"_s);
    auto* box = qobject_cast<CNumericEdit*>(form.Control(CGKForm::IdcNumberBox));
    ASSERT_TRUE(box->isVisible());
    box->selectAll();
    QTest::keyClicks(box, u"55"_s);
    // Enter accepts 55 and hides the box; the label then shows the number padded to ten digits.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    // The leading text in black, the number in red.
    EXPECT_EQ(NumberLabelRuns(), QStringList({u"#000000: ГАРАНЦИОННА КАРТА №"_s, u"#ff0000:0000000055 "_s}));
    QTest::keyClick(&form, Qt::Key_F9);
    EXPECT_EQ(rows("SELECT doc_id FROM gk_main;"), QStringList{u"55"_s});
}

TEST_F(WarrantyViewTest, F9TellsThatTheCardIsStoredEachTime) {
    CGKForm& form = Open();
    form.HandleCommand(CGKForm::IdCardFromInvoice);
    // Each F9 reports success once, with Ok and the information icon. After the second save, card
    // 1 still has two lines and there is still one card header, so saving again replaces the lines
    // rather than adding to them.
    for (const int saves : {1, 2}) {
        recorder().clear();
        Key(Qt::Key_F9);
        ASSERT_EQ(recorder().count(), 1) << saves;
        EXPECT_EQ(recorder().last().text, u"Документът беше съхранен успешно."_s);
        EXPECT_EQ(recorder().last().caption, u"Запис"_s);
        EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconInformation));
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM gk_items WHERE doc_id = 1;"), 2) << saves;
    }
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM gk_main;"), 1);
}

TEST_F(WarrantyViewTest, TheFrameOpensTheCardViewAsViewTwentyEight) {
    ShellModules modules;
    AddStockOpsModule(modules);
    // AddStockOpsModule registers exactly one factory for the warranty-card id; the view it makes
    // is a CGKForm that reports id 28.
    ASSERT_EQ(modules.views.count(CGKForm::ViewIdWarrantyCards), 1u);
    std::unique_ptr<CModuleView> made(modules.views[CGKForm::ViewIdWarrantyCards](doc(), host, nullptr));
    EXPECT_NE(qobject_cast<CGKForm*>(made.get()), nullptr);
    EXPECT_EQ(made->ViewId(), 28);
}

} // namespace
