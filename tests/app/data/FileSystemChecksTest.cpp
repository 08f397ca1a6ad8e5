/*
 * Checks how file access failures are sorted into FileAccessError values. One test runs a table of
 * errno values through FileAccessErrorOf, once as if a folder was looked at and once as if a file
 * was. A second test builds a real folder tree in a temporary directory and asks
 * ClassifyFileAccess about folder and file pairs in it. Its expected answers show that the folder
 * is judged first: a folder that is missing or is not a folder decides the result before the file
 * is looked at.
 */
#include "app/data/FileSystemChecks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FileSystemChecksTest, OneErrnoMappingForFoldersAndFiles) {
    using E = FileAccessError;
    struct Case {
        int error;
        E folder;
        E file;
    } const cases[] = {
        // Only a missing entry and a non-folder on the way depend on what was looked at.
        {ENOENT, E::FolderMissing, E::NoAccess},
        {ENOTDIR, E::PathNotFound, E::InvalidPath},
        {EACCES, E::NoAccess, E::NoAccess},
        {EPERM, E::NoAccess, E::NoAccess},
        {ENETUNREACH, E::NetworkUnreachable, E::NetworkUnreachable},
        {EHOSTUNREACH, E::NetworkUnreachable, E::NetworkUnreachable},
        {EHOSTDOWN, E::NetworkUnreachable, E::NetworkUnreachable},
        {EBUSY, E::InUse, E::InUse},
        {ETXTBSY, E::InUse, E::InUse},
        // A name the file system refuses is an invalid path, for a folder as for a file.
        {EINVAL, E::InvalidPath, E::InvalidPath},
        {EILSEQ, E::InvalidPath, E::InvalidPath},
        {ENAMETOOLONG, E::InvalidPath, E::InvalidPath},
        {ELOOP, E::InvalidPath, E::InvalidPath},
        {ENXIO, E::DeviceNotReady, E::DeviceNotReady},
        {ENODEV, E::DeviceNotReady, E::DeviceNotReady},
        {ENOMEDIUM, E::DeviceNotReady, E::DeviceNotReady},
        // Errors that say nothing about the path.
        {0, E::None, E::None},
        {EIO, E::None, E::None},
        {ENOMEM, E::None, E::None},
        {EOVERFLOW, E::None, E::None},
    };
    for (const Case& c : cases) {
        // strerror gives each case a readable label, so a failure names the errno that was being
        // mapped.
        SCOPED_TRACE(std::strerror(c.error));
        EXPECT_EQ(FileAccessErrorOf(c.error, AccessedPath::Folder), c.folder);
        EXPECT_EQ(FileAccessErrorOf(c.error, AccessedPath::File), c.file);
    }
}

TEST(FileSystemChecksTest, ClassifiesTheFolderFirstThenTheFile) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Ends in a slash so entry names can be appended directly; the folder paths in the cases keep
    // that trailing slash.
    const QString folder = temp.path() + u"/"_s;
    QFile plain(folder + u"plain"_s);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // plain is a regular file, so a path through it fails as not-a-folder and gives PathNotFound;
    // sub is a real folder, which is passed below as the file to classify.
    ASSERT_TRUE(QDir(folder).mkdir(u"sub"_s));

    struct Case {
        QString folder;
        QString file;
        FileAccessError expected;
    } const cases[] = {
        {folder + u"gone/"_s, folder + u"gone/x"_s, FileAccessError::FolderMissing},
        {folder + u"plain/"_s, folder + u"plain/x"_s, FileAccessError::PathNotFound},
        {folder, folder + u"absent"_s, FileAccessError::NoAccess},
        {folder, folder + u"plain"_s, FileAccessError::InUse},
        {folder, folder + u"sub"_s, FileAccessError::None},
        {folder, folder + QString(5000, u'n'), FileAccessError::InvalidPath},
    };
    for (const Case& c : cases) {
        // left(120) keeps the trace readable, since the last case's file name is 5000 characters
        // long.
        SCOPED_TRACE(c.file.left(120).toStdString());
        EXPECT_EQ(ClassifyFileAccess(c.folder, c.file), c.expected);
    }
}
