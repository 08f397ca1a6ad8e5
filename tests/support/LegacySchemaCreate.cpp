/*
 * Builds a covered older-version database for tests and fills every table, then reshapes the rows
 * so they match what that version's program kept.
 */
#include "tests/support/LegacySchema.h"
#include "tests/support/QueryRows.h"
#include "tests/support/RowPreservation.h"

#include <gtest/gtest.h>

void LegacySchema::Create(sqlite* db, int version) {
    ASSERT_GE(version, OldestCoveredVersion);
    ASSERT_LT(version, SchemaStatements::CurrentVersion);
    QByteArray error;
    EXPECT_TRUE(CreateAll(db, version, &error)) << error.constData();
}

void LegacySchema::CreateFilled(sqlite* db, int version, int rows) {
    Create(db, version);
    RowPreservation::FillEveryTable(db, rows);
    // The filled bank rows become ordinary accounts, since only the upgrade steps make and remove
    // VAT accounts in these versions.
    if (version >= 3 && version <= 9)
        Rows(db, "UPDATE banks SET is_vat = 0;");
    if (version >= 16) {
        // The filled quantity rows are replaced by one row per store and item, so 2 stores and 3
        // items give 6 rows of 1.5.
        Rows(db, "DELETE FROM stores_qtty;");
        Rows(db, "INSERT INTO stores_qtty (store_id, code, quantity) SELECT s.id, k.code, 1.5 FROM stores s, "
                 "stocks k;");
    }
}
