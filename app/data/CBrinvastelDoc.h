#pragma once

#include "app/data/records/st_group.h"
#include "app/data/records/st_store.h"
#include "app/data/records/st_user.h"
#include "platform/Event.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

struct sqlite;
struct st_cash_operation;
class CDBCaseRecordEntry;
class SessionLockFile;

// The program's one document: it owns everything that ties the program to its database file
// "tormex.db": where the file lives, the user-interface thread's connection, the session lock
// that marks the database as in use, the session user and the active store, and the options kept
// in the profile and in the database. It lives for the whole run.
//
// Every statement runs under the rules of SqlGateway (busy retry, error report, transactions);
// callers ask GetDB() for the connection anew for each statement and never close it. The writing
// routines refuse, reported and before anything is written, a text the database cannot hold as it
// stands and a number that is not finite (StorableValues).
//
// The routines of each concern below live in the files its heading names (CBrinvastelDoc<Concern>.cpp).
class CBrinvastelDoc : public QObject {
    Q_OBJECT

public:
    // Takes the session lock when the database exists, starts the session as an administrator
    // with no active store.
    CBrinvastelDoc();
    ~CBrinvastelDoc() override;
    CBrinvastelDoc(const CBrinvastelDoc&) = delete;
    CBrinvastelDoc& operator=(const CBrinvastelDoc&) = delete;

public:
    // ---- The database connection (CBrinvastelDoc.cpp) ----
    // The connection of the user-interface thread. The first call opens the file and (check 1)
    // refuses a damaged file or a newer version, and upgrades an older one; later calls return the
    // cached connection. Null when the database cannot be used (a quit has then been requested).
    sqlite* GetDB(int check = 1);
    // Closes the connection and releases the lock; 1. The next GetDB opens the file again.
    int CloseDatabase();
    // Opens the file again after CloseDatabase and retakes the lock, as the first GetDB opens it
    // (without its checks: a switch or a restore judges the file itself); 1, or 0 when it cannot.
    int ReopenDatabase();
    // The engine's progress callback for long statements on the user-interface thread: the
    // windows keep painting, operator input is dropped. Never interrupts the statement.
    static int ProgressPump(void* argument);
    // 1 from construction until the home view has run its start-up sequence.
    int GetStartupFlag() const { return m_startupFlag; }
    void SetStartupFlag(int flag) { m_startupFlag = flag; }

private:
    // Opens the database file into m_db; false with the engine's error text when it cannot.
    bool OpenConnection(QByteArray* engineError);
    // Reports an engine that could not open the file (shown and logged).
    static void ReportOpenFailure(const QByteArray& engineError);
    // Offers to set a damaged database file aside; requests the quit either way. Null.
    sqlite* RefuseDamagedFile();
    // What the session takes from a database of the current schema it has just opened, whichever
    // way it came in (the first opening, an upgraded or new database, a switch of folder, a
    // restore): the net under the number columns, the store rows items lack, the current user's
    // and the active store's records read afresh (an active store the database lacks gives way
    // to the main store, or to none), then databaseOpened. A file of another version is left
    // alone: its caller upgrades, refuses or replaces it.
    void AdoptOpenedDatabase();
    // The current user's and the active store's records as the open database holds them.
    void ReloadSessionRecords();

    int m_startupFlag = 1;
    int m_openedFlag = 0;
    sqlite* m_db = nullptr;

public:
    // ---- Folders and paths (CBrinvastelDocFolders.cpp) ----
    // The folder of the database, decided afresh on every call: the folder chosen in the database
    // manager ("DBPath2") while it is a folder, else the data folder or the program folder that
    // holds the file; with 1 without its trailing "/".
    static QString GetDBFolder(int withoutTrailingSeparator);
    // The database file: GetDBFolder(0) + "tormex.db". Workers open their own connections on it.
    static QString GetDBFilePath();
    // 1 when the file cannot be created (its folder is not writable), 0 when it could; a created
    // file is removed at once.
    static int IsPathReadOnly(const QString& file);
    // out = path, cut before its last "/" when strip is 1.
    static void StripLastPathPart(int strip, QString* out, const QString& path);
    // Starts the migration tool from the program folder and waits for its end: 1 when it ran,
    // 0 when it could not be started.
    static int RunMigrationTool();
    // 1 when the database file lies on a network file system.
    int IsDatabaseOnNetworkPath();
    // The folder of item pictures and attached files, with a trailing "/".
    static QString GetFilesFolder();
    // out = the files folder + name, when name is not empty.
    void MakeFilesFolderPath(const QString& name, QString* out);
    // Item pictures are not kept: out becomes empty and the answer is 0.
    int GetItemPicturePath(QString* out);
    // The folder browser: kind 0 the database folder, kind 1 the archive folder. The chosen folder
    // with a trailing "/", or empty on cancel.
    static QString BrowseForFolder(int kind);

public:
    // ---- Database error report (CBrinvastelDocErrorReport.cpp) ----
    // Turns an engine result into its Bulgarian message in *out, shows it (show 1), appends it to
    // the day's error log (log 1, result not 0) and sets *rc to 0.
    static void ReportDBError(QString* out, int* rc, const char* errorText, int show, int withSqlText,
                              int log);
    // Reports a value a writing routine refused before any statement ran (a text the database
    // cannot hold as it stands, a number that is not finite): the message is shown (show 1) with
    // the database error's caption and appended to the day's error log.
    static void ReportRefusedValue(const QString& message, int show);

public:
    // ---- Session lock (CBrinvastelDocSessionLock.cpp) ----
    // Takes the session lock when the database file exists (pathOnly 1: only tells its path).
    // A lock that cannot be taken ends the program after its message.
    int OpenSessionLock(QString* path, int pathOnly);
    // Releases the session lock and removes its file; 1.
    int CloseSessionLock();
    // True while this document holds the session lock.
    bool HoldsSessionLock() const { return m_lockFile != nullptr; }
    // Why the database folder or the file cannot be used: 0 to 8.
    static int GetDatabaseAccessError(const QString& file);

private:
    std::unique_ptr<SessionLockFile> m_lockFile;
    QString m_lockPath;

public:
    // ---- Version and validity of the database file (CBrinvastelDocVersion.cpp) ----
    // The schema version of the file open on the document's connection.
    int GetDBVersion();
    // The version kept in the old one-row table `version`.
    int GetOldDBVersion();
    // The version of GetDBFilePath() read on a connection of its own; 0 after a failure.
    int ReadDatabaseVersion();
    // 1 when the database file answers its version (the settings row, or the old table) on a
    // connection of its own.
    int IsDatabaseFileValid();
    // 1 when the file is a usable database of this program (integrity 1: the engine's integrity
    // check passes too).
    static int CheckDatabaseFile(const QString& path, int integrity);

public:
    // ---- Creating a new database (CBrinvastelDocNewDatabase.cpp) ----
    // Creates the database file with the whole current schema and its first rows; the connection
    // is closed again. 1 done; 0 after a reported failure, with no file left behind.
    int CreateNewDatabase();
    // Creates the indexes of the current schema on the connection; existing ones are kept. 1.
    static int CreateIndexes(sqlite* db);
    // Adds the first three item groups and the unit "бр."; 1.
    int CreateDefaultGroupsAndUnits();

public:
    // ---- Item groups and units (CBrinvastelDocGroupsUnits.cpp) ----
    // The names of all units of measure in name order into *units (emptied first); false after a
    // reported failure.
    bool GetUnits(QStringList* units);
    // Stores a unit of measure (an empty text stores nothing); a failure is not reported.
    void AddUnit(const QString& unit);
    // Items of the active store, or of the whole firm with no active store; 0 after a failure.
    int CountItems();
    // The largest group id, 0 for none or after a failure.
    int GetMaxGroupID();
    // Stores a new group: 1 done, 0 refused (id below 1, empty name, negative parent) or failed.
    int InsertGroup(st_group* group);

    // Loads the group: 1 found; 0 not found (name "-", parent 0, the id) or after a reported
    // failure (record untouched).
    int LoadGroup(int id, st_group* out);
    // The group's name; "-" for no group or after a reported failure.
    QString GetGroupName(int id);
    // 1 when ancestorId is a parent or a further ancestor of groupId; 0 otherwise, after a
    // reported failure, and when the walk comes back to a group it already passed (a cycle).
    int IsSubgroupOf(int groupId, int ancestorId);
    // 1 when no other group under the parent (excluding excludeId, 0 = none) has the name;
    // 0 when one has or after a reported failure.
    int IsGroupNameFree(const QString& name, int parentId, int excludeId);

public:
    // ---- The firm (CBrinvastelDocFirm.cpp) ----
    // Number of partners; 0 after a failure.
    int CountPartners();
    // 1 when the firm is VAT-registered (also when its data are missing), 0 when not or after a
    // reported failure.
    int IsVATRegistered();
    // The firm's own data; the reset record (VAT-registered, rate 20) when none are stored or after
    // a reported failure.
    void LoadFirmData(struct st_firm_data* out);
    // The firm's VAT rate in percent; 20.0 when none is stored or after a reported failure.
    double GetVATRate();

public:
    // ---- Session user, rights and active store (CBrinvastelDocSessionUser.cpp) ----
    // A copy of the current user.
    st_user GetCurrentUser() const { return m_currentUser; }
    // A copy of the active store; id -1 when none is chosen.
    st_store GetActiveStore() const { return m_activeStore; }
    // Makes the store active and remembers it as the current user's last store.
    int SetActiveStore(const st_store& store);
    // Loads the user's row: 1 loaded, 0 when there is no such user or it cannot be read.
    int LoadUser(const QString& username, st_user* out);
    // Which users a list of user names holds.
    enum class UserNames {
        Active,               // every user that is not deactivated
        ActiveAdministrators, // administrators that are not deactivated
        AllBut,               // every user, deactivated ones too, except the one named (none when empty)
    };
    // The user names of the kind into *names (emptied first), in the engine's order; false after a
    // reported failure.
    bool GetUserNames(UserNames which, const QString& excluded, QStringList* names);
    // Makes the user current (after a login or a restore).
    void SetCurrentUser(const QString& username);
    // Gives the session back to a user whose session was borrowed: the row is loaded afresh (rights
    // changed meanwhile apply); when it cannot be loaded, the saved record comes back as it was, so
    // the borrowing user never stays logged in.
    void RestoreSessionUser(const st_user& saved);
    // -1 when the user may log in with the password, 0 when not.
    int LoginUser(const QString& username, const QString& password);
    // Stores the password's digest for the user; 1 stored, 0 after a reported failure.
    int StoreUserPassword(const QString& username, const QString& password);
    // Remembers the store the user worked in last; 1 stored, 0 after a reported failure.
    int SetUserLastStore(const QString& username, int storeId);
    // User accounts are in use: 1.
    static int GetUseAccounts() { return 1; }
    // 1 when the current user has the right at the position (every caller passes an empty scope).
    int HasPermission(const QString& scope, int position);
    // 1 when the user (the current one when username is empty) may work in the store.
    int CanUserUseStore(int storeId, const QString& storeUsers, const QString& username);

private:
    st_user m_currentUser;
    st_store m_activeStore;

public:
    // ---- Options: profile "Settings" and "SessionData", tables `settings` and `gk_settings` ----
    // (CBrinvastelDocSettingsProfile.cpp, CBrinvastelDocSettingsDatabase.cpp)
    // Profile accessors read or write the profile anew on every call (nothing is cached here): a
    // missing value reads as the default given in brackets, a failed write is not reported.

    // -- Profile "Settings": printing --
    // "EconomicPrintMode" (0): not 0 leaves the grey fills out of printouts.
    static int GetEconomicPrintMode();
    static void SetEconomicPrintMode(int value);
    // "NoStockNotePrices" (0): 1 prints stock notes without prices.
    static int GetNoStockNotePrices();
    static void SetNoStockNotePrices(int value);
    // "AutoSetPrintOrientation" (1): 1 chooses the paper orientation by itself.
    static int GetAutoSetPrintOrientation();
    static void SetAutoSetPrintOrientation(int value);
    // "LogoFilePath" ("./logo.bmp"): the picture of the firm's logo.
    static QString GetLogoFilePath();
    static void SetLogoFilePath(const QString& path);
    // "LeftMarginEnabled" (1): 1 prints documents with a left margin.
    static int GetLeftMarginEnabled();
    static void SetLeftMarginEnabled(int value);
    // "TopMargin" (0): the height in millimetres of a logo pre-printed on the form (0 none, else 20,
    // 40, 60, 80 or 100); GetLogoHeight answers it as stored.
    static int GetLogoHeight();
    static void SetTopMargin(int value);
    // The kinds of document the firm's logo may be printed on, as the print settings list them.
    enum LogoDocument { LogoOnInvoices, LogoOnStockNotes, LogoOnWarrantyCards, LogoOnOffers, LogoOnRequests };
    // "PrintLogo0" to "PrintLogo4" (0): 1 prints the firm's logo on that kind of document; any other
    // kind answers 0 and is not written.
    static int GetPrintLogo(int documentKind);
    static void SetPrintLogo(int documentKind, int value);
    // "UsePartnerCodes" (0): 1 prints on sale documents and requests the partner's own code of an
    // item that has one; the setter answers 1.
    static int GetUsePartnerCodes();
    static int SetUsePartnerCodes(int value);
    // "PrintPartnerFullData" (1): 1 prints the full data of supplier and customer.
    static int GetPrintPartnerFullData();
    static void SetPrintPartnerFullData(int value);
    // "PrintReportDbPath" (0): 1 adds the database path to report printouts.
    static int GetPrintReportDbPath();
    static void SetPrintReportDbPath(int value);
    // "AllowPrintingOfStockNoteNumber" (0).
    static int GetAllowPrintingOfStockNoteNumber();
    static void SetAllowPrintingOfStockNoteNumber(int value);
    // "PrintPaymentDate" (0): 1 prints the payment term on invoices.
    static int GetPrintPaymentDate();
    static void SetPrintPaymentDate(int value);
    // "ManualInvCodeColWidth" (0 = automatic): width of the printed invoices' code column.
    static int GetManualInvCodeColWidth();
    // Stores a width of 100 to 500; any other width removes the value, so it reads 0 again.
    static void SetManualInvCodeColWidth(int width);

    // -- Profile "Settings": documents without item codes --
    // "AllowStockNotesWithoutCodes" (0), "AllowInvoicesWithoutCodes" (0), "AllowOffersWithoutCodes"
    // (1), "AllowGKWithoutCodes" (1), "AllowPricelistsWithoutCodes" (0).
    static int GetAllowStockNotesWithoutCodes();
    static void SetAllowStockNotesWithoutCodes(int value);
    static int GetAllowInvoicesWithoutCodes();
    static void SetAllowInvoicesWithoutCodes(int value);
    static int GetAllowOffersWithoutCodes();
    static void SetAllowOffersWithoutCodes(int value);
    static int GetAllowGKWithoutCodes();
    static void SetAllowGKWithoutCodes(int value);
    static int GetAllowPricelistsWithoutCodes();
    static void SetAllowPricelistsWithoutCodes(int value);

    // -- Profile "Settings": item and partner lists --
    // "ShowHiddenItems" (0), "ShowHiddenPartners" (0): 1 lists hidden records too.
    static int GetShowHiddenItems();
    static void SetShowHiddenItems(int value);
    static int GetShowHiddenPartners();
    static void SetShowHiddenPartners(int value);
    // "ItemsFontSize" (1): 0 small, 2 large, any other stored value reads 1 (normal).
    static int GetItemsFontSize();
    static void SetItemsFontSize(int value);
    // "DirectSearchMode" (2): item search while adding to a document, 0 never, 1 always, 2 automatic.
    static int GetDirectSearchMode();
    static void SetDirectSearchMode(int value);
    // "DirectContragentSearchMode" (2): the same for partners.
    static int GetDirectContragentSearchMode();
    static void SetDirectContragentSearchMode(int value);
    // 1 when items are searched directly: always (mode 1), never (mode 0), or with more than 100
    // items (any other mode).
    int UseDirectItemSearch();
    // 1 when partners are searched directly: always (mode 1), never (mode 0), or with more than 50
    // partners (any other mode).
    int UseDirectPartnerSearch();
    // "AutoHideZeroQttyItems" (0).
    static int GetAutoHideZeroQttyItems();
    static void SetAutoHideZeroQttyItems(int value);
    // "ItemSortMode" (0): reads 1 (lists ordered by code) only when 1 is stored, else 0 (by name).
    static int GetItemSortMode();
    static void SetItemSortMode(int value);
    // "RememberLastSellItemType" (0).
    static int GetRememberLastSellItemType();
    static void SetRememberLastSellItemType(int value);
    // "SkipQttyForMultiItemSelection" (0), "SkipPriceForMultiItemSelection" (0).
    static int GetSkipQttyForMultiItemSelection();
    static void SetSkipQttyForMultiItemSelection(int value);
    static int GetSkipPriceForMultiItemSelection();
    static void SetSkipPriceForMultiItemSelection(int value);
    // "SearchOnEveryKeyPress" (1).
    static int GetSearchOnEveryKeyPress();
    static void SetSearchOnEveryKeyPress(int value);
    // Kind 0 writes "SalePricesShowMode0", kind 1 "SalePricesShowMode1"; other kinds write nothing.
    static void SetSalePricesShowMode(int kind, int on);

    // -- Profile "Settings": auto-completion in documents --
    // "AutoCompletePlaceMode", "AutoCompleteStoreNameMode", "AutoCompleteCompNameMode",
    // "AutoCompleteNameMode" (each 1): a stored 0 reads 0, any other value 1.
    static int GetAutoCompletePlaceMode();
    static void SetAutoCompletePlaceMode(int value);
    static int GetAutoCompleteStoreNameMode();
    static void SetAutoCompleteStoreNameMode(int value);
    static int GetAutoCompleteCompNameMode();
    static void SetAutoCompleteCompNameMode(int value);
    static int GetAutoCompleteNameMode();
    static void SetAutoCompleteNameMode(int value);
    // "AutoCompleteOsnovanieMode" (0).
    static int GetAutoCompleteOsnovanieMode();
    static void SetAutoCompleteOsnovanieMode(int value);
    // "AutoSelectLastCustomer" (0); switching it off also forgets the remembered customer.
    static int GetAutoSelectLastCustomer();
    static void SetAutoSelectLastCustomer(int value);
    // "AutoSetLastVATReason" (-1, never set): -1 reads 1 for a firm that is not VAT-registered and
    // 0 for one that is; any other value as stored.
    int GetAutoSetLastVATReason();
    static void SetAutoSetLastVATReason(int value);
    // "AutoJoinEqualItems" (1).
    static int GetAutoJoinEqualItems();
    static void SetAutoJoinEqualItems(int value);

    // -- Profile "Settings": CSV import and export --
    // out = "CsvSep" (unless localeOnly is 1); when that is empty, the locale's list separator.
    static void GetCsvSeparator(QString* out, int localeOnly);
    // 1 when no separator is stored, so the locale's is used.
    static int IsCsvSeparatorFromWindows();
    // Writes "CsvSep" (empty: use the locale's separator).
    static void SetCsvSeparator(const QString& separator);
    // "CsvExportCompatibilityMode" (0).
    static int GetCsvExportCompatibilityMode();
    static void SetCsvExportCompatibilityMode(int value);
    // "DefaultCsvEncodingForImport", "DefaultCsvEncodingForExport" (0 UTF-8, 1 code page 1251):
    // any other stored value reads 0.
    static int GetDefaultCsvEncodingForImport();
    static void SetDefaultCsvEncodingForImport(int value);
    static int GetDefaultCsvEncodingForExport();
    static void SetDefaultCsvEncodingForExport(int value);

    // -- Profile "Settings": sales, payments and debts --
    // "WarnOnMissingSupplyName" (0), "WarnOnMissingSellName" (1).
    static int GetWarnOnMissingSupplyName();
    static void SetWarnOnMissingSupplyName(int value);
    static int GetWarnOnMissingSellName();
    static void SetWarnOnMissingSellName(int value);
    // "DocListShowMode" (0): 0 to 2 as stored, any other value reads 0.
    static int GetDocListShowMode();
    static void SetDocListShowMode(int value);
    // "AutoCoverCustomerDebts" (0).
    static int GetAutoCoverCustomerDebts();
    static void SetAutoCoverCustomerDebts(int value);
    // "AutoCoverOurDebts" (0), "AutoCoverDebtsPrompt" (1): each reads 1 only when it and
    // "AutoCoverCustomerDebts" are 1, else 0.
    static int GetAutoCoverOurDebts();
    static void SetAutoCoverOurDebts(int value);
    static int GetAutoCoverDebtsPrompt();
    static void SetAutoCoverDebtsPrompt(int value);
    // "DefaultPaymentMethod" (1): 0 to 3 as stored, any other value reads 1.
    static int GetDefaultPaymentMethod();
    static void SetDefaultPaymentMethod(int value);
    // "DefaultSellOp" (0): 0 sale with a stock note, 1 with an invoice.
    static int GetDefaultSellOp();
    static void SetDefaultSellOp(int value);
    // "CashRegisterAutoSaldo" (1).
    static int GetCashRegisterAutoSaldo();
    static void SetCashRegisterAutoSaldo(int value);

    // -- Profile "Settings": program --
    // "AutoUpdateCheck" (1).
    static int GetAutoUpdateCheck();
    static void SetAutoUpdateCheck(int value);
    // "EnableModule<nn>" (1 for modules 0 to 6, 12 and 99; 0 for 7 to 11); any other module
    // number reads 0 without looking.
    static int IsModuleEnabled(int module);
    static void SetModuleEnabled(int module, int on);
    // How many of the modules 0 to 12 are enabled.
    static int CountEnabledModules();
    // Writes "DBPath2": the folder the database manager switched to, which GetDBFolder answers
    // from then on and the database folder dialog preselects.
    static void SetDBPath2(const QString& folder);

    // -- Profile "SessionData": remembered state --
    // "SellCity" when "AutoCompletePlaceMode" reads 1, else empty.
    static QString GetSellCity();
    static void SetSellCity(const QString& city);
    // "SellObject" when "AutoCompleteStoreNameMode" reads 1, else empty.
    static QString GetSellObject();
    static void SetSellObject(const QString& object);
    // The compiled-by name of kind 1 (sales), 2 (requests) or 4 (offers); empty for other kinds
    // or when "AutoCompleteCompNameMode" reads 0.
    static QString GetLastAutoCompleteCompName(int kind);
    // The given-by name of kind 0 (deliveries) or 1 (sales); empty for other kinds or when
    // "AutoCompleteNameMode" reads 0.
    static QString GetLastAutoCompleteName(int kind);
    // The remembered customer id (0 none); -1 when "AutoSelectLastCustomer" is 0.
    static int GetLastAutoSelectCustomerId();
    // Remembers the customer id; a negative id is ignored.
    static void SetLastAutoSelectCustomerId(int id);
    // The remembered ground, read and written only while "AutoCompleteOsnovanieMode" is not 0
    // (the getter answers empty, the setter does nothing otherwise).
    static QString GetLastAutoCompleteOsnovanie();
    static void SetLastAutoCompleteOsnovanie(const QString& osnovanie);
    // The last tab of report 0, 2, 3, 4, 7, 8 or 9; other reports read 0 and write nothing.
    static int GetReportLastTab(int report);
    static void SetReportLastTab(int report, int tab);
    // "LastUsedUnit" when Settings "AutoApplyLastUsedUnit" (1) is not 0, else empty.
    static QString GetLastUsedUnit();
    // Remembers the unit unless it is empty.
    static void SetLastUsedUnit(const QString& unit);
    // The VAT-exemption ground preset for a new document (mode: the firm's VAT-registered flag).
    static QString GetLastVATReason(int mode);

    // -- Database table `settings` (getters answer the default after a reported failure; setters
    // answer 1 when stored, 0 after a reported failure) --
    // `sells_on_zero` (0): 1 lets documents take stock below zero.
    int GetSellsOnZero();
    int SetSellsOnZero(int value);
    // Cost prices have 2 decimals.
    static int GetCostPricePrecision();
    // Stores 2 whatever it is given and marks every product for cost recomputation.
    int SetCostPricePrecision(int value);
    // Sale prices have 2 decimals.
    static int GetSellPricePrecision();
    // Stores 2 whatever it is given.
    int SetSellPricePrecision(int value);
    // `itemcodes_mode` (0): 1 numeric item codes, 0 alphanumeric.
    int GetItemCodesMode();
    int SetItemCodesMode(int value);
    // `sale_doc_title_mode` (0): a stored 0, 1 or -1 as stored, anything else 0.
    int GetSaleDocTitleMode();
    int SetSaleDocTitleMode(int value);
    // The printed title of a stock note for the title mode.
    static QString GetSaleDocTitle(int mode);

    // -- Database table `gk_settings`: warranty cards --
    // `cond_placement` (0).
    int GetGKCondPlacement();
    int SetGKCondPlacement(int value);
    // `gk_term` (12): months of warranty.
    int GetGKTerm();
    // `cond_text` (empty): the conditions printed on the card.
    QString GetGKCondText();

    // -- Options that are not kept: every caller receives the answer given --
    // Empty text.
    static QString GetPartnerItemCode(int partnerId, const QString& itemCode);
    // 0.
    static int GetLastGKNumber();
    static int IsLastSalePriceWithVAT();
    static int GetLogoFromDbFolder();
    // 0.0.
    static double GetItemDiscountPercent();
    static double GetDocumentPaidAmount(qint64 documentId = 0);
    static double GetCustomerDebtTotal();
    // 0: no cash payment is bound to a document.
    static int FindStockNotePaymentID(qint64 documentId = 0);
    static int FindSupplyPaymentID(qint64 documentId = 0);
    // Sets both precisions to 2 and answers 1.
    static int GetAmountPrecisions(int* first, int* second);
    // 0.
    static int GetQuickSelectFromItemList();
    static int GetQuickSelectByBarcode();
    static int GetPrintPricesWithVAT();
    static int GetTodayPaymentsAsPaid();
    static int GetPrintCustomerDebts();
    static int GetWarnOnSaleBelowCost();
    static int GetRememberLastNote();
    static int GetNoSupplyNotePrices();
    static int GetPrintItemDescriptions();
    static int GetSalePricesShowMode();
    // 1.
    static int GetBarcodeSelectManual();

public:
    // ---- Items (CBrinvastelDocItems.cpp, CBrinvastelDocItemLoading.cpp) ----
    // 1 when an item has the code; also 1 after a reported failure, so that no code is given twice.
    int ItemCodeExists(const QString& code);
    // Stores a new item with a zero quantity row in every store, all in one transaction; 1 done,
    // 0 when the code is taken (nothing written, no message, *codeTaken set when given) or after a
    // reported failure, a refused text or number among them. The code is looked up inside the
    // transaction, so two copies of the program storing one code at once cannot both store it.
    int AddItem(const struct st_stock_item& item, bool* codeTaken = nullptr);
    // The statement that stores a new item row as AddItem does (its rowid one never given before,
    // the largest kept), its texts and numbers added to *values to be checked before it runs.
    static QByteArray NewItemStatement(const struct st_stock_item& item, class StorableValues* values);
    // Loads the item with every stored column: its quantity in the store (store -1 or -2: of the
    // whole firm), prices rounded to the precisions (-1: the setting); a stale recipe's cost is
    // recomputed when asked (always for a service). 1 read (an item without a row of the store
    // leaves the reset record with the code); 0 when no item has the code (the reset record with
    // the code; *noSuchItem true when given) or after a reported failure.
    int LoadItem(const QString& code, struct st_stock_item* out, int computeDirtyCost, int costPrecision,
                 int sellPrecision, int storeId, bool* noSuchItem = nullptr);
    // Loads the item with the barcode (services only with includeServices 1); *count receives how
    // many items have it, the last one read is left in *out. 1 read, 0 after a reported failure.
    int FindItemByBarcode(const QString& barcode, struct st_stock_item* out, int* count, int costPrecision,
                          int sellPrecision, int computeDirtyCost, int includeServices);
    // The item's stored service flag; 1 when no item has the code or after a reported failure.
    int IsService(const QString& code);
    // 1 when the item is a recipe, and after a reported failure; 0 otherwise or for no item.
    int IsRecipe(const QString& code);
    // Sale price 1 or 2 of the item without VAT (not rounded); 0.0 for an empty code, another
    // price number, no item or after a reported failure.
    double GetItemSalePriceNoVAT(const QString& code, int priceNumber);
    // Hides (1) or shows (0) the item in the registers; 1 done, 0 after a reported failure.
    int SetItemHidden(const QString& code, int hidden);
    // Tells the operator that an item's row is damaged (caption "Грешка в БД"): mode 0 with OK,
    // answering -1; any other mode asks Yes/No and answers the button (mode 1 adds the detail).
    // Safe on worker threads: the box then shows later and the default answer is returned.
    static int ReportDamagedItem(const QString& code, const QString& detail, int mode);

public:
    // ---- Partners (CBrinvastelDocPartners.cpp) ----
    // Loads every column of the partner; an empty Latin text takes its native one. 1 found,
    // 0 when there is no such partner (reset record) or after a reported failure.
    int LoadPartner(int partnerId, struct st_partner* out);
    // Stores a new partner under the next free id (written into *partner) together with its
    // transporter's name, in one transaction. A name or tax number already in use is asked about
    // first. 1 done; 0 when the operator declined or after a reported failure (nothing stored).
    int AddPartner(struct st_partner* partner);
    // Writes the fields of the partner's card that the operator changed from `loaded` (the partner
    // as LoadPartner gave it to the card), each only while it still holds what was loaded (else the
    // save is refused naming the field), and remembers its transporter's name, in one transaction;
    // 1 done, 0 after a reported failure or refusal (nothing changed). A Latin-script text equal to
    // the native text that LoadPartner put in place of an empty Latin column leaves it empty.
    int UpdatePartner(const struct st_partner& loaded, const struct st_partner* partner);
    // The largest partner id; 0 for none or after a reported failure.
    int GetNextPartnerID();
    // 1 when a partner has the name, or the tax number when one is given; 0 for none or an empty
    // name; 1 after a reported failure, so that the duplicate question is asked.
    int FindPartnerByNameOrTaxID(const QString& name, const QString& taxId);
    // The partner's name; "-" for no partner or after a reported failure.
    QString GetPartnerName(int partnerId);
    // Which sale price the partner's lines start from; 1 for no partner or after a reported failure.
    int GetPartnerDefaultPrice(int partnerId);
    // Hides (1) or shows (0) the partner, on the connection already open; 1 done, 0 after a
    // reported failure.
    int SetPartnerHidden(int partnerId, int hidden);
    // The same for a list of ids such as "3, 7, 12"; 0 without a statement for a list that holds
    // anything but ids.
    int SetPartnersHidden(const QString& idList, int hidden);

public:
    // ---- Debts of a partner in the cash register (CBrinvastelDocPartnerDebts.cpp) ----
    // What is still to be paid on the partner's cash operations, each operation's amount less its
    // payments: amounts[0] what the firm owes the partner (expense operations: deliveries and
    // other expenses), amounts[1] what the partner owes the firm (income operations: stock notes,
    // invoices and other income), amounts[2] the balance amounts[1] - amounts[0]; rounded to
    // cents. operationIds empty: all of the partner's operations; otherwise a list of operation
    // numbers such as "3, 7, 12" to which the sums are limited. 1 done; 0 with the amounts 0 for
    // a list that holds anything but numbers or after a reported failure.
    int GetPartnerDebts(int partnerId, double amounts[3], const QString& operationIds);

public:
    // ---- Stores and bank accounts (CBrinvastelDocStoresBanks.cpp) ----
    // Loads the bank account; the reset record (id 0) when none or after a reported failure.
    void LoadBankAccount(int id, struct st_bank_account* out);
    // Loads the default visible account, or else the only visible one; answers its id, 0 (reset
    // record) when there is none, several without a default, or after a reported failure.
    int LoadDefaultBankAccount(struct st_bank_account* out);

    // Loads the store; 1 also for id -1 and for no such store (reset record, id -1), 0 after a
    // reported failure.
    int LoadStore(int id, st_store* out);
    // Appends the id of every store, as text, in the engine's order; nothing after a reported
    // failure.
    void GetStoreIDs(QStringList* out);

public:
    // ---- People and transporters (CBrinvastelDocPeople.cpp) ----
    // Appends the statement that remembers the name among the people (nothing for an empty name)
    // to the caller's statement list, for the caller's own transaction; 1.
    static int AddPersonnelName(const QString& name, QStringList* statements);
    // The same for the transporters' names.
    static int AppendTransporterInsert(const QString& name, QStringList* statements);

public:
    // ---- Startup wizard (CBrinvastelDocStartupWizard.cpp) ----
    // Stores the startup wizard's answers: the firm data, the payment method, the bank account and
    // the sales options, in that order. 1 done; 0 after a reported failure of the firm or the bank
    // transaction (each kept whole), which ends the storing there.
    int SaveStartupWizardData(const struct st_startup_wizard_answers& answers);

public:
    // ---- Stock quantities, cost prices, recipes, quantities at a past date ----
    // (CBrinvastelDocStockQuantities.cpp, CBrinvastelDocCostPrices.cpp,
    // CBrinvastelDocItemCodeNumbering.cpp, CBrinvastelDocRecipeCost.cpp,
    // CBrinvastelDocQuantityAtDate.cpp)
    // Store id -1 stands for the whole firm (the `stocks` row) in every routine of this block.
    // Services have no stock: the routines leave their quantities alone and read them as 0.

    // The item's quantity (whole firm or one store) and in *minQuantity its minimum, both to 5
    // decimals; 0 and 0 for a service, an unknown item, a store without a row of the item, or after a
    // reported failure.
    double GetItemQuantity(const QString& code, double* minQuantity, int storeId);
    // Adds *quantity to the item's firm and store quantities. collectOnly 0 runs the statements (in
    // a transaction of its own when ownTransaction is 1); otherwise they are appended to *statements
    // for the caller's transaction and nothing runs. 1 done, 0 after a reported failure.
    int AddStockQuantity(const QString& code, const double* quantity, int storeId, int ownTransaction,
                         int collectOnly, QStringList* statements);
    // Takes *quantity from the item's firm and store quantities and, unless costPrice is -1.0,
    // writes the cost price with it; runs the statements or appends them to *statements as
    // AddStockQuantity does, but never opens a transaction itself. 1 done, 0 after a reported failure.
    int SubtractStockQuantity(const QString& code, const double* quantity, int storeId, double costPrice,
                              int collectOnly, QStringList* statements);
    // Writes the last delivery price (lastPrice 1) or the cost price (0) and marks the recipes that
    // use the item for recomputation; 1 done, 0 after a reported failure.
    int SetItemCostPrice(const QString& code, int lastPrice, double price);
    // 1 when the item has no stock-count line in the active store yet, so it may get its opening
    // quantity there; 0 otherwise, without an active store, or after a reported failure.
    int CanSetInitialQuantity(const QString& code);
    // Records the opening quantity of the item in the active store (a stock-count line of document
    // 0 dated 2000-01-01) and adds it to the store and firm quantities, in one transaction.
    // 1 done, 0 without an active store, after a reported failure or for an item deleted meanwhile
    // (refused with a message); nothing is stored then.
    int SetInitialQuantity(const QString& code, int groupId, double quantity);
    // The component's quantity in the recipe, to 5 decimals; 0 when it is not a component or after
    // a reported failure.
    double GetComponentQuantity(const QString& componentCode, const QString& ownerCode);
    // Reads the automatic item-code numbering: *automatic on/off and *length (0 to 20, 0 = not
    // padded); 1 read (both 0 when not set), 0 after a reported failure (both 0).
    int GetItemCodeNumbering(int* automatic, int* length);
    // Stores the numbering; 1 stored, 0 after a reported failure.
    int SetItemCodeNumbering(int* automatic, int* length);
    // The next automatic item code, padded to the numbering's length (which grows when every code
    // of that length is taken); empty when numbering is off or no code can be given.
    QString GetNextItemCode();

    // The cost of one unit of the item at the precision (1 to 5; any other value means the cost
    // precision setting). A recipe whose cost is stale is computed again from its components when
    // recompute is not 0, its new cost stored and the recipes above it marked stale. With
    // preferStockCost 1 a recipe in stock is valued at its cost price. 0.0 for an unknown item or
    // after a reported failure, which sets *ok (when given) false.
    double ComputeRecipeCostPrice(const QString& code, int recompute, int precision, int preferStockCost,
                                  bool* ok = nullptr);
    // The same computation for a worker thread, on a connection of its own (never the document's)
    // and without message boxes: stale recipes are always computed again, the precision is used as
    // given. Gives up with 0.0 as soon as *stop is set (stop may be null).
    static double ComputeRecipeCostPriceOwnConnection(const QString& code, int precision, int preferStockCost,
                                                      Event* stop);
    // Marks stale every recipe that uses the item, directly or through other recipes, provided a
    // current recipe uses it directly. db null = the document's connection; failures on another
    // connection are logged, not shown. 1 when done, 0 after a failure (the caller's change of a
    // cost must not stand without it).
    int MarkDependentRecipesDirty(const QString& code, sqlite* db);
    // Clears the item's stale flag (the second argument is not used). db as for
    // MarkDependentRecipesDirty.
    void SetItemDirty(const QString& code, int unused, sqlite* db);
    // 0 when soughtCode occurs anywhere in the component tree under rootCode, 1 when it does not.
    // After a reported failure 0, so that the candidate component is refused. The root itself is
    // not compared.
    int CheckRecipeCycle(const QString& rootCode, const QString& soughtCode);

    // The item's quantity (whole firm or one store) at the end of the day, to 5 decimals: the
    // current quantity with every later movement undone. With movementOnly 1 and a store, only the
    // net movement after the day. 0.0 for a service (unless skipServiceTest is 1) or after a
    // reported failure. The last argument is not used.
    double GetItemQttyAtDate(const QString& code, const QDateTime& day, int storeId, int movementOnly,
                             int skipServiceTest, int unused);

public:
    // ---- Document lookups, turnover and deletion ----
    // (CBrinvastelDocDocumentLookups.cpp, CBrinvastelDocMonthlyTurnover.cpp,
    // CBrinvastelDocDocumentDeletion.cpp, CBrinvastelDocCostRestoringDeletion.cpp)
    // Document numbers reach SQL as plain decimal text. Every routine here reports its database
    // failures itself (shown and logged). Where a lookup's failure answer is also a valid answer,
    // *ok (when given) tells the two apart, so that callers stop instead of going on.

    // GetDocumentStore's answer when the document does not exist.
    static constexpr int NoSuchDocument = -2;

    // Finds the stock note invoiced by io->invoice_id of the kind io->invoice_type: its number and
    // date (number 0 and now when none; single_note 0 when several notes were invoiced together).
    // 1 done, 0 after a failure.
    int GetStockNoteOfInvoice(struct st_stock_note_info* io);
    // Reads the header of one stock note; a missing note gives number 0 and today's dates.
    // 1 done, 0 after a reported failure.
    int LoadStockNoteHeader(qint64 docId, struct st_stock_note_info* out);
    // The store of a document of kind 1 delivery, 2 production, 3 stock note or 5 transfer (for a
    // transfer the source store, and *storeFrom and *storeTo receive both stores). 0 for any other
    // kind, NoSuchDocument when there is no such document, -1 for an empty store or after a
    // reported failure.
    int GetDocumentStore(int kind, qint64 docId, int* storeFrom, int* storeTo);
    // The partner of a stock note (kind 1) or an invoice-family document (kind 2) of the number, of
    // the invoice-family kind docType (-1: the one the bare number names first, its invoice before
    // its notes); 0 when none, for another kind, or after a reported failure (*ok false only then).
    int GetDocumentPartner(qint64 docId, int kind, bool* ok = nullptr, int docType = -1);
    // 1 when the stock note of that number (isInvoice 0) has doc_type 2 (returned goods), or the
    // invoice-family document a bare number names (isInvoice not 0: its invoice, else its debit
    // note, else its credit note) is a credit note; 0 otherwise or after a reported failure (*ok
    // false only then).
    int IsCreditNote(qint64 docId, int isInvoice, bool* ok = nullptr);
    // The doc_type of the invoice-family document a bare number names (its invoice, else its debit
    // note, else its credit note); 0 when none or after a reported failure (*ok false only then).
    int GetInvoiceDocType(qint64 docId, bool* ok = nullptr);
    // The item's price in the partner's newest stock note, rounded to the sale precision; 0.0 for
    // mode other than 0, no partner, an empty code, no such line or after a reported failure.
    double GetLastSalePrice(const QString& code, const int* partnerId, int mode);
    // The largest stock-count number; 0 when none or after a reported failure (*ok false only then).
    qint64 GetLastRevisionID(bool* ok = nullptr);
    // Fills out[0..39] with a year's sums by month (for month m: 3m+1 sales, 3m+2 deliveries, 3m+3
    // production; out[0] the largest of them, never below 0), in the active store only when one is
    // chosen. 1 done, 0 after a reported failure (the months summed so far stay).
    int GetMonthlyTurnover(int year, double* out);

    // The deletions remove a document with everything that hangs on it and undo its stock effect,
    // all in one transaction (a savepoint when the caller's transaction is open); 1 deleted, 0 when
    // nothing was changed (a reported failure). A document that is not stored (deleted meanwhile
    // elsewhere) is found inside the transaction, refused with the gone record's text
    // (ChangeDocHeader) and answered 0 with *gone (when given) true.

    // Deletes the invoice-family document of that number and doc_type (0 invoice, 1 debit note,
    // 2 credit note); its copies and lines go with it unless another kind still uses the number.
    // Where the number's lines cannot be told apart the deletion is refused with its own words
    // (InvoiceFamilyLines::RefusalText), answered 0 with *gone (when given) true.
    int DeleteInvoice(qint64 docId, int docType, bool* gone = nullptr);
    // Deletes a stock note, gives its goods and the recipe materials it consumed back to its store
    // and removes its cash operation (cashOperationId above 0, or looked up when -1 or 0).
    int DeleteStockNote(qint64 docId, int cashOperationId, bool* gone = nullptr);
    // Deletes a transfer and moves its goods back from the receiving to the sending store.
    int DeleteTransfer(qint64 docId, bool* gone = nullptr);
    // Deletes a production document of the store: materials back in, products out, the products'
    // cost price taken back to what it was before the production.
    int DeleteProductionDocument(qint64 docId, int storeId, bool* gone = nullptr);
    // Deletes a delivery into the store: goods out, their cost price taken back to what it was
    // before the delivery, the delivery's cash operations and payments removed.
    int DeleteSupplyDocument(qint64 docId, int storeId, bool* gone = nullptr);

public:
    // ---- Cash operations (CBrinvastelDocCashOperations.cpp) ----
    // The largest operation number in `cash_register`: the operation stored last while the cash
    // save locks are held. 0 when there is none or after a reported failure (*ok false only then).
    int GetLastCashOperationID(bool* ok = nullptr);
    // Loads every stored column of the operation, its paid sum, remainder and number of payments
    // into *out and, when payments is given, its payments (id, date, amount) by date. 1 loaded;
    // 0 when there is no such operation (*out unchanged) or after a reported failure.
    int LoadCashOperation(st_cash_operation* out, int operationId,
                          QList<CDBCaseRecordEntry>* payments = nullptr);

public:
    // ---- Backup and restore ----
    // (CBrinvastelDocBackupSettings.cpp, CBrinvastelDocBackup.cpp, CBrinvastelDocRestore.cpp)
    // Starts a backup job on a worker thread; only one backup or restore job runs at a time. 0 when
    // a job was running (it is cancelled instead) or the backup folder is unusable. Without the
    // wait flag 1 once the job has started; with it the windows are pumped until the job has ended
    // and 1 only when the archive was made.
    int StartBackupJob(struct st_backup_job job);
    // 1 while a backup or restore job runs: from its start until its end has been handled on the
    // user-interface thread.
    int IsBackupRunning() const;
    // Stops the running job through the cancel event and waits for its end (a job is never
    // killed); its temporary files are removed. Always 0.
    int CancelBackupJob();
    // Asks the operator whether to stop the running job: Yes stops it and answers 1, No answers 0.
    int AskCancelBackupJob();
    // The event the running job's loops watch to stop.
    Event* GetCancelEvent() { return &m_backupCancel; }

    // 1 when the daily reminder is on, the last archive is older than today and the operator
    // wants a new one; else 0.
    int AskForBackup();
    // Database key `archive_auto_prompt`: 1 (also when missing, empty or unreadable) or as stored.
    int GetArchiveAutoPrompt();
    int SetArchiveAutoPrompt(int value);
    // The day of the last archive at 00:00:00; yesterday at this time when none is recorded.
    QDateTime GetArchiveLastTime();
    // Records today as the day of the last archive; 1, or 0 after a reported failure.
    int SetArchiveLastTime();
    // The backup folder: "Settings"/"BackupDir" ("md" the documents folder, empty the database
    // folder, anything else as stored).
    static QString GetBackupDir();
    // The backup folder + "BV" + YYYYMMDDhhmmss of now + ".BZ2" or ".Z" (useSetting 1: by the
    // database setting, else by `bzip2`); also into *out.
    QString MakeArchiveName(QString* out, int useSetting, int bzip2);
    // Database key `backup_type`: 0 ".Z", 1 ".BZ2" (also when missing, empty or unreadable).
    int GetBackupType();
    int SetBackupType(int value);
    // "Settings"/"AutoVerifyBackup" (1): new archives are verified without asking.
    static int GetAutoVerifyBackup();
    static void SetAutoVerifyBackup(int value);
    // 1 when the file can be created (it is created exclusively and removed again); else 0 after
    // the message of its error class.
    static int CanCreateBackupFile(const QString& path);
    // Why a file of the backup folder cannot be created: 0 to 6.
    static int GetBackupAccessError(const QString& path);
    // Unpacks an archive into the target file (a failed or cancelled unpacking leaves no target),
    // with progress to the main window when asked; 1 unpacked, 0 not. Callable from a job thread.
    int UnpackBz2Archive(const QString& source, const QString& target, int progress, const QString& caption);
    int UnpackZlibArchive(const QString& source, const QString& target, int progress, const QString& caption);

    // The restore request of the restore dialog: the archive of the type, with the integrity check
    // when asked, into targetFolder + "tormex.db", with the live database's version, account mode
    // and logged-in user as they are now.
    struct st_restore_job PrepareRestoreJob(int type, int integrity, const QString& archive,
                                            const QString& targetFolder);
    // Starts the restore of the job on a worker thread (progress goes to restoreProgress); the
    // database is replaced on this thread once the unpacked file has passed its check. 0 when a
    // job is running already.
    int StartRestoreJob(const struct st_restore_job& job);
    // The last restore job as its end completed it (restart needed, the kept old database).
    struct st_restore_job GetRestoreJob() const;

Q_SIGNALS:
    // A database has been opened and the session has taken what it keeps from it (the user, the
    // active store): windows that show any of it read it again. Sent on the user-interface thread.
    void databaseOpened();
    // Progress of a backup or an unpacking routine for the main window's status bar (codes of
    // JobProgress.h); sent from the job's thread, so receivers get it queued.
    void backupProgress(int code, qint64 number, QString text);
    // Progress of a restore, for the restore dialog (same codes).
    void restoreProgress(int code, qint64 number, QString text);

private:
    // The backup and restore jobs: only one runs at a time.
    Event m_backupStarted{false};
    Event m_backupCancel{true};
    std::atomic<int> m_backupRunning{0};
    // The job's resolved request, its thread and what the thread left for the end of the job.
    struct JobState;
    // The backup job, run on the job's thread: 1 archive made, 0 not.
    int BackupThreadProc();
    // The unpacking and check of a restore, run on the job's thread.
    void RestoreThreadProc();
    // Handles the end of a job on the user-interface thread once its thread has finished: joins
    // it, replaces the database for a restore, removes what is left, shows the outcome.
    void FinishJob();
    // Replaces the database file with the restored one (user-interface thread).
    void SwapRestoredDatabase();
    // Starts the work on the job's thread; 1 started.
    int LaunchJob(int restore);

    // Created with the first job; its end stops and joins a job still running.
    std::shared_ptr<JobState> m_job;

public:
    // ---- Schema upgrade ----
    // (CBrinvastelDocUpgrade.cpp, CBrinvastelDocUpgradeSteps.cpp, CBrinvastelDocUpgradeWorkCopy.cpp)
    // Carries a database of an older version to the current one, after a safety archive.
    int UpgradeWithBackup(int version, int inPlace);
    // Runs on the connection every step from `version` up to the current schema, in order: 1 when
    // they all succeeded, or at once when `version` is not one to upgrade (0, 24 and above); 0 at
    // the first step that failed or is missing, the database then staying at that step's version.
    int UpgradeDatabase(int version, sqlite* db);
    // Schema 22 to 23: the transporter list and the partners' transporter column. 1 committed; 0
    // after a reported failure, nothing of the step left.
    int UpgradeDB_22_TO_23(sqlite* db);
    // Schema 23 to 24: the new columns, VAT grounds, extended item data and moved cost prices,
    // then the indexes again and a compacted file. 1 committed; 0 after a reported failure,
    // nothing of the step left.
    int UpgradeDB_23_TO_24(sqlite* db);
    // The two ways UpgradeWithBackup restructures the database once it is archived, each with its
    // failure messages; 1 when the database file is now current, 0 when not.
    // On a local work copy that replaces the database file only when wholly upgraded (0: the file
    // is as it was):
    int UpgradeOnWorkCopy(int version);
    // Directly on the database file, on a connection of its own:
    int UpgradeOnDatabaseFile(int version);
    // The wait box of the upgrade. The data layer lies below the widgets, so the shell installs its
    // box here (not owned; null: nothing is shown).
    void SetWaitIndicator(class IWaitIndicator* indicator) { m_waitIndicator = indicator; }

private:
    // Waits while a backup job still writes its archive; the operator may stop waiting.
    void WaitForBackupJobEnd();

    class IWaitIndicator* m_waitIndicator = nullptr;
};

// The folder of the running program, without a trailing "/".
QString GetProgramFolder();
// The password's digest in the given scheme: 2 the MD5 form, any other the oldest numeric form.
QByteArray EncodeUserPassword(const QString& password, int scheme);
