/*
 * Switches the active database folder after the operator confirms. A folder chosen only, or one
 * without tormex.db, is only recorded as the path; the latter also ends the program so the next
 * start creates the database. Otherwise the database is reopened from the folder. A failed open,
 * an unreadable schema version or a newer one goes back to the previous folder, and an older one
 * ends the program so the next start restructures it. Whenever the new folder is kept, its
 * remembered slot takes the previous folder and the slot is passed back.
 */
#include "app/settings/DbSwitch.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/settings/DbFavourites.h"
#include "app/settings/DbProgramEnd.h"
#include "platform/MessageBox.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The schema version this program works with.
constexpr int kSwitchSchemaVersion = 24;

// The remembered folder's slot takes the previous active folder.
void SwapFavouriteWithActive(int slot, const QString& previousFolder) {
    // With slot 0, when the new folder was not remembered, SetFolder does nothing, so the previous
    // folder is not remembered either.
    DbFavourites::SetFolder(slot, previousFolder);
}

// Goes back to the folder that was active before the switch.
void ReopenPreviousDatabase(CBrinvastelDoc& doc, const QString& previousFolder) {
    CloseDatabaseInOrder(doc);
    CBrinvastelDoc::SetDBPath2(previousFolder);
    doc.ReopenDatabase();
}

} // namespace

DbSwitchResult SwitchDatabaseFolder(CBrinvastelDoc& doc, const QString& folder, int chooseFolderOnly,
                                    int* slot) {
    *slot = 0;
    // Read before anything changes, so every failure below can return to it.
    const QString previousFolder = CBrinvastelDoc::GetDBFolder(0);
    if (folder == previousFolder)
        return DbSwitchResult::AlreadyActive;
    // The folder is joined to the file name directly, so it must already end with its separator,
    // as remembered folders do.
    const bool holdsDatabase = chooseFolderOnly != 1 && QFileInfo(folder + u"tormex.db"_s).isFile();
    if (ShowMessageBox(u"Превключване към базата данни, разположена в папката:\n\n%1"_s.arg(folder),
                       mb::YesNo | mb::IconQuestion, u"Потвърдете"_s) != mb::IdYes)
        return DbSwitchResult::NotSwitched;
    const int favouriteSlot = DbFavourites::FindSlot(folder);

    if (chooseFolderOnly == 1) {
        CBrinvastelDoc::SetDBPath2(folder);
        SwapFavouriteWithActive(favouriteSlot, previousFolder);
        *slot = favouriteSlot;
        return DbSwitchResult::FolderRecorded;
    }
    if (!holdsDatabase) {
        CBrinvastelDoc::SetDBPath2(folder);
        SwapFavouriteWithActive(favouriteSlot, previousFolder);
        *slot = favouriteSlot;
        ShowMessageBox(u"Brinvastel ще създаде и зареди новата база данни при следващото си стартиране."_s,
                       mb::Ok | mb::IconInformation, u"Рестартирайте Brinvastel"_s);
        EndProgramAfterClosingDatabase(doc);
        return DbSwitchResult::ProgramEnding;
    }

    CloseDatabaseInOrder(doc);
    CBrinvastelDoc::SetDBPath2(folder);
    // Anything but 1 counts as a failed open.
    if (doc.ReopenDatabase() != 1) {
        // Reported by the data layer; the previous database stays the active one.
        ReopenPreviousDatabase(doc, previousFolder);
        return DbSwitchResult::NotSwitched;
    }
    const int version = doc.GetDBVersion();
    if (version <= 0) {
        // Taken before the previous database is reopened, so the message names the rejected file.
        const QString file = CBrinvastelDoc::GetDBFilePath();
        ReopenPreviousDatabase(doc, previousFolder);
        ShowMessageBox(u"Версията на базата данни ("_s + file +
                           u") е несъвместима с версията на Brinvastel! За да я заредите е необходимо да "
                           u"инсталирате най-актуалната версия на програмата."_s,
                       mb::Ok | mb::IconError);
        return DbSwitchResult::NotSwitched;
    }
    if (version > kSwitchSchemaVersion) {
        ReopenPreviousDatabase(doc, previousFolder);
        ShowMessageBox(
            u"Този файл е създаден от по-нова версия на Brinvastel и не може да бъде зареден. Моля, "
            u"инсталирайте най-актуалната версия на продукта и опитайте отново."_s,
            mb::Ok | mb::IconError, u"Несъвместима версия"_s);
        return DbSwitchResult::NotSwitched;
    }
    // Only now is the slot swapped, once the version is known to be usable; an older version also
    // swaps, because the next start opens this folder.
    SwapFavouriteWithActive(favouriteSlot, previousFolder);
    *slot = favouriteSlot;
    if (version < kSwitchSchemaVersion) {
        ShowMessageBox(
            u"Базата данни е създадена от по-стара версия на програмата. За да я зареди Brinvastel ще "
            u"прекрати своята работа, а при следващото стартиране ще започне преструктуриране на "
            u"информацията в базата данни."_s,
            mb::Ok | mb::IconInformation, u"Актуализация на БД"_s);
        EndProgramAfterClosingDatabase(doc);
        return DbSwitchResult::ProgramEnding;
    }
    return DbSwitchResult::Opened;
}
