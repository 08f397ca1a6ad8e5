/*
 * Checks that a new database has empty cash_register and cash_register_cmp tables and reports 0 as
 * its last cash operation id.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_cash_operation.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace {

class CashOperationLookupTest : public DatabaseFixture {};

TEST_F(CashOperationLookupTest, ANewDatabaseHasNoCashOperations) {
    doc();
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM cash_register;"), 0);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM cash_register_cmp;"), 0);
    EXPECT_EQ(doc().GetLastCashOperationID(), 0);
}

} // namespace
