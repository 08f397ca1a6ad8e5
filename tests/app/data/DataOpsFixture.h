#pragma once

#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"

#include <QString>

// The database fixture with what the tests of the item, partner, store and firm operations share:
// statements written with Bulgarian text, and the check that a failure was reported exactly once.
class DataOpsFixture : public DatabaseFixture {
protected:
    // Runs the statement after turning it into the database's code page.
    void execText(const QString& sql) { exec(ToAnsi(sql)); }

    // The failure was shown once, as the error report shows a failed statement, and the record of
    // messages is cleared for the next step.
    void expectReportedOnce() {
        ASSERT_EQ(recorder().count(), 1) << recorder().texts().join(u" / ").toStdString();
        EXPECT_EQ(recorder().last().text, QStringLiteral("Възникна грешка в SQL заявката към базата данни."));
        EXPECT_EQ(recorder().last().caption, QStringLiteral("Грешка в БД"));
        recorder().clear();
    }
};
