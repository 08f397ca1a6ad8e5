/*
 * Opens an SQLite connection of its own on a path for an upgrade and reports a failed open through
 * the document's error report and a message box. RunUpgrade runs the document's upgrade on it
 * while a progress pump lives, then closes it and tells the operator when the upgrade does not
 * answer 1.
 */
#include "app/data/UpgradeConnection.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ProgressPumpGuard.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "sqlite2/sqlite.h"

#include <QFile>

using namespace Qt::StringLiterals;

UpgradeConnection::UpgradeConnection(const QString& path) {
    char* error = nullptr;
    m_db = sqlite_open(QFile::encodeName(path).constData(), 0, &error);
    // The connection is kept only when a handle came back and no error text was set; an error text
    // with a handle still counts as failure, and the handle is closed.
    if (m_db != nullptr && error == nullptr)
        return;
    // When the engine gave no text of its own, a fixed text is reported instead.
    const QByteArray engineText(error == nullptr ? "unable to open database file" : error);
    sqlite_freemem(error);
    sqlite_close(m_db);
    m_db = nullptr;
    QString message;
    int rc = -1;
    CBrinvastelDoc::ReportDBError(&message, &rc, engineText.constData(), 1, 0, 1);
    ShowMessageBox(FromAnsi(engineText), mb::Ok);
}

UpgradeConnection::~UpgradeConnection() {
    Close();
}

void UpgradeConnection::Close() {
    sqlite_close(m_db);
    m_db = nullptr;
}

int UpgradeConnection::RunUpgrade(CBrinvastelDoc& doc, int version) {
    if (m_db == nullptr)
        return 0;
    bool upgraded = false;
    {
        // The pump lives only for the upgrade call, so it has ended before any failure message is
        // shown.
        ProgressPumpGuard pump(m_db, 200);
        upgraded = doc.UpgradeDatabase(version, m_db) == 1;
    }
    if (upgraded)
        return 1;
    // Closed before the message, so db() is null once the failure is reported.
    Close();
    ShowMessageBox(u"Програмата не успя да актуализира базата данни."_s, mb::Ok | mb::IconError);
    return 0;
}
