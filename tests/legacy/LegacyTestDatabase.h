#pragma once

#include "sqlite2/sqlite.h"
#include "tests/support/TestEnvironment.h"

#include <QByteArray>
#include <QStringList>

// A test of the upgrade library on a database file of its own in the test's temporary folder,
// with message boxes recorded and busy pauses that do not wait.
class LegacyTestDatabase : public TestEnvironment {
protected:
    LegacyTestDatabase();
    ~LegacyTestDatabase() override;

    sqlite* db() const { return m_db; }
    QString databasePath() const;
    // Runs the statements; a failure fails the test.
    void exec(const QByteArray& sql);
    // Every row of the query, its cells joined by "|" (NULL as "<null>"); a failure fails the test.
    QStringList rows(const QByteArray& sql);
    // The first cell of the query's first row; empty when there is none.
    QString value(const QByteArray& sql);
    // How often the busy pause has been asked for.
    int busyPauses() const { return m_busyPauses; }

private:
    sqlite* m_db = nullptr;
    int m_busyPauses = 0;
};
