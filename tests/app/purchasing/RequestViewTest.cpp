// The request view driven by keys: a new request, its lines through the item picker and the line
// dialog, the supplier, saving, loading back, the number, the change tracking and printing.
#include "app/data/LoadedRecord.h"
#include "app/data/OptionKeys.h"
#include "app/purchasing/PurchasingModule.h"
#include "app/purchasing/RequestLineSources.h"
#include "app/shell/ShellModules.h"
#include "helperfunc/TextConversion.h"
#include "platform/PrintJob.h"
#include "platform/Profile.h"
#include "tests/app/purchasing/RequestViewFixture.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using Cell = st_request_line_cells;

class RequestViewTest : public RequestViewFixture {
protected:
    // A stored request 3 without prices from supplier 7 with two lines.
    void StoreRequest() {
        // Seeds request 3 from supplier 7 under the stored name 'Доставчик (стар)', which differs
        // from the name the tests below expect supplier 7 to show when chosen anew ('Доставчик
        // ООД'). Its two lines carry the sequence numbers 2 and 5, so the gap shows whether
        // loading and saving keep numbers or renumber them.
        exec(ToAnsi(
            u"INSERT INTO requests_main VALUES ('3', '2026-03-14', '7', 'Доставчик (стар)', 'Петров', "
            "'Транс', "
            "'бележка', '0', '0', '0', 'BGN', '1');"
            "INSERT INTO requests_items VALUES ('3', '2026-03-14', '7', '2', 'Болт М8', 'A', 'S-1', 'бр.', "
            "'4', '0', '0', 'първи', '1');"
            "INSERT INTO requests_items VALUES ('3', '2026-03-14', '7', '5', 'Болт М10', 'A', '', 'бр.', "
            "'1.5', '0', '0', '', '1');"_s));
    }
};

TEST_F(RequestViewTest, OpensOnANewRequestWithoutPricesNumberedAfterTheLargest) {
    // The only stored request is 41, so the new one takes the largest number plus one, 42, shown
    // padded to ten digits.
    exec("INSERT INTO requests_main (doc_id) VALUES (41);");
    // The prepared-by box starts from the last name kept in the session profile under this key,
    // not from anything stored in the tables.
    Profile::WriteString(Profile::SessionData, OptionKeys::kRequestsLastAutoCompleteCompName.key,
                         u"Петров"_s);
    CRequestDlg& view = Open();
    EXPECT_EQ(view.NumberLabel()->text(), u" ЗАЯВКА № 0000000042 "_s);
    EXPECT_EQ(view.SupplierLabel()->text(), QString());
    EXPECT_EQ(control<QLineEdit>(CRequestDlg::IdcPreparedBy)->text(), u"Петров"_s);
    // A request without prices shows N/A in all three totals rows.
    EXPECT_EQ(totals(), (QStringList{u"N/A"_s, u"N/A"_s, u"N/A"_s}));
    EXPECT_EQ(view.TotalsList()->GetItemText(1, 0), u"ДДС 20%:"_s);
    EXPECT_EQ(view.TotalsList()->GetItemText(2, 0), u"ВСИЧКО (BGN):"_s);
    // Six columns are shown: code, name, unit, quantity, notes, supplier's code.
    QList<int> shown;
    // A column counts as shown only when its width is above zero; hidden columns are kept at width
    // 0.
    for (int c = 0; c < Cell::Count; ++c)
        if (view.LineList()->GetColumnWidth(c) > 0)
            shown << c;
    EXPECT_EQ(shown, (QList<int>{Cell::Code, Cell::Name, Cell::Unit, Cell::Quantity, Cell::Note,
                                 Cell::SupplierCode}));
    // Filling the defaults of a new request must neither mark it unsaved nor raise any message.
    EXPECT_FALSE(view.HasUnsavedData());
    EXPECT_TRUE(recorder().messages().isEmpty());
}

TEST_F(RequestViewTest, ARequestComposedByKeysIsStoredAndLoadsBackTheSame) {
    CRequestDlg& view = Open();
    // The callback runs while the line dialog is open. In a request without prices the price box
    // is disabled, and only the name is retyped before the dialog is accepted.
    AddLine(u"A"_s, u"3"_s, [](CRequestAddEditItemDlg* dialog) {
        EXPECT_FALSE(dialog->Control(CRequestAddEditItemDlg::IdPrice)->isEnabled());
        Retype(dialog->Control(CRequestAddEditItemDlg::IdName), u"Болт М8"_s);
    });
    // Without a callback the line keeps the name the item picker gave, which is why the second
    // name stays "Болт".
    AddLine(u"A"_s, u"1.25"_s);
    // New lines are numbered 1, 2 in the order they are added.
    EXPECT_EQ(column(Cell::SeqId), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(column(Cell::Name), (QStringList{u"Болт М8"_s, u"Болт"_s}));
    EXPECT_EQ(column(Cell::Quantity), (QStringList{u"3"_s, u"1.25"_s}));
    EXPECT_TRUE(view.HasUnsavedData());

    // Without a supplier the save stops.
    key(Qt::Key_F9);
    // F9 saves. The supplier check comes before any write, so the table stays empty.
    EXPECT_EQ(recorder().last().text, u"Моля, изберете доставчик."_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM requests_main;"), u"0"_s);

    ChooseSupplier(7);
    EXPECT_EQ(view.SupplierLabel()->text(), u"Доставчик ООД"_s);
    Retype(control<QLineEdit>(CRequestDlg::IdcNotes), u"спешно"_s);
    recorder().clear();
    // The answer is queued before the key, because the print question is asked inside the save.
    recorder().pushAnswer(mb::IdNo);
    key(Qt::Key_F9);
    // The print question as the only message shows that the save went through with no warning.
    ASSERT_EQ(recorder().texts(), QStringList{u"Отпечатване на принтер?"_s});
    EXPECT_FALSE(view.HasUnsavedData());
    // The first stored request gets number 1; has_prices and total are 0 for a request without
    // prices, and store_id is written as 1.
    EXPECT_EQ(rows("SELECT doc_id, partner_id, partner_name, notes, has_prices, total, store_id FROM "
                   "requests_main;"),
              QStringList{u"1|7|Доставчик ООД|спешно|0|0|1"_s});
    EXPECT_EQ(rows("SELECT seq_id, name, code, qtty, price, sumprice FROM requests_items ORDER BY seq_id;"),
              (QStringList{u"1|Болт М8|A|3|0|0"_s, u"2|Болт|A|1.25|0|0"_s}));

    // A fresh view loads it back.
    CRequestDlg& again = Open();
    Load(1);
    EXPECT_EQ(again.NumberLabel()->text(), u" ЗАЯВКА № 0000000001 "_s);
    EXPECT_EQ(again.SupplierLabel()->text(), u"Доставчик ООД"_s);
    EXPECT_EQ(column(Cell::Name), (QStringList{u"Болт М8"_s, u"Болт"_s}));
    EXPECT_EQ(control<QLineEdit>(CRequestDlg::IdcNotes)->text(), u"спешно"_s);
    EXPECT_FALSE(again.HasUnsavedData());
}

TEST_F(RequestViewTest, ARequestWithPricesTakesTheDialogsPriceAndVatAtTheFirmsRate) {
    CRequestDlg& view = Open();
    // Ctrl+F7 switches the new request to one with prices, and the totals turn from N/A to 0.00.
    key(Qt::Key_F7, Qt::ControlModifier);
    ASSERT_EQ(view.m_hasPrices, 1);
    EXPECT_EQ(totals(), (QStringList{u"0.00 "_s, u"0.00 "_s, u"0.00 "_s}));
    AddLine(u"A"_s, u"2"_s, [](CRequestAddEditItemDlg* dialog) {
        auto* price = qobject_cast<QLineEdit*>(dialog->Control(CRequestAddEditItemDlg::IdPrice));
        EXPECT_EQ(price->text(), u"2.50"_s); // the last delivery price, read-only
        EXPECT_TRUE(price->isReadOnly());
        // The sale-price command replaces the read-only delivery price with the sale price less
        // VAT.
        dialog->OnPriceCommand(CRequestAddEditItemDlg::IdSalePrice1);
        EXPECT_EQ(price->text(), u"100.00"_s); // 120.00 with VAT at 20 %
    });
    EXPECT_EQ(column(Cell::Price), QStringList{u"100.00"_s});
    // Amount is quantity times price: 2 × 100.00 = 200.00.
    EXPECT_EQ(column(Cell::Amount), QStringList{u"200.00"_s});
    // No supplier yet: no VAT.
    EXPECT_EQ(totals(), (QStringList{u"200.00 "_s, u"0.00 "_s, u"200.00 "_s}));
    ChooseSupplier(7);
    // Choosing supplier 7 brings VAT at the firm's 20 %: 200.00 × 0.20 = 40.00, so 240.00 in all.
    EXPECT_EQ(totals(), (QStringList{u"200.00 "_s, u"40.00 "_s, u"240.00 "_s}));
    recorder().pushAnswer(mb::IdNo);
    key(Qt::Key_F9);
    // The stored total includes VAT (240), and the line keeps the net price 100 and amount 200.
    EXPECT_EQ(value("SELECT has_prices || '|' || total FROM requests_main;"), u"1|240.0"_s);
    EXPECT_EQ(rows("SELECT price, sumprice FROM requests_items;"), QStringList{u"100|200"_s});
}

TEST_F(RequestViewTest, TheCarrierListClosedOnTheCarrierEnteredEntersNothing) {
    StoreRequest();
    CRequestDlg& view = Open();
    Load(3);
    auto* carrier = control<QComboBox>(CRequestDlg::IdcCarrier);
    ASSERT_EQ(carrier->currentText(), u"Транс"_s);
    // Closed by Esc, and by Enter on the one carrier listed, the one already entered.
    for (const Qt::Key closing : {Qt::Key_Escape, Qt::Key_Return}) {
        carrier->setFocus();
        // Alt+Down opens the popup, which may appear only after the event loop runs, hence the
        // wait.
        QTest::keyClick(carrier, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(WaitUntil([carrier] { return carrier->view()->isVisible(); })) << closing;
        // Home picks the first entry, the only carrier listed, which equals the text already
        // entered.
        QTest::keyClick(carrier->view(), Qt::Key_Home);
        QTest::keyClick(carrier->view(), closing);
        ASSERT_TRUE(WaitUntil([carrier] { return !carrier->view()->isVisible(); })) << closing;
        EXPECT_EQ(carrier->currentText(), u"Транс"_s) << closing;
        // Whichever key closes the list, the text is unchanged and the request must not become
        // unsaved.
        EXPECT_FALSE(view.HasUnsavedData()) << closing;
    }
}

TEST_F(RequestViewTest, EveryOperatorChangeAndOnlyThoseMarkTheRequestUnsaved) {
    StoreRequest();
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"notes typed", [this] { Retype(control<QLineEdit>(CRequestDlg::IdcNotes), u"х"_s); }},
        {"prepared by typed",
         [this] { Retype(control<QLineEdit>(CRequestDlg::IdcPreparedBy), u"Иванов"_s); }},
        {"carrier typed",
         [this] { Retype(control<QComboBox>(CRequestDlg::IdcCarrier)->lineEdit(), u"Нов"_s); }},
        {"completed ticked",
         [this] {
             auto* box = control<QCheckBox>(CRequestDlg::IdcCompleted);
             // A click 5 pixels from the left at mid-height lands on the check indicator and
             // toggles the box.
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
         }},
        {"date stepped",
         [this] {
             auto* date = control<QDateTimeEdit>(CRequestDlg::IdcDate);
             date->setFocus();
             // Up steps the date's focused section by one, which changes the date.
             QTest::keyClick(date, Qt::Key_Up);
         }},
        {"supplier chosen", [this] { ChooseSupplier(7); }},
        {"line deleted",
         [this] {
             m_view->LineList()->SelectItem(0);
             recorder().pushAnswer(mb::IdYes);
             // F4 deletes the selected line; the queued Yes answers its confirmation.
             key(Qt::Key_F4);
         }},
        {"lines sorted",
         [this] {
             QHeaderView* header = m_view->LineList()->horizontalHeader();
             // A click 5 pixels into the Name header section sorts the lines by name.
             QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                               QPoint(header->sectionViewportPosition(Cell::Name) + 5, 5));
         }},
    };
    for (const auto& c : cases) {
        // Each case opens a fresh view and loads request 3 again, so one case's change cannot make
        // the next one pass.
        CRequestDlg& view = Open();
        Load(3);
        ASSERT_EQ(view.LineList()->GetItemCount(), 2) << c.name;
        EXPECT_FALSE(view.HasUnsavedData()) << c.name;
        c.change();
        EXPECT_TRUE(view.HasUnsavedData()) << c.name;
    }
    // Leaving for a new request asks first; No keeps the request.
    CRequestDlg& view = Open();
    Load(3);
    Retype(control<QLineEdit>(CRequestDlg::IdcNotes), u"х"_s);
    recorder().clear();
    recorder().pushAnswer(mb::IdNo);
    // Alt+F7 starts a new request. With unsaved changes it asks first, and the queued No keeps the
    // loaded request, its lines and m_isNew at 0.
    key(Qt::Key_F7, Qt::AltModifier);
    EXPECT_EQ(
        recorder().last().text,
        u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли сте, че желаете да "
        u"продължите?"_s);
    EXPECT_EQ(view.LineList()->GetItemCount(), 2);
    EXPECT_EQ(view.m_isNew, 0);
}

TEST_F(RequestViewTest, ALoadedRequestShowsItsStoredNameAndKeepsSequenceNumbers) {
    StoreRequest();
    CRequestDlg& view = Open();
    Load(3);
    // A loaded request shows the partner name stored with it, not the supplier's current name.
    EXPECT_EQ(view.SupplierLabel()->text(), u"Доставчик (стар)"_s);
    EXPECT_EQ(column(Cell::SeqId), (QStringList{u"2"_s, u"5"_s}));
    EXPECT_EQ(column(Cell::SupplierCode), (QStringList{u"S-1"_s, QString()}));
    // A deleted line leaves the others' numbers; a new one continues after the highest.
    view.LineList()->SelectItem(0);
    recorder().pushAnswer(mb::IdYes);
    // The Delete key on the line list deletes the selected line after the confirmation, like F4.
    key(Qt::Key_Delete);
    EXPECT_EQ(recorder().last().text, u"Изтриване на избрания ред от документа?"_s);
    AddLine(u"A"_s, u"1"_s);
    EXPECT_EQ(column(Cell::SeqId), (QStringList{u"5"_s, u"6"_s}));
    recorder().pushAnswer(mb::IdNo);
    key(Qt::Key_F9);
    EXPECT_EQ(rows("SELECT seq_id, qtty, store_id FROM requests_items ORDER BY seq_id;"),
              (QStringList{u"5|1.5|1"_s, u"6|1|1"_s}));
    // The supplier was not chosen again, so the old stored name is written back unchanged.
    EXPECT_EQ(value("SELECT partner_name FROM requests_main;"), u"Доставчик (стар)"_s);
}

// A loaded request saved again writes what its operator changed and keeps what another window
// stored meanwhile; saved once more, a field changed meanwhile that the operator changes too is
// refused, nothing stored.
TEST_F(RequestViewTest, ASaveAgainWritesTheOperatorsChangeBesideWhatWasStoredMeanwhile) {
    StoreRequest();
    Open();
    Load(3);
    Retype(control<QLineEdit>(CRequestDlg::IdcNotes), u"спешно"_s);
    // Written straight into the tables after the load, as another window would, touching a header
    // field and a line the operator leaves alone.
    exec(
        ToAnsi(u"UPDATE requests_main SET prepared_by = 'Иванов' WHERE doc_id = 3; UPDATE requests_items SET "
               u"qtty = 6 WHERE doc_id = 3 AND seq_id = 2;"_s));
    recorder().clear();
    recorder().pushAnswer(mb::IdNo);
    key(Qt::Key_F9);
    EXPECT_EQ(recorder().texts(), QStringList{u"Отпечатване на принтер?"_s});
    // prepared_by comes from the other window and notes from the operator, and neither overwrites
    // the other.
    EXPECT_EQ(rows("SELECT prepared_by, notes FROM requests_main;"), QStringList{u"Иванов|спешно"_s});
    EXPECT_EQ(rows("SELECT seq_id, qtty, store_id FROM requests_items ORDER BY seq_id;"),
              (QStringList{u"2|6|1"_s, u"5|1.5|1"_s}));

    // Now notes changes meanwhile and the operator changes notes too, so this save must be
    // refused.
    exec(ToAnsi(u"UPDATE requests_main SET notes = 'друго' WHERE doc_id = 3;"_s));
    Retype(control<QLineEdit>(CRequestDlg::IdcNotes), u"много спешно"_s);
    recorder().clear();
    key(Qt::Key_F9);
    // The refusal names the field ("Забележка") and no print question follows.
    EXPECT_EQ(recorder().texts(), QStringList{LoadedRecord::ChangedText(u"Забележка"_s)});
    EXPECT_EQ(rows("SELECT prepared_by, notes FROM requests_main;"), QStringList{u"Иванов|друго"_s});
    // The refused change stays in the view as unsaved.
    EXPECT_TRUE(m_view->HasUnsavedData());
}

// The view stays open after its save still showing a field another window changed meanwhile as it
// loaded it: saved again with another field changed, the change made meanwhile stays; the operator's
// own change of that field, over a value the view never showed, is refused.
TEST_F(RequestViewTest, AChangeMadeMeanwhileOutlivesTheLaterSavesOfTheView) {
    StoreRequest();
    Open();
    Load(3);
    Retype(control<QLineEdit>(CRequestDlg::IdcNotes), u"спешно"_s);
    exec(ToAnsi(u"UPDATE requests_main SET prepared_by = 'Иванов' WHERE doc_id = 3;"_s));
    recorder().clear();
    recorder().pushAnswer(mb::IdNo);
    key(Qt::Key_F9);
    EXPECT_EQ(recorder().texts(), QStringList{u"Отпечатване на принтер?"_s});
    // After the save the view still shows the name it loaded, Петров, not the Иванов stored
    // meanwhile.
    EXPECT_EQ(control<QLineEdit>(CRequestDlg::IdcPreparedBy)->text(), u"Петров"_s);

    Retype(control<QComboBox>(CRequestDlg::IdcCarrier)->lineEdit(), u"Куриер"_s);
    recorder().clear();
    recorder().pushAnswer(mb::IdNo);
    key(Qt::Key_F9);
    EXPECT_EQ(recorder().texts(), QStringList{u"Отпечатване на принтер?"_s});
    // A save of another field leaves the Иванов written meanwhile in place.
    EXPECT_EQ(rows("SELECT prepared_by, transported_by, notes FROM requests_main;"),
              QStringList{u"Иванов|Куриер|спешно"_s});

    Retype(control<QLineEdit>(CRequestDlg::IdcPreparedBy), u"Георгиев"_s);
    recorder().clear();
    recorder().pushAnswer(mb::IdNo); // the print question, were the save stored
    key(Qt::Key_F9);
    // Changing prepared-by over a stored value the view never showed is refused, naming
    // "Съставил".
    EXPECT_EQ(recorder().texts(), QStringList{LoadedRecord::ChangedText(u"Съставил"_s)});
    EXPECT_EQ(rows("SELECT prepared_by, transported_by, notes FROM requests_main;"),
              QStringList{u"Иванов|Куриер|спешно"_s});
    EXPECT_TRUE(m_view->HasUnsavedData());
}

TEST_F(RequestViewTest, DeleteInTheNotesDeletesACharacterNotTheLine) {
    StoreRequest();
    CRequestDlg& view = Open();
    Load(3);
    view.LineList()->SelectItem(0);
    auto* notes = control<QLineEdit>(CRequestDlg::IdcNotes);
    notes->setFocus();
    // With the cursor at 0, Delete removes "б" from "бележка".
    notes->setCursorPosition(0);
    recorder().clear();
    QTest::keyClick(notes, Qt::Key_Delete);
    EXPECT_EQ(notes->text(), u"ележка"_s);
    // The key stays in the line edit: no line-delete confirmation is asked and both lines remain.
    EXPECT_TRUE(recorder().messages().isEmpty());
    EXPECT_EQ(view.LineList()->GetItemCount(), 2);
}

TEST_F(RequestViewTest, AFailedLoadReturnsToANewRequestAndLeavesTheStoredOneWhole) {
    StoreRequest();
    // With the lines table renamed, the load's line query fails while the header row is still
    // readable.
    exec("ALTER TABLE requests_items RENAME TO requests_items_away;");
    CRequestDlg& view = Open();
    Load(3);
    EXPECT_FALSE(recorder().messages().isEmpty()); // the failed query was reported
    // After the failure the view resets to a new, empty request numbered from the largest stored
    // number plus one: 3 + 1 = 4.
    EXPECT_EQ(view.m_isNew, 1);
    EXPECT_EQ(view.LineList()->GetItemCount(), 0);
    EXPECT_EQ(view.NumberLabel()->text(), u" ЗАЯВКА № 0000000004 "_s);
    EXPECT_EQ(view.SupplierLabel()->text(), QString());
    EXPECT_FALSE(view.HasUnsavedData());
    // The failed load changes nothing stored.
    EXPECT_EQ(value("SELECT notes FROM requests_main WHERE doc_id = 3;"), u"бележка"_s);
}

TEST_F(RequestViewTest, ATypedNumberKeepsTenDigitsAndATakenOneGivesWayToTheNext) {
    // Numbers 7 and 9 are taken, leaving 8 free and 10 as the next after the largest.
    exec("INSERT INTO requests_main (doc_id) VALUES (7); INSERT INTO requests_main (doc_id) VALUES (9);");
    CRequestDlg& view = Open();
    // Clicking the number of a new request asks before opening it for correction; the queued Yes
    // accepts.
    recorder().pushAnswer(mb::IdYes);
    QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
    auto* number = control<QLineEdit>(CRequestDlg::IdcNumberEdit);
    ASSERT_TRUE(number->isVisible());
    // Eleven typed digits leave ten in the box, 2345678901, and raise the invalid-number message.
    Retype(number, u"12345678901"_s);
    EXPECT_EQ(number->text(), u"2345678901"_s);
    EXPECT_EQ(recorder().last().caption, u"Невалиден номер на документ"_s);
    // A taken number is still accepted for display; the clash is settled only when the request is
    // saved.
    Retype(number, u"7"_s);
    EXPECT_EQ(view.NumberLabel()->text(), u" ЗАЯВКА № 0000000007 "_s);

    AddLine(u"A"_s, u"1"_s);
    ChooseSupplier(7);
    recorder().pushAnswer(mb::IdNo);
    key(Qt::Key_F9);
    // At save, 7 turns out to be taken and the request moves to 10, the largest stored number plus
    // one, not to the free 8.
    EXPECT_EQ(view.NumberLabel()->text(), u" ЗАЯВКА № 0000000010 "_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM requests_items WHERE doc_id = 10;"), u"1"_s);
    // A stored request's number no longer opens for correction.
    recorder().clear();
    QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
    // Once stored, a click on the number raises no question at all.
    EXPECT_TRUE(recorder().messages().isEmpty());
}

// The view goes while the operator types a number: the box, losing the keyboard as its view is
// hidden and deleted, reaches no handler of the half-destroyed view.
TEST_F(RequestViewTest, GoingWhileANumberIsTypedAnswersNoSignalOfTheNumberBox) {
    CRequestDlg& view = Open();
    recorder().pushAnswer(mb::IdYes);
    QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
    auto* number = control<QLineEdit>(CRequestDlg::IdcNumberEdit);
    Retype(number, u"7"_s);
    ASSERT_TRUE(number->hasFocus());
    int finished = 0;
    // The counter sees any editingFinished the box emits while the view is torn down.
    QObject::connect(number, &QLineEdit::editingFinished, [&finished] { ++finished; });
    // Destroying the view hides and deletes the focused box; no editingFinished may reach the
    // view's handlers then.
    m_view.reset();
    EXPECT_EQ(finished, 0);
}

TEST_F(RequestViewTest, PricesStayHiddenFromAUserWithoutTheCostRight) {
    exec(ToAnsi(
        u"INSERT INTO requests_main VALUES ('3', '2026-03-14', '7', 'Доставчик ООД', '', '', '', '0', '1', "
        "'10', 'BGN', '1');"
        "INSERT INTO requests_items VALUES ('3', '2026-03-14', '7', '1', 'Болт', 'A', '', 'бр.', '4', '2.5', "
        "'10', '', '1');"_s));
    // The user lacks only the cost-price right, and the view hides prices and amounts behind
    // "скрито".
    LogInWithout({UserRight::CostPrices});
    CRequestDlg& view = Open();
    Load(3);
    EXPECT_EQ(column(Cell::Price), QStringList{u"скрито"_s});
    EXPECT_EQ(column(Cell::Amount), QStringList{u"скрито"_s});
    EXPECT_EQ(totals(), (QStringList{u"скрито "_s, u"скрито "_s, u"скрито "_s}));
    recorder().clear();
    // F2 is refused with the access message, and the line count stays at 1.
    key(Qt::Key_F2);
    EXPECT_EQ(
        recorder().last().text,
        u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s);
    EXPECT_EQ(view.LineList()->GetItemCount(), 1);
}

TEST_F(RequestViewTest, PrintingNeedsAStoredRequestButNotTheListPrintRight) {
    StoreRequest();
    int previews = 0;
    // The hook replaces the print dialog's modal run: it checks that a preview dialog is shown,
    // counts it and rejects it so that nothing blocks.
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        EXPECT_TRUE(qobject_cast<QPrintPreviewDialog*>(&dialog));
        ++previews;
        return int(QDialog::Rejected);
    });
    CRequestDlg& view = Open();
    // A new request that was never stored refuses to print and opens no preview.
    qobject_cast<QPushButton*>(view.Control(CRequestDlg::IdPrint))->click();
    EXPECT_EQ(recorder().last().text, u"Моля, съхранете документа преди да го отпечатате."_s);
    EXPECT_EQ(recorder().last().caption, u"Не е съхранен"_s);
    Load(3);
    qobject_cast<QPushButton*>(view.Control(CRequestDlg::IdPrint))->click();
    EXPECT_EQ(previews, 1);

    // A user who may create, load and print requests prints one without the right to print the
    // list of issued requests.
    LogInWithout({UserRight::PrintRequestsList});
    CRequestDlg& limited = Open();
    Load(3);
    recorder().clear();
    qobject_cast<QPushButton*>(limited.Control(CRequestDlg::IdPrint))->click();
    // Without the list-print right the request still prints: no message at all, and a second
    // preview.
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(previews, 2);
}

} // namespace

namespace {

class RequestViewFrameTest : public FrameFixture {};

TEST_F(RequestViewFrameTest, TheFrameOpensTheRequestViewForViewFiveAndF10GoesHome) {
    // One firm row, registered for VAT, so the frame has firm data to start from.
    exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
         "bulstat, "
         "vat_registered) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1);");
    ShellModules modules;
    AddPurchasingModule(modules);
    // The frame starts with just the purchasing module added.
    startFrame(std::move(modules));
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    frame().SwitchView(CRequestDlg::ViewIdRequests);
    auto* view = qobject_cast<CRequestDlg*>(frame().ActiveView());
    // Any message raised while switching views is reported as a failure with its text.
    for (const UserMessage& message : recorder().messages())
        ADD_FAILURE() << message.text.toStdString();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame().windowTitle(), u"Brinvastel - ЗАЯВКИ"_s);
    // With no stored requests, the new request is numbered 1.
    EXPECT_EQ(view->NumberLabel()->text(), u" ЗАЯВКА № 0000000001 "_s);
    // Leaving with a change asks first; No stays.
    Retype(view->Control(CRequestDlg::IdcNotes), u"бележка"_s);
    EXPECT_TRUE(view->HasUnsavedData());
    recorder().pushAnswer(mb::IdNo);
    QTest::keyClick(&frame(), Qt::Key_F10);
    // Waits for exactly one message, the unsaved-data question asked on F10.
    ASSERT_TRUE(WaitUntil([this] { return recorder().count() == 1; }));
    EXPECT_EQ(
        recorder().last().text,
        u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли сте, че желаете да "
        u"продължите?"_s);
    // The queued No keeps the request view active.
    EXPECT_EQ(frame().ActiveView(), view);
    recorder().pushAnswer(mb::IdYes);
    QTest::keyClick(&frame(), Qt::Key_F10);
    // With Yes the frame leaves the request view for the view with id 1.
    ASSERT_TRUE(WaitUntil([this] { return frame().ActiveView() && frame().ActiveView()->ViewId() == 1; }));
}

} // namespace
