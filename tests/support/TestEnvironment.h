#pragma once

#include "tests/support/FileDialogAnswer.h"
#include "tests/support/MessageRecorder.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Base fixture of tests that touch the program's files: each test gets its own temporary
// folder holding the profile (INI file), the program folder, the common application data and
// the documents folder, so nothing of the real user's is read or written. Message boxes and
// file dialogs are answered by recorders for the whole test, so none can block it.
// When the test ends, everything is pointed back at the folders in use before it: the test
// program's run-wide temporary ones (see TestMain.cpp), never the real user's.
class TestEnvironment : public ::testing::Test {
protected:
    TestEnvironment();
    ~TestEnvironment() override;

    // The test's temporary folder, without a trailing "/".
    QString tempPath() const { return m_temp.path(); }
    // The folders as the program sees them, each ending with "/".
    QString profileFolder() const { return m_profileFolder; }
    QString programFolder() const { return m_programFolder; }
    QString appDataFolder() const { return m_appDataFolder; }
    QString documentsFolder() const { return m_documentsFolder; }

    // Every message of the test; queue answers here.
    MessageRecorder& recorder() { return m_recorder; }
    // The file dialogs of the test; queue paths here (none queued = cancel).
    FileDialogAnswer& fileDialogs() { return m_fileDialogs; }

private:
    // The locations in use before the test, put back after it.
    const QString m_previousProfile;
    const QString m_previousProgram;
    const QString m_previousAppData;
    const QString m_previousDocuments;
    QTemporaryDir m_temp;
    QString m_profileFolder;
    QString m_programFolder;
    QString m_appDataFolder;
    QString m_documentsFolder;
    MessageRecorder m_recorder;
    FileDialogAnswer m_fileDialogs;
};
