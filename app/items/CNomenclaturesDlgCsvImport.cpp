// The register's CSV commands: the file, the import dialog's associations and the checks after
// it, and the import or update itself with its progress and outcome.
#include "app/items/CNomenclaturesDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UiWait.h"
#include "app/data/UserRight.h"
#include "app/items/CGroupSelectDlg.h"
#include "app/items/ItemsCsvImport.h"
#include "app/shell/CsvImport.h"
#include "app/shell/ModuleNotAvailable.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "platform/MessageBox.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using ItemsCsvImport::Kind;

Kind KindOf(int commandId) {
    switch (commandId) {
    case CNomenclaturesDlg::ID_IMPORT_PRICES_CSV:
        return Kind::Prices;
    case CNomenclaturesDlg::ID_UPDATE_WEIGHTS_CSV:
        return Kind::Weights;
    case CNomenclaturesDlg::ID_UPDATE_DATA_FILES_CSV:
        return Kind::DataFileNames;
    case CNomenclaturesDlg::ID_UPDATE_IMAGES_CSV:
        return Kind::ImageNames;
    default:
        return Kind::NewItems;
    }
}

bool IsAssociated(const QList<CCsvField>& fields, int id) {
    const CCsvField* field = FindCsvField(fields, id);
    return field != nullptr && field->column >= 0;
}

// The checks after the import dialog's OK: the message of the first association missing, or an
// empty text when the command may go on.
QString MissingAssociation(Kind kind, const QList<CCsvField>& fields) {
    switch (kind) {
    case Kind::Prices:
        for (int id = 1; id <= 5; ++id) {
            if (IsAssociated(fields, id))
                return {};
        }
        return u"Необходимо е да изберете поне една колона, съдържаща цени."_s;
    case Kind::Weights:
    case Kind::DataFileNames:
    case Kind::ImageNames: {
        if (IsAssociated(fields, 0) && IsAssociated(fields, 1))
            return {};
        const QString start =
            u"Необходимо е да изберете и колоната, съдържаща номенклатурния код на артикулите, и "
            u"колоната, която съдържа "_s;
        if (kind == Kind::Weights)
            return start + u"тяхното теглото в килограми."_s;
        if (kind == Kind::DataFileNames)
            return start + u"името на файла с допълнителни данни."_s;
        return start + u"името на файла с изображението."_s;
    }
    case Kind::NewItems:
        break;
    }
    return {};
}

} // namespace

void CNomenclaturesDlg::OnCsvCommand(int commandId) {
    // Rights first and the missing dialog next, so that a refused or impossible import neither
    // stops a running load nor asks for a file.
    if (RefuseWithoutRight(m_doc, commandId == ID_IMPORT_ITEMS_CSV ? UserRight::CreateItems
                                                                   : UserRight::ChangeItems))
        return;
    if (!HasCsvImportDialog()) {
        ShowModuleNotAvailable(u"Импорт на данни от CSV файл"_s);
        return;
    }
    // An update works on the items the register lists: no load or recalculation may run beside it.
    if (commandId != ID_IMPORT_ITEMS_CSV)
        WaitForWorkers();
    const QString path = ChooseCsvImportFile();
    if (path.isEmpty())
        return;
    const Kind kind = KindOf(commandId);
    QList<CCsvField> fields = ItemsCsvImport::Fields(kind);
    CsvRowRange range;
    // The file's lines stay in the import list until the command ends, then go, with the memory.
    const CsvImportJob job(m_importList);
    if (RunCsvImportDialog(m_doc, path, fields, m_importList, this, &range) != 1)
        return;
    const QString missing = MissingAssociation(kind, fields);
    if (!missing.isEmpty()) {
        ShowMessageBox(missing, mb::Ok | mb::IconError);
        return;
    }
    // New items go to a group the operator chooses, as an item made by hand does: an item without
    // a group would be left out of the stock reports and the stock count. Cancel imports nothing.
    int newItemsGroup = 0;
    if (kind == Kind::NewItems) {
        CGroupSelectDlg picker(m_doc, 0);
        if (picker.DoModal() != mb::IdOk || picker.GetGroupId() <= 0)
            return;
        newItemsGroup = picker.GetGroupId();
    }

    // The list is loaded again afterwards; a load still running is not needed.
    StopWorkers();
    // The import reads the lines from the dialog's list as it goes: the file is not copied.
    const CsvChosenLines lines(*m_importList, range);
    CWaitBoxDlg wait;
    wait.Create(nullptr);
    wait.SetText(u"Програмата записва данните от файла. Моля, почакайте..."_s);
    wait.show();
    // The windows keep painting between the batches; the operator's input is dropped until the
    // import's end, its last statements included.
    std::optional<UiWait::WaitScope> waiting(std::in_place);
    const ItemsCsvImport::Outcome outcome = ItemsCsvImport::Run(
        m_doc, kind, fields, lines,
        [&wait](int done, int total) {
            wait.SetProgress(done, total);
            UiWait::PumpWaitingEvents();
        },
        newItemsGroup);
    waiting.reset();
    wait.hide();
    // The view stays: its list is loaded again with what the import stored.
    ResumeWorkers();
    if (!outcome.stored) {
        ShowMessageBox(kind == Kind::NewItems ? u"Не е импортиран нито един артикул."_s
                                              : u"Не е променен нито един артикул."_s,
                       mb::Ok | mb::IconError);
        return;
    }
    ShowMessageBox(ItemsCsvImport::OutcomeText(kind, outcome), mb::Ok | mb::IconInformation);
}
