#include "platform/Profile.h"

#include "platform/FileLock.h"
#include "platform/MessageBox.h"
#include "platform/PrivatePaths.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A writer that finds the profile locked waits this long for the other copy.
constexpr int kProfileLockWaitMs = 5000;

// The folder the profile is kept under: SetLocation's, or the user's configuration folder.
std::mutex& LocationMutex() {
    static std::mutex mutex;
    return mutex;
}

QString& LocationSlot() {
    static QString location;
    return location;
}

Profile::StepHook& ProfileStepHook() {
    static Profile::StepHook hook;
    return hook;
}

void ReachedStep(Profile::Step step) {
    if (ProfileStepHook())
        ProfileStepHook()(step);
}

// The profile file's folder made when missing; both narrowed to the owner.
bool MakeFilePrivate(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    if (!PrivatePaths::MakeFolder(folder) || !PrivatePaths::NarrowToOwner(QFile::encodeName(folder), 0700))
        return false;
    return !QFileInfo::exists(file) || PrivatePaths::NarrowToOwner(QFile::encodeName(file), 0600);
}

// ---- Writing the INI file ------------------------------------------------------------------------
// The file is in the form QSettings reads and writes, but QSettings is neither its writer nor its
// reader here: its writer trusts QSaveFile::commit(), which puts a file cut short by a full disk in
// place of the whole one, and its reader keeps what it read while the file's size and time (in
// milliseconds) stay the same, so another copy's change of the same length is missed. The file is
// written through the program's one writer of whole files and read below.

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

// ---- Reading the INI file ------------------------------------------------------------------------

// A key or section as written above ("\" for "/", %XX, %UXXXX), UTF-8 otherwise.
QString UnescapedKey(QByteArrayView bytes) {
    QString key;
    QByteArray plain;
    const auto hexAt = [&bytes](qsizetype at, int digits, char16_t* code) {
        if (at + digits > bytes.size())
            return false;
        bool ok = false;
        *code = char16_t(bytes.sliced(at, digits).toUShort(&ok, 16));
        return ok;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        char16_t code = 0;
        if (c == '\\') {
            key += QString::fromUtf8(std::exchange(plain, {})) + u'/';
        } else if (c == '%' && i + 1 < bytes.size() && bytes[i + 1] == 'U' && hexAt(i + 2, 4, &code)) {
            key += QString::fromUtf8(std::exchange(plain, {})) + QChar(code);
            i += 5;
        } else if (c == '%' && hexAt(i + 1, 2, &code)) {
            key += QString::fromUtf8(std::exchange(plain, {})) + QChar(code);
            i += 2;
        } else {
            plain += c;
        }
    }
    return key + QString::fromUtf8(plain);
}

bool IsIniBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The value of a digit in the base (8 or 16); -1 for another character.
int DigitValue(char c, int base) {
    const int value = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    return value < base ? value : -1;
}

// One item of a value as QSettings means it: "@@" a text beginning with "@", "@ByteArray(...)"
// bytes, "@Invalid()" nothing.
QVariant ItemValue(const QString& text) {
    if (!text.startsWith(u'@'))
        return text;
    if (text.startsWith(u"@@"_s))
        return text.mid(1);
    if (text.startsWith(u"@ByteArray("_s) && text.endsWith(u')'))
        return text.mid(11, text.size() - 12).toLatin1();
    if (text.startsWith(u"@String("_s) && text.endsWith(u')'))
        return text.mid(8, text.size() - 9);
    if (text == u"@Invalid()"_s)
        return QVariant();
    return text;
}

// The value after "=": items split by commas outside quotation marks, the escapes of QuotedValue
// (and "\a", "\b", "\f", "\v", "\'", "\?", octal) undone, blanks around unquoted text dropped,
// ";" outside quotation marks beginning a comment.
QVariant ValueOf(QByteArrayView text) {
    QStringList items;
    QString item;
    QByteArray plain;  // UTF-8 bytes not yet added to the item
    QByteArray blanks; // blanks outside quotation marks, kept only when more of the item follows
    bool inQuotes = false;
    const auto add = [&](const QString& characters) {
        if (!item.isEmpty() || !plain.isEmpty())
            plain += blanks;
        blanks.clear();
        item += QString::fromUtf8(std::exchange(plain, {})) + characters;
    };
    const auto endItem = [&] {
        item += QString::fromUtf8(std::exchange(plain, {}));
        blanks.clear();
        items.append(std::exchange(item, {}));
    };
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            static constexpr char kFrom[] = "abfnrtv\"'?\\";
            static constexpr char16_t kTo[] = u"\a\b\f\n\r\t\v\"'?\\";
            if (const char* found = std::strchr(kFrom, next); found != nullptr && next != '\0') {
                add(QString(QChar(kTo[found - kFrom])));
            } else if (next == 'x' || (next >= '0' && next <= '7')) {
                const int base = next == 'x' ? 16 : 8;
                qsizetype end = next == 'x' ? i + 1 : i;
                uint code = 0;
                for (; end < text.size(); ++end) {
                    const int digit = DigitValue(text[end], base);
                    if (digit < 0)
                        break;
                    code = code * uint(base) + uint(digit);
                }
                add(QString(QChar(char16_t(code))));
                i = end - 1;
            }
        } else if (c == '"') {
            add({});
            inQuotes = !inQuotes;
        } else if (!inQuotes && c == ',') {
            endItem();
        } else if (!inQuotes && c == ';') {
            break;
        } else if (!inQuotes && IsIniBlank(c)) {
            blanks += c;
        } else {
            if (!item.isEmpty() || !plain.isEmpty())
                plain += std::exchange(blanks, {});
            blanks.clear();
            plain += c;
        }
    }
    endItem();
    if (items.size() == 1)
        return ItemValue(items.first());
    QStringList texts;
    for (const QString& one : items)
        texts.append(one.startsWith(u"@@"_s) ? one.mid(1) : one);
    return texts;
}

// Every value of an INI text by "section/key" (keys of the section "General" alone).
QMap<QString, QVariant> ParsedIni(const QByteArray& bytes) {
    QMap<QString, QVariant> values;
    QString section;
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            const QByteArrayView name = line.sliced(1, (close < 0 ? line.size() : close) - 1).trimmed();
            section = name == "General" ? QString() : name == "%General" ? u"General"_s : UnescapedKey(name);
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QString key = UnescapedKey(line.first(equals).trimmed());
        values.insert(section.isEmpty() ? key : section + u'/' + key, ValueOf(line.sliced(equals + 1)));
    }
    return values;
}

// The profile as one reading found it. The file read stays open: while it is held, no later file
// can take its identity (device and inode), so an unchanged identity, size and times mean the
// same file as read.
struct ProfileSnapshot {
    QByteArray path;
    int fd = -1;
    struct stat identity {};
    QMap<QString, QVariant> values;

    ProfileSnapshot() = default;
    ProfileSnapshot(const ProfileSnapshot&) = delete;
    ProfileSnapshot& operator=(const ProfileSnapshot&) = delete;
    ProfileSnapshot& operator=(ProfileSnapshot&& other) noexcept {
        std::swap(path, other.path);
        std::swap(fd, other.fd);
        std::swap(identity, other.identity);
        std::swap(values, other.values);
        return *this;
    }
    ~ProfileSnapshot() {
        if (fd >= 0)
            ::close(fd);
    }
};

bool SameInstant(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool SameProfileFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           SameInstant(a.st_mtim, b.st_mtim) && SameInstant(a.st_ctim, b.st_ctim);
}

// The profile as stored now; a missing file holds no values. False when the file is there but
// cannot be read.
bool ReadStored(const QByteArray& path, ProfileSnapshot* snapshot) {
    snapshot->path = path;
    int fd = -1;
    do {
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == ENOENT;
    snapshot->fd = fd;
    if (::fstat(fd, &snapshot->identity) != 0)
        return false;
    QByteArray bytes;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    snapshot->values = ParsedIni(bytes);
    return true;
}

std::mutex& SnapshotMutex() {
    static std::mutex mutex;
    return mutex;
}

ProfileSnapshot& LastProfileRead() {
    static ProfileSnapshot snapshot;
    return snapshot;
}

// A value as stored now: the file is read again whenever it is not the one read last (another
// copy of the program, or this one, replaced or changed it); else the values read then serve.
QVariant Read(const QString& section, const QString& key) {
    const QByteArray path = QFile::encodeName(Profile::FilePath());
    const std::lock_guard lock(SnapshotMutex());
    ProfileSnapshot& last = LastProfileRead();
    struct stat now {};
    const bool there = ::stat(path.constData(), &now) == 0;
    const bool same =
        last.path == path && (there ? last.fd >= 0 && SameProfileFile(now, last.identity) : last.fd < 0);
    if (!same) {
        ProfileSnapshot fresh;
        if (!ReadStored(path, &fresh))
            return QVariant();
        last = std::move(fresh);
    }
    return last.values.value(section + u'/' + key);
}

// ---- Failures ------------------------------------------------------------------------------------

struct FailureState {
    std::mutex mutex;
    QString kept;     // the last failure while a KeptFailures lives
    int keepers = 0;  // the KeptFailures alive
    QString lastTold; // told already; a write that reached the disk clears it
};

FailureState& WriteFailures() {
    static FailureState state;
    return state;
}

// A write that did not store its setting is told: to the KeptFailures that takes it, else in a
// message. A reason told already is not told again until a write has reached the disk, so that a
// profile that takes no writes (read-only, or kept locked) is told once, not at every setting.
void TellWriteFailure(const QString& reason) {
    FailureState& state = WriteFailures();
    {
        const std::lock_guard lock(state.mutex);
        if (state.keepers > 0) {
            state.kept = reason;
            return;
        }
        if (state.lastTold == reason)
            return;
        state.lastTold = reason;
    }
    ShowMessageBox(u"Настройките на програмата не могат да бъдат запазени.\n\n"_s + reason,
                   mb::Ok | mb::IconError);
}

void NoteStored() {
    FailureState& state = WriteFailures();
    const std::lock_guard lock(state.mutex);
    state.lastTold.clear();
}

QString LockFailure(int error, const QString& file) {
    if (error == EWOULDBLOCK)
        return u"Файлът с настройките „%1“ се записва от друго копие на програмата."_s.arg(file);
    if (error == EACCES || error == EPERM || error == EROFS)
        return u"Няма права за запис в папката „%1“."_s.arg(QFileInfo(file).absolutePath());
    return u"Файлът с настройките „%1“ не може да бъде заключен (грешка %2)."_s.arg(file).arg(error);
}

// Stores the change (an invalid value removes the key): under the profile's lock, over the
// profile as stored then, the whole file written through WholeFile (whole, or the file as it
// was). The reason when it could not be stored; empty when it was, or when the profile already
// held it.
QString Store(const QString& file, const QString& section, const QString& key, const QVariant& value) {
    // One change at a time within this copy; other copies are kept out by the lock of a file
    // beside the profile, there while a copy writes.
    static std::mutex writing;
    const std::lock_guard oneAtATime(writing);
    FileLock lock(QFile::encodeName(file + u".lock"_s), O_RDWR | O_CREAT, 0600, FileLock::Kind::LockFile);
    if (!lock.Take(kProfileLockWaitMs, [] { ReachedStep(Profile::Step::Waiting); }))
        return LockFailure(lock.Error(), file);
    ProfileSnapshot stored;
    if (!ReadStored(QFile::encodeName(file), &stored))
        return u"Файлът %1 не може да бъде прочетен."_s.arg(file);
    QMap<QString, QVariant> values = std::move(stored.values);
    const QString fullKey = section + u'/' + key;
    const auto earlier = values.constFind(fullKey);
    if (value.isValid()) {
        if (earlier != values.cend() && ValueText(*earlier) == ValueText(value))
            return {};
        values.insert(fullKey, value);
    } else if (values.remove(fullKey) == 0) {
        return {};
    }
    ReachedStep(Profile::Step::Holding);
    WholeFile output(file, 0600);
    if (!output.WriteWhole(IniText(values)))
        return output.FailureReason();
    NoteStored();
    return {};
}

bool Write(const QString& section, const QString& key, const QVariant& value) {
    const QString file = Profile::FilePath();
    // The folder is made private before the file is written into it, the file right after.
    MakeFilePrivate(file);
    const QString failure = Store(file, section, key, value);
    if (!failure.isEmpty()) {
        // Told when every lock is let go: the message may run other writes meanwhile.
        TellWriteFailure(failure);
        return false;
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

Profile::KeptFailures::KeptFailures() {
    FailureState& state = WriteFailures();
    const std::lock_guard lock(state.mutex);
    if (state.keepers++ == 0)
        state.kept.clear();
}

Profile::KeptFailures::~KeptFailures() {
    FailureState& state = WriteFailures();
    const std::lock_guard lock(state.mutex);
    --state.keepers;
}

QString Profile::KeptFailures::Take() {
    FailureState& state = WriteFailures();
    const std::lock_guard lock(state.mutex);
    return std::exchange(state.kept, QString());
}

Profile::StepHook Profile::SetStepHook(StepHook hook) {
    return std::exchange(ProfileStepHook(), std::move(hook));
}

void Profile::SetLocation(const QString& folder) {
    {
        const std::lock_guard lock(LocationMutex());
        LocationSlot() = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    }
    // Qt's own INI files of the user (none of them the profile) go to the same folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Location());
    // A profile elsewhere starts with nothing told about it.
    FailureState& state = WriteFailures();
    const std::lock_guard lock(state.mutex);
    state.lastTold.clear();
}

QString Profile::Location() {
    const std::lock_guard lock(LocationMutex());
    // Qt's own place for user INI files: the XDG configuration folder.
    return LocationSlot().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                    : LocationSlot();
}

QString Profile::FilePath() {
    return Location() + u"/Orlemund Software Solutions/Brinvastel.ini"_s;
}

bool Profile::MakePrivate() {
    return MakeFilePrivate(FilePath());
}
