/*
 * Gives each legacy test its own SQLite 2 file and connection. Busy pauses are counted instead of
 * slept. The exec, rows and value helpers go through the library's own statement runner, so tests
 * see the same retries and errors as the upgrade.
 */
#include "tests/legacy/LegacyTestDatabase.h"

#include "helperfunc/TextConversion.h"
#include "legacy/UpgradeStatement.h"

LegacyTestDatabase::LegacyTestDatabase() {
    // Makes the runner's busy pauses return at once while counting them, so a test of 2500 tries
    // does not wait; busyPauses() reads the count.
    SetUpgradeBusyWait([this](int) { ++m_busyPauses; });
    m_db = sqlite_open(databasePath().toUtf8().constData(), 0, nullptr);
    EXPECT_NE(m_db, nullptr);
}

LegacyTestDatabase::~LegacyTestDatabase() {
    sqlite_close(m_db);
    // Clears the hook, whose lambda captures this fixture, before another test runs the library.
    SetUpgradeBusyWait({});
}

QString LegacyTestDatabase::databasePath() const {
    return tempPath() + QStringLiteral("/tormex.db");
}

void LegacyTestDatabase::exec(const QByteArray& sql) {
    // The upgrade runner is used so busy retries and its error message apply here too.
    const UpgradeStatementResult result = RunUpgradeStatement(m_db, sql);
    ASSERT_TRUE(result.ok()) << sql.constData() << ": " << result.message.constData();
}

QStringList LegacyTestDatabase::rows(const QByteArray& sql) {
    UpgradeRows table;
    const UpgradeStatementResult result = RunUpgradeQuery(m_db, sql, &table);
    EXPECT_TRUE(result.ok()) << sql.constData() << ": " << result.message.constData();
    QStringList texts;
    for (const QList<QByteArray>& row : table) {
        QStringList cells;
        for (const QByteArray& cell : row)
            cells.append(cell.isNull() ? QStringLiteral("<null>") : FromAnsi(cell));
        texts.append(cells.join(u'|'));
    }
    return texts;
}

QString LegacyTestDatabase::value(const QByteArray& sql) {
    const QStringList all = rows(sql);
    // Cuts the first row at the first '|', so a cell that itself holds '|' would be truncated.
    return all.isEmpty() ? QString() : all.first().section(u'|', 0, 0);
}
