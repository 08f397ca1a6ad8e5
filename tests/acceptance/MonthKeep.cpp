// The month's files kept after the test when asked, to be opened in the program afterwards.
#include "tests/acceptance/MonthFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies the files under `from` into `to`, keeping the sub-folders; lock files stay behind. A
// file already in `to` is replaced.
void CopyFolder(const QString& from, const QString& to) {
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(QStringLiteral(".lock")))
            continue;
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath())) << target.toStdString();
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(path, target)) << path.toStdString() << " -> " << target.toStdString();
    }
}

} // namespace

void MonthFixture::TearDown() {
    const QString keep = qEnvironmentVariable("BV_MONTH_KEEP");
    if (!keep.isEmpty()) {
        CopyFolder(dataFolder(), keep);
        CopyFolder(profileFolder(), keep + QStringLiteral("/profile"));
    }
    FrameFixture::TearDown();
}
