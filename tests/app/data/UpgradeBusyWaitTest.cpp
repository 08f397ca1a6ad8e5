#include "app/data/CBrinvastelDoc.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LegacySchema.h"
#include "tests/support/QueryRows.h"

#include <QFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

class UpgradeBusyWaitTest : public DatabaseFixture {
protected:
    sqlite* Open(const QString& path) {
        sqlite* connection = sqlite_open(QFile::encodeName(path).constData(), 0, nullptr);
        EXPECT_NE(connection, nullptr);
        return connection;
    }
};

TEST_F(UpgradeBusyWaitTest, LibraryStepsWaitOutABusyDatabaseWithTheProgramRunning) {
    const QString path = tempPath() + u"/old.db"_s;
    sqlite* upgrading = Open(path);
    LegacySchema::Create(upgrading, 1);
    sqlite* other = Open(path);
    ASSERT_EQ(sqlite_exec(other, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other connection lets go from a timer: only a wait that keeps the program's events
    // running lets it fire while the steps are waiting.
    bool released = false;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(sqlite_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        released = true;
    });

    doc().UpgradeDatabase(1, upgrading);

    EXPECT_TRUE(released);
    // The library's steps went on past the wait (whatever the later steps answered).
    EXPECT_GE(
        Rows(upgrading, "SELECT key_value FROM settings WHERE key_name = 'dbversion';").value(0).toInt(), 10);
    sqlite_close(other);
    sqlite_close(upgrading);
}

} // namespace
