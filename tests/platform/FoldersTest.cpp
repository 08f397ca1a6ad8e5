/*
 * Tests the folder lookups: the real program, data and documents folders, the overrides that
 * replace them, and the XDG_DATA_HOME rules for the data folder. Every result is expected to end
 * with exactly one slash. The fixture lifts the run-wide overrides in SetUp and puts the saved
 * ones back in TearDown. This lets the tests see the real folders and leaves later tests as they
 * found them.
 */
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Sets or removes an environment variable for the scope of a test and restores it after.
class ScopedEnv {
public:
    // Records whether the variable was set and its old value before changing it. nullopt unsets
    // it, while an empty QByteArray sets it to an empty value.
    ScopedEnv(const char* name, std::optional<QByteArray> value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        value ? qputenv(name, *value) : qunsetenv(name);
    }
    ~ScopedEnv() { m_wasSet ? qputenv(m_name, m_old) : qunsetenv(m_name); }

private:
    // Held only as a pointer, so the name must outlive the object; the tests pass string literals.
    const char* m_name;
    bool m_wasSet;
    QByteArray m_old;
};

// The real folders, with the test program's run-wide overrides lifted for the test; only the
// paths are looked at, no file in them is touched.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folders::OverrideProgramFolder({});
        Folders::OverrideCommonAppData({});
        Folders::OverrideDocuments({});
    }
    void TearDown() override {
        Folders::OverrideProgramFolder(m_program);
        Folders::OverrideCommonAppData(m_appData);
        Folders::OverrideDocuments(m_documents);
    }

private:
    // These initializers run when gtest constructs the fixture, before SetUp clears the overrides,
    // so they hold the folders in force for the run.
    const QString m_program = Folders::ProgramFolder();
    const QString m_appData = Folders::CommonAppData();
    const QString m_documents = Folders::Documents();
};

TEST_F(FoldersTest, RealFoldersEndWithSlash) {
    EXPECT_EQ(Folders::ProgramFolder(), QCoreApplication::applicationDirPath() + u'/');
    EXPECT_TRUE(Folders::CommonAppData().endsWith(u'/'));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(Folders::Documents(), documents + u'/');
}

TEST_F(FoldersTest, OverridesApplyAndEmptyReturnsToTheRealFolder) {
    const QString realProgram = Folders::ProgramFolder();
    const QString realAppData = Folders::CommonAppData();
    const QString realDocuments = Folders::Documents();

    // The program folder gets a slash added, the data folder keeps its single slash, and the
    // Cyrillic path passes through unchanged.
    Folders::OverrideProgramFolder(u"/tmp/program"_s);
    Folders::OverrideCommonAppData(u"/tmp/appdata/"_s);
    Folders::OverrideDocuments(u"/tmp/документи"_s);
    EXPECT_EQ(Folders::ProgramFolder(), u"/tmp/program/"_s);
    EXPECT_EQ(Folders::CommonAppData(), u"/tmp/appdata/"_s);
    EXPECT_EQ(Folders::Documents(), u"/tmp/документи/"_s);

    Folders::OverrideProgramFolder({});
    Folders::OverrideCommonAppData({});
    Folders::OverrideDocuments({});
    EXPECT_EQ(Folders::ProgramFolder(), realProgram);
    EXPECT_EQ(Folders::CommonAppData(), realAppData);
    EXPECT_EQ(Folders::Documents(), realDocuments);
}

TEST_F(FoldersTest, CommonAppDataHonoursXdgDataHome) {
    {
        ScopedEnv env("XDG_DATA_HOME", QByteArray("/srv/data"));
        EXPECT_EQ(Folders::CommonAppData(), u"/srv/data/"_s);
    }
    {
        ScopedEnv env("XDG_DATA_HOME", QByteArray("/srv/data/"));
        EXPECT_EQ(Folders::CommonAppData(), u"/srv/data/"_s);
    }
    // An unset, empty or relative value falls back to .local/share under the home folder.
    const QString fallback = QDir::homePath() + u"/.local/share/"_s;
    {
        ScopedEnv env("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(Folders::CommonAppData(), fallback);
    }
    {
        ScopedEnv env("XDG_DATA_HOME", QByteArray());
        EXPECT_EQ(Folders::CommonAppData(), fallback);
    }
    {
        // Relative values are to be ignored by the XDG rules.
        ScopedEnv env("XDG_DATA_HOME", QByteArray("relative/data"));
        EXPECT_EQ(Folders::CommonAppData(), fallback);
    }
}

} // namespace
