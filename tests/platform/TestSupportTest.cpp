#include "platform/FileDialog.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The folder holding the given one.
QString ParentOf(const QString& folder) {
    return QFileInfo(QDir::cleanPath(folder)).absolutePath();
}

struct Locations {
    QString profile, program, appData, documents;
    static Locations Current() {
        return {Profile::Location(), Folders::ProgramFolder(), Folders::CommonAppData(),
                Folders::Documents()};
    }
    bool operator==(const Locations&) const = default;
};

// A TestEnvironment made and ended inside a test, as a fixture of another test would be.
class Environment : public TestEnvironment {
public:
    void TestBody() override {}
};

TEST(TestSupportTest, TestsWithoutTheFixtureStillUseTemporaryFolders) {
    const Locations run = Locations::Current();
    const QString runFolder = ParentOf(run.profile);
    EXPECT_EQ(ParentOf(run.program), runFolder);
    EXPECT_EQ(ParentOf(run.appData), runFolder);
    EXPECT_EQ(ParentOf(run.documents), runFolder);
    EXPECT_TRUE(QFileInfo(runFolder).isDir());
    EXPECT_NE(run.profile, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    EXPECT_NE(run.program, QCoreApplication::applicationDirPath() + u'/');
    EXPECT_FALSE(run.appData.startsWith(QDir::homePath() + u'/'));
    EXPECT_FALSE(run.documents.startsWith(QDir::homePath() + u'/'));
}

TEST(TestSupportTest, EnvironmentReturnsToTheFoldersInUseBeforeIt) {
    const Locations run = Locations::Current();
    {
        Environment environment;
        const Locations during = Locations::Current();
        EXPECT_NE(during.profile, run.profile);
        EXPECT_NE(during.program, run.program);
        EXPECT_NE(during.appData, run.appData);
        EXPECT_NE(during.documents, run.documents);
    }
    EXPECT_TRUE(Locations::Current() == run);
}

// A worker may still hold the hook when the test's recorder is gone: the hook must keep working
// on state of its own.
TEST(TestSupportTest, RecorderHookOutlivesTheRecorder) {
    auto recorder = std::make_unique<MessageRecorder>();
    recorder->pushAnswer(mb::IdNo);
    // What a worker holds while it delivers a message: its own copy of the hook.
    const UserMessageHook hook = SetUserMessageHook(nullptr);
    SetUserMessageHook(hook);
    recorder.reset();
    EXPECT_EQ(hook(UserMessage{UserMessage::Kind::MessageBox, u"Brinvastel"_s, u"?"_s, mb::YesNo}), mb::IdNo);
}

TEST(TestSupportTest, FileDialogHookOutlivesTheAnswerer) {
    auto answers = std::make_unique<FileDialogAnswer>(QStringList{u"/tmp/a.csv"_s});
    const FileDialog::Hook hook = FileDialog::SetHook(nullptr);
    FileDialog::SetHook(hook);
    answers.reset();
    EXPECT_EQ(hook(u"Запис"_s, {}, {}), u"/tmp/a.csv"_s);
}

} // namespace
