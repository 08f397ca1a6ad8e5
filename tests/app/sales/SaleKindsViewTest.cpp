/*
 * Drives the sale view through its keyboard and column commands and checks what the user sees.
 * Ctrl, Alt or Shift with F7 on the line list start a stock note, invoice or proforma. The tests
 * check the heading, caption and next number, refusals that leave the kind unchanged, the Yes/No
 * guard over unsaved lines, and which header fields a new document clears or keeps. The last test
 * restores column widths and drives the column chooser through a modal hook.
 */
#include "app/sales/SaleDocNote.h"
#include "app/sales/st_sell_line_cells.h"
#include "app/shell/widgets/CColWidthManagerDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/ColumnWidths.h"
#include "tests/app/sales/SaleKindsTestSupport.h"
#include "tests/app/sales/SaleViewFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

// A new-document key: Ctrl+F7 stock note, Alt+F7 invoice, Shift+F7 proforma.
struct NewDocumentKey {
    // Kind is the document type the view should switch to after the key press.
    Qt::KeyboardModifier modifier;
    int kind;
};
constexpr NewDocumentKey kStockNoteKey{Qt::ControlModifier, 1};
constexpr NewDocumentKey kInvoiceKey{Qt::AltModifier, 2};
constexpr NewDocumentKey kProformaKey{Qt::ShiftModifier, 5};

// press sends F7 to the line list because that widget receives the new-document shortcuts in these
// tests.
class SaleKindsViewTest : public SaleViewFixture {
protected:
    void press(const NewDocumentKey& key) { QTest::keyClick(m_view->LineList(), Qt::Key_F7, key.modifier); }
    QString numberCaption() const { return m_view->findChild<QLabel*>(u"numberCaption"_s)->text(); }

    // One inserted and refreshed row is enough for the view to report unsaved data.
    void addLine() {
        st_sell_line_cells line;
        line.cells[0] = u"A1"_s;
        line.cells[1] = u"Болт"_s;
        line.cells[3] = u"1"_s;
        m_view->m_lines.InsertRow(line);
        m_view->RefreshLines();
    }
};

// Cases run in sequence on one view, so each key switches from the previous kind. Stock note 41
// and proforma 7 give next numbers 42 and 8, and the invoice number is expected as 2000 with these
// rows present. View captions and numbers end with a space, and headings carry the "ПРОДАЖБА: "
// prefix.
TEST_F(SaleKindsViewTest, NewDocumentKeysHeadAndNumberEachKindFromItsSequence) {
    UseStore();
    TestStore(2, u"Ръчен"_s).InvoiceAuto(0).InvoiceRange(1000, 1999).Insert(doc());
    TestDocument::StockNote(41).Insert(doc());
    TestDocument::Invoice(999).Insert(doc());
    TestDocument::Invoice(1500).Insert(doc());
    TestDocument::Proforma(7).Insert(doc());
    Open();
    MessageRecorder recorder;
    const struct Case {
        NewDocumentKey key;
        QString heading;
        QString caption;
        QString number;
    } cases[] = {
        {kInvoiceKey, u"ПРОДАЖБА: ФАКТУРА"_s, u" ФАКТУРА: "_s, u"0000002000 "_s},
        {kProformaKey, u"ПРОДАЖБА: ПРОФОРМА ФАКТУРА"_s, u" ПРОФОРМА ФАКТУРА: "_s, u"0000000008 "_s},
        {kStockNoteKey, u"ПРОДАЖБА: СТОКОВА РАЗПИСКА"_s, u" СТОКОВА РАЗПИСКА: "_s, u"0000000042 "_s},
    };
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(m_view->m_docType, c.key.kind);
        EXPECT_EQ(m_view->m_isNew, 1);
        EXPECT_EQ(m_view->TitleLabel()->text(), c.heading);
        EXPECT_EQ(numberCaption(), c.caption);
        EXPECT_EQ(m_view->NumberLabel()->text(), c.number);
    }
    EXPECT_EQ(recorder.texts(), QStringList());
}

// The view opens as kind 1, and a refused key must leave it there.
TEST_F(SaleKindsViewTest, NewDocumentKeysRefuseWithoutStoreOrRightsAndChangeNothing) {
    Open();
    MessageRecorder recorder;
    press(kInvoiceKey);
    EXPECT_EQ(recorder.texts(), QStringList{kSaleNeedsStore});
    EXPECT_EQ(m_view->m_docType, 1);

    UseStore();
    const struct Case {
        NewDocumentKey key;
        std::initializer_list<int> missing;
    } cases[] = {{kStockNoteKey, {51}}, {kInvoiceKey, {51}}, {kInvoiceKey, {52}}, {kProformaKey, {54}}};
    for (const Case& c : cases) {
        LoginWithoutRights(doc(), c.missing);
        // Forcing kind 18 before each press shows a refusal leaves whatever kind was current, not
        // merely the default.
        m_view->m_docType = 18;
        recorder.clear();
        press(c.key);
        EXPECT_EQ(recorder.texts(), QStringList{kSaleRefusal}) << c.key.kind;
        EXPECT_EQ(m_view->m_docType, 18);
    }
}

// After No, the invoice key changes nothing: kind stays 1 and the line survives. After Yes the
// lines are cleared and unsaved data is gone.
TEST_F(SaleKindsViewTest, UnsavedLinesAreLostOnlyAfterYes) {
    UseStore();
    Open();
    addLine();
    MessageRecorder recorder;
    recorder.pushAnswer(mb::IdNo);
    press(kInvoiceKey);
    EXPECT_EQ(recorder.texts(), QStringList{kSaleUnsavedData});
    EXPECT_EQ(m_view->m_docType, 1);
    EXPECT_EQ(m_view->LineList()->GetItemCount(), 1);

    recorder.pushAnswer(mb::IdYes);
    press(kInvoiceKey);
    EXPECT_EQ(m_view->m_docType, 2);
    EXPECT_EQ(m_view->LineList()->GetItemCount(), 0);
    EXPECT_FALSE(m_view->HasUnsavedData());
}

TEST_F(SaleKindsViewTest, NewDocumentClearsTheHeaderAndOffersTheRememberedNote) {
    UseStore();
    Profile::WriteInt(Profile::Settings, u"RememberLastSellNote"_s, 1);
    SetLastSellNote(u"Доставка до обекта"_s);
    exec("INSERT INTO banks (id, name, branch, code, acc, hidden, defacc) VALUES "
         "(1, 'Банка А', '', '', 'BG11AAAA', 0, 0);");
    Open();
    auto* bank = control<QComboBox>(CSellDlg::IdcBank);
    m_view->m_bankAccount.id = 1;
    m_view->SelectBankInCombo();
    m_view->m_receivedBy = u"Иванов"_s;
    m_view->m_discountPercent = 5;
    m_view->m_notes = u"друга бележка"_s;
    m_view->m_toInvoiceId = 25;
    // Pushes the member values into the dialog controls so the new-document command has filled
    // fields to clear.
    m_view->UpdateData(false);

    MessageRecorder recorder;
    press(kProformaKey);
    EXPECT_EQ(recorder.texts(), QStringList());
    EXPECT_EQ(m_view->m_docType, 5);
    EXPECT_EQ(m_view->m_receivedBy, QString());
    EXPECT_EQ(m_view->m_discountPercent, 0.0);
    EXPECT_EQ(m_view->m_notes, u"Доставка до обекта"_s);
    EXPECT_EQ(m_view->m_toInvoiceId, 25); // the proforma keeps it
    EXPECT_EQ(m_view->m_isPaid, 0);
    // The proforma keeps the linked invoice id and bank account but clears received-by, discount
    // and paid state, and takes the remembered note over the typed one.
    EXPECT_EQ(bank->currentText(), u"IBAN: BG11AAAA"_s); // the proforma keeps the account

    // The stock note drops both the linked invoice and the bank account, returning the combo to
    // its first entry.
    press(kStockNoteKey);
    EXPECT_EQ(m_view->m_toInvoiceId, 0);
    EXPECT_EQ(m_view->m_bankAccount.id, 0);
    EXPECT_EQ(bank->currentIndex(), 0);
    Profile::WriteInt(Profile::Settings, u"RememberLastSellNote"_s, 0);
    press(kInvoiceKey);
    EXPECT_EQ(m_view->m_notes, QString());
}

TEST_F(SaleKindsViewTest, TheViewOpensWithTheRememberedNoteOnlyWhenAskedFor) {
    SetLastSellNote(u"Доставка до обекта"_s);
    for (int remember : {0, 1}) {
        Profile::WriteInt(Profile::Settings, u"RememberLastSellNote"_s, remember);
        // Open returns the view, so the notes read here are the ones set on opening.
        EXPECT_EQ(Open().m_notes, remember ? u"Доставка до обекта"_s : QString()) << remember;
    }
}

// Command 33923 resets column 0 to its catalogue default and saves 110 for it, while column 8
// keeps 333. Command 33922 opens the chooser, which the hook drives before it returns.
TEST_F(SaleKindsViewTest, ColumnCommandsChooseColumnsAndRestoreAllButTheDescription) {
    Open();
    CSortedListCtrl* list = m_view->LineList();
    list->SetColumnWidth(0, 222);
    list->SetColumnWidth(8, 333);
    m_view->HandleCommand(33923);
    EXPECT_EQ(list->GetColumnWidth(0), ColumnCatalogue::DefaultWidth(23, 0));
    EXPECT_EQ(list->GetColumnWidth(8), 333);
    EXPECT_EQ(LoadColumnWidth(23, 0, -1, 0), 110);

    // The chooser lists the nine columns; unticking the first hides it.
    int shown = 0;
    // The hook runs against the modal chooser: it counts the list entries, toggles the first one
    // with Space, then clicks the button named "1" to accept.
    OnNextModal([&shown](QWidget* dialog) {
        auto* lines = dialog->findChild<QListWidget*>(u"1005"_s);
        shown = lines->count();
        lines->setFocus();
        lines->setCurrentRow(0);
        QTest::keyClick(lines, Qt::Key_Space);
        QTest::mouseClick(dialog->findChild<QPushButton*>(u"1"_s), Qt::LeftButton);
    });
    m_view->HandleCommand(33922);
    EXPECT_EQ(shown, 9);
    EXPECT_EQ(list->GetColumnWidth(0), 0);
    EXPECT_EQ(LoadColumnWidth(23, 0, -1, 0), 0);
}

} // namespace
