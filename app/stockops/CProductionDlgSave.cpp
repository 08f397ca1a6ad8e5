// Command 1079 (F9): a composed operation is produced and stored; a stored one gets its new date
// and producer.
#include "app/stockops/CProductionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/stockops/ProductionSave.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

// Nothing is saved without an active store, whose id is -1 when none is chosen. A new operation
// needs the right to create, a stored one the right to edit.
void CProductionDlg::OnSaveOperation() {
    m_productList->setFocus();
    const int storeId = m_doc.GetActiveStore().id;
    if (storeId == -1) {
        ShowMessageBox(LoadMyString(ProgramString::NeedsActiveStore), mb::Ok | mb::IconInformation);
        return;
    }
    if (RefuseWithoutRight(m_doc,
                           m_composing == 1 ? UserRight::CreateProductions : UserRight::EditProductions))
        return;
    UpdateData(true);

    ProductionSaveInput input;
    input.number = m_docId;
    input.date = m_date;
    input.producer = m_producer;
    input.storeId = storeId;
    input.precision = m_costPrecision;
    input.operation = m_operation.get();

    // A stored operation only gets its header updated: the date and producer are written over the
    // version kept in m_loaded, and the lines are not touched.
    if (m_composing != 1) {
        bool updated = false;
        {
            const WaitCursor wait;
            input.loaded = &m_loaded;
            updated = ProductionSave::UpdateHeader(m_doc, input);
        }
        if (updated) {
            // A failure to read it back was reported: the next save again then finds nothing to
            // write over.
            m_loaded.KeepSaved(m_doc, m_docId, m_date, m_producer);
            ShowMessageBox(u"Документът беше обновен успешно."_s, mb::Ok);
        }
        return;
    }

    // A new operation needs at least one product line and a producer; when the producer is
    // missing, its combo box takes the focus with its text selected and its list opened.
    if (m_operation->items.isEmpty()) {
        ShowMessageBox(u"Въведете поне едно изделие, което желаете да произведете."_s,
                       mb::Ok | mb::IconInformation, u"Няма информация"_s);
        return;
    }
    if (m_producer.isEmpty()) {
        ShowMessageBox(
            u"Изберете или въведете името на лицето, което е произвело изделията или е отговорно за "
            u"производствената операция."_s,
            mb::Ok | mb::IconInformation, u"Въведете име"_s);
        QComboBox* producer = qobject_cast<QComboBox*>(Control(IdcProducer));
        FocusAndSelectAll(producer);
        producer->showPopup();
        return;
    }
    bool stored = false;
    bool followed = false;
    {
        const WaitCursor wait;
        // StoreNew may change input.number when the number is taken. The copy taken beforehand
        // lets the loop find codes that FollowItemRows changed, pairing lines by index; any change
        // refills the product list below.
        stored = ProductionSave::StoreNew(m_doc, input);
        // the lines show the codes they were stored under
        const CProductionOperation before = *m_operation;
        if (ProductionSave::FollowItemRows(m_doc, m_operation.get()))
            for (qsizetype i = 0; i < before.items.size(); ++i)
                followed = followed || before.items[i].code != m_operation->items[i].code;
    }
    // A number found taken is replaced even when the save fails afterwards.
    if (input.number != m_docId) {
        m_docId = input.number;
        m_docNumberText = GetDocIDAsString(m_docId, 0);
    }
    // From here the operation counts as stored: m_composing 0 makes the next F9 update only the
    // header, and the number can no longer be edited.
    if (stored) {
        m_composing = 0;
        m_loaded.Keep(m_doc, m_docId, m_date, m_producer); // a failure was reported, as above
        qobject_cast<CNumericEdit*>(Control(IdcNumberEdit))->setReadOnly(true);
        ShowMessageBox(u"Изделията бяха произведени успешно."_s, mb::Ok | mb::IconInformation);
        m_unsaved = 0;
    }
    UpdateData(false);
    if (followed)
        RefillProductList();
    RefreshMaterialLists(0);
    UpdateNumberLabel();
}
