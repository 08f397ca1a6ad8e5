#include "app/data/CBrinvastelDoc.h"
#include "tests/support/DatabaseFixture.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

class PartnerDebtTest : public DatabaseFixture {};

TEST_F(PartnerDebtTest, APartnerWithoutDocumentsOrPaymentsOwesNothing) {
    doc();
    double amounts[3] = {1.5, -2.0, 3.25};
    EXPECT_EQ(CBrinvastelDoc::GetPartnerDebts(7, amounts, QString()), 1);
    EXPECT_EQ(amounts[0], 0.0);
    EXPECT_EQ(amounts[1], 0.0);
    EXPECT_EQ(amounts[2], 0.0);
}

} // namespace
