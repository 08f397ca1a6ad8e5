// Marking items with quantities in the item picker's multi-select mode.
#include "app/items/CNomenclatureSelectionDlg.h"

#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/ColumnWidths.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

void CNomenclatureSelectionDlg::OnToggleMarkMode() {
    // Hiding the check boxes would hide marks the caller is about to receive.
    if (m_markMode && !m_marks.IsEmpty())
        return;
    SetMarkMode(!m_markMode);
}

// A code column of zero width gets its default width scaled for the screen, so the check boxes can
// be seen. Turning the mode off leaves m_marks and the Mark cells as they are.
void CNomenclatureSelectionDlg::SetMarkMode(bool on) {
    m_markMode = on;
    if (on && m_list->GetColumnWidth(st_item_picker_row::Code) == 0)
        m_list->SetColumnWidth(st_item_picker_row::Code,
                               ScaleWidthForScreen(ColumnCatalogue::DefaultWidth(ListId::ItemPicker, 0)));
    if (on)
        RestoreMarks();
    // The selection is remembered so the view can scroll back to it after the refresh.
    const int row = m_list->GetFirstSelectedItem();
    m_list->RefreshItems();
    if (row >= 0)
        m_list->scrollTo(m_list->Model()->index(row, 0));
    UpdateButtons();
}

// An unmarked row is marked with quantity 1, or with the prompted quantity rounded to five places
// (an entry of 2.1234567 is stored as 2.12346). Cancelling the prompt leaves the row unmarked. A
// marked row is cleared with quantity 0.
void CNomenclatureSelectionDlg::ToggleRowMark(int row) {
    const QString code = m_rows.GetCellText(row, st_item_picker_row::Code);
    if (m_rows.GetCellText(row, st_item_picker_row::Mark) == u"0"_s) {
        double quantity = 1.0;
        if (m_askQuantity) {
            CEditValueDlg prompt(0, 1.0, u"1"_s, 0, 0, 5, 0, this);
            prompt.SetLabel(u"КОЛИЧЕСТВО:"_s);
            prompt.UseFiveDecimals();
            if (prompt.DoModal() != mb::IdOk)
                return;
            quantity = RoundNumber(prompt.GetValue(), 5);
        }
        m_marks.SetMark(quantity, code, 1);
        m_rows.SetCellText(row, st_item_picker_row::Mark, u"1"_s);
    } else {
        m_marks.SetMark(0.0, code, 0);
        m_rows.SetCellText(row, st_item_picker_row::Mark, u"0"_s);
    }
    m_list->RefreshItems();
    UpdateButtons();
}

// Turns mark mode on first in multi-select. Every unmarked row is marked with quantity 1 without
// prompting, even when m_askQuantity is set. Rows already marked keep their quantity.
void CNomenclatureSelectionDlg::OnMarkAll() {
    if (m_multiSelect && !m_markMode)
        SetMarkMode(true);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int rows = m_rows.RowCount();
    for (int row = 0; row < rows; ++row) {
        if (m_rows.GetCellText(row, st_item_picker_row::Mark) != u"0"_s)
            continue;
        m_marks.SetMark(1.0, m_rows.GetCellText(row, st_item_picker_row::Code), 1);
        m_rows.SetCellText(row, st_item_picker_row::Mark, u"1"_s);
    }
    QGuiApplication::restoreOverrideCursor();
    m_list->RefreshItems();
    UpdateButtons();
}

// Clears only the rows now in the list. Marks on items that the current search hides stay in
// m_marks, so IsEmpty can remain false afterwards.
void CNomenclatureSelectionDlg::OnClearMarks() {
    if (!m_markMode || !m_multiSelect || m_marks.IsEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int rows = m_rows.RowCount();
    for (int row = 0; row < rows; ++row) {
        if (m_rows.GetCellText(row, st_item_picker_row::Mark) != u"1"_s)
            continue;
        m_marks.SetMark(0.0, m_rows.GetCellText(row, st_item_picker_row::Code), 0);
        m_rows.SetCellText(row, st_item_picker_row::Mark, u"0"_s);
    }
    QGuiApplication::restoreOverrideCursor();
    m_list->RefreshItems();
    UpdateButtons();
}

// Copies the marks held in m_marks onto the Mark cells of the rows whose codes they name, then
// repaints.
void CNomenclatureSelectionDlg::RestoreMarks() {
    m_rows.RestoreMarks(m_marks);
    m_list->RefreshItems();
}
