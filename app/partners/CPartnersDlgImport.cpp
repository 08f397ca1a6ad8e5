// New partners from a CSV file: the file, the import dialog's associations, the stored lines.
#include "app/partners/CPartnersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UiWait.h"
#include "app/data/UserRight.h"
#include "app/partners/PartnersCsvImport.h"
#include "app/shell/ModuleNotAvailable.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "platform/MessageBox.h"

#include <optional>

using namespace Qt::StringLiterals;

void CPartnersDlg::OnImportCsv() {
    // Every imported line becomes a new partner: the import asks the right to create partners.
    if (RefuseWithoutRight(m_doc, UserRight::CreatePartners))
        return;
    if (!HasCsvImportDialog()) {
        ShowModuleNotAvailable(u"Импорт на данни от CSV файл"_s);
        return;
    }
    const QString path = ChooseCsvImportFile();
    if (path.isEmpty())
        return;
    QList<CCsvField> fields = PartnersCsvImport::Fields();
    CsvRowRange range;
    // The file's lines stay in the import list until the command ends, then go, with the memory.
    const CsvImportJob job(m_importList);
    if (RunCsvImportDialog(m_doc, path, fields, m_importList, this, &range) != 1)
        return;

    // The list is loaded again with the new partners; a load still running is not needed.
    StopWorkers();
    CWaitBoxDlg wait;
    wait.Create(nullptr);
    wait.SetText(u"Програмата записва данните от файла. Моля, почакайте..."_s);
    wait.show();
    // The windows keep painting between the lines; the operator's input is dropped until the
    // import's end, its last statements included.
    std::optional<UiWait::WaitScope> waiting(std::in_place);
    const PartnersCsvImport::Outcome outcome = PartnersCsvImport::Import(
        m_doc, fields, CsvChosenLines(*m_importList, range), [&wait](int done, int total) {
            wait.SetProgress(done, total);
            UiWait::PumpWaitingEvents();
        });
    waiting.reset();
    wait.hide();
    LoadList();
    if (!outcome.stored) {
        const QString where = outcome.failedLine > 0
                                  ? u"Редът %1 от файла не може да бъде съхранен. "_s.arg(outcome.failedLine)
                                  : QString();
        ShowMessageBox(where + u"Не е импортиран нито един контрагент."_s, mb::Ok | mb::IconError);
        return;
    }
    ShowMessageBox(u"Импортирани контрагенти: %1.\r\nПропуснати редове без наименование: %2.\r\n"
                   u"Пропуснати вече съществуващи контрагенти: %3.\r\n"
                   u"Пропуснати редове с невалидни стойности: %4."_s.arg(outcome.imported)
                       .arg(outcome.withoutName)
                       .arg(outcome.existing)
                       .arg(outcome.invalid),
                   mb::Ok | mb::IconInformation);
}
