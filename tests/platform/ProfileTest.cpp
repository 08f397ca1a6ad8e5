#include "platform/Profile.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

class ProfileTest : public TestEnvironment {};

// The section names are char16_t constants; QString does not take those implicitly.
const QString Settings = Profile::Settings;
const QString SessionData = Profile::SessionData;
const QString WindowPositions = Profile::WindowPositions;
const QString AllSections[] = {Settings, SessionData, WindowPositions};

// The permission bits of a path; -1 when it is not there.
int ModeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The profile holds the last login name and remembered people's names: under the usual umask 022
// its folder is made 0700 and its file 0600, and a profile left wider is narrowed, on the next
// write as on the start's explicit call. The folders above are not the program's and stay as they
// are.
TEST_F(ProfileTest, TheProfileIsPrivateToItsUser) {
    // The usual umask, whatever the test runs under; the previous one comes back at the end.
    struct Umask {
        const mode_t previous = ::umask(022);
        ~Umask() { ::umask(previous); }
    } const umask022;
    const QString location = tempPath() + u"/config"_s;
    Profile::SetLocation(location);
    const QString folder = location + u"/Orlemund Software Solutions"_s;
    const QString file = folder + u"/Brinvastel.ini"_s;
    ASSERT_EQ(Profile::FilePath(), file);

    ASSERT_TRUE(Profile::WriteString(SessionData, u"LastLoginID"_s, u"иван"_s));
    EXPECT_EQ(ModeOf(folder), 0700);
    EXPECT_EQ(ModeOf(file), 0600);
    EXPECT_EQ(ModeOf(location), 0755);

    const struct {
        const char* how;
        std::function<bool()> narrow;
    } ways[] = {{"start", [] { return Profile::MakePrivate(); }},
                {"write", [] { return Profile::WriteInt(Settings, u"AutoDPI"_s, 0); }},
                {"removal", [] { return Profile::RemoveValue(Settings, u"AutoDPI"_s); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                      QFile::ExeOther));
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                    QFile::WriteGroup | QFile::ReadOther));
        ASSERT_EQ(ModeOf(folder), 0755);
        ASSERT_EQ(ModeOf(file), 0664);
        EXPECT_TRUE(way.narrow());
        EXPECT_EQ(ModeOf(folder), 0700);
        EXPECT_EQ(ModeOf(file), 0600);
    }
    EXPECT_EQ(Profile::GetString(SessionData, u"LastLoginID"_s), u"иван"_s);

    // A start before anything was written makes the private folder and no file.
    Profile::SetLocation(tempPath() + u"/new"_s);
    EXPECT_TRUE(Profile::MakePrivate());
    EXPECT_EQ(ModeOf(tempPath() + u"/new/Orlemund Software Solutions"_s), 0700);
    EXPECT_FALSE(QFile::exists(Profile::FilePath()));
}

TEST_F(ProfileTest, ValuesRoundTripPerSection) {
    // The same key in every section, each with its own values: sections must not bleed into each other.
    int n = 0;
    for (const QString& section : AllSections) {
        ++n;
        ASSERT_TRUE(Profile::WriteInt(section, u"Key"_s, -1000 * n));
        ASSERT_TRUE(Profile::WriteString(section, u"Text"_s, section + u" text"_s));
        ASSERT_TRUE(
            Profile::WriteBinary(section, u"Blob"_s, QByteArray("\0\x01\xff=;[]\n", 9) + section.toUtf8()));
    }
    n = 0;
    for (const QString& section : AllSections) {
        ++n;
        SCOPED_TRACE(section.toStdString());
        EXPECT_EQ(Profile::GetInt(section, u"Key"_s, 7), -1000 * n);
        EXPECT_EQ(Profile::GetString(section, u"Text"_s), section + u" text"_s);
        EXPECT_EQ(Profile::GetBinary(section, u"Blob"_s),
                  QByteArray("\0\x01\xff=;[]\n", 9) + section.toUtf8());
    }
}

TEST_F(ProfileTest, MissingValuesGiveTheDefaults) {
    ASSERT_TRUE(Profile::WriteString(Settings, u"NotANumber"_s, u"abc"_s));
    EXPECT_EQ(Profile::GetInt(Settings, u"Missing"_s, 42), 42);
    EXPECT_EQ(Profile::GetInt(Settings, u"NotANumber"_s, 42), 42);
    EXPECT_EQ(Profile::GetString(Settings, u"Missing"_s, u"по подразбиране"_s), u"по подразбиране"_s);
    EXPECT_TRUE(Profile::GetString(Settings, u"Missing"_s).isNull());
    EXPECT_TRUE(Profile::GetBinary(Settings, u"Missing"_s).isEmpty());
    // A key of another section is not found under this one.
    ASSERT_TRUE(Profile::WriteInt(SessionData, u"OnlyHere"_s, 5));
    EXPECT_EQ(Profile::GetInt(Settings, u"OnlyHere"_s, -1), -1);
}

TEST_F(ProfileTest, IniFileLandsInTheSetFolderWithSectionsAsGroups) {
    ASSERT_TRUE(Profile::WriteInt(Settings, u"Store"_s, 3));
    ASSERT_TRUE(Profile::WriteString(WindowPositions, u"Main"_s, u"1,2,3,4"_s));

    const QString path = Profile::FilePath();
    EXPECT_EQ(path, profileFolder() + u"Orlemund Software Solutions/Brinvastel.ini"_s);
    ASSERT_TRUE(QFile::exists(path));

    QSettings ini(path, QSettings::IniFormat);
    EXPECT_EQ(ini.childGroups(), (QStringList{u"Settings"_s, u"WindowPositions"_s}));
    EXPECT_EQ(ini.value(u"Settings/Store"_s).toInt(), 3);
    EXPECT_EQ(ini.value(u"WindowPositions/Main"_s).toString(), u"1,2,3,4"_s);
}

TEST_F(ProfileTest, BulgarianTextRoundTrips) {
    const QString text = u"Склад „Централен“ — ЕИК 123456789, гр. София"_s;
    ASSERT_TRUE(Profile::WriteString(SessionData, u"Фирма"_s, text));
    EXPECT_EQ(Profile::GetString(SessionData, u"Фирма"_s), text);
    // And it survives a reader that did not write it.
    QSettings ini(Profile::FilePath(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(u"SessionData/Фирма"_s).toString(), text);
}

TEST_F(ProfileTest, ChangedLocationAppliesAtOnce) {
    ASSERT_TRUE(Profile::WriteInt(Settings, u"Where"_s, 1));
    const QString other = tempPath() + u"/other"_s;
    Profile::SetLocation(other);
    EXPECT_EQ(Profile::GetInt(Settings, u"Where"_s, 0), 0);
    ASSERT_TRUE(Profile::WriteInt(Settings, u"Where"_s, 2));
    EXPECT_TRUE(Profile::FilePath().startsWith(other + u'/'));

    Profile::SetLocation(profileFolder());
    EXPECT_EQ(Profile::GetInt(Settings, u"Where"_s, 0), 1);
}

TEST_F(ProfileTest, WriteIntoAnUnusableFolderReportsFailure) {
    // A plain file where the profile's folder should be: nothing can be written below it.
    const QString blocker = tempPath() + u"/blocker"_s;
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Profile::SetLocation(blocker);
    EXPECT_FALSE(Profile::WriteInt(Settings, u"Lost"_s, 1));
    EXPECT_FALSE(Profile::WriteString(Settings, u"Lost"_s, u"x"_s));
    EXPECT_FALSE(Profile::WriteBinary(Settings, u"Lost"_s, "x"));
}

TEST_F(ProfileTest, LocationNamesTheFolderInUseAndLeadsBackToIt) {
    EXPECT_EQ(Profile::Location(), QDir::cleanPath(profileFolder()));
    const QString saved = Profile::Location();
    const QString before = Profile::FilePath();
    Profile::SetLocation(tempPath() + u"/другаде"_s);
    EXPECT_EQ(Profile::Location(), tempPath() + u"/другаде"_s);
    Profile::SetLocation(saved);
    EXPECT_EQ(Profile::FilePath(), before);
}

TEST_F(ProfileTest, EmptyLocationReturnsToTheUserConfigFolder) {
    Profile::SetLocation({});
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_EQ(Profile::FilePath(), config + u"/Orlemund Software Solutions/Brinvastel.ini"_s);
}

} // namespace

namespace {

// The program writes the INI file itself (whole, or not at all); QSettings reads it. Every text,
// byte string and key reads back as written, and so do the values written before.
TEST_F(ProfileTest, EveryValueReadsBackThroughQSettingsAsWritten) {
    const QString texts[] = {
        u""_s,
        u"plain"_s,
        u" edge blanks "_s,
        u"a,b;c=d"_s,
        u"\"quoted\" \\ back\\slash"_s,
        u"line 1\nline 2\r\n\ttab"_s,
        u"\x01"
        "9f hex after a control"_s,
        u"@ByteArray(not bytes)"_s,
        u"@@two"_s,
        u"ÿ à é latin"_s,
        u"Склад „Централен“ — 12,50 лв."_s,
        u"[Settings]\nKey=1"_s,
        u"emoji 😀 pair"_s,
        u"; not a comment"_s,
    };
    const QByteArray bytes[] = {QByteArray(), QByteArray("\0\x01\xff\x7f\x80 \"\\,;=", 12),
                                QByteArray(300, '\xe0')};
    int n = 0;
    for (const QString& text : texts)
        ASSERT_TRUE(Profile::WriteString(Settings, u"Text%1"_s.arg(n++), text));
    n = 0;
    for (const QByteArray& value : bytes)
        ASSERT_TRUE(Profile::WriteBinary(SessionData, u"Bytes%1"_s.arg(n++), value));
    ASSERT_TRUE(Profile::WriteString(WindowPositions, u"Ключ с интервал/и наклонена"_s, u"ключ"_s));
    ASSERT_TRUE(Profile::WriteInt(u"General"_s, u"Int"_s, -12345));

    const auto check = [&](const QSettings& ini) {
        int i = 0;
        for (const QString& text : texts) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ini.value(u"Settings/Text%1"_s.arg(i++)).toString(), text);
        }
        i = 0;
        for (const QByteArray& value : bytes)
            EXPECT_EQ(ini.value(u"SessionData/Bytes%1"_s.arg(i++)).toByteArray(), value);
        EXPECT_EQ(ini.value(u"WindowPositions/Ключ с интервал/и наклонена"_s).toString(), u"ключ"_s);
        EXPECT_EQ(ini.value(u"General/Int"_s).toInt(), -12345);
    };
    // A reader of the file alone (a copy of it: nothing remembered of it in this process).
    const QString copy = tempPath() + u"/copy.ini"_s;
    ASSERT_TRUE(QFile::copy(Profile::FilePath(), copy));
    check(QSettings(copy, QSettings::IniFormat));
    // The values survive a later write of another value, and the profile's own readers agree.
    ASSERT_TRUE(Profile::WriteInt(Settings, u"Later"_s, 1));
    check(QSettings(Profile::FilePath(), QSettings::IniFormat));
    EXPECT_EQ(Profile::GetString(Settings, u"Text5"_s), texts[5]);
    EXPECT_EQ(Profile::GetBinary(SessionData, u"Bytes1"_s), bytes[1]);
    EXPECT_EQ(Profile::GetInt(u"General"_s, u"Int"_s, 0), -12345);
    // A value removed is gone, the others stay.
    ASSERT_TRUE(Profile::RemoveValue(Settings, u"Text1"_s));
    EXPECT_TRUE(Profile::GetString(Settings, u"Text1"_s).isNull());
    EXPECT_EQ(Profile::GetString(Settings, u"Text2"_s), texts[2]);
}

// A profile QSettings itself wrote (an earlier version's) reads as QSettings wrote it.
TEST_F(ProfileTest, AProfileQSettingsWroteReadsAsItWasWritten) {
    const struct {
        QString key;
        QVariant value;
    } values[] = {
        {u"Settings/Number"_s, 42},
        {u"Settings/Negative"_s, -7},
        {u"Settings/Plain"_s, u"plain text"_s},
        {u"Settings/Blanks"_s, u"  edge blanks  "_s},
        {u"Settings/Marks"_s, u"a,b;c=d \"q\" \\ back"_s},
        {u"Settings/Lines"_s, u"line 1\nline 2\r\n\ttab\x01"_s},
        {u"Settings/At"_s, u"@at the start"_s},
        {u"Settings/Empty"_s, u""_s},
        {u"SessionData/Cyrillic"_s, u"Склад „Централен“ — 12,50 лв. ÿ"_s},
        {u"SessionData/Bytes"_s, QByteArray("\0\x01\xff\x7f\x80 \"\\,;=", 12)},
        {u"WindowPositions/Ключ с интервал"_s, u"ключ"_s},
        {u"General/Section"_s, 3},
    };
    {
        QSettings ini(Profile::FilePath(), QSettings::IniFormat);
        for (const auto& value : values)
            ini.setValue(value.key, value.value);
        ini.sync();
        ASSERT_EQ(ini.status(), QSettings::NoError);
    }
    for (const auto& value : values) {
        SCOPED_TRACE(value.key.toStdString());
        const QString section = value.key.section(u'/', 0, 0);
        const QString key = value.key.section(u'/', 1);
        if (value.value.typeId() == QMetaType::Int)
            EXPECT_EQ(Profile::GetInt(section, key, -1), value.value.toInt());
        else if (value.value.typeId() == QMetaType::QByteArray)
            EXPECT_EQ(Profile::GetBinary(section, key), value.value.toByteArray());
        else
            EXPECT_EQ(Profile::GetString(section, key, u"missing"_s), value.value.toString());
    }
    // A write keeps every other value as it read it.
    ASSERT_TRUE(Profile::WriteInt(Settings, u"Later"_s, 1));
    EXPECT_EQ(Profile::GetString(Settings, u"Marks"_s), values[4].value.toString());
    EXPECT_EQ(Profile::GetBinary(SessionData, u"Bytes"_s), values[9].value.toByteArray());
}

// A value changed to another of the same length within one millisecond is read as changed.
TEST_F(ProfileTest, AQuickChangeOfTheSameLengthIsReadAtOnce) {
    for (int round = 0; round < 50; ++round) {
        ASSERT_TRUE(Profile::WriteInt(Settings, u"Digit"_s, round % 10));
        ASSERT_EQ(Profile::GetInt(Settings, u"Digit"_s, -1), round % 10);
    }
}

// Another copy's change is read at once, and kept by this copy's next write, even where the new file
// has the size and the time of the one it replaced.
TEST_F(ProfileTest, AnotherCopysChangeOfTheSameSizeAndTimeIsReadAndKept) {
    ASSERT_TRUE(Profile::WriteInt(Settings, u"Digit"_s, 1));
    ASSERT_EQ(Profile::GetInt(Settings, u"Digit"_s, -1), 1);
    const QString path = Profile::FilePath();
    QFile stored(path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    QByteArray text = stored.readAll();
    stored.close();
    ASSERT_TRUE(text.contains("Digit=\"1\""));
    text.replace("Digit=\"1\"", "Digit=\"2\"");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    // The other copy's file, put in place as a whole.
    const QString other = path + u".other"_s;
    QFile written(other);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    ASSERT_EQ(written.write(text), text.size());
    written.close();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0), 0);
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);

    EXPECT_EQ(Profile::GetInt(Settings, u"Digit"_s, -1), 2);
    ASSERT_TRUE(Profile::WriteInt(Settings, u"Later"_s, 1));
    EXPECT_EQ(Profile::GetInt(Settings, u"Digit"_s, -1), 2);
}

// A profile the operator made read-only stays so: its folder and file are narrowed to the owner
// only by taking rights away, and a setting that would change it is not stored, the file untouched
// and the operator told (once while the profile refuses every write).
TEST_F(ProfileTest, AProfileMadeReadOnlyIsNeitherMadeWritableNorRewritten) {
    ASSERT_TRUE(Profile::WriteInt(Settings, u"Kept"_s, 1));
    const QString path = Profile::FilePath();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    struct stat identity {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &identity), 0);

    EXPECT_TRUE(Profile::MakePrivate());
    EXPECT_EQ(ModeOf(path), 0400);
    recorder().clear();
    EXPECT_FALSE(Profile::WriteInt(Settings, u"Kept"_s, 2));
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_FALSE(Profile::RemoveValue(Settings, u"Kept"_s));
    EXPECT_FALSE(Profile::WriteString(SessionData, u"New"_s, u"нов"_s));
    EXPECT_EQ(recorder().count(), 1) << "told once while the profile refuses every write";
    // A setting the profile already holds as given is stored: nothing to write.
    EXPECT_TRUE(Profile::WriteInt(Settings, u"Kept"_s, 1));

    EXPECT_EQ(ModeOf(path), 0400);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, identity.st_ino) << "the file was replaced";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(Profile::GetInt(Settings, u"Kept"_s, -1), 1);
}

} // namespace
