#pragma once

#include <QString>

class CBrinvastelDoc;
struct sqlite;

// The connection an upgrade runs on, of its own: on the database file itself or on its work copy,
// never the document's. A file the engine cannot open is reported when the connection is made
// (error box and log line, then the engine's own text); the connection is closed when it goes.
class UpgradeConnection {
public:
    explicit UpgradeConnection(const QString& path);
    ~UpgradeConnection();
    UpgradeConnection(const UpgradeConnection&) = delete;
    UpgradeConnection& operator=(const UpgradeConnection&) = delete;

    // The open connection; null when the file could not be opened (already reported).
    sqlite* db() const { return m_db; }
    // Closes the connection now; db() is null afterwards.
    void Close();
    // Runs the document's chain of steps from `version` on the connection, the windows kept
    // painted meanwhile: 1 when the file is now current; 0 after a failure, the connection then
    // closed and the failure told to the operator.
    int RunUpgrade(CBrinvastelDoc& doc, int version);

private:
    sqlite* m_db = nullptr;
};
