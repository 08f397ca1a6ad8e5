#pragma once

#include <QString>

class CBrinvastelDoc;

// The options of the settings sheet's basic page, as its controls show them.
struct BasicSettings {
    // Where the archives go: the user's documents folder, the database folder, or another folder.
    enum BackupChoice { DocumentsFolder = 0, DatabaseFolder = 1, OtherFolder = 2 };

    int showHiddenItems = 0;
    int autoHideZeroQttyItems = 0;
    int showHiddenPartners = 0;
    int directSearchMode = 2;
    // The partner search box: 1 for any mode other than 0.
    int contragentSearch = 1;
    int docListShowMode = 0;
    int itemSortMode = 0;
    int itemCodesMode = 0;
    int backupType = 1;
    int backupChoice = DocumentsFolder;
    // The resolved archive folder the page shows.
    QString backupFolder;
    int archiveAutoPrompt = 1;
    int autoVerifyBackup = 1;
    int sellsOnZero = 0;

    bool operator==(const BasicSettings&) const = default;
};

// Reads the options through the document's getters and classifies the archive folder.
BasicSettings LoadBasicSettings(CBrinvastelDoc& doc);
// Stores, in the page's order, every option as `now` has it; the four database options only when
// they differ from `loaded`.
void StoreBasicSettings(CBrinvastelDoc& doc, const BasicSettings& loaded, const BasicSettings& now);
