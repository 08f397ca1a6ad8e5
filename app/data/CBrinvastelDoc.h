#pragma once

#include "app/data/records/st_group.h"
#include "app/data/records/st_store.h"
#include "app/data/records/st_user.h"
#include "platform/Event.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

struct sqlite;
class SessionLockFile;

// The program's one document: it owns everything that ties the program to its database file
// "tormex.db": where the file lives, the user-interface thread's connection, the session lock
// that marks the database as in use, the session user and the active store, and the options kept
// in the profile and in the database. It lives for the whole run.
//
// Every statement runs under the rules of SqlGateway (busy retry, error report, transactions);
// callers ask GetDB() for the connection anew for each statement and never close it.
class CBrinvastelDoc : public QObject {
    Q_OBJECT

public:
    // Takes the session lock when the database exists, starts the session as an administrator
    // with no active store.
    CBrinvastelDoc();
    ~CBrinvastelDoc() override;
    CBrinvastelDoc(const CBrinvastelDoc&) = delete;
    CBrinvastelDoc& operator=(const CBrinvastelDoc&) = delete;

    // ---- The database file and its connection ----------------------------------------------

    // The connection of the user-interface thread. The first call opens the file and (check 1)
    // refuses a damaged file or a newer version, and upgrades an older one; later calls return the
    // cached connection. Null when the database cannot be used (a quit has then been requested).
    sqlite* GetDB(int check = 1);
    // The folder of the database, decided afresh on every call; with 1 without its trailing "/".
    static QString GetDBFolder(int withoutTrailingSeparator);
    // The database file: GetDBFolder(0) + "tormex.db". Workers open their own connections on it.
    static QString GetDBFilePath();
    // 1 when the file cannot be created (its folder is not writable), 0 when it could; a created
    // file is removed at once.
    static int IsPathReadOnly(QString file);
    // out = path, cut before its last "/" when strip is 1.
    static void StripLastPathPart(int strip, QString* out, QString path);
    // Starts the migration tool from the program folder and waits for its end: 1 when it ran,
    // 0 when it could not be started.
    static int RunMigrationTool();
    // Turns an engine result into its Bulgarian message in *out, shows it (show 1), appends it to
    // the day's error log (log 1, result not 0) and sets *rc to 0.
    static void ReportDBError(QString* out, int* rc, const char* errorText, int show, int withSqlText,
                              int log);
    // Takes the session lock when the database file exists (pathOnly 1: only tells its path).
    // A lock that cannot be taken ends the program after its message.
    int OpenSessionLock(QString* path, int pathOnly);
    // Releases the session lock and removes its file; 1.
    int CloseSessionLock();
    // True while this document holds the session lock.
    bool HoldsSessionLock() const { return m_lockFile != nullptr; }
    // Why the database folder or the file cannot be used: 0 to 8.
    static int GetDatabaseAccessError(QString file);
    // Closes the connection and releases the lock; 1. The next GetDB opens the file again.
    int CloseDatabase();
    // Opens the file again after CloseDatabase and retakes the lock; 1, or 0 when it cannot.
    int ReopenDatabase();
    // The engine's progress callback for long statements on the user-interface thread: the
    // windows keep painting, operator input is dropped. Never interrupts the statement.
    static int ProgressPump(void* argument);
    // 1 when the database file lies on a network file system.
    int IsDatabaseOnNetworkPath();
    // The folder of item pictures and attached files, with a trailing "/".
    static QString GetFilesFolder();
    // out = the files folder + name, when name is not empty.
    void MakeFilesFolderPath(QString name, QString* out);
    // Item pictures are not kept: out becomes empty and the answer is 0.
    int GetItemPicturePath(QString* out);
    // The folder browser: kind 0 the database folder, kind 1 the archive folder. The chosen folder
    // with a trailing "/", or empty on cancel.
    static QString BrowseForFolder(int kind);

    // 1 from construction until the home view has run its start-up sequence.
    int GetStartupFlag() const { return m_startupFlag; }
    void SetStartupFlag(int flag) { m_startupFlag = flag; }

    // ---- Version and validity of the database file -------------------------------------------

    // The schema version of the file open on the document's connection.
    int GetDBVersion();
    // The version kept in the old one-row table `version`.
    int GetOldDBVersion();
    // The version of GetDBFilePath() read on a connection of its own; 0 after a failure.
    int ReadDatabaseVersion();
    // 1 when the database file answers its version row on a connection of its own.
    int IsDatabaseFileValid();
    // 1 when the file is a usable database of this program (integrity 1: the engine's integrity
    // check passes too).
    static int CheckDatabaseFile(QString path, int integrity);
    // Carries a database of an older version to the current one, after a safety archive.
    int UpgradeWithBackup(int version, int inPlace);

    // ---- Creating a new database -------------------------------------------------------------

    // Creates the database file with the whole current schema and its first rows; the connection
    // is closed again. 1 done; 0 after a reported failure, with no file left behind.
    int CreateNewDatabase();
    // Creates the indexes of the current schema on the connection; existing ones are kept. 1.
    static int CreateIndexes(sqlite* db);
    // Adds the first three item groups and the unit "бр."; 1.
    int CreateDefaultGroupsAndUnits();

    // ---- Item groups, units and counts used by the settings ----------------------------------

    // Stores a unit of measure (an empty text stores nothing); a failure is not reported.
    void AddUnit(QString unit);
    // Items of the active store, or of the whole firm with no active store; 0 after a failure.
    int CountItems();
    // The largest group id, 0 for none or after a failure.
    int GetMaxGroupID();
    // Stores a new group: 1 done, 0 refused (id below 1, empty name, negative parent) or failed.
    int InsertGroup(st_group* group);
    // Number of partners; 0 after a failure.
    int CountPartners();
    // 1 when the firm is VAT-registered (also when its data are missing), 0 when not or after a
    // reported failure.
    int IsVATRegistered();

    // ---- Session user, rights and active store -----------------------------------------------

    // A copy of the current user.
    st_user GetCurrentUser() const { return m_currentUser; }
    // A copy of the active store; id -1 when none is chosen.
    st_store GetActiveStore() const { return m_activeStore; }
    // Makes the store active and remembers it as the current user's last store.
    int SetActiveStore(const st_store& store);
    // Loads the user's row: 1 loaded, 0 when there is no such user or it cannot be read.
    int LoadUser(QString username, st_user* out);
    // Makes the user current (after a login or a restore).
    void SetCurrentUser(QString username);
    // -1 when the user may log in with the password, 0 when not.
    int LoginUser(QString username, QString password);
    // Stores the password's digest for the user; 1 stored, 0 after a reported failure.
    int StoreUserPassword(QString username, QString password);
    // Remembers the store the user worked in last; 1 stored, 0 after a reported failure.
    int SetUserLastStore(QString username, int storeId);
    // User accounts are in use: 1.
    static int GetUseAccounts() { return 1; }
    // 1 when the current user has the right at the position (every caller passes an empty scope).
    int HasPermission(QString scope, int position);
    // 1 when the user (the current one when username is empty) may work in the store.
    int CanUserUseStore(int storeId, QString storeUsers, QString username);

    // ---- Options: profile "Settings" and "SessionData", tables `settings` and `gk_settings` --
    // BEGIN SETTINGS ACCESSORS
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
    static void SetLogoFilePath(QString path);
    // "LeftMarginEnabled" (1): 1 prints documents with a left margin.
    static int GetLeftMarginEnabled();
    static void SetLeftMarginEnabled(int value);
    // Writes "TopMargin": the height in millimetres of a logo pre-printed on the form.
    static void SetTopMargin(int value);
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
    static void SetCsvSeparator(QString separator);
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
    // Writes "DBPath2", the folder the database folder dialog preselects.
    static void SetDBPath2(QString folder);

    // -- Profile "SessionData": remembered state --
    // "SellCity" when "AutoCompletePlaceMode" reads 1, else empty.
    static QString GetSellCity();
    static void SetSellCity(QString city);
    // "SellObject" when "AutoCompleteStoreNameMode" reads 1, else empty.
    static QString GetSellObject();
    static void SetSellObject(QString object);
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
    static void SetLastAutoCompleteOsnovanie(QString osnovanie);
    // The last tab of report 0, 2, 3, 4, 7, 8 or 9; other reports read 0 and write nothing.
    static int GetReportLastTab(int report);
    static void SetReportLastTab(int report, int tab);
    // "LastUsedUnit" when Settings "AutoApplyLastUsedUnit" (1) is not 0, else empty.
    static QString GetLastUsedUnit();
    // Remembers the unit unless it is empty.
    static void SetLastUsedUnit(QString unit);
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
    // 0; SetUsePartnerCodes stores nothing and answers 0.
    static int GetUsePartnerCodes();
    static int SetUsePartnerCodes(int value);
    // Empty text.
    static QString GetPartnerItemCode(int partnerId, QString itemCode);
    // 0.
    static int GetLastCashOperationID();
    static int GetLastGKNumber();
    static int IsLastSalePriceWithVAT();
    static int GetPrintLogo(int documentKind);
    static int GetLogoHeight();
    static int GetLogoFromDbFolder();
    // 0.0.
    static double GetItemDiscountPercent();
    static double GetDocumentPaidAmount(qint64 documentId = 0);
    static double GetCustomerDebtTotal();
    // 0: no cash payment is bound to a document.
    static int FindStockNotePaymentID(qint64 documentId = 0);
    static int FindSupplyPaymentID(qint64 documentId = 0);
    // Sets the three amounts to 0.0 and answers 1.
    static int GetPartnerDebts(int partnerId, double amounts[3], QString text);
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
    // END SETTINGS ACCESSORS

private:
    // Opens the database file into m_db; false with the engine's error text when it cannot.
    bool OpenConnection(QByteArray* engineError);
    // Reports an engine that could not open the file (shown and logged).
    static void ReportOpenFailure(const QByteArray& engineError);
    // Offers to set a damaged database file aside; requests the quit either way. Null.
    sqlite* RefuseDamagedFile();

    int m_startupFlag = 1;
    std::unique_ptr<SessionLockFile> m_lockFile;
    QString m_lockPath;
    int m_openedFlag = 0;
    st_user m_currentUser;
    sqlite* m_db = nullptr;
    st_store m_activeStore;

    // The backup and restore jobs: only one runs at a time.
    Event m_backupStarted{false};
    Event m_backupCancel{true};
    std::atomic<int> m_backupRunning{0};
};

// The folder of the running program, without a trailing "/".
QString GetProgramFolder();
// The password's digest in the given scheme: 2 the MD5 form, any other the oldest numeric form.
QByteArray EncodeUserPassword(QString password, int scheme);
