// The backup options (database keys and profile values), the archive reminder, the backup folder
// and archive name, and the folder checks.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/ArchiveFiles.h"
#include "app/data/FileSystemChecks.h"
#include "app/data/OptionKeys.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/Dates.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// MakeArchiveName strips this name from the end of the backup folder, so a setting that points at
// the database file itself still yields its folder.
const QString kDatabaseFileName = u"tormex.db"_s;

// The first cell of a settings query; false when the query failed (reported) or found no row.
bool ReadSetting(sqlite* db, const char* sql, QString* value, bool* isNull) {
    SqlTable table;
    // Row 1 holds the first result. A query with no rows means the key was never stored, and
    // callers answer that with their defaults just as they do after a failed query.
    if (!SqlGateway::Query(db, QByteArray(sql), &table) || table.rows() < 1)
        return false;
    *isNull = table.isNull(1, 0);
    *value = table.text(1, 0);
    return true;
}

// The message of a backup-folder error class (CanCreateBackupFile).
QString AccessErrorText(FileAccessError error) {
    // Each access class gets its own message. Any value not listed falls to the default text.
    switch (error) {
    case FileAccessError::FolderMissing:
        return u"Грешка: Директорията, която сте указали за за съхранение на архивите не съществува.\n\n"
               u"Вероятно е била изтрита или преименувана. За да продължите е необходимо да изберете "
               u"друга директория."_s;
    case FileAccessError::NoAccess:
        return u"Грешка: Нямате достъп за запис на данни в директорията, която сте указали за съхранение "
               u"на архивите.\n\nЗа да продължите е необходимо да си осигурите право на достъп за запис "
               u"на данни в тази директория."_s;
    case FileAccessError::NetworkUnreachable:
        return u"Грешка: Програмата не може да осъществи връзка със сървъра или мрежовия ресурс, на който "
               u"се намира директорията, която сте избрали за съхранение на архивите.\n\nСред вероятните "
               u"причини за този проблем са:\n\n1. Указаната споделена директория не съществува на "
               u"сървъра\n\n2. Сървърът е бил изключен от мрежата или сте задали адрес на несъществуващ "
               u"сървър.\n\n3. Има технически проблем с мрежовото Ви оборудване.\n\nЗа отстраняване на "
               u"този проблем се свържете със системния си администратор."_s;
    case FileAccessError::InUse:
        return u"Достъпът е отказан!"_s;
    case FileAccessError::InvalidPath:
        return u"Пътят към директорията за съхранение на архивите е невалиден. Моля, изберете друга "
               u"директория и опитайте отново."_s;
    default:
        return u"Възникнала е грешка от непознат тип. Моля, свържете се с представител на Варниск ЕООД за "
               u"установяване на причината за този проблем."_s;
    }
}

} // namespace

// ---- Reminder ------------------------------------------------------------------------------

int CBrinvastelDoc::GetArchiveAutoPrompt() {
    QString value;
    bool isNull = false;
    // A failed read returns 1 without storing anything, so the reminder stays on.
    if (!ReadSetting(GetDB(1), "SELECT key_value FROM settings WHERE key_name = 'archive_auto_prompt';",
                     &value, &isNull))
        return 1;
    // A null or empty value is written back as 1, so later reads find a stored value. A
    // non-numeric value converts to 0 through toInt, which turns the reminder off.
    if (isNull || value.isEmpty()) {
        SetArchiveAutoPrompt(1);
        return 1;
    }
    return value.toInt();
}

int CBrinvastelDoc::SetArchiveAutoPrompt(int value) {
    // Returns 1 when the statement ran and 0 otherwise. The other setters below follow the same
    // pattern.
    return SqlGateway::Exec(GetDB(1), SqlGateway::Format("REPLACE INTO settings (key_name, key_value) "
                                                         "VALUES('archive_auto_prompt', '%d');",
                                                         value))
               ? 1
               : 0;
}

QDateTime CBrinvastelDoc::GetArchiveLastTime() {
    // The fallback is one day before now, so when no date is stored or it cannot be read,
    // AskForBackup counts at least one whole day and offers a backup.
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
    QString value;
    bool isNull = false;
    if (!ReadSetting(GetDB(1), "SELECT key_value FROM settings WHERE key_name = 'archive_last_time';", &value,
                     &isNull))
        return yesterday;
    // The value is eight digits, year then month then day, as SetArchiveLastTime writes it. It is
    // read as midnight of that day.
    const QDate day = QDate::fromString(value.trimmed(), u"yyyyMMdd"_s);
    return day.isValid() ? QDateTime(day, QTime(0, 0, 0)) : yesterday;
}

int CBrinvastelDoc::SetArchiveLastTime() {
    const QDate today = QDate::currentDate();
    // The widths pad the month and day to two digits, so the value always has the eight-digit form
    // that GetArchiveLastTime parses.
    return SqlGateway::Exec(GetDB(1), SqlGateway::Format("REPLACE INTO settings (key_name, key_value) "
                                                         "VALUES('archive_last_time', '%.4d%.2d%.2d');",
                                                         today.year(), today.month(), today.day()))
               ? 1
               : 0;
}

int CBrinvastelDoc::AskForBackup() {
    if (GetArchiveAutoPrompt() == 0)
        return 0;
    constexpr qint64 kSecondsPerDay = qint64{24} * 60 * 60;
    // Integer division truncates to whole days. The stored time is midnight, so a backup made
    // today gives 0 days until the next midnight. One made the day before gives 34 hours at 10:00
    // today, which is 1 day, so the prompt appears.
    const qint64 wholeDays = GetArchiveLastTime().secsTo(QDateTime::currentDateTime()) / kSecondsPerDay;
    if (wholeDays <= 0)
        return 0;
    return ShowMessageBox(u"Последният архив е бил създаден преди повече от ден.\r\nЖелаете ли да направите "
                          u"нов архив?"_s,
                          mb::YesNo | mb::IconWarning) == mb::IdYes
               ? 1
               : 0;
}

// ---- Folder, name and settings -------------------------------------------------------------

QString CBrinvastelDoc::GetBackupDir() {
    // There are three cases. An empty setting means the database folder, a value equal to the
    // fallback means the user's Documents folder, and anything else is used as stored.
    const QString stored =
        Profile::GetString(Profile::Settings, OptionKeys::kBackupDir.key, OptionKeys::kBackupDir.fallback);
    if (stored.isEmpty())
        return GetDBFolder(0);
    if (stored == OptionKeys::kBackupDir.fallback)
        return Folders::Documents();
    return stored;
}

QString CBrinvastelDoc::MakeArchiveName(QString* out, int useSetting, int bzip2) {
    QString folder = GetBackupDir();
    if (folder.endsWith(kDatabaseFileName))
        folder.chop(kDatabaseFileName.size());
    // With useSetting equal to 1, the stored backup type decides, and type 1 selects ".BZ2".
    // Otherwise the bzip2 argument decides, and any nonzero value selects ".BZ2".
    const bool bz2 = useSetting == 1 ? GetBackupType() == 1 : bzip2 != 0;
    // The folder is joined to the name as it is, so the name is "BV", then the current date
    // string, then the extension.
    const QString name = folder + u"BV"_s + GetDateStringWithZeros(QDateTime::currentDateTime(), 1) +
                         (bz2 ? u".BZ2"_s : u".Z"_s);
    if (out != nullptr)
        *out = name;
    return name;
}

int CBrinvastelDoc::GetBackupType() {
    QString value;
    bool isNull = false;
    // A failed read, a null value or an empty value all give 1. Unlike the reminder setting, this
    // default is not written back.
    if (!ReadSetting(GetDB(1), "SELECT key_value FROM settings WHERE key_name = 'backup_type';", &value,
                     &isNull) ||
        isNull || value.isEmpty())
        return 1;
    return value.toInt();
}

int CBrinvastelDoc::SetBackupType(int value) {
    return SqlGateway::Exec(GetDB(1), SqlGateway::Format("REPLACE INTO settings (key_name, key_value) "
                                                         "VALUES('backup_type', '%d');",
                                                         value))
               ? 1
               : 0;
}

int CBrinvastelDoc::GetAutoVerifyBackup() {
    // The profile value defaults to 1 when the key is absent.
    return Profile::GetInt(Profile::Settings, u"AutoVerifyBackup"_s, 1);
}

void CBrinvastelDoc::SetAutoVerifyBackup(int value) {
    Profile::WriteInt(Profile::Settings, u"AutoVerifyBackup"_s, value);
}

// ---- Folder checks -------------------------------------------------------------------------

int CBrinvastelDoc::GetBackupAccessError(const QString& path) {
    // Classifies the path against the current backup folder and returns the class as an int, so
    // callers can compare it with FileAccessError values.
    return static_cast<int>(ClassifyFileAccess(GetBackupDir(), path));
}

int CBrinvastelDoc::CanCreateBackupFile(const QString& path) {
    // The folder is classified only when the file cannot be created. The matching message is then
    // shown and the method returns 0.
    if (ArchiveFiles::CanCreateFile(path))
        return 1;
    ShowMessageBox(AccessErrorText(ClassifyFileAccess(GetBackupDir(), path)), mb::Ok | mb::IconError);
    return 0;
}
