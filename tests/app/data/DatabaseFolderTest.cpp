/*
 * Checks where the document keeps its database and files. It uses the data folder under the user's
 * application data, the program folder when an older database lies there or when that folder is
 * read-only and no migration tool runs, or a folder chosen in the database manager. GetDBFolder(0)
 * answers with a trailing separator, GetDBFolder(1) without one, and the database file path and
 * files folder are built on the same choice. The path helpers and the folder browser are also
 * checked, with answers and titles going through the environment's file dialogs.
 */
#include "app/data/CBrinvastelDoc.h"
#include "platform/Folders.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

class DatabaseFolderTest : public TestEnvironment {
protected:
    // The folder expected for a new database, under the environment's application data folder.
    QString dataFolder() const { return appDataFolder() + u"Brinvastel/"_s; }
    // Creates an empty file; only its existence matters to the folder choice.
    static void touch(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    // Files the folder choice left in the program folder (a write test must leave none).
    QStringList programFolderFiles() const { return QDir(programFolder()).entryList(QDir::Files); }
};

} // namespace

TEST_F(DatabaseFolderTest, NewDatabaseGoesToTheDataFolderWhenTheProgramFolderIsWritable) {
    // With a writable program folder and no database anywhere, the data folder is chosen and
    // created on the way.
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), dataFolder());
    EXPECT_TRUE(QDir(dataFolder()).exists()) << "the data folder is created on demand";
    EXPECT_TRUE(programFolderFiles().isEmpty()) << "the write test leaves no file behind";
    // Mode 1 differs from mode 0 only by the missing trailing separator.
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(1) + u'/', CBrinvastelDoc::GetDBFolder(0));
    EXPECT_EQ(CBrinvastelDoc::GetDBFilePath(), dataFolder() + u"tormex.db"_s);
    EXPECT_EQ(CBrinvastelDoc::GetFilesFolder(), dataFolder() + u"Files/"_s);
}

TEST_F(DatabaseFolderTest, ExistingDatabaseDecidesTheFolder) {
    // A database lying only in the program folder keeps that folder.
    touch(programFolder() + u"tormex.db"_s);
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), programFolder()) << "an old installation keeps its folder";

    QDir().mkpath(dataFolder());
    // With a database in both folders, the data folder is preferred.
    touch(dataFolder() + u"tormex.db"_s);
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), dataFolder()) << "the data folder wins when both hold one";
}

TEST_F(DatabaseFolderTest, FolderChosenInTheDatabaseManagerDecidesWhileItIsAFolder) {
    QDir().mkpath(dataFolder());
    touch(dataFolder() + u"tormex.db"_s);
    const QString chosen = tempPath() + u"/друга база"_s;
    ASSERT_TRUE(QDir().mkpath(chosen));
    // The chosen folder is held by the document across calls until it is set again.
    CBrinvastelDoc::SetDBPath2(chosen);
    // The chosen folder wins even over a data folder that holds a database.
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), chosen + u'/') << "even before it holds a database";
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(1), chosen);
    EXPECT_EQ(CBrinvastelDoc::GetDBFilePath(), chosen + u"/tormex.db"_s);

    ASSERT_TRUE(QDir(chosen).removeRecursively());
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), dataFolder()) << "a folder that is gone no longer counts";
    // An empty path clears the choice.
    CBrinvastelDoc::SetDBPath2(QString());
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), dataFolder());
}

TEST_F(DatabaseFolderTest, ReadOnlyProgramFolderWithoutMigrationToolKeepsTheProgramFolder) {
    // Nobody, not even root, can create files in /proc, and no tool can be started from there.
    Folders::OverrideProgramFolder(u"/proc/"_s);
    // IsPathReadOnly answers 1 for a file that cannot be created there.
    EXPECT_EQ(CBrinvastelDoc::IsPathReadOnly(u"/proc/test-probe.txt"_s), 1);
    // Without a tool in that folder the run answers 0.
    EXPECT_EQ(CBrinvastelDoc::RunMigrationTool(), 0);
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), u"/proc/"_s);
    EXPECT_TRUE(QDir(dataFolder()).exists()) << "the data folder is made ready for the tool all the same";
}

TEST_F(DatabaseFolderTest, ReadOnlyProgramFolderWithMigrationToolUsesTheDataFolder) {
    // A shell script named as the migration tool. It leaves a file named after its two arguments
    // one folder above the program folder, then exits with 3.
    const QString tool = programFolder() + u"saldrune"_s;
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/../ran-with-$1-$2\"\nexit 3\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The write test cannot create its file where a folder of that name stands; folders for the
    // next seconds' names make the program folder refuse it even to root.
    const QDateTime now = QDateTime::currentDateTime();
    // Covers one second back to 30 seconds ahead, so the probe meets a folder of its own name
    // whenever it is made during the test.
    for (int second = -1; second <= 30; ++second)
        QDir().mkpath(programFolder() + now.addSecs(second).toString(u"'test-'yyyyMMddHHmmss'.txt'"_s));

    // Here the program folder refuses writes and the tool is started, so the data folder is used;
    // the script's exit code 3 is ignored.
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), dataFolder()) << "the tool's exit code is not examined";
    // The tool received the arguments -m and 1.
    EXPECT_TRUE(QFile::exists(tempPath() + u"/ran-with--m-1"_s));
}

TEST_F(DatabaseFolderTest, PathHelpers) {
    QString out;
    // With 1 the part after the last separator is cut off; with 0 the path comes back whole.
    CBrinvastelDoc::StripLastPathPart(1, &out, u"/a/b/c.txt"_s);
    EXPECT_EQ(out, u"/a/b"_s);
    CBrinvastelDoc::StripLastPathPart(0, &out, u"/a/b/c.txt"_s);
    EXPECT_EQ(out, u"/a/b/c.txt"_s);

    CBrinvastelDoc doc;
    QString path = u"unchanged"_s;
    // An empty file name leaves the out path untouched.
    doc.MakeFilesFolderPath(QString(), &path);
    EXPECT_EQ(path, u"unchanged"_s);
    doc.MakeFilesFolderPath(u"pic.jpg"_s, &path);
    EXPECT_EQ(path, dataFolder() + u"Files/pic.jpg"_s);
    // With no item picture the answer is 0 and the path is emptied.
    EXPECT_EQ(doc.GetItemPicturePath(&path), 0);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(doc.IsDatabaseOnNetworkPath(), 0);
}

TEST_F(DatabaseFolderTest, FolderBrowserTitlesAndTrailingSeparator) {
    fileDialogs().push(u"/srv/archives"_s);
    // Mode 1 asks for the archives folder, and the answer gets a trailing separator.
    EXPECT_EQ(CBrinvastelDoc::BrowseForFolder(1), u"/srv/archives/"_s);
    ASSERT_EQ(fileDialogs().requests().size(), 1);
    EXPECT_EQ(fileDialogs().requests().at(0).title,
              u"Моля, изберете директория за съхранение на архивите:"_s);
    // A cancelled dialog gives an empty result; mode 0 uses the database folder title.
    EXPECT_TRUE(CBrinvastelDoc::BrowseForFolder(0).isEmpty()) << "cancel";
    EXPECT_EQ(fileDialogs().requests().at(1).title, u"Моля, изберете директория за БД:"_s);
}
