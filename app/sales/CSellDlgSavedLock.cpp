// A saved document keeps the lines, amounts and discount it was stored with: saving it again
// rewrites only its header, so the view refuses every change those saves would not store.
#include "app/sales/CSellDlg.h"

#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/CSortedListCtrl.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// The commands that change the lines of a document.
constexpr int LineCommands[] = {CSellDlg::IdAddItem,     CSellDlg::IdAddByBarcode, CSellDlg::IdAddFreeLine,
                                CSellDlg::IdNewItemLine, CSellDlg::IdChangeLine,   CSellDlg::IdDeleteLines,
                                CSellDlg::IdMoveUp,      CSellDlg::IdMoveDown};

bool IsLineCommand(int commandId) {
    return std::ranges::find(LineCommands, commandId) != std::end(LineCommands);
}

} // namespace

bool CSellDlg::RefuseSavedDocumentLineChange(int commandId) {
    if (m_isNew != 0 || !IsLineCommand(commandId))
        return false;
    ShowBalloonAtWindow(u"Записан документ"_s,
                        u"Редовете, сумите и отстъпката на записан документ не могат да се променят."_s,
                        QPointer<QWidget>(m_lineList));
    return true;
}

void CSellDlg::DisableLineCommandsOfSavedDocument() {
    if (m_isNew != 0)
        return;
    for (const int id : LineCommands) {
        if (QWidget* button = Control(id))
            button->setEnabled(false);
    }
}
