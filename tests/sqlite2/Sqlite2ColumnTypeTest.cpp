// Columns declared with a decimal type are declared REAL, so that arithmetic on them is done in
// doubles as the old engine did.
#include "Sqlite2Fixture.h"

#include <string>

namespace {

using Sqlite2ColumnTypes = Sqlite2Fixture;

// "name:type" per column, "=default" when there is one.
std::string Describe(const Rows& tableInfo) {
    std::string text;
    for (const auto& column : tableInfo) {
        if (!text.empty())
            text += ",";
        text += column[1].value_or("") + ":" + column[2].value_or("");
        // The default is printed only when it is not null; for example, "g numeric(15, 5) NOT NULL
        // DEFAULT 0" reads "g:REAL=0".
        if (column[4])
            text += "=" + *column[4];
    }
    // Columns come in table order, joined by commas with no spaces.
    return text;
}

TEST_F(Sqlite2ColumnTypes, DecimalTypesAreDeclaredReal) {
    // Only whole type names of the decimal family become REAL: NUMERIC, DECIMAL with or without a
    // size, FLOAT, DOUBLE, DOUBLE PRECISION and REAL, in any letter case. Column names, quoted
    // names, defaults, comments and longer words such as NUMERICAL or NUMERIC_TEXT keep their
    // text. Columns added by ALTER TABLE change too, while a CREATE TABLE AS table keeps the types
    // SQLite derives.
    const struct {
        const char* ddl;
        const char* columns;
    } cases[] = {
        {"CREATE TABLE t (a NUMERIC, b DECIMAL(10,2), c FLOAT, d DOUBLE, e DOUBLE PRECISION, f REAL, "
         "g numeric(15, 5) NOT NULL DEFAULT 0, h decimal)",
         "a:REAL,b:REAL,c:REAL,d:REAL,e:REAL,f:REAL,g:REAL=0,h:REAL"},
        {"CREATE TABLE t (real_price TEXT DEFAULT 'NUMERIC', numeric_code INTEGER, \"numeric\" VARCHAR(10), "
         "[decimal] TEXT, price_double CHAR(5) DEFAULT 'DOUBLE PRECISION')",
         "real_price:TEXT='NUMERIC',numeric_code:INTEGER,numeric:VARCHAR(10),decimal:TEXT,"
         "price_double:CHAR(5)='DOUBLE PRECISION'"},
        {"CREATE TABLE \"t\" (\"price\" numeric, [qty] Double, `vat` Decimal (5, 2))",
         "price:REAL,qty:REAL,vat:REAL"},
        {"CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, x TEXT, y NUMERIC DEFAULT 'DECIMAL' CHECK (y "
         ">= 0), "
         "z FLOAT REFERENCES t(id), CONSTRAINT u UNIQUE (x, y), CHECK (z <> 1))",
         "id:INTEGER,x:TEXT,y:REAL='DECIMAL',z:REAL"},
        {"CREATE TABLE t (a /* NUMERIC */ TEXT, b NUMERIC -- DECIMAL\n, c INT)", "a:TEXT,b:REAL,c:INT"},
        {"CREATE TABLE t (a, b NUMERIC, c DEFAULT 1.5, d NUMERIC(10,2)PRIMARY KEY)",
         "a:,b:REAL,c:=1.5,d:REAL"},
        {"CREATE TEMP TABLE t (a NUMERIC)", "a:REAL"},
        {"CREATE TABLE main.t (a DECIMAL(10,2))", "a:REAL"},
        {"CREATE TABLE t (a NUMERICAL, b MONEY, c INTEGER, d NUMERIC_TEXT, e DOUBLE_PRICE)",
         "a:NUMERICAL,b:MONEY,c:INTEGER,d:NUMERIC_TEXT,e:DOUBLE_PRICE"},
        {"CREATE TABLE t (a TEXT); ALTER TABLE t ADD COLUMN b DECIMAL(10,2) DEFAULT 0; ALTER TABLE t ADD c "
         "NUMERIC;"
         "ALTER TABLE t ADD COLUMN d TEXT DEFAULT 'NUMERIC'; alter table t add e double precision",
         "a:TEXT,b:REAL=0,c:REAL,d:TEXT='NUMERIC',e:REAL"},
        // Statements are found by the engine, so a trigger body's semicolons do not split them.
        {"CREATE TABLE t (a NUMERIC); CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = a; "
         "SELECT 'ALTER TABLE t ADD x NUMERIC'; END; ALTER TABLE t ADD b FLOAT",
         "a:REAL,b:REAL"},
        {"CREATE TABLE src (a NUMERIC); CREATE TABLE t AS SELECT a, 'NUMERIC' AS b FROM src", "a:REAL,b:"},
    };
    // Each case gets a fresh file named by its index, for example types-0.db, so one case's table
    // t does not exist in the next.
    for (const auto& c : cases) {
        sqlite* db = Open(std::string("types-") + std::to_string(&c - cases) + ".db");
        Exec(db, c.ddl);
        // On failure, the DDL streamed after the check names the case.
        EXPECT_EQ(Describe(Query(db, "PRAGMA table_info(t)")), c.columns) << c.ddl;
    }
}

TEST_F(Sqlite2ColumnTypes, OnlyTheTypeNameChangesInTheStoredStatement) {
    sqlite* db = Open();
    // The defaults and the comment hold type words that must survive untouched.
    Exec(db, "CREATE TABLE t (price DECIMAL(10, 2) DEFAULT 'NUMERIC', real_price NUMERIC /* DOUBLE */, "
             "note TEXT DEFAULT 'FLOAT')");
    // A value that looks like a type name must reach the table unchanged, since only the stored
    // CREATE statement is rewritten.
    Exec(db, "INSERT INTO t (note) VALUES ('DECIMAL(10,2)')");
    // The stored SQL keeps its defaults, comment and spacing; only "DECIMAL(10, 2)" and "NUMERIC"
    // become REAL.
    EXPECT_EQ(Value(db, "SELECT sql FROM sqlite_master WHERE name = 't'"),
              Cell("CREATE TABLE t (price REAL DEFAULT 'NUMERIC', real_price REAL /* DOUBLE */, "
                   "note TEXT DEFAULT 'FLOAT')"));
    EXPECT_EQ(Value(db, "SELECT note FROM t"), Cell("DECIMAL(10,2)"));
}

TEST_F(Sqlite2ColumnTypes, ArithmeticOnDecimalColumnsIsInDoubles) {
    sqlite* db = Open();
    // The row holds the integer 20 and the text '20'; the rate column is added after the row
    // exists and receives 20 by UPDATE.
    Exec(db, "CREATE TABLE t (vat NUMERIC, discount DECIMAL(10,2)); INSERT INTO t VALUES (20, '20');"
             "ALTER TABLE t ADD COLUMN rate NUMERIC DEFAULT 0; UPDATE t SET rate = 20");
    // In integer arithmetic each division would give 0; the REAL columns make each one 0.2.
    const Rows rows = Query(db, "SELECT vat / 100, discount / 100, rate / 100, vat FROM t");
    ASSERT_EQ(rows.size(), 1u);
    // A whole number in a REAL column reads back as the old engine wrote it: "20", not "20.0".
    EXPECT_EQ(rows[0], (std::vector<Cell>{"0.2", "0.2", "0.2", "20"}));
    // A division of two literals has no column to take a type from, so it stays integer: 20 / 100
    // is 0.
    EXPECT_EQ(Value(db, "SELECT 20 / 100"), Cell("0")) << "integer literals stay integer arithmetic";
    // A whole result of ROUND prints without ".0", so its text is three characters long.
    EXPECT_EQ(Query(db, "SELECT ROUND(123.4, 0), LENGTH(ROUND(123.4, 0))")[0],
              (std::vector<Cell>{"123", "3"}));
    // The sum's small binary error does not show, so 0.1 + 0.2 reads "0.3", and 1e20 prints in
    // exponent form.
    EXPECT_EQ(Query(db, "SELECT 0.1 + 0.2, 1e20, -2.5")[0], (std::vector<Cell>{"0.3", "1e+20", "-2.5"}));
}

} // namespace
