#include "platform/Profile.h"

#include "platform/PrivatePaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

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

// Writes and flushes at once: a full disc or a read-only folder is reported, not swallowed. The
// folder is made private before the file is written into it, the file right after.
bool Write(const QString& section, const QString& key, const QVariant& value) {
    QSettings settings = OpenProfile();
    MakeFilePrivate(settings.fileName());
    settings.beginGroup(section);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
    const bool written = settings.status() == QSettings::NoError;
    MakeFilePrivate(settings.fileName());
    return written;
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
    QSettings settings = OpenProfile();
    MakeFilePrivate(settings.fileName());
    settings.beginGroup(section);
    settings.remove(key);
    settings.endGroup();
    settings.sync();
    const bool removed = settings.status() == QSettings::NoError;
    MakeFilePrivate(settings.fileName());
    return removed;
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
