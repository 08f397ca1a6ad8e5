/*
 * Moves the basic page's options between the document and the page's struct. LoadBasicSettings
 * reads each option and sorts the resolved archive folder into one of three choices.
 * StoreBasicSettings writes the display options unconditionally and the database options through
 * StoreChanged. It writes the archive folder straight into the profile, in the form the choice
 * implies.
 */
#include "app/settings/BasicSettings.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/settings/StoreChanged.h"
#include "platform/Folders.h"
#include "platform/Profile.h"

using namespace OptionKeys;

namespace {

// The documents folder is tested first: a resolved folder equal to it gives that choice, whatever
// the profile holds. Otherwise the raw profile value decides. Empty, or the same as the database
// folder, means the database choice; anything else is another folder.
int ClassifyBackupFolder(const QString& resolved) {
    if (resolved == Folders::Documents())
        return BasicSettings::DocumentsFolder;
    const QString stored = Profile::GetString(Profile::Settings, kBackupDir.key, kBackupDir.fallback);
    if (stored.isEmpty() || stored == CBrinvastelDoc::GetDBFolder(0))
        return BasicSettings::DatabaseFolder;
    return BasicSettings::OtherFolder;
}

} // namespace

BasicSettings LoadBasicSettings(CBrinvastelDoc& doc) {
    BasicSettings values;
    values.showHiddenItems = CBrinvastelDoc::GetShowHiddenItems();
    values.autoHideZeroQttyItems = CBrinvastelDoc::GetAutoHideZeroQttyItems();
    values.showHiddenPartners = CBrinvastelDoc::GetShowHiddenPartners();
    values.directSearchMode = CBrinvastelDoc::GetDirectSearchMode();
    values.contragentSearch = CBrinvastelDoc::GetDirectContragentSearchMode() != 0 ? 1 : 0;
    values.docListShowMode = CBrinvastelDoc::GetDocListShowMode();
    values.itemSortMode = CBrinvastelDoc::GetItemSortMode();
    values.itemCodesMode = doc.GetItemCodesMode();
    values.backupType = doc.GetBackupType();
    values.backupFolder = CBrinvastelDoc::GetBackupDir();
    // The classification needs the resolved folder, so it must follow the read of backupFolder.
    values.backupChoice = ClassifyBackupFolder(values.backupFolder);
    values.archiveAutoPrompt = doc.GetArchiveAutoPrompt();
    values.autoVerifyBackup = CBrinvastelDoc::GetAutoVerifyBackup();
    values.sellsOnZero = doc.GetSellsOnZero();
    return values;
}

void StoreBasicSettings(CBrinvastelDoc& doc, const BasicSettings& loaded, const BasicSettings& now) {
    using V = BasicSettings;
    CBrinvastelDoc::SetShowHiddenItems(now.showHiddenItems);
    CBrinvastelDoc::SetAutoHideZeroQttyItems(now.autoHideZeroQttyItems);
    CBrinvastelDoc::SetShowHiddenPartners(now.showHiddenPartners);
    CBrinvastelDoc::SetDirectSearchMode(now.directSearchMode);
    CBrinvastelDoc::SetDocListShowMode(now.docListShowMode);
    CBrinvastelDoc::SetItemSortMode(now.itemSortMode);
    // The box stands for "search": a stored mode 2 shown ticked is stored as 1.
    CBrinvastelDoc::SetDirectContragentSearchMode(now.contragentSearch);
    // These setters belong to the document object, so each is wrapped in a lambda that captures
    // it.
    StoreChanged(loaded, now, &V::itemCodesMode, [&doc](int value) { doc.SetItemCodesMode(value); });
    StoreChanged(loaded, now, &V::backupType, [&doc](int value) { doc.SetBackupType(value); });
    // The profile value depends on the choice: the documents folder path for the first choice, an
    // empty string for the database folder, and the shown folder unchanged for another one. It is
    // written even when nothing changed.
    QString folder = now.backupFolder;
    if (now.backupChoice == V::DocumentsFolder)
        folder = Folders::Documents();
    else if (now.backupChoice == V::DatabaseFolder)
        folder.clear(); // the archives follow the database folder
    Profile::WriteString(Profile::Settings, kBackupDir.key, folder);
    StoreChanged(loaded, now, &V::archiveAutoPrompt, [&doc](int value) { doc.SetArchiveAutoPrompt(value); });
    CBrinvastelDoc::SetAutoVerifyBackup(now.autoVerifyBackup);
    StoreChanged(loaded, now, &V::sellsOnZero, [&doc](int value) { doc.SetSellsOnZero(value); });
}
