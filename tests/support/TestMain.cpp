#include "platform/Folders.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Every test program runs with a real QApplication on the offscreen platform, so widgets,
// fonts, printing and the clipboard behave as in the program. The profile and the program's
// folders point into one temporary folder for the whole run, so that a test outside the
// TestEnvironment fixture cannot read or write the real user's files either.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    const QTemporaryDir runFolder;
    if (!runFolder.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(runFolder.errorString()));
        return 1;
    }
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
