// The browser's commands: choosing, leaving, searching and clearing the search, the quick preview,
// the period box and the enabled states.
#include "app/browser/BrowserControlRules.h"
#include "app/browser/BrowserRowFormat.h"
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/browser/DocumentPreview.h"
#include "app/data/UiWait.h"
#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/widgets/CDatePeriodsBtn.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// How often a search looks whether the reload it started has ended.
constexpr int LoadPollMs = 10;

} // namespace

void CSelectOldDocumentDlg::OnOK() {
    if (m_loading)
        StopLoader();
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0)
        return;
    m_SelectedDocId = ParseDocID(m_rows.Cell(row, 0));
    m_selectedDateText = m_rows.Cell(row, 1);
    m_SelectedDocDate = GetDateStrAsOleDate(m_selectedDateText);
    m_selectedDocType = DocumentPreviewHook::DocTypeOfRowTag(m_rows.Tag(row));
    if (m_mode == 6)
        m_selectedNotes = m_rows.Cell(row, 2);
    accept();
}

void CSelectOldDocumentDlg::OnCancel() {
    if (m_loading)
        StopLoader();
    QDialog::reject();
}

bool CSelectOldDocumentDlg::AskSearchText(QString* text) {
    CEditValueDlg prompt(1, 0.0, m_searchText, 1, 0, -1, 1, this);
    prompt.SetLabel(u"Търсене"_s);
    if (prompt.DoModal() != mb::IdOk)
        return false;
    *text = prompt.GetText();
    return true;
}

void CSelectOldDocumentDlg::ShowSearchState() {
    // The clear-search button tells whether a search limits the list.
    const bool active = !m_searchText.isEmpty();
    m_clearSearch->setProperty("searchActive", active);
    m_clearSearch->setIcon(
        style()->standardIcon(active ? QStyle::SP_LineEditClearButton : QStyle::SP_DialogResetButton));
}

void CSelectOldDocumentDlg::WaitForLoad() {
    if (IsIdle())
        return;
    // One wait until the load's end, what was typed in its last moment dropped too.
    const UiWait::WaitScope waiting;
    while (!IsIdle())
        UiWait::Pause(LoadPollMs);
}

void CSelectOldDocumentDlg::OnSearch() {
    if (m_mode == 11) {
        ShowWarrantySearchMenu();
        return;
    }
    SearchDocuments();
}

void CSelectOldDocumentDlg::SearchDocuments() {
    QString text;
    if (!AskSearchText(&text))
        return;
    m_searchText = text;
    ShowSearchState();
    LoadList();
    WaitForLoad();
    // A window the operator closed meanwhile asks him nothing more.
    if (m_rows.RowCount() > 0 || !m_periodOn || UiWait::CloseHeld(window()))
        return;
    if (ShowMessageBox(
            u"Търсенето не върна резултат. Желаете ли програмата да потърси и извън зададения период?"_s,
            mb::YesNo | mb::IconQuestion) != mb::IdYes)
        return;
    // One reload over every date; the period box and dates stay as they are for the next one.
    m_searchOutsidePeriod = 1;
    LoadList();
    WaitForLoad();
    m_searchOutsidePeriod = 0;
}

void CSelectOldDocumentDlg::OnClearSearch() {
    m_searchText.clear();
    ShowSearchState();
    LoadList();
}

void CSelectOldDocumentDlg::OnPreview() {
    const int kind = BrowserControlRules::PreviewKind(m_mode);
    const int row = m_list->GetFirstSelectedItem();
    if (m_loading || kind < 0 || row < 0)
        return;
    const qint64 number = ParseDocID(m_rows.Cell(row, 0));
    if (number == 0)
        return;
    // Invoice-family rows tell their own kind: a credit note never shows the invoice of its number.
    ShowDocumentPreview(*m_doc, kind, number, DocumentPreviewHook::DocTypeOfRowTag(m_rows.Tag(row)), true,
                        this);
}

void CSelectOldDocumentDlg::OnPeriodBox() {
    m_periodOn = m_periodBox->isChecked();
    UpdateControls();
    LoadList();
}

void CSelectOldDocumentDlg::UpdateControls() {
    BrowserControlRules::State state;
    state.mode = m_mode;
    state.loading = m_loading;
    state.periodOn = m_periodBox->isChecked();
    state.hasRows = m_rows.RowCount() > 0;
    state.hasSelection = m_list->GetFirstSelectedItem() >= 0;
    const BrowserControlRules::Controls controls = BrowserControlRules::Apply(state);
    m_from->setEnabled(controls.periodControls);
    m_to->setEnabled(controls.periodControls);
    m_periodButton->setEnabled(controls.periodControls);
    m_preview->setVisible(controls.previewShown);
    m_preview->setEnabled(controls.preview);
    m_clearSearch->setEnabled(controls.clearSearch);
    m_print->setEnabled(controls.print);
    m_ok->setEnabled(controls.choose);
}
