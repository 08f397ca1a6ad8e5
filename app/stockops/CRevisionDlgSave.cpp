// Saving the stock count: the question, the rules for who may save and where, and the save itself.
#include "app/stockops/CRevisionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/stockops/RevisionSave.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

using namespace Qt::StringLiterals;

void CRevisionDlg::OnSave() {
    if (m_number <= 0 || !m_modified || m_entry.components.isEmpty())
        return;
    if (ShowMessageBox(u"Потвърждавате ли съхраняване на промените и актуализиране на наличностите спрямо "
                       u"приложените корекции?"_s,
                       mb::YesNo | mb::IconQuestion, u"Запис?"_s) != mb::IdYes)
        return;
    if (SaveRevision(1) != 1)
        return;
    UpdateControls(true);
    ShowMessageBox(u"Документът беше съхранен успешно."_s, mb::Ok | mb::IconInformation, u"Запис"_s);
}

int CRevisionDlg::SaveRevision(int applyCorrections) {
    if (RefuseWithoutRight(m_doc, EditRight()) || RefuseOtherStore())
        return 0;
    m_notes = m_notesEdit->text();
    RevisionSaveInput input;
    input.isNew = m_isNew;
    input.applyCorrections = applyCorrections == 1;
    input.notes = m_notes;
    input.storeId = m_countStore;
    input.costPrecision = m_costPrecision;
    input.loaded = m_isNew ? nullptr : &m_loaded;
    m_entry.doc_id = m_number;
    m_entry.doc_dt = m_date;
    QStringList codesShown;
    for (const CDBRevisionComponent& line : m_entry.components)
        codesShown.append(line.item_code);
    {
        const WaitCursor wait;
        if (!RevisionSave::Store(m_doc, &m_entry, input))
            return 0;
    }
    // The lines show the codes they were stored under: an item given a new code on its card since.
    for (qsizetype i = 0; i < codesShown.size() && i < m_entry.components.size(); ++i)
        if (codesShown[i] != m_entry.components[i].item_code) {
            FillList();
            break;
        }
    m_number = m_entry.doc_id;
    // a failure was reported: the next save again finds nothing to write over
    if (input.isNew)
        m_loaded.Keep(m_doc, m_entry, m_notes);
    else
        m_loaded.KeepSaved(m_doc, m_entry, m_notes, m_costPrecision);
    m_isNew = false;
    m_isStored = true;
    m_openedFromBrowser = false;
    m_modified = false;
    UpdateTitle();
    UpdateControls(true);
    return 1;
}
