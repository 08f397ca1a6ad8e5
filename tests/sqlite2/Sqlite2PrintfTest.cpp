// The engine's printf through the version-2 interface, with the 64-bit %I64 conversions.
#include "Sqlite2Fixture.h"

#include <cstdint>
#include <string>

namespace {

// Copies the engine-allocated text and frees it. A null result reads as "<null>", so it fails the
// comparison instead of being dereferenced.
std::string Format(char* text) {
    std::string result = text != nullptr ? text : "<null>";
    sqlite_freemem(text);
    return result;
}

using Sqlite2Printf = Sqlite2Fixture;

// Every case is formatted up front and compared one by one. Width and precision apply to the
// 64-bit conversions as to %d: "%.10I64d" of 42 pads to ten digits. "%12I64d" puts two spaces
// before the ten digits of 9000000000, and "%-4I64i" adds three spaces after 7. "%%" gives a
// literal percent sign, so "%%I64d" prints as text. "%q" doubles apostrophes, and "%Q" also adds
// quotes and writes NULL for a null pointer.
TEST_F(Sqlite2Printf, ConversionsOfTheOldEngine) {
    const std::int64_t big = 9000000000LL;
    const std::int64_t minusFive = -5;
    const struct {
        std::string actual;
        std::string expected;
    } cases[] = {
        {Format(sqlite_mprintf("%I64d", big)), "9000000000"},
        {Format(sqlite_mprintf("%I64d", minusFive)), "-5"},
        {Format(sqlite_mprintf("%.10I64d", std::int64_t{42})), "0000000042"},
        {Format(sqlite_mprintf("%12I64d|%-4I64i|", big, std::int64_t{7})), "  9000000000|7   |"},
        {Format(sqlite_mprintf("%I64u %I64x %I64X", std::uint64_t{18000000000ULL}, std::int64_t{255},
                               std::int64_t{0xABCDEF012LL})),
         "18000000000 ff ABCDEF012"},
        {Format(sqlite_mprintf("%d|%I64d|%s", 1, big, "end")), "1|9000000000|end"},
        {Format(sqlite_mprintf("%%I64d %I64d%%", minusFive)), "%I64d -5%"},
        {Format(sqlite_mprintf("'%q'", "O'Brien")), "'O''Brien'"},
        {Format(sqlite_mprintf("%Q,%Q", "it's", static_cast<const char*>(nullptr))), "'it''s',NULL"},
        {Format(sqlite_mprintf("%.5f|%.2f|%d", 2.5, 3.14159, -3)), "2.50000|3.14|-3"},
        {Format(sqlite_mprintf("%lld", big)), "9000000000"},
        {Format(sqlite_mprintf("I64d %")), "I64d %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST_F(Sqlite2Printf, TemplatesRunWithTheirArguments) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE docs (doc_id INTEGER, partner TEXT, total NUMERIC)");
    char* error = nullptr;
    // The template is formatted with the trailing arguments and then run. '%q' doubles the
    // apostrophe of "Ivan's shop", and '%.5f' stores the text '12.50000' into the NUMERIC column.
    EXPECT_EQ(sqlite_exec_printf(db, "INSERT INTO docs VALUES (%I64d, '%q', '%.5f')", nullptr, nullptr,
                                 &error, std::int64_t{9000000000LL}, "Ivan's shop", 12.5),
              SQLITE_OK);
    EXPECT_EQ(error, nullptr);
    char** table = nullptr;
    int rows = 0;
    int columns = 0;
    ASSERT_EQ(sqlite_get_table_printf(db, "SELECT partner, total FROM docs WHERE doc_id = %I64d", &table,
                                      &rows, &columns, &error, std::int64_t{9000000000LL}),
              SQLITE_OK);
    ASSERT_EQ(rows, 1);
    // Indexes 0 and 1 hold the column names, so the first data row is at 2 and 3. The stored
    // '12.50000' reads back as "12.5".
    EXPECT_STREQ(table[2], "Ivan's shop");
    EXPECT_STREQ(table[3], "12.5");
    sqlite_free_table(table);
}

} // namespace
