// Code page 1251 text through the version-2 interface: bytes kept exactly, the byte-wise LIKE,
// upper, lower and length, and the NUMERIC collation.
#include "Sqlite2Fixture.h"

#include <string>

namespace {

// Cyrillic words in code page 1251. Bytes 0x80 to 0xBF (here the "ё") are continuation bytes to
// a UTF-8 reader, which is what makes SQLite 3's own functions miscount them.
const std::string kZahar = "\xE7\xE0\xF5\xE0\xF0";      // захар
const std::string kZaharUpper = "\xC7\xC0\xD5\xC0\xD0"; // ЗАХАР
const std::string kMishka = "\xEC\xE8\xF8\xEA\xE0";     // мишка
const std::string kShchyotka = "\xF9\xB8\xF2\xEA\xE0";  // щётка

// Makes an SQL literal through %Q: single quotes round the text, with any inner apostrophe
// doubled. The text goes in as a C string, so it ends at its first zero byte.
std::string Quoted(const std::string& text) {
    char* quoted = sqlite_mprintf("%Q", text.c_str());
    std::string result = quoted;
    sqlite_freemem(quoted);
    return result;
}

using Sqlite2Text = Sqlite2Fixture;

// Byte 0 is left out because the values pass through C strings, so the first value has 255 bytes.
// length() must equal the byte count.
TEST_F(Sqlite2Text, EveryByteRoundTripsExactly) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE t (id INTEGER, x TEXT)");
    std::string allBytes;
    for (int b = 1; b < 256; ++b)
        allBytes += static_cast<char>(b);
    // The second value mixes Cyrillic bytes, an apostrophe for %q to double, and a percent sign
    // that, as an argument, must not be read as a conversion.
    const std::string values[] = {allBytes, kShchyotka + " '" + kZaharUpper + "' 50%"};
    for (size_t i = 0; i < std::size(values); ++i) {
        char* error = nullptr;
        EXPECT_EQ(sqlite_exec_printf(db, "INSERT INTO t VALUES (%d, '%q')", nullptr, nullptr, &error,
                                     static_cast<int>(i), values[i].c_str()),
                  SQLITE_OK);
        sqlite_freemem(error);
    }
    const Rows rows = Query(db, "SELECT x, length(x) FROM t ORDER BY id");
    ASSERT_EQ(rows.size(), std::size(values));
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(rows[i][0], Cell(values[i])) << i;
        EXPECT_EQ(rows[i][1], Cell(std::to_string(values[i].size()))) << i;
    }
}

// length counts bytes: kShchyotka is 5 even with its 0xB8. upper and lower change ASCII letters
// only, so the Cyrillic bytes come back unchanged. Numbers are measured as their text, so
// length(12345) is 5, and the blob x'00ff10' counts 3.
TEST_F(Sqlite2Text, LengthUpperAndLowerWorkOnBytes) {
    sqlite* db = Open();
    const struct {
        std::string expression;
        Cell expected;
    } cases[] = {
        {"length(" + Quoted(kShchyotka) + ")", "5"},
        {"length(" + Quoted(kZahar + kMishka) + ")", "10"},
        {"length(NULL)", std::nullopt},
        {"length(12345)", "5"},
        {"length(x'00ff10')", "3"},
        {"upper(" + Quoted("abc " + kZahar + " xyz") + ")", "ABC " + kZahar + " XYZ"},
        {"lower(" + Quoted("ABC " + kZaharUpper + " XYZ") + ")", "abc " + kZaharUpper + " xyz"},
        {"upper(NULL)", std::nullopt},
        {"upper(2.5)", "2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(db, "SELECT " + c.expression), c.expected) << c.expression;
}

// The REAL 20 reads as "20", not "20.0", so LIKE '20' matches and LIKE '20.0' does not. 2.5 * 4
// reads as "10", 0.1 + 0.2 as "0.3" and 1e20 as "1E+20".
TEST_F(Sqlite2Text, RealValuesReadAsTheOldEngineWroteThem) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE t (q REAL, p NUMERIC); INSERT INTO t VALUES (20, 2.5)");
    const struct {
        const char* expression;
        Cell expected;
    } cases[] = {
        {"upper(q)", "20"},     {"lower(q)", "20"},          {"length(q)", "2"},       {"q LIKE '20'", "1"},
        {"q LIKE '20.0'", "0"}, {"'20' LIKE q", "1"},        {"q LIKE '2_'", "1"},     {"upper(p * 4)", "10"},
        {"length(p)", "3"},     {"upper(0.1 + 0.2)", "0.3"}, {"upper(1e20)", "1E+20"}, {"length(x'')", "0"},
        {"upper(x'')", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(db, std::string("SELECT ") + c.expression + " FROM t"), c.expected) << c.expression;
}

// SQLite 3's own conversions of a REAL to text are not ours: the SQL casts to INTEGER itself.
TEST_F(Sqlite2Text, ConcatenatingARealNeedsACastToInteger) {
    sqlite* db = Open();
    // SQLite 3's own || writes the REAL as "42.0". The cast to INTEGER gives "000042", and substr
    // from -4 keeps its last four characters, "0042".
    EXPECT_EQ(Value(db, "SELECT '0000' || ROUND(41.0+1,0)"), Cell("000042.0"));
    EXPECT_EQ(Value(db, "SELECT CAST(ROUND(41.0+1,0) AS TEXT)"), Cell("42.0"));
    EXPECT_EQ(Value(db, "SELECT '0000' || CAST(ROUND(41.0+1,0) AS INTEGER)"), Cell("000042"));
    EXPECT_EQ(Value(db, "SELECT substr('0000' || CAST(ROUND(41.0+1,0) AS INTEGER), -4, 4)"), Cell("0042"));
}

// In '%0\%%' with escape '\', the escaped percent is literal: "50%off" matches, and "500ff", which
// has no percent sign, does not. A NULL on either side gives NULL, and the number 1234 is matched
// as its text.
TEST_F(Sqlite2Text, LikeComparesBytesAndFoldsAsciiCaseOnly) {
    sqlite* db = Open();
    const struct {
        std::string text;
        std::string pattern;
        std::string escape; // empty: no ESCAPE clause
        Cell expected;
    } cases[] = {
        {"'ABC'", "'abc'", "", "1"},
        {"'IDX_stock'", "'idx%'", "", "1"},
        {Quoted(kZaharUpper), Quoted(kZahar), "", "0"}, // Cyrillic letters do not fold
        {Quoted(kZahar), Quoted(kMishka), "", "0"},     // nor match any other word of their length
        {Quoted(kZahar), Quoted(kZahar), "", "1"},
        {Quoted(kShchyotka), "'_____'", "", "1"},
        {Quoted(kShchyotka), "'____'", "", "0"},
        {Quoted("x" + kShchyotka + "y"), Quoted("%" + kShchyotka.substr(1, 2) + "%"), "", "1"},
        {"'abcbc'", "'a%bc'", "", "1"},
        {"'abcbd'", "'a%bc'", "", "0"},
        {"'a'", "'%%%'", "", "1"},
        {"''", "'%'", "", "1"},
        {"''", "'_'", "", "0"},
        {"'50%off'", "'%0\\%%'", "'\\'", "1"},
        {"'500ff'", "'%0\\%%'", "'\\'", "0"},
        {"'a_b'", "'a\\_b'", "'\\'", "1"},
        {"'axb'", "'a\\_b'", "'\\'", "0"},
        {"'a\\b'", "'a\\\\b'", "'\\'", "1"},
        {"'ab'", "'ab\\'", "'\\'", "0"}, // a lone escape at the end matches nothing
        {"NULL", "'a'", "", std::nullopt},
        {"'a'", "NULL", "", std::nullopt},
        {"1234", "'12%'", "", "1"},
    };
    for (const auto& c : cases) {
        // The ESCAPE clause is added only for cases whose escape is not empty.
        const std::string sql =
            "SELECT " + c.text + " LIKE " + c.pattern + (c.escape.empty() ? "" : " ESCAPE " + c.escape);
        EXPECT_EQ(Value(db, sql), c.expected) << sql;
    }
    EXPECT_EQ(Value(db, "SELECT 'ABC' NOT LIKE 'abd'"), Cell("1"));
    // GLOB stays SQLite's own: case-sensitive.
    EXPECT_EQ(Value(db, "SELECT 'abc' GLOB 'a*'"), Cell("1"));
    EXPECT_EQ(Value(db, "SELECT 'ABC' GLOB 'a*'"), Cell("0"));

    char* error = nullptr;
    char** table = nullptr;
    // An ESCAPE of two characters is an error, and the engine's exact message is expected. Null
    // row and column pointers are passed since no rows are read.
    EXPECT_EQ(sqlite_get_table(db, "SELECT 'a' LIKE 'a' ESCAPE 'xy'", &table, nullptr, nullptr, &error),
              SQLITE_ERROR);
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error, "ESCAPE expression must be a single character");
    sqlite_freemem(error);
}

TEST_F(Sqlite2Text, LikeSearchesStoredRowsThroughTheTemplate) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE items (code TEXT, name TEXT); CREATE INDEX idx_items_name ON items (name)");
    for (const std::string& name : {kZahar, kZaharUpper, kMishka, "Sugar " + kZahar})
        EXPECT_EQ(sqlite_exec_printf(db, "INSERT INTO items VALUES ('%q', '%q')", nullptr, nullptr, nullptr,
                                     name.c_str(), name.c_str()),
                  SQLITE_OK);
    char** table = nullptr;
    int rows = 0;
    int columns = 0;
    // In the template, %% becomes one percent sign, so the pattern is %захар%. It matches the
    // lower-case word and "Sugar захар", but not kZaharUpper, since Cyrillic case is not folded.
    ASSERT_EQ(sqlite_get_table_printf(db, "SELECT name FROM items WHERE name LIKE '%%%q%%' ORDER BY rowid",
                                      &table, &rows, &columns, nullptr, kZahar.c_str()),
              SQLITE_OK);
    ASSERT_EQ(rows, 2);
    EXPECT_EQ(table[1], kZahar);
    EXPECT_EQ(table[2], "Sugar " + kZahar);
    sqlite_free_table(table);
    // 'sugar%' finds "Sugar …" because ASCII letters fold.
    EXPECT_EQ(Value(db, "SELECT count(*) FROM items WHERE name LIKE 'sugar%'"), Cell("1"));
}

// Texts that read as numbers sort by value first, and equal values such as "2.5" and "2.50" keep
// byte order. Then come the texts that are not numbers, "" and "1,5" and "abc", in byte order.
TEST_F(Sqlite2Text, NumericCollationOrdersNumbersByValueThenOtherTexts) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE t (x TEXT)");
    for (const char* value : {"10", "abc", "9", "2.50", "", "2.5", "-1", "1e1", "+3", "1,5", "100"})
        EXPECT_EQ(sqlite_exec_printf(db, "INSERT INTO t VALUES ('%q')", nullptr, nullptr, nullptr, value),
                  SQLITE_OK);
    std::vector<std::string> order;
    for (const auto& row : Query(db, "SELECT x FROM t ORDER BY x COLLATE NUMERIC"))
        order.push_back(row[0].value_or("NULL"));
    // Equal numbers ("2.5", "2.50"; "10", "1e1") keep byte order; "1,5" is no number here.
    EXPECT_EQ(order, (std::vector<std::string>{"-1", "2.5", "2.50", "+3", "9", "10", "1e1", "100", "", "1,5",
                                               "abc"}));
    EXPECT_EQ(Value(db, "SELECT '10' > '9' COLLATE NUMERIC"), Cell("1"));
    // Without the collation the comparison is by bytes, where '1' sorts before '9'.
    EXPECT_EQ(Value(db, "SELECT '10' > '9'"), Cell("0"));
}

} // namespace
