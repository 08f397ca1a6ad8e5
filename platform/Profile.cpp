#include "platform/Profile.h"

#include "platform/PrivatePaths.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A fresh QSettings for every call, so that a changed location applies at once and no
// object outlives the folder it was made for.
QSettings OpenProfile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, u"Orlemund Software Solutions"_s,
                     u"Brinvastel"_s);
}

QVariant Read(const QString& section, const QString& key) {
    QSettings settings = OpenProfile();
    settings.beginGroup(section);
    return settings.value(key);
}

// The profile file's folder made when missing; both narrowed to the owner.
bool MakeFilePrivate(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    if (!PrivatePaths::MakeFolder(folder) || !PrivatePaths::NarrowToOwner(QFile::encodeName(folder), 0700))
        return false;
    return !QFileInfo::exists(file) || PrivatePaths::NarrowToOwner(QFile::encodeName(file), 0600);
}

// ---- Writing the INI file ------------------------------------------------------------------------
// QSettings reads the file, but never writes it: its writer trusts QSaveFile::commit(), which puts
// a file cut short by a full disk in place of the whole one. The file is written here, in the form
// QSettings reads, through the program's one writer of whole files.

bool IsKeyCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'-' || c == u'.';
}

// A key or section as the INI file holds it: "/" as "\", other characters than letters, digits,
// "_", "-" and "." as %XX or %UXXXX.
QByteArray EscapedKey(const QString& key) {
    QByteArray escaped;
    for (const QChar c : key) {
        const char16_t code = c.unicode();
        if (code == u'/')
            escaped += '\\';
        else if (IsKeyCharacter(code))
            escaped += char(code);
        else if (code <= 0xFF)
            escaped += '%' + QByteArray::number(code, 16).toUpper().rightJustified(2, '0');
        else
            escaped += "%U" + QByteArray::number(code, 16).toUpper().rightJustified(4, '0');
    }
    return escaped;
}

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A text value in quotation marks: quotes and backslashes escaped, control characters and those
// between 0x7F and 0xFF as \xHH (a hex digit right after one escaped too, as it would extend it),
// the rest as UTF-8.
QByteArray QuotedValue(const QString& text) {
    QByteArray quoted = "\"";
    bool escapeHexDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text.at(i).unicode();
        const bool hexEscape =
            code < 0x20 || (code >= 0x7F && code <= 0xFF) || (escapeHexDigit && IsHexDigit(code));
        escapeHexDigit = false;
        if (code == u'"' || code == u'\\') {
            quoted += '\\';
            quoted += char(code);
        } else if (code == u'\n') {
            quoted += "\\n";
        } else if (code == u'\r') {
            quoted += "\\r";
        } else if (code == u'\t') {
            quoted += "\\t";
        } else if (hexEscape) {
            quoted += "\\x" + QByteArray::number(code, 16);
            escapeHexDigit = true;
        } else if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            quoted += text.mid(i, 2).toUtf8();
            ++i;
        } else {
            quoted += QString(text.at(i)).toUtf8();
        }
    }
    return quoted + '"';
}

// A value as QSettings reads it back: bytes as @ByteArray(...), a list as its items, a text that
// begins with "@" with the "@" doubled.
QByteArray ValueText(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray)
        return QuotedValue(u"@ByteArray("_s + QString::fromLatin1(value.toByteArray()) + u')');
    if (value.typeId() == QMetaType::QStringList) {
        QByteArrayList items;
        for (const QString& item : value.toStringList())
            items.append(QuotedValue(item.startsWith(u'@') ? u'@' + item : item));
        return items.join(", ");
    }
    const QString text = value.toString();
    return QuotedValue(text.startsWith(u'@') ? u'@' + text : text);
}

// The whole INI file of the values, by section ("General" for keys outside a section).
QByteArray IniText(const QMap<QString, QVariant>& values) {
    QMap<QString, QByteArray> sections;
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        const qsizetype slash = value.key().indexOf(u'/');
        QString section = slash < 0 ? u"General"_s : value.key().left(slash);
        // A section of that name holds the keys outside any section; one so called by the program
        // is written as QSettings writes it.
        const QByteArray sectionName = slash < 0                 ? QByteArray("General")
                                       : section == u"General"_s ? QByteArray("%General")
                                                                 : EscapedKey(section);
        sections[QString::fromLatin1(sectionName)] +=
            EscapedKey(slash < 0 ? value.key() : value.key().mid(slash + 1)) + '=' +
            ValueText(value.value()) + '\n';
    }
    QByteArray text;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (!text.isEmpty())
            text += '\n';
        text += '[' + section.key().toLatin1() + "]\n" + section.value();
    }
    return text;
}

// The cause of the last write that failed, until it is taken.
std::mutex& FailureMutex() {
    static std::mutex mutex;
    return mutex;
}

QString& Failure() {
    static QString failure;
    return failure;
}

void NoteFailure(const QString& reason) {
    const std::lock_guard lock(FailureMutex());
    Failure() = reason;
}

// Every value of the file as QSettings reads it.
QMap<QString, QVariant> AllValues(const QString& file) {
    QMap<QString, QVariant> values;
    const QSettings settings(file, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

qint64 ModifiedMs(const QByteArray& path, qint64* size) {
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return -1;
    *size = info.st_size;
    return qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

// Writes the file with the value changed (an invalid value removes it) through WholeFile: whole, or
// the file as it was, a full disk or a read-only folder reported as failure. The folder is made
// private before the file is written into it, the file right after.
bool Write(const QString& section, const QString& key, const QVariant& value) {
    const QString file = OpenProfile().fileName();
    MakeFilePrivate(file);
    // One change at a time: each writes the whole file with what the last one wrote. Other
    // processes are kept out as QSettings keeps them out, by a lock file beside it; where none can
    // be made the write goes on.
    static std::mutex writing;
    const std::lock_guard oneAtATime(writing);
    QLockFile lock(file + u".lock"_s);
    lock.tryLock(5000);
    QFile earlier(file);
    if (earlier.exists() && !earlier.open(QIODevice::ReadOnly)) {
        NoteFailure(u"Файлът %1 не може да бъде прочетен."_s.arg(file));
        return false;
    }
    QMap<QString, QVariant> values = AllValues(file);
    const QString fullKey = section + u'/' + key;
    if (value.isValid())
        values.insert(fullKey, value);
    else if (values.remove(fullKey) == 0)
        return true;
    const QByteArray path = QFile::encodeName(file);
    qint64 earlierSize = -1;
    const qint64 earlierModified = ModifiedMs(path, &earlierSize);
    WholeFile output(file, 0600);
    if (!output.WriteWhole(IniText(values))) {
        NoteFailure(output.FailureReason());
        return false;
    }
    // QSettings reads a file again only when its size or its time (in milliseconds) changed: a
    // new file of the same size written within the same millisecond gets a later time.
    qint64 size = -1;
    if (earlierModified >= 0 && ModifiedMs(path, &size) == earlierModified && size == earlierSize) {
        const qint64 later = earlierModified + 1;
        const timespec times[2] = {{0, UTIME_OMIT}, {time_t(later / 1000), long(later % 1000) * 1000000}};
        ::utimensat(AT_FDCWD, path.constData(), times, 0);
    }
    MakeFilePrivate(file);
    return true;
}

} // namespace

int Profile::GetInt(const QString& section, const QString& key, int defaultValue) {
    const QVariant value = Read(section, key);
    bool ok = false;
    const int number = value.toInt(&ok);
    return value.isValid() && ok ? number : defaultValue;
}

bool Profile::WriteInt(const QString& section, const QString& key, int value) {
    return Write(section, key, value);
}

QString Profile::GetString(const QString& section, const QString& key, const QString& defaultValue) {
    const QVariant value = Read(section, key);
    return value.isValid() ? value.toString() : defaultValue;
}

bool Profile::WriteString(const QString& section, const QString& key, const QString& value) {
    return Write(section, key, value);
}

QByteArray Profile::GetBinary(const QString& section, const QString& key) {
    return Read(section, key).toByteArray();
}

bool Profile::WriteBinary(const QString& section, const QString& key, const QByteArray& value) {
    return Write(section, key, value);
}

bool Profile::RemoveValue(const QString& section, const QString& key) {
    return Write(section, key, QVariant());
}

QString Profile::TakeWriteFailure() {
    const std::lock_guard lock(FailureMutex());
    return std::exchange(Failure(), QString());
}

void Profile::SetLocation(const QString& folder) {
    // Qt's own default for user INI files is the XDG configuration folder.
    const QString path =
        folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

QString Profile::FilePath() {
    return OpenProfile().fileName();
}

QString Profile::Location() {
    // The file is <folder>/<organisation>/<application>.ini.
    return QFileInfo(QFileInfo(FilePath()).absolutePath()).absolutePath();
}

bool Profile::MakePrivate() {
    return MakeFilePrivate(FilePath());
}
