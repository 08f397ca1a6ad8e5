// The transfer's lines: items from the picker, the lines of a stored delivery or request, a line's
// quantity changed, and their order by a header click.
#include "app/stockops/CTransfersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/TransferLineSource.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

using namespace Qt::StringLiterals;

namespace {

// Modes of the document browser for the two imports; the transfers' own modes are in the header.
constexpr int BrowserModeDeliveries = 0;
constexpr int BrowserModeRequests = 8;

} // namespace

// Shared by the single-item prompt, OnChangeQuantity and OnSave, so all three refuse with the same
// words.
void CTransfersDlg::TellQuantityNotPositive() {
    ShowMessageBox(u"Количеството трябва да бъде положително число, различно от 0."_s,
                   mb::Ok | mb::IconInformation, u"Невалидно количество"_s);
}

bool CTransfersDlg::RequireActiveStore() {
    if (m_doc.GetActiveStore().id != -1)
        return true;
    ShowMessageBox(LoadMyString(ProgramString::NeedsActiveStore), mb::Ok | mb::IconInformation);
    return false;
}

// The checks run in this order and stop at the first failure: a stored transfer is refused with no
// message, a missing active store with RequireActiveStore's message, then the right; the
// source-store rule is reported here.
bool CTransfersDlg::MayChangeLines() {
    // A stored transfer keeps the lines it moved.
    if (m_isNew != 1 || !RequireActiveStore() || RefuseWithoutRight(m_doc, UserRight::CreateTransfers))
        return false;
    if (CanEditHere())
        return true;
    ShowMessageBox(u"Данните могат да бъдат променяни единствено в обекта-източник."_s,
                   mb::Ok | mb::IconError);
    return false;
}

void CTransfersDlg::LinesChanged(int selectRow) {
    m_lineList->SetItemCount(m_rows.RowCount());
    m_lineList->RefreshItems();
    // A selectRow outside the rows, such as -1, selects nothing; focus, totals and header are
    // refreshed in every case.
    if (selectRow >= 0 && selectRow < m_rows.RowCount()) {
        m_lineList->SelectItem(selectRow);
        m_lineList->scrollTo(m_lineList->model()->index(selectRow, TransferRows::Code));
    }
    m_lineList->setFocus();
    RecalcTotals();
    UpdateHeader();
}

void CTransfersDlg::AppendLines(const QList<TransferLine>& lines) {
    // The format is taken once for all the lines. An empty list leaves m_modified as it was, so an
    // import that yields nothing does not make the transfer unsaved.
    const TransferRowFormat format = RowFormat();
    for (const TransferLine& line : lines)
        m_rows.Append(line, format);
    if (!lines.isEmpty())
        MarkModified();
}

// Two paths: the codes marked in the picker with their own quantities, or, when none is marked,
// the single chosen code with a quantity asked for.
void CTransfersDlg::OnAddItems() {
    if (!MayChangeLines())
        return;
    CNomenclatureSelectionDlg::Options options;
    options.kindMask = CNomenclatureSelectionDlg::KindGoods | CNomenclatureSelectionDlg::KindMaterials |
                       CNomenclatureSelectionDlg::KindProducts;
    options.initialTab = 0;
    options.multiSelect = true;
    QStringList codes;
    QStringList quantities;
    QString chosen;
    {
        CNomenclatureSelectionDlg picker(&m_doc, options, this);
        if (picker.DoModal() != mb::IdOk)
            return;
        codes = picker.GetMarkedCodes();
        quantities = picker.GetMarkedQuantities();
        chosen = picker.GetChosenCode();
    }
    // Pulls the header fields typed so far into the members before the lines change.
    UpdateData(true);

    if (!codes.isEmpty()) {
        QList<TransferLine> lines;
        {
            const WaitCursor wait;
            for (int i = 0; i < codes.size(); ++i) {
                // quantities.value(i) yields an empty string where there are fewer quantities than
                // codes. A quantity is compared after rounding to 5 decimals: 0.000004 rounds to
                // 0, and that line is dropped without a message.
                const double quantity = CNumericEdit::ValueOf(quantities.value(i));
                TransferLine line;
                // A line that could not be stored is not taken: no quantity, or an item gone meanwhile.
                if (RoundNumber(quantity, 5) > 0.0 &&
                    TransferLineSource::FromItem(m_doc, codes[i], quantity, m_costPrecision, &line))
                    lines.append(line);
            }
        }
        AppendLines(lines);
        // Selects the last row; when nothing was appended this is the row that was last before.
        LinesChanged(m_rows.RowCount() - 1);
        return;
    }

    if (chosen.isEmpty())
        return;
    // The prompt opens with 1.0 as its value.
    CEditValueDlg prompt(0, 1.0, QString(), 0, 0, 5, 0, this);
    prompt.SetLabel(u"КОЛИЧЕСТВО:"_s);
    prompt.CheckStoredColumn(3);
    if (prompt.DoModal() != mb::IdOk)
        return;
    const double quantity = prompt.GetValue();
    // Unlike the marked-codes path, a quantity of 0 or less is reported here.
    if (RoundNumber(quantity, 5) <= 0.0) {
        TellQuantityNotPositive();
        return;
    }
    TransferLine line;
    if (!TransferLineSource::FromItem(m_doc, chosen, quantity, m_costPrecision, &line))
        return;
    AppendLines({line});
    LinesChanged(m_rows.RowCount() - 1);
}

void CTransfersDlg::OnChangeQuantity() {
    const int row = m_lineList->GetFirstSelectedItem();
    // With no row selected the command does nothing, and no check or message is reached.
    if (row < 0 || !MayChangeLines())
        return;
    // The current quantity is read back from the row's cell text and shown rounded to 5 decimals.
    const double current = CNumericEdit::ValueOf(m_rows.Cell(row, TransferRows::Quantity));
    CEditValueDlg prompt(0, current, RoundNumberAsStr(current, 5, 0), 0, 0, -1, 0, this);
    prompt.SetLabel(u"КОЛИЧЕСТВО:"_s);
    prompt.CheckStoredColumn(3);
    if (prompt.DoModal() != mb::IdOk)
        return;
    const double quantity = prompt.GetValue();
    if (RoundNumber(quantity, 5) <= 0.0) {
        TellQuantityNotPositive();
        return;
    }
    m_rows.ChangeQuantity(row, quantity, RowFormat());
    MarkModified();
    LinesChanged(row);
}

void CTransfersDlg::OnImportDelivery() {
    // A delivery import also needs the right to open deliveries, checked before the line checks.
    if (!RequireActiveStore() || RefuseWithoutRight(m_doc, UserRight::LoadDeliveries) || !MayChangeLines())
        return;
    DocumentBrowserRequest request;
    request.mode = BrowserModeDeliveries;
    const std::optional<ChosenDocument> chosen = DocumentBrowserHook::ChooseOne(m_doc, request, this);
    if (!chosen)
        return;
    UpdateData(true);
    QList<TransferLine> lines;
    {
        const WaitCursor wait;
        lines = TransferLineSource::FromDelivery(m_doc, chosen->number, m_costPrecision);
    }
    AppendLines(lines);
    // After a delivery import the last row is selected.
    LinesChanged(m_rows.RowCount() - 1);
}

void CTransfersDlg::OnImportRequest() {
    if (!RequireActiveStore() || RefuseWithoutRight(m_doc, UserRight::LoadRequests) || !MayChangeLines())
        return;
    DocumentBrowserRequest request;
    request.mode = BrowserModeRequests;
    const std::optional<ChosenDocument> chosen = DocumentBrowserHook::ChooseOne(m_doc, request, this);
    if (!chosen)
        return;
    UpdateData(true);
    QList<TransferLine> lines;
    {
        const WaitCursor wait;
        lines = TransferLineSource::FromRequest(m_doc, chosen->number, m_costPrecision);
    }
    AppendLines(lines);
    // After a request import -1 is passed, so no row is selected or scrolled to.
    LinesChanged(-1);
}

void CTransfersDlg::OnHeaderClick(int column, int button) {
    // Only button 0 sorts. The same column clicked again flips the order, and a new column starts
    // ascending: column 2 clicked twice sorts ascending, then descending; column 3 next sorts
    // ascending.
    if (button != 0)
        return;
    m_sortAscending = column != m_sortColumn || !m_sortAscending;
    m_sortColumn = column;
    const WaitCursor wait;
    // Painting is off while the rows are sorted and refreshed, then turned back on.
    m_lineList->setUpdatesEnabled(false);
    m_rows.Sort(column, m_sortAscending);
    m_lineList->RefreshItems();
    m_lineList->setUpdatesEnabled(true);
}
