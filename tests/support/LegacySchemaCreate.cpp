#include "tests/support/LegacySchema.h"

#include <gtest/gtest.h>

void LegacySchema::Create(sqlite* db, int version) {
    ASSERT_GE(version, OldestCoveredVersion);
    ASSERT_LT(version, SchemaStatements::CurrentVersion);
    QByteArray error;
    EXPECT_TRUE(CreateAll(db, version, &error)) << error.constData();
}
