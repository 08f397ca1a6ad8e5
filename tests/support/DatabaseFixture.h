#pragma once

#include "tests/support/ScopedHook.h"
#include "tests/support/TestEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <utility>

class CBrinvastelDoc;
struct sqlite;

// A test on a real database: its own folders (TestEnvironment) with a fresh current-version
// database in the data folder, as the start-up sequence leaves a new one (made by the program's own
// creation routine once per test program, then copied for each test), and a document on it.
// Requests to quit or end the program are recorded, not carried out.
class DatabaseFixture : public TestEnvironment {
protected:
    DatabaseFixture();
    ~DatabaseFixture() override;

    // The document on the test's database, created on first use.
    CBrinvastelDoc& doc();
    // The document's connection.
    sqlite* db();
    // Ends the document (closing its connection and lock), e.g. to reopen the file fresh.
    void closeDoc();

    // The data folder the database lives in, with a trailing "/", and the database file.
    QString dataFolder() const;
    QString databasePath() const;

    // Test-side access to the database: a failure fails the test.
    void exec(const QByteArray& sql);
    // The first cell of the first row, or an empty text (and isNull) when there is none.
    QString value(const QByteArray& sql);
    int intValue(const QByteArray& sql) { return value(sql).toInt(); }
    // Every row, each as its cells joined by "|".
    QStringList rows(const QByteArray& sql);

    // Another workstation saving into the same database at the same moment: from now on it holds
    // the database's write lock; as soon as the program waits for it, it stores `sql`, commits and
    // lets go. Answers whether it holds the lock; storedMeanwhile() tells whether it has stored.
    bool storeMeanwhile(const QByteArray& sql);
    bool storedMeanwhile() const { return m_storedMeanwhile; }

    // Every quit or end request of the test: (end now?, exit code).
    const QList<std::pair<bool, int>>& exitRequests() const { return m_exitRequests; }

private:
    QList<std::pair<bool, int>> m_exitRequests;
    ScopedHook m_exitHook;
    std::unique_ptr<CBrinvastelDoc> m_doc;
    sqlite* m_other = nullptr;
    // Owns the timer of storeMeanwhile, so that a write no wait ran goes with the fixture.
    std::unique_ptr<QObject> m_meanwhileTimerOwner;
    bool m_storedMeanwhile = false;
};
