// The browser's commands: choosing, leaving, searching, the period box and the enabled states.
#include "app/browser/BrowserControlRules.h"
#include "app/browser/BrowserRowFormat.h"
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/shell/widgets/CDatePeriodsBtn.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>

void CSelectOldDocumentDlg::OnOK() {
    if (m_loading)
        StopLoader();
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0)
        return;
    m_SelectedDocId = ParseDocID(m_rows.Cell(row, 0));
    m_selectedDateText = m_rows.Cell(row, 1);
    m_SelectedDocDate = GetDateStrAsOleDate(m_selectedDateText);
    m_selectedDocType = BrowserRowFormat::DocTypeOfTag(m_rows.Tag(row));
    if (m_mode == 6)
        m_selectedNotes = m_rows.Cell(row, 2);
    accept();
}

void CSelectOldDocumentDlg::OnCancel() {
    if (m_loading)
        StopLoader();
    QDialog::reject();
}

void CSelectOldDocumentDlg::OnSearch() {}

void CSelectOldDocumentDlg::OnClearSearch() {
    m_searchText.clear();
    LoadList();
}

void CSelectOldDocumentDlg::OnPreview() {}

void CSelectOldDocumentDlg::OnPrintList() {}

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
