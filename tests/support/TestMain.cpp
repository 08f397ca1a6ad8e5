#include "platform/Folders.h"
#include "platform/Profile.h"
#include "tests/support/TestScreen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Every test program runs with a real QApplication on the offscreen platform, so widgets,
// fonts, printing and the clipboard behave as in the program. The profile and the program's
// folders point into one temporary folder for the whole run, so that a test outside the
// TestEnvironment fixture cannot read or write the real user's files either.
namespace {

// The offscreen platform with the screen the program declared (`TestScreen`), described in a file
// of the run's folder; false when the file cannot be written.
bool UseDeclaredScreen(const QTemporaryDir& runFolder) {
    const QSize size = TestScreen::Declared();
    if (!size.isValid() || qEnvironmentVariable("QT_QPA_PLATFORM") != u"offscreen"_s)
        return true;
    const QJsonObject screen{{u"name"_s, u"OffscreenScreen"_s},
                             {u"x"_s, 0},
                             {u"y"_s, 0},
                             {u"width"_s, size.width()},
                             {u"height"_s, size.height()},
                             {u"logicalDpi"_s, 96},
                             {u"logicalBaseDpi"_s, 96},
                             {u"dpr"_s, 1}};
    const QString path = runFolder.filePath(u"screen.json"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(QJsonObject{{u"screens"_s, QJsonArray{screen}}}).toJson()) < 0 ||
        !file.flush())
        return false;
    qputenv("QT_QPA_PLATFORM", (u"offscreen:configfile="_s + path).toLocal8Bit());
    if (TestScreen::DeclaredScale() != 1.0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(TestScreen::DeclaredScale()));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runFolder;
    if (!runFolder.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(runFolder.errorString()));
        return 1;
    }
    if (!UseDeclaredScreen(runFolder)) {
        std::fprintf(stderr, "cannot describe the test screen in %s\n", qPrintable(runFolder.path()));
        return 1;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    for (const QString& name : {u"profile"_s, u"program"_s, u"appdata"_s, u"documents"_s}) {
        if (!QDir().mkpath(runFolder.filePath(name))) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(runFolder.filePath(name)));
            return 1;
        }
    }
    Profile::SetLocation(runFolder.filePath(u"profile"_s));
    Folders::OverrideProgramFolder(runFolder.filePath(u"program"_s));
    Folders::OverrideCommonAppData(runFolder.filePath(u"appdata"_s));
    Folders::OverrideDocuments(runFolder.filePath(u"documents"_s));

    return RUN_ALL_TESTS();
}
