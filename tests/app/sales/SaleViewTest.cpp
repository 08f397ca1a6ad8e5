/*
 * Drives the sales view, CSellDlg, through keys, clicks and queued answers, and checks three
 * things: what it shows, what it keeps in its members and which messages it raises. The frame
 * tests start the whole shell with only the sales module and reach the view by Ctrl+F5. All other
 * tests open the view alone through SaleViewFixture, whose recorder collects the messages and
 * hands out answers queued with pushAnswer. Database rows are written with exec and the Test*
 * builders before the view opens, because the view reads stores, numbers, banks and partners while
 * it sets up. OnNextModal and the dialog hooks take the place of modal dialogs, so each must be
 * armed before the key or click that opens the dialog.
 */
#include "app/data/UserRight.h"
#include "app/partners/CContragentSelectionDlg.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/sales/SalesModule.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ModuleNotAvailable.h"
#include "app/shell/SettingsSheetHook.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/PrintJob.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/app/sales/SaleLineTestRows.h"
#include "tests/app/sales/SaleViewFixture.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PreviewDriving.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

using Dlg = CSellDlg;

// The refusal raised when a command needs an active store. The key table below compares against
// it; some tests repeat the same text inline.
const QString NeedsStore = u"Тази функция изисква да изберете активен складов обект."_s;
// The refusal raised when the current user's permission string holds a '0' at a position the
// command checks.
const QString RightsRefusal =
    u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s;

// ---- Opening from the frame ---------------------------------------------------------------------

class SaleViewFrameTest : public FrameFixture {};

// Uses a real frame rather than the fixture, so key routing between the frame's bindings and the
// view's own handlers is exercised.
TEST_F(SaleViewFrameTest, CtrlF5OpensTheSaleViewAndF10LeavesIt) {
    // Default sell op 0 makes the view open as a stock note, which the title and caption checks
    // below expect.
    Profile::WriteInt(Profile::Settings, OptionKeys::kDefaultSellOp.key, 0);
    // Replaces any firm rows with exactly one before the frame starts.
    exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
         "bulstat, "
         "vat_registered) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1);");
    ShellModules modules;
    AddSalesModule(modules);
    // The modules are moved into the frame, so the local variable is not used again.
    startFrame(std::move(modules));
    frame().show();
    // Key clicks go to the active window, so the frame must be active before Ctrl+F5 is sent.
    ASSERT_TRUE(WaitForActive(&frame()));
    QTest::keyClick(&frame(), Qt::Key_F5, Qt::ControlModifier);
    // The cast gives nullptr when the active view is not the sales view; the assertion below
    // catches that.
    auto* view = qobject_cast<Dlg*>(frame().ActiveView());
    // Any message raised while opening is reported with its text, so a null view comes with its
    // cause.
    for (const UserMessage& message : recorder().messages())
        ADD_FAILURE() << message.text.toStdString();
    ASSERT_NE(view, nullptr);
    // 6 is the id the sales view reports. The second F10 at the end switches to the view with id
    // 1.
    EXPECT_EQ(view->ViewId(), 6);
    EXPECT_EQ(frame().windowTitle(), u"Brinvastel - ПРОДАЖБА"_s);
    EXPECT_EQ(view->TitleLabel()->text(), u"ПРОДАЖБА: СТОКОВА РАЗПИСКА"_s);
    // The frame made its first store active: the first stock note's number.
    EXPECT_EQ(view->NumberLabel()->text(), u"0000000001 "_s);
    // A new document without lines holds no unsaved data.
    EXPECT_FALSE(view->HasUnsavedData());

    // The view's F1 and Ctrl+F6 win over the frame's keys (the guide, the production module); the
    // loads open the document browser, which this build lacks; F9 saves, and an empty document is
    // refused.
    const std::pair<QKeyCombination, QString> viewKeys[] = {
        {Qt::CTRL | Qt::Key_F6, ModuleNotAvailableText(u"Преглед на документи"_s)},
        {QKeyCombination(Qt::Key_F9), u"Добавете поне един артикул към документа."_s},
    };
    // Each key must give exactly one message and leave the sales view active. This shows the view
    // handled the key instead of the frame's binding for it.
    for (const auto& [key, message] : viewKeys) {
        recorder().clear();
        // Sent to whatever widget has focus, as a real key press would be, so the frame's shortcut
        // handling takes part.
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, message);
        EXPECT_EQ(frame().ActiveView(), view);
    }
    // F1 is the view's barcode search, not the frame's guide.
    bool barcodePrompt = false;
    // The prompt is modal and the key click would wait until it closes, so the handler is armed
    // before F1. It records the dialog's type and closes it with Escape.
    OnNextModal([&barcodePrompt](QWidget* dialog) {
        barcodePrompt = qobject_cast<CEditValueDlg*>(dialog) != nullptr;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_TRUE(barcodePrompt);
    // When the modal prompt closes, no window may be left active, so the view is activated again
    // before the next key.
    view->activateWindow();
    ASSERT_TRUE(WaitForActive(&frame()));

    // Leaving a new document with lines asks first; No stays.
    st_sell_line_cells line;
    // Reset gives the cells their empty defaults; only the code is then set.
    line.Reset();
    line[st_sell_line_cells::Code] = u"A1"_s;
    // Writing into m_lines directly skips the item lookup. RefreshLines makes the list show the
    // row, and with that row HasUnsavedData turns true for the new document.
    view->m_lines.InsertRow(line);
    view->RefreshLines();
    recorder().clear();
    // No is queued before F10, so the leave question is answered at once and the view stays.
    recorder().pushAnswer(mb::IdNo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    ASSERT_TRUE(WaitUntil([&] { return recorder().count() == 1; }));
    EXPECT_EQ(recorder().last().text,
              u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли "
              u"сте, че желаете да продължите?"_s);
    EXPECT_EQ(frame().ActiveView(), view);
    // With the lines removed, nothing is unsaved, so the second F10 leaves without asking and the
    // frame switches to view 1.
    view->m_lines.ClearRows();
    view->RefreshLines();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    ASSERT_TRUE(
        WaitUntil([&] { return frame().ActiveView() != nullptr && frame().ActiveView()->ViewId() == 1; }));
}

// The preview of a saved stock note (Alt+F9) takes the main window's place, the page fitted to
// the width: the main window's rectangle while that is a normal window, maximized with it.
TEST_F(SaleViewFrameTest, ThePreviewOpensOverTheMainWindowWithThePageFittedToTheWidth) {
    Profile::WriteInt(Profile::Settings, OptionKeys::kDefaultSellOp.key, 0);
    // Called on the class itself, so it is set here explicitly rather than left as another test
    // set it.
    CBrinvastelDoc::SetAllowStockNotesWithoutCodes(0);
    exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
         "bulstat, vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1, "
         "20);");
    // One item, code A, with stock 10 and cost price 4, for the single line filled below.
    TestItem(u"A"_s).Name(u"Болт"_s).Group(1).Units(u"бр."_s).Quantity(10).CostPrice(4).Insert(doc());
    // Partner 7 is loaded into the view as the client of the note that will be saved.
    TestPartner(7, u"Клиент ООД"_s).City(u"Варна"_s).Address(u"ул. Морска 1"_s).Insert(doc());
    doc().SetSellsOnZero(1);
    ShellModules modules;
    AddSalesModule(modules);
    startFrame(std::move(modules));
    // A fixed geometry for a normal window gives the first pass a known rectangle to compare the
    // preview with.
    frame().setGeometry(60, 40, 1100, 720);
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    QTest::keyClick(&frame(), Qt::Key_F5, Qt::ControlModifier);
    auto* view = qobject_cast<Dlg*>(frame().ActiveView());
    ASSERT_NE(view, nullptr);

    // The assertion expects LoadPartner to return 1 after filling m_partner from partner 7.
    ASSERT_EQ(doc().LoadPartner(7, &view->m_partner), 1);
    view->m_compiledBy = u"Иван Петров"_s;
    view->m_receivedBy = u"Петър Иванов"_s;
    // Called after setting m_compiledBy and m_receivedBy, so the controls and members hold the
    // same names before the save.
    view->UpdateData(false);
    // Fills one line for item A. The item count and control states are then set by hand, so the
    // list and the command states reflect the new line.
    SaleLineTestRows::Fill(view->m_lines, {{u"A"_s, 2.0, 10.0}}, doc());
    view->LineList()->SetItemCount(view->m_lines.LineCount());
    view->UpdateControlStates(1, 0);
    // After a successful save the view asks about a next step. Cancel is queued so that question
    // ends without starting anything.
    recorder().pushAnswer(mb::IdCancel); // the next step after the save
    QTest::keyClick(view->LineList(), Qt::Key_F9);
    // m_isNew 0 shows the save went through. The print commands used below are enabled only on a
    // saved document.
    ASSERT_EQ(view->m_isNew, 0);

    // Runs first with a normal main window, then maximized. Each pass checks that the preview
    // copies both the main window's state and its rectangle.
    for (const bool mainMaximized : {false, true}) {
        SCOPED_TRACE(mainMaximized);
        if (mainMaximized) {
            frame().showMaximized();
            ASSERT_TRUE(WaitUntil([&] { return frame().isMaximized(); }));
        }
        int previews = 0;
        bool maximized = false;
        QRect shown;
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        // The hook runs in place of the preview's modal run. It shows the dialog only long enough
        // to read its state and zoom, then hides it and returns Rejected, so nothing is printed.
        ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
            ++previews;
            EXPECT_TRUE(qobject_cast<QPrintPreviewDialog*>(&dialog));
            dialog.show();
            EXPECT_TRUE(WaitForExposed(&dialog));
            // The state and geometry are read only after the preview has laid out its page and
            // stands at the page top.
            EXPECT_TRUE(WaitForPreviewAtPageTop(dialog));
            maximized = dialog.isMaximized();
            shown = dialog.geometry();
            if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
                zoom = preview->zoomMode();
            dialog.hide();
            // Rejected ends the preview as if the operator had closed it.
            return int(QDialog::Rejected);
        });
        // Alt+F9 prints the original of the saved stock note, which goes through the preview.
        QTest::keyClick(view->LineList(), Qt::Key_F9, Qt::AltModifier);
        ASSERT_EQ(previews, 1);
        EXPECT_EQ(maximized, mainMaximized);
        // The same comparison with the frame's geometry serves both the normal and the maximized
        // pass.
        EXPECT_EQ(shown, frame().geometry());
        EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
    }
}

// ---- Set-up -------------------------------------------------------------------------------------

class SaleViewTest : public SaleViewFixture {};

// Each case opens a fresh view. Op 7 is not an opening kind: the view falls back to kind 1, and it
// leaves m_docNumberText empty while the label still shows ten zeros.
TEST_F(SaleViewTest, DefaultSellOpChoosesTheOpeningKind) {
    struct Case {
        int defaultSellOp;
        int kind;
        QString heading;
        QString caption;
        QString number;
    };
    const Case cases[] = {
        {0, 1, u"ПРОДАЖБА: СТОКОВА РАЗПИСКА"_s, u" СТОКОВА РАЗПИСКА: "_s, u"0000000000 "_s},
        {1, 2, u"ПРОДАЖБА: ФАКТУРА"_s, u" ФАКТУРА: "_s, u"0000000000 "_s},
        {7, 1, u"ПРОДАЖБА: СТОКОВА РАЗПИСКА"_s, u" СТОКОВА РАЗПИСКА: "_s, u"0000000000 "_s},
    };
    for (const Case& c : cases) {
        // Written before Open because the view reads the setting while it sets up.
        SetDefaultSellOp(c.defaultSellOp);
        Dlg& view = Open();
        EXPECT_EQ(view.m_docType, c.kind) << c.defaultSellOp;
        EXPECT_EQ(view.m_isNew, 1);
        EXPECT_EQ(view.TitleLabel()->text(), c.heading) << c.defaultSellOp;
        EXPECT_EQ(view.findChild<QLabel*>(u"numberCaption"_s)->text(), c.caption) << c.defaultSellOp;
        // Without an active store the label shows ten zeros and a trailing space.
        EXPECT_EQ(view.NumberLabel()->text(), c.number) << c.defaultSellOp;
        // For ops 0 and 1 the text member equals the label without its space; only the fallback
        // case leaves it empty.
        EXPECT_EQ(view.m_docNumberText, c.defaultSellOp == 7 ? QString() : u"0000000000"_s);
    }
}

// Store 1 holds one stock note numbered 7 and one invoice numbered 24. Each kind continues its own
// sequence, padded to ten digits: 7 becomes 0000000008 and 24 becomes 0000000025.
TEST_F(SaleViewTest, WithAnActiveStoreTheOpeningKindTakesItsNextNumber) {
    UseStore();
    TestDocument::StockNote(7).Insert(doc());
    TestDocument::Invoice(24).Insert(doc());
    const std::pair<int, QString> cases[] = {{0, u"0000000008 "_s}, {1, u"0000000025 "_s}};
    for (const auto& [defaultSellOp, number] : cases) {
        SetDefaultSellOp(defaultSellOp);
        Dlg& view = Open();
        EXPECT_EQ(view.NumberLabel()->text(), number) << defaultSellOp;
        // The text member plus one space must equal the label, so both carry the same number.
        EXPECT_EQ(view.m_docNumberText + u' ', number) << defaultSellOp;
    }
}

// Each row is read as "caption|value", so one list comparison covers both columns of each panel.
TEST_F(SaleViewTest, PanelsStartWithTheirCaptionsAndZeros) {
    Dlg& view = Open();
    const QStringList totals = {u"СУМА:|0.00"_s, u"ОТСТЪПКА:|0.00"_s, u"ДАНЪЧНА ОСНОВА:|0.00"_s,
                                u"ДДС 20%:|0.00"_s, u"ВСИЧКО:|0.00"_s};
    QStringList shown;
    for (int row = 0; row < view.TotalsList()->GetItemCount(); ++row)
        shown << view.TotalsList()->GetItemText(row, 0) + u'|' + view.TotalsList()->GetItemText(row, 1);
    EXPECT_EQ(shown, totals);
    shown.clear();
    for (int row = 0; row < view.StatsList()->GetItemCount(); ++row)
        shown << view.StatsList()->GetItemText(row, 0) + u'|' + view.StatsList()->GetItemText(row, 1);
    // The set-up recomputes the totals at once: no lines give a quantity of "0 ".
    EXPECT_EQ(shown, (QStringList{u"Брой редове:|0 "_s, u"Общо количество:|0 "_s, u"Общо тегло:|0.000 "_s}));
    // The captions come from the model's horizontal header, in column order.
    QStringList captions;
    for (int column = 0; column < view.LineList()->GetColumnCount(); ++column)
        captions << view.LineList()->Model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(captions,
              (QStringList{u"код"_s, u"наименование"_s, u"мярка"_s, u"количество"_s, u"ед.цена"_s, u"Т.О.%"_s,
                           u"стойност"_s, u"код на клиента"_s, u"допълнително описание"_s}));
}

// With a store active, Alt+F7 starts a new document of kind 2. The panels must keep their 5 and 3
// rows after that reset, ending with the grand total row.
TEST_F(SaleViewTest, ANewDocumentKeepsThePanelsRows) {
    UseStore();
    Dlg& view = Open();
    QTest::keyClick(view.LineList(), Qt::Key_F7, Qt::AltModifier);
    ASSERT_EQ(view.m_docType, 2);
    EXPECT_EQ(view.TotalsList()->GetItemCount(), 5);
    EXPECT_EQ(view.StatsList()->GetItemCount(), 3);
    EXPECT_EQ(view.TotalsList()->GetItemText(4, 0), u"ВСИЧКО:"_s);
}

// ---- Control states -----------------------------------------------------------------------------

TEST_F(SaleViewTest, ThePaidBoxFollowsTheKind) {
    // For each kind the case gives two things: whether the paid box ends checked after the update,
    // and whether the box and the paid amount are enabled. Kind 7 checks the box and disables it;
    // kind 5 disables it without checking it.
    struct Case {
        int kind;
        bool paid; // after the update, from a paid box that was off
        bool enabled;
    };
    const Case cases[] = {
        {1, false, true}, {2, false, true}, {5, false, false}, {7, true, false}, {18, false, true}};
    Dlg& view = Open();
    auto* paid = control<QCheckBox>(Dlg::IdcIsPaid);
    for (const Case& c : cases) {
        view.m_docType = c.kind;
        // The box is cleared before every update, so a check can only come from
        // UpdateControlStates.
        paid->setChecked(false);
        view.UpdateControlStates(0, 0);
        EXPECT_EQ(paid->isChecked(), c.paid) << c.kind;
        EXPECT_EQ(paid->isEnabled(), c.enabled) << c.kind;
        EXPECT_EQ(control<QWidget>(Dlg::IdcPaidAmount)->isEnabled(), c.enabled) << c.kind;
    }
}

// Creates a user with all 170 permission positions granted except position 52, then opens an
// invoice as that user.
TEST_F(SaleViewTest, AMissingKindRightLocksDateNumberAndDiscount) {
    exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
         "('ivan', '', '', 0, '" +
         [] {
             // The string is indexed from zero while positions are counted from one, hence the
             // minus one.
             QByteArray rights(170, '1');
             rights[52 - 1] = '0';
             return rights;
         }() +
         "', 0);");
    // The permissions are those of the current user, so the user is switched before the view
    // opens.
    doc().SetCurrentUser(u"ivan"_s);
    SetDefaultSellOp(1);
    Dlg& view = Open();
    // Kind 2 needs position 52, so the date is disabled and the discount and number edits are
    // read-only.
    ASSERT_EQ(view.m_docType, 2);
    EXPECT_FALSE(control<QDateTimeEdit>(Dlg::IdcDocDate)->isEnabled());
    EXPECT_TRUE(control<CNumericEdit>(Dlg::IdcDiscount)->isReadOnly());
    EXPECT_TRUE(control<CNumericEdit>(Dlg::IdcNumberEdit)->isReadOnly());
    // A stock note needs only position 51.
    view.m_docType = 1;
    // UpdateControlStates works out the locks again for the changed kind without reopening the
    // view.
    view.UpdateControlStates(0, 0);
    EXPECT_TRUE(control<QDateTimeEdit>(Dlg::IdcDocDate)->isEnabled());
    EXPECT_FALSE(control<CNumericEdit>(Dlg::IdcDiscount)->isReadOnly());
}

// Setting m_isNew to 0 makes the view act as if it shows a loaded document: nothing is unsaved,
// the number and paid fields lock, and the number label turns grey.
TEST_F(SaleViewTest, AShownDocumentHoldsNoUnsavedDataAndLocksItsNumber) {
    Dlg& view = Open();
    EXPECT_FALSE(view.HasUnsavedData());
    view.m_isNew = 0;
    view.UpdateControlStates(0, 0);
    view.UpdateTitle();
    EXPECT_FALSE(view.HasUnsavedData());
    EXPECT_TRUE(control<CNumericEdit>(Dlg::IdcNumberEdit)->isReadOnly());
    EXPECT_TRUE(control<CNumericEdit>(Dlg::IdcPaidAmount)->isReadOnly());
    EXPECT_FALSE(control<QCheckBox>(Dlg::IdcIsPaid)->isEnabled());
    // The light grey background in the label's style sheet marks the number as locked.
    EXPECT_TRUE(view.NumberLabel()->styleSheet().contains(u"rgb(240, 240, 240)"_s));
}

// ---- The client ---------------------------------------------------------------------------------

class SaleViewClientTest : public SaleViewFixture {
protected:
    // Each client test gets three things. First, an active store, which F8 and Ctrl+F8 need.
    // Second, two bank accounts, of which only the second has defacc set. Third, two customers:
    // the first prefers bank transfer and has discount 3, a deferral of 15 and a transporter; the
    // second has a responsible person and no payment preference.
    void SetUp() override {
        SaleViewFixture::SetUp();
        UseStore();
        exec("INSERT INTO banks (id, name, branch, code, acc, hidden, defacc) VALUES "
             "(1, 'Банка А', '', '', 'BG11AAAA', 0, 0), (2, 'Банка Б', '', '', 'BG22BBBB', 0, 1);");
        TestPartner(1, u"Бор ООД"_s)
            .Set("partner_is_customer", 1)
            .Mol(u"Петър Петров"_s)
            .DefaultDiscount(3)
            .Set("defer_payment", 15)
            .Set("partner_prefer_payment", 1)
            .Set("transporter", u"Спиди"_s)
            .Insert(db());
        TestPartner(2, u"Дъб ЕТ"_s)
            .Set("partner_is_customer", 1)
            .Set("responsible_person", u"Иван Иванов"_s)
            .Mol(u"Мария"_s)
            .Insert(db());
    }
    // Chooses the client on the given row of the picker by keys: F8, arrows, Enter.
    void ChooseClientByKeys(int row) {
        // The picker is modal, so its handling is armed before F8. It waits until the list has
        // finished loading both customers before moving the cursor.
        OnNextModal([row](QWidget* dialog) {
            auto* picker = qobject_cast<CContragentSelectionDlg*>(dialog);
            ASSERT_NE(picker, nullptr);
            ASSERT_TRUE(WaitUntil([&] { return !picker->IsLoading() && picker->RowCount() == 2; }));
            picker->List()->setFocus();
            // Home first, so the row counts from the top wherever the picker's cursor started.
            QTest::keyClick(picker->List(), Qt::Key_Home);
            for (int step = 0; step < row; ++step)
                QTest::keyClick(picker->List(), Qt::Key_Down);
            QTest::keyClick(picker->List(), Qt::Key_Return);
        });
        // The offscreen platform gives the focus back to no window when a dialog closes.
        m_view->activateWindow();
        ASSERT_TRUE(WaitForActive(m_view.get()));
        QTest::keyClick(m_view->LineList(), Qt::Key_F8);
    }
    // Chooses a payment method as the operator does: the focus on the radio button, then Space.
    void ChoosePayment(int id) {
        // Space on the focused button toggles it as the operator's key would, instead of setting
        // the check state from code.
        auto* radio = control<QRadioButton>(id);
        radio->setFocus();
        QTest::keyClick(radio, Qt::Key_Space);
    }
};

// Choosing a client takes its payment method, the default bank account and its transporter. The
// discount and due date typed before the choice are kept.
TEST_F(SaleViewClientTest, AChosenClientBringsItsPaymentBankAndTransporterButNeitherDiscountNorDueDate) {
    Dlg& view = Open();
    // The operator's own discount and due date, typed before the client is chosen.
    Retype(control<CNumericEdit>(Dlg::IdcDiscount), u"10"_s);
    // Four days ahead differs from both today and the client's 15-day term, so an overwrite by
    // either would show.
    const QDate due = QDate::currentDate().addDays(4);
    control<QDateTimeEdit>(Dlg::IdcPayDate)->setDate(due);
    ChooseClientByKeys(0);
    // The choice is applied after the picker closes, so the test waits for the partner id.
    ASSERT_TRUE(WaitUntil([&] { return view.m_partner.partner_id == 1; }));
    EXPECT_EQ(view.ClientLabel()->text(), u"Бор ООД"_s);
    EXPECT_EQ(control<CNumericEdit>(Dlg::IdcReceivedBy)->text(), u"Петър Петров"_s);
    EXPECT_TRUE(control<QRadioButton>(Dlg::IdcPayBankTransfer)->isChecked());
    auto* bank = control<QComboBox>(Dlg::IdcBank);
    EXPECT_TRUE(bank->isEnabled());
    // Bank transfer selects the account with defacc set, id 2, and the combo shows its IBAN.
    EXPECT_EQ(bank->currentText(), u"IBAN: BG22BBBB"_s);
    EXPECT_EQ(view.m_bankAccount.id, 2);
    EXPECT_EQ(control<QComboBox>(Dlg::IdcTransporter)->currentText(), u"Спиди"_s);
    // The client's trade discount (3 %) and payment term (15 days) change neither.
    EXPECT_EQ(control<CNumericEdit>(Dlg::IdcDiscount)->text(), u"10"_s);
    EXPECT_EQ(view.m_discountPercent, 10.0);
    EXPECT_EQ(control<QDateTimeEdit>(Dlg::IdcPayDate)->date(), due);
    EXPECT_EQ(view.m_payDate.date(), due);
    // No message means neither the discount nor the date was questioned or refused.
    EXPECT_EQ(recorder().count(), 0);

    // A client paying in cash leaves the bank account; the responsible person is received by.
    ChooseClientByKeys(1);
    ASSERT_TRUE(WaitUntil([&] { return view.m_partner.partner_id == 2; }));
    EXPECT_EQ(view.ClientLabel()->text(), u"Дъб ЕТ"_s);
    EXPECT_EQ(control<CNumericEdit>(Dlg::IdcReceivedBy)->text(), u"Иван Иванов"_s);
    EXPECT_TRUE(control<QRadioButton>(Dlg::IdcPayCash)->isChecked());
    EXPECT_FALSE(bank->isEnabled());
    // A cash client disables the bank combo but keeps account 2 in the member. Clicking Cash
    // directly behaves differently, as SwitchingToCashResetsTheBankAccount shows.
    EXPECT_EQ(view.m_bankAccount.id, 2);
    EXPECT_EQ(control<CNumericEdit>(Dlg::IdcDiscount)->text(), u"10"_s);
    EXPECT_EQ(control<QDateTimeEdit>(Dlg::IdcPayDate)->date(), due);
}

// Each case creates a fresh user with at most one position refused (0 refuses none) and either no
// store or store 1. The cases without a store refuse nothing, so only the store message can appear
// for them.
TEST_F(SaleViewClientTest, ClientCommandsNeedTheirRightsAndAStore) {
    struct Case {
        int refusedRight; // 0: none
        int defaultSellOp;
        Qt::KeyboardModifiers modifiers; // F8 (choose) or Ctrl+F8 (new)
        bool store;
        QString message;
    };
    const QString needsStore = u"Тази функция изисква да изберете активен складов обект."_s;
    const Case cases[] = {
        {0, 0, Qt::NoModifier, false, needsStore},    {0, 0, Qt::ControlModifier, false, needsStore},
        {20, 0, Qt::NoModifier, true, RightsRefusal}, {21, 0, Qt::ControlModifier, true, RightsRefusal},
        {51, 0, Qt::NoModifier, true, RightsRefusal}, {52, 1, Qt::ControlModifier, true, RightsRefusal},
    };
    int user = 0;
    for (const Case& c : cases) {
        // 170 '1' characters grant every position; the refused one, when there is one, becomes
        // '0'.
        QByteArray rights(170, '1');
        if (c.refusedRight > 0)
            rights[c.refusedRight - 1] = '0';
        // A new name per case, so each insert adds a distinct user.
        const QByteArray name = "user" + QByteArray::number(++user);
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('" +
             name + "', '', '', 0, '" + rights + "', 0);");
        doc().SetCurrentUser(QString::fromLatin1(name));
        SetDefaultSellOp(c.defaultSellOp);
        if (c.store)
            UseStore();
        else
            doc().SetActiveStore(st_store());
        Dlg& view = Open();
        recorder().clear();
        QTest::keyClick(view.LineList(), Qt::Key_F8, c.modifiers);
        ASSERT_EQ(recorder().count(), 1) << user;
        EXPECT_EQ(recorder().last().text, c.message) << user;
        // No refused command may have set a client.
        EXPECT_EQ(view.m_partner.partner_id, 0);
        // Store 1 is removed after each case, so the next case starts without it.
        exec("DELETE FROM stores WHERE id = 1;");
    }
}

// Bank transfer with no client chosen selects default account 2. Cash then clears the account,
// shows the placeholder entry and disables the combo.
TEST_F(SaleViewClientTest, SwitchingToCashResetsTheBankAccount) {
    Dlg& view = Open();
    ChoosePayment(Dlg::IdcPayBankTransfer);
    EXPECT_EQ(view.m_bankAccount.id, 2);
    EXPECT_EQ(control<QComboBox>(Dlg::IdcBank)->currentText(), u"IBAN: BG22BBBB"_s);
    ChoosePayment(Dlg::IdcPayCash);
    EXPECT_EQ(view.m_bankAccount.id, 0);
    EXPECT_EQ(control<QComboBox>(Dlg::IdcBank)->currentText(), u"-- ИЗБОР НА БАНКОВА СМЕТКА --"_s);
    EXPECT_FALSE(control<QComboBox>(Dlg::IdcBank)->isEnabled());
}

// The keys 101 are typed one by one: 1 and 10 pass, and the third key takes the value over 100.
// That key is refused with a message, and the edit falls back to 0.
TEST_F(SaleViewClientTest, TheDiscountEditRefusesMoreThanAHundred) {
    Dlg& view = Open();
    auto* discount = control<CNumericEdit>(Dlg::IdcDiscount);
    discount->setFocus();
    // Ctrl+A selects the text already there, so the typed digits replace it.
    QTest::keyClick(discount, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(discount, u"101"_s);
    ASSERT_GE(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Невалидна остъпка"_s);
    EXPECT_EQ(recorder().last().text, u"Размерът на отстъпката не може да надвишава 100%."_s);
    EXPECT_EQ(discount->text(), u"0"_s);
    EXPECT_EQ(view.m_discountPercent, 0.0);
}

// ---- Keys and menus -----------------------------------------------------------------------------

TEST_F(SaleViewTest, KeysReachTheirCommands) {
    // Each key and its modifiers, with the single message expected or none at all.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString message; // empty: nothing is shown
    };
    const Case cases[] = {
        {Qt::Key_F6, Qt::ControlModifier, ModuleNotAvailableText(u"Преглед на документи"_s)},
        {Qt::Key_F6, Qt::AltModifier, ModuleNotAvailableText(u"Преглед на документи"_s)},
        // Without an active store the save, line and new-document commands stop at their first
        // check.
        {Qt::Key_F9, Qt::NoModifier, NeedsStore},
        {Qt::Key_F9, Qt::ControlModifier, NeedsStore},
        {Qt::Key_F2, Qt::NoModifier, NeedsStore},
        {Qt::Key_Plus, Qt::KeypadModifier, NeedsStore},
        {Qt::Key_Equal, Qt::NoModifier, NeedsStore},
        {Qt::Key_F1, Qt::NoModifier, NeedsStore},
        {Qt::Key_F2, Qt::ShiftModifier, NeedsStore},
        {Qt::Key_F7, Qt::ControlModifier, NeedsStore},
        {Qt::Key_F7, Qt::AltModifier, NeedsStore},
        {Qt::Key_F7, Qt::ShiftModifier, NeedsStore},
        {Qt::Key_F8, Qt::NoModifier, NeedsStore},
        {Qt::Key_F8, Qt::ControlModifier, NeedsStore},
        // Printing waits for a saved document; Shift+F8 has no command.
        {Qt::Key_F9, Qt::AltModifier, QString()},
        {Qt::Key_F9, Qt::ShiftModifier, QString()},
        {Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier, QString()},
        {Qt::Key_F8, Qt::ShiftModifier, QString()},
    };
    // The fixture activates no store, so every command that checks for one refuses with
    // NeedsStore.
    Dlg& view = Open();
    for (const Case& c : cases) {
        recorder().clear();
        QTest::keyClick(view.LineList(), c.key, c.modifiers);
        if (c.message.isEmpty()) {
            EXPECT_EQ(recorder().count(), 0) << c.key;
        } else {
            ASSERT_EQ(recorder().count(), 1) << c.key;
            EXPECT_EQ(recorder().last().text, c.message);
        }
    }
}

// Print commands are enabled only on saved documents. The original prints for kinds 1, 2, 5 and
// 11; the copy and both-copies commands only for kinds 2 and 11.
TEST_F(SaleViewTest, PrintKeysFollowTheShownDocument) {
    struct Case {
        int isNew;
        int kind;
        bool original;
        bool copies;
    };
    const Case cases[] = {{1, 2, false, false},
                          {0, 1, true, false},
                          {0, 2, true, true},
                          {0, 5, true, false},
                          {0, 11, true, true}};
    Dlg& view = Open();
    for (const Case& c : cases) {
        view.m_isNew = c.isNew;
        view.m_docType = c.kind;
        EXPECT_EQ(view.IsCommandEnabled(Dlg::IdPrintOriginal), c.original) << c.kind;
        EXPECT_EQ(view.IsCommandEnabled(Dlg::IdPrintCopy), c.copies) << c.kind;
        EXPECT_EQ(view.IsCommandEnabled(Dlg::IdPrintBoth), c.copies) << c.kind;
    }
    // A saved stock note prints its original by Alt+F9, which first asks for an active store.
    view.m_isNew = 0;
    view.m_docType = 1;
    // The command is enabled now, so Alt+F9 reaches its handler, which stops at the store check.
    QTest::keyClick(view.LineList(), Qt::Key_F9, Qt::AltModifier);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Тази функция изисква да изберете активен складов обект."_s);
}

// The F7 menu lists the same entries for every default. Only the bold default entry follows the
// setting, and op 5 marks no entry as the default.
TEST_F(SaleViewTest, F7AndF6OpenTheCommandMenusWithTheirDefaults) {
    struct Case {
        int defaultSellOp;
        QString boldItem;
    };
    const Case cases[] = {{0, u"Продажба със стокова разписка\tCtrl+F7"_s},
                          {1, u"Продажба с фактура и стокова разписка\tAlt+F7"_s},
                          {5, QString()}};
    for (const Case& c : cases) {
        SetDefaultSellOp(c.defaultSellOp);
        Dlg& view = Open();
        QTest::keyClick(view.LineList(), Qt::Key_F7);
        // The menu is a popup opened by the key handler; the test waits until it is the active
        // popup before reading it.
        ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList items;
        for (QAction* action : menu->actions())
            items << action->text();
        // The empty strings are separators.
        EXPECT_EQ(items, (QStringList{u"Продажба със стокова разписка\tCtrl+F7"_s, QString(),
                                      u"Продажба с фактура и стокова разписка\tAlt+F7"_s,
                                      u"Фактура към издадена стокова разписка..."_s,
                                      u"Фактура и стокова разписка за издадена проформа..."_s, QString(),
                                      u"Дебитно известие..."_s, u"Кредитно известие..."_s, QString(),
                                      u"Проформа фактура\tShift+F7"_s}));
        EXPECT_EQ(menu->defaultAction() ? menu->defaultAction()->text() : QString(), c.boldItem);
        // The wait makes sure the popup is gone before the next case opens another view.
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    }

    // m_view is the view opened in the last pass of the loop.
    QTest::keyClick(m_view->LineList(), Qt::Key_F6);
    ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    auto* load = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QStringList items;
    for (QAction* action : load->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{u"Зареждане на стокова разписка\tCtrl+F6"_s,
                                  u"Зареждане на фактура\tAlt+F6"_s, u"Зареждане на кредитно известие"_s,
                                  u"Зареждане на дебитно известие"_s, u"Зареждане на проформа фактура"_s}));
    ASSERT_NE(load->defaultAction(), nullptr);
    EXPECT_EQ(load->defaultAction()->text(), u"Зареждане на стокова разписка\tCtrl+F6"_s);
    // Down and Enter run the second entry, which opens the document browser (not in this build).
    QTest::keyClick(load, Qt::Key_Down);
    QTest::keyClick(load, Qt::Key_Down);
    QTest::keyClick(load, Qt::Key_Return);
    QCoreApplication::processEvents(); // the entry runs once the menu has returned
    ASSERT_TRUE(WaitUntil([&] { return recorder().count() == 1; }));
    EXPECT_EQ(recorder().last().text, ModuleNotAvailableText(u"Преглед на документи"_s));
}

// The default entry is drawn in bold: the menu leaves it the room its bold text and its key need
// side by side (a menu measured in normal type drew "Ctrl+F6" over the end of the bold text).
TEST_F(SaleViewTest, TheF6MenuLeavesItsBoldEntryRoomBesideItsKey) {
    // Opens the load menu, whose default entry is the first one.
    QTest::keyClick(Open().LineList(), Qt::Key_F6);
    ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    auto* load = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(load->defaultAction(), nullptr);
    // The same entries, the first in bold type: the width the shown menu needs.
    QMenu measure;
    measure.setFont(load->font());
    for (QAction* action : load->actions()) {
        QAction* copy = measure.addAction(action->text());
        if (action == load->defaultAction()) {
            QFont bold = load->font();
            bold.setBold(true);
            copy->setFont(bold);
        }
    }
    // The shown menu must be at least as wide as that measured need.
    EXPECT_GE(load->width(), measure.sizeHint().width());
    QTest::keyClick(load, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
}

// Starting from 0: End, Backspace and 12 give 12; Home and Delete then remove the 1, leaving 2. On
// the line list, = and keypad + run commands; typed here, they must raise no message and leave the
// value at 2.
TEST_F(SaleViewTest, DeleteAndPlusTypedIntoTheDiscountStayThere) {
    Dlg& view = Open();
    auto* discount = control<CNumericEdit>(Dlg::IdcDiscount);
    discount->setFocus();
    QTest::keyClick(discount, Qt::Key_End);
    QTest::keyClick(discount, Qt::Key_Backspace);
    QTest::keyClicks(discount, u"12"_s);
    QTest::keyClick(discount, Qt::Key_Home);
    QTest::keyClick(discount, Qt::Key_Delete);
    EXPECT_EQ(discount->text(), u"2"_s);
    QTest::keyClick(discount, Qt::Key_Equal);
    QTest::keyClick(discount, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(view.m_discountPercent, 2.0);
}

// The tooltips are compared exactly, including the key names in brackets.
TEST_F(SaleViewTest, TooltipsNameTheKeys) {
    Open();
    EXPECT_EQ(control<QWidget>(Dlg::IdChooseClient)->toolTip(),
              u"(F8) Избор на съществуващ клиент от списъка с клиенти"_s);
    EXPECT_EQ(control<QWidget>(Dlg::IdcPayBankTransfer)->toolTip(),
              u"Изберете, ако плащането ще бъде бъде наредено по банковата Ви сметка от клиента"_s);
    EXPECT_EQ(control<QWidget>(Dlg::IdcNumberLabel)->toolTip(),
              u"(F12) Пореден номер на документа. Чукни за промяна на номера (само в режим на създаване на "
              u"нов документ)"_s);
}

// The captions the view's buttons carry, as the operator reads them; the save key is named on
// its button as the other views name theirs.
TEST_F(SaleViewTest, ButtonsReadTheirCaptions) {
    // The comparison is exact: the save caption has two spaces on each side of its bar, the
    // details caption one.
    Open();
    const struct {
        int id;
        QString caption;
    } buttons[] = {
        {Dlg::IdSave, u"ЗАПИС  |  F9"_s},
        {Dlg::IdPrint, u"ПЕЧАТ"_s},
        {Dlg::IdNewOperationMenu, u"НОВА ПРОДАЖБА"_s},
        {Dlg::IdLoadMenu, u"ЗАРЕЖДАНЕ"_s},
        {Dlg::IdNewClient, u"НОВ КЛИЕНТ"_s},
        {Dlg::IdDetails, u"ДОПЪЛНИТЕЛНИ ДАННИ | F5"_s},
        {Dlg::IdChangeLine, u"ПРОМЯНА"_s},
        {Dlg::IdDeleteLines, u"ИЗТРИЙ РЕДА"_s},
    };
    for (const auto& button : buttons)
        EXPECT_EQ(control<QPushButton>(button.id)->text(), button.caption) << button.id;
}

// m_host records each view id the view asks to switch to. F10 on a document without unsaved data
// asks once, for view 1.
TEST_F(SaleViewTest, F10AsksTheHostForTheHomeView) {
    Dlg& view = Open();
    QTest::keyClick(view.LineList(), Qt::Key_F10);
    ASSERT_TRUE(WaitUntil([&] { return m_host.switches == QList<int>{1}; }));
}

} // namespace

namespace {

TEST_F(SaleViewTest, HelpOpensTheGuideAndSettingsTellsTheyAreNotHere) {
    // Help builds the guide address from this setting and the sales page.
    Profile::WriteString(Profile::Settings, u"UpdateBaseUrl"_s, u"https://files.example.bg/bv"_s);
    QList<QUrl> opened;
    const UpdateCheck::UrlOpener previous =
        UpdateCheck::SetUrlOpener([&opened](const QUrl& url) { opened << url; });
    Open();
    QTest::mouseClick(control<QPushButton>(Dlg::IdcHelp), Qt::LeftButton);
    // Put back right after the click, before any check, so the capturing opener outlives only the
    // one action under test.
    UpdateCheck::SetUrlOpener(previous);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"https://files.example.bg/bv/guide/sales.html"_s)});
    // Without the settings module the button reports that module as unavailable.
    QTest::mouseClick(control<QPushButton>(Dlg::IdcSettings), Qt::LeftButton);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, ModuleNotAvailableText(u"Настройки"_s));
}

// With the settings module in the build, the button opens the settings sheet on its sales page.
TEST_F(SaleViewTest, SettingsOpensTheSheetOnTheSalesPage) {
    QList<int> pages;
    // With a sheet hook installed, the button calls the hook with a page index instead of
    // reporting a missing module; the test expects page 2. Returning Rejected closes the sheet at
    // once.
    ScopedHook sheet(SettingsSheetHook::Install, [&pages](CBrinvastelDoc&, QWidget*, int page) {
        pages << page;
        return int(QDialog::Rejected);
    });
    Open();
    QTest::mouseClick(control<QPushButton>(Dlg::IdcSettings), Qt::LeftButton);
    EXPECT_EQ(pages, QList<int>{2});
    EXPECT_EQ(recorder().count(), 0);
}

} // namespace

namespace {

// Two lines; the second carries a line discount of 10 %.
void AddTwoLines(Dlg& view) {
    // Both lines start from the same cells with group 1; the second is a copy with its own code
    // and a line discount.
    st_sell_line_cells first;
    first.Reset();
    first[st_sell_line_cells::Code] = u"A1"_s;
    first[st_sell_line_cells::Group] = u"1"_s;
    st_sell_line_cells second = first;
    second[st_sell_line_cells::Code] = u"B2"_s;
    second[st_sell_line_cells::Discount] = u"10"_s;
    view.m_lines.InsertRow(first);
    view.m_lines.InsertRow(second);
    // RefreshLines is needed for the list, and so for the selection tests, to show the rows.
    view.RefreshLines();
}

// Unsaved data needs both a new document and lines; the same lines on a document that is not new
// count as saved.
TEST_F(SaleViewTest, ANewDocumentWithLinesHoldsUnsavedData) {
    Dlg& view = Open();
    AddTwoLines(view);
    EXPECT_TRUE(view.HasUnsavedData());
    view.m_isNew = 0;
    EXPECT_FALSE(view.HasUnsavedData());
}

// With two lines: no selection disables all four buttons; one line enables move, change and
// delete; both lines disable move but keep change and delete.
TEST_F(SaleViewTest, MoveButtonsNeedSomeButNotEveryLineSelected) {
    Dlg& view = Open();
    AddTwoLines(view);
    struct Case {
        QList<int> selected;
        bool move;
        bool change;
    };
    const Case cases[] = {{{}, false, false}, {{0}, true, true}, {{0, 1}, false, true}, {{1}, true, true}};
    for (const Case& c : cases) {
        // Each case starts from an empty selection, then selects whole rows through the selection
        // model.
        view.LineList()->clearSelection();
        for (int row : c.selected)
            view.LineList()->selectionModel()->select(view.LineList()->Model()->index(row, 0),
                                                      QItemSelectionModel::Select |
                                                          QItemSelectionModel::Rows);
        // Button states follow selection changes after a timer; m_selTimerPending back at 0 means
        // they have been updated.
        ASSERT_TRUE(WaitUntil([&] { return view.m_selTimerPending == 0; }));
        EXPECT_EQ(control<QWidget>(Dlg::IdMoveUp)->isEnabled(), c.move) << c.selected.size();
        EXPECT_EQ(control<QWidget>(Dlg::IdMoveDown)->isEnabled(), c.move) << c.selected.size();
        EXPECT_EQ(control<QWidget>(Dlg::IdChangeLine)->isEnabled(), c.change) << c.selected.size();
        EXPECT_EQ(control<QWidget>(Dlg::IdDeleteLines)->isEnabled(), c.change) << c.selected.size();
    }
}

// Since the second line carries a discount, the first digit of a document discount is refused at
// once with one message, and the edit returns to 0.
TEST_F(SaleViewTest, ADocumentDiscountIsRefusedWhileLinesCarryDiscounts) {
    Dlg& view = Open();
    AddTwoLines(view);
    auto* discount = control<CNumericEdit>(Dlg::IdcDiscount);
    discount->setFocus();
    QTest::keyClick(discount, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(discount, u"5"_s);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Неразрешено действие"_s);
    EXPECT_EQ(recorder().last().text,
              u"Начисляването на отстъпка за целия документ не е допустимо, ако вече сте "
              u"въвели отстъпка на отделни редове от документа."_s);
    EXPECT_EQ(discount->text(), u"0"_s);
    EXPECT_EQ(view.m_discountPercent, 0.0);
}

// Even beside line discounts, choosing the client leaves the document discount at 0 and the due
// date at today.
TEST_F(SaleViewClientTest, AClientChosenBesideLineDiscountsLeavesTheDiscountAndDueDate) {
    Dlg& view = Open();
    AddTwoLines(view);
    ChooseClientByKeys(0);
    ASSERT_TRUE(WaitUntil([&] { return view.m_partner.partner_id == 1; }));
    EXPECT_EQ(view.m_discountPercent, 0.0);
    EXPECT_EQ(control<CNumericEdit>(Dlg::IdcDiscount)->text(), u"0"_s);
    EXPECT_EQ(control<QDateTimeEdit>(Dlg::IdcPayDate)->date(), QDate::currentDate());
}

} // namespace

namespace {

// Tests correcting the document number by hand, through a click on the number label and the number
// edit.
class SaleViewNumberTest : public SaleViewFixture {
protected:
    // Clicks the number caption, agrees to correct the number and types the text into the edit.
    CNumericEdit* TypeNumber(const QString& text) {
        // Yes is queued for the confirmation the click raises; the edit must then be visible and
        // hold the focus.
        recorder().pushAnswer(mb::IdYes);
        QTest::mouseClick(m_view->NumberLabel(), Qt::LeftButton);
        auto* edit = control<CNumericEdit>(Dlg::IdcNumberEdit);
        EXPECT_TRUE(edit->isVisible());
        EXPECT_TRUE(edit->hasFocus());
        // Ctrl+A selects the current number, so the typed text replaces it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        return edit;
    }
};

// An eleventh keystroke is refused with a message. The edit keeps the last ten digits, which also
// become m_docId and the label. The expected id is outside the 32-bit int range, hence the long
// long literal.
TEST_F(SaleViewNumberTest, AnEleventhDigitKeepsTheLastTen) {
    UseStore();
    Dlg& view = Open();
    CNumericEdit* edit = TypeNumber(u"12345678901"_s);
    ASSERT_GE(recorder().count(), 2);
    EXPECT_EQ(recorder().messages().at(0).text, u"Ръчна корекция на номера на документа?"_s);
    EXPECT_EQ(recorder().messages().at(0).caption, u"Потвърдете"_s);
    EXPECT_EQ(recorder().last().caption, u"Невалиден номер на документ"_s);
    EXPECT_EQ(recorder().last().text, u"Номерът на документа не може да надвишава 10 цифри."_s);
    EXPECT_EQ(edit->text(), u"2345678901"_s);
    EXPECT_EQ(view.m_docId, 2345678901LL);
    EXPECT_EQ(view.NumberLabel()->text(), u"2345678901 "_s);
    // Leaving the edit shows the caption again.
    view.LineList()->setFocus();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(view.NumberLabel()->isVisible());
}

// The store numbers invoices by hand within 100 to 199. With invoices 100 to 120 present, the view
// opens at 121. On Enter, 250 (with and without leading zeros) and 99 are refused and 121 comes
// back; 150 is accepted.
TEST_F(SaleViewNumberTest, AManualStoreRefusesAnInvoiceNumberOutsideItsRangeWhateverItsLength) {
    exec("INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, invoice_to, users, "
         "is_hidden) VALUES (1, 'Склад', 'Варна', '', 0, 100, 199, '', 0);");
    // The active store is filled by hand to match the row just inserted.
    st_store store;
    store.id = 1;
    store.invoice_auto = 0;
    store.invoice_from = 100;
    store.invoice_to = 199;
    doc().SetActiveStore(store);
    for (qint64 number = 100; number <= 120; ++number)
        TestDocument::Invoice(number).Insert(doc());
    SetDefaultSellOp(1);
    Dlg& view = Open();
    EXPECT_EQ(view.m_docId, 121);
    for (const QString& typed : {u"000000250"_s, u"0000000250"_s, u"99"_s}) {
        recorder().clear();
        CNumericEdit* edit = TypeNumber(typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // Two messages: the confirmation from the click, then the range refusal.
        ASSERT_EQ(recorder().count(), 2) << typed.toStdString();
        EXPECT_EQ(recorder().last().caption, u"Неразрешен номер на фактура"_s);
        EXPECT_EQ(recorder().last().text,
                  u"Номерът на фактурата излиза извън разрешения диапазон за този обект."_s);
        EXPECT_EQ(view.m_docId, 121);
        EXPECT_EQ(view.m_docNumberText, u"0000000121"_s);
        EXPECT_EQ(view.NumberLabel()->text(), u"0000000121 "_s);
    }
    // A number in the range stands.
    recorder().clear();
    QTest::keyClick(TypeNumber(u"150"_s), Qt::Key_Return);
    // Only the confirmation: an accepted number raises no further message.
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(view.m_docId, 150);
    EXPECT_EQ(view.NumberLabel()->text(), u"0000000150 "_s);
}

// On a document that is not new, a click on the number neither asks nor shows the edit.
TEST_F(SaleViewNumberTest, AShownDocumentsNumberCannotBeCorrected) {
    Dlg& view = Open();
    view.m_isNew = 0;
    QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_FALSE(control<CNumericEdit>(Dlg::IdcNumberEdit)->isVisible());
}

} // namespace

namespace {

// Ctrl+F8 opens the new-client card, where the name and city are typed and Enter confirms. The new
// partner gets an id above the two from SetUp, becomes the document's client and is stored as a
// customer.
TEST_F(SaleViewClientTest, CtrlF8CreatesAClientThroughTheCardAndChoosesIt) {
    Dlg& view = Open();
    OnNextModal([](QWidget* dialog) {
        auto* card = qobject_cast<CNewContragentDlg*>(dialog);
        ASSERT_NE(card, nullptr);
        TypeInto(card->Field(CNewContragentDlg::IdcName), u"Ясен ООД"_s);
        TypeInto(card->Field(CNewContragentDlg::IdcCity), u"Русе"_s);
        QTest::keyClick(card->Field(CNewContragentDlg::IdcCity), Qt::Key_Return);
    });
    QTest::keyClick(view.LineList(), Qt::Key_F8, Qt::ControlModifier);
    // The card is modal and the choice is applied after it closes, hence the wait on the partner
    // id.
    ASSERT_TRUE(WaitUntil([&] { return view.m_partner.partner_id > 2; }));
    EXPECT_EQ(view.ClientLabel()->text(), u"Ясен ООД"_s);
    EXPECT_EQ(value("SELECT partner_is_customer FROM partners WHERE partner_id = " +
                    QByteArray::number(view.m_partner.partner_id) + ";"),
              u"1"_s);
}

TEST_F(SaleViewClientTest, ARememberedCustomerOpensANewSaleWithItsTerms) {
    // Both are set before Open, since the view applies the remembered customer while it sets up.
    CBrinvastelDoc::SetAutoSelectLastCustomer(1);
    CBrinvastelDoc::SetLastAutoSelectCustomerId(1);
    Dlg& view = Open();
    EXPECT_EQ(view.m_partner.partner_id, 1);
    EXPECT_EQ(view.ClientLabel()->text(), u"Бор ООД"_s);
    // The remembered customer's term, 15 days, sets the due date, and its discount 3 fills the
    // discount edit.
    EXPECT_EQ(control<QDateTimeEdit>(Dlg::IdcPayDate)->date(), QDate::currentDate().addDays(15));
    EXPECT_EQ(control<CNumericEdit>(Dlg::IdcDiscount)->text(), u"3"_s);
    EXPECT_EQ(control<QComboBox>(Dlg::IdcBank)->currentText(), u"IBAN: BG22BBBB"_s);
    // The transporter is not taken from a remembered customer.
    EXPECT_EQ(control<QComboBox>(Dlg::IdcTransporter)->currentText(), QString());

    // The same client chosen again with F8 changes neither the discount nor the due date, as the
    // operator has set them since.
    Retype(control<CNumericEdit>(Dlg::IdcDiscount), u"7"_s);
    const QDate due = QDate::currentDate().addDays(30);
    control<QDateTimeEdit>(Dlg::IdcPayDate)->setDate(due);
    ChooseClientByKeys(0);
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(view.m_partner.partner_id, 1);
    EXPECT_EQ(control<CNumericEdit>(Dlg::IdcDiscount)->text(), u"7"_s);
    EXPECT_EQ(view.m_discountPercent, 7.0);
    EXPECT_EQ(control<QDateTimeEdit>(Dlg::IdcPayDate)->date(), due);
}

// Account 2 is selected and account 1 sits above it in the combo, so Up moves to account 1. Each
// move first asks for confirmation.
TEST_F(SaleViewClientTest, ChangingTheBankAccountAsksFirst) {
    Dlg& view = Open();
    ChooseClientByKeys(0);
    ASSERT_TRUE(WaitUntil([&] { return view.m_bankAccount.id == 2; }));
    auto* bank = control<QComboBox>(Dlg::IdcBank);
    EXPECT_EQ(bank->itemText(1), u"IBAN: BG11AAAA"_s);
    // No keeps the account; Yes takes the other one.
    for (const int answer : {int(mb::IdNo), int(mb::IdYes)}) {
        recorder().clear();
        recorder().pushAnswer(answer);
        bank->setFocus();
        QTest::keyClick(bank, Qt::Key_Up);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, u"Промяна на банковата сметка?"_s);
        EXPECT_EQ(recorder().last().caption, u"Потвърдете"_s);
        // No leaves the member and the combo at account 2; Yes moves both to account 1.
        EXPECT_EQ(view.m_bankAccount.id, answer == mb::IdNo ? 2 : 1);
        EXPECT_EQ(bank->currentText(), answer == mb::IdNo ? u"IBAN: BG22BBBB"_s : u"IBAN: BG11AAAA"_s);
    }
}

// With no account marked default, a bank-transfer client still selects bank transfer but leaves no
// account chosen.
TEST_F(SaleViewClientTest, WithoutADefaultAccountBankTransferChoosesNone) {
    exec("UPDATE banks SET defacc = 0;");
    Dlg& view = Open();
    ChooseClientByKeys(0);
    ASSERT_TRUE(WaitUntil([&] { return view.m_partner.partner_id == 1; }));
    EXPECT_TRUE(control<QRadioButton>(Dlg::IdcPayBankTransfer)->isChecked());
    EXPECT_EQ(view.m_bankAccount.id, 0);
    EXPECT_EQ(control<QComboBox>(Dlg::IdcBank)->currentText(), u"-- ИЗБОР НА БАНКОВА СМЕТКА --"_s);
}

// Clicking the client label opens a read-only card. Its OK button reads as a change command and
// opens a second, editable card; the rename made there reaches the database and the label.
TEST_F(SaleViewClientTest, TheClientLabelShowsTheCardAndChangesTheClientWithTheRight) {
    Dlg& view = Open();
    ChooseClientByKeys(1);
    ASSERT_TRUE(WaitUntil([&] { return view.m_partner.partner_id == 2; }));
    // The first card shows the client as the document carries it, read-only; OK opens it for change.
    OnNextModal([](QWidget* dialog) {
        auto* card = qobject_cast<CNewContragentDlg*>(dialog);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->Field(CNewContragentDlg::IdcName)->isReadOnly());
        EXPECT_EQ(card->Field(CNewContragentDlg::IdcName)->text(), u"Дъб ЕТ"_s);
        // The second card is armed inside the first handler, before OK is clicked, because OK
        // opens it modally.
        OnNextModal([](QWidget* second) {
            auto* editable = qobject_cast<CNewContragentDlg*>(second);
            ASSERT_NE(editable, nullptr);
            TypeInto(editable->Field(CNewContragentDlg::IdcName), u"Дъб и син ЕТ"_s);
            QTest::keyClick(editable->Field(CNewContragentDlg::IdcName), Qt::Key_Return);
        });
        EXPECT_EQ(card->Button(CNewContragentDlg::IdOk)->text(), u"ПРОМЯНА"_s);
        QTest::mouseClick(card->Button(CNewContragentDlg::IdOk), Qt::LeftButton);
    });
    QTest::mouseClick(view.ClientLabel(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return view.ClientLabel()->text() == u"Дъб и син ЕТ"_s; }));
    EXPECT_EQ(value("SELECT partner_name FROM partners WHERE partner_id = 2;"), u"Дъб и син ЕТ"_s);
}

} // namespace
