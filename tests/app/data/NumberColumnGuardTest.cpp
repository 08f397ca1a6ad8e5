// The net under every writer of a number column: on the program's connection no statement can put
// into a NUMERIC(p, s) column of any table a value the column cannot hold, whoever writes it; the
// operator reads the refusal; the file itself keeps the schema as it is.
#include "app/data/NumberColumnGuard.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SchemaStatements.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "helperfunc/TextConversion.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <QFile>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

class NumberColumnGuardTest : public DatabaseFixture {
protected:
    // A row of the table with every column given a plain value, so that its constraints hold;
    // answers its rowid.
    QByteArray insertPlainRow(const QByteArray& table) {
        QByteArrayList names;
        QByteArrayList values;
        for (const QString& column : rows("PRAGMA table_info([" + table + "]);")) {
            const QStringList cells = column.split(u'|');
            const QString type = cells.value(2).toUpper();
            names << '[' + cells.value(1).toLatin1() + ']';
            values << (type.contains(u"INT"_s) || type.contains(u"BOOL"_s) ? QByteArray("987654")
                       : type == u"REAL"_s                                 ? QByteArray("1")
                                                                           : QByteArray("'2024-01-01'"));
        }
        exec("INSERT INTO [" + table + "] (" + names.join(", ") + ") VALUES (" + values.join(", ") + ");");
        return value("SELECT max(rowid) FROM [" + table + "];").toLatin1();
    }
};

// A number as the writers put it into their statements.
QByteArray Written(double number) {
    return SqlGateway::Format("'%.5f'", number);
}

TEST_F(NumberColumnGuardTest, EveryNumberColumnOfEveryTableRefusesWhatItCannotHold) {
    const QList<NumberColumnGuard::Column> columns = NumberColumnGuard::Columns();
    // Every table of the schema that declares a number column is covered.
    QSet<QByteArray> tables;
    for (const NumberColumnGuard::Column& column : columns)
        tables.insert(column.table);
    EXPECT_EQ(tables.size(), 33);
    EXPECT_EQ(columns.size(), 96);

    // One transaction for the whole sweep: a refused statement undoes only itself.
    exec("BEGIN;");
    for (const QByteArray& table : tables) {
        const QByteArray rowid = insertPlainRow(table);
        for (const NumberColumnGuard::Column& column : columns) {
            if (column.table != table)
                continue;
            const int s = column.decimals;
            const double largest = std::pow(10.0, StorableValues::WholeDigits(s)) - std::pow(10.0, -s);
            const double numbers[] = {largest,
                                      -largest,
                                      std::pow(10.0, StorableValues::WholeDigits(s)),
                                      1e20,
                                      -1e20,
                                      123456789012345.0,
                                      std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity()};
            for (const double number : numbers) {
                const bool fits = StorableValues::ColumnRefusal(number, s).isEmpty();
                const QByteArray written = Written(number);
                // The value and the column's limit, no table or column named. NaN and infinity
                // reach the statement as texts ("NaN", "Inf"): NaN is no number, "Inf" is infinity.
                const QByteArray refusal =
                    ToAnsi(std::isnan(number)
                               ? NumberColumnGuard::TextRefusal(FromAnsi(written.mid(1, written.size() - 2)))
                               : NumberColumnGuard::NumberRefusal(number, s));
                EXPECT_FALSE(FromAnsi(refusal).contains(QString::fromLatin1(column.name)));
                EXPECT_FALSE(FromAnsi(refusal).contains(QString::fromLatin1(table)));
                SCOPED_TRACE((table + "." + column.name + " = " + written).toStdString());
                const QByteArray before =
                    rows("SELECT * FROM [" + table + "] ORDER BY rowid;").join(u'\n').toUtf8();

                // A new row: refused before any other constraint of the row is looked at.
                const SqlOutcome insert = SqlGateway::TryExec(
                    db(), "INSERT INTO [" + table + "] ([" + column.name + "]) VALUES (" + written + ");");
                if (fits)
                    EXPECT_NE(insert.error, refusal);
                else
                    EXPECT_EQ(insert.error, refusal);

                // A stored row changed.
                const SqlOutcome update =
                    SqlGateway::TryExec(db(), "UPDATE [" + table + "] SET [" + column.name +
                                                  "] = " + written + " WHERE rowid = " + rowid + ";");
                if (fits) {
                    EXPECT_TRUE(update.ok()) << update.error.constData();
                    EXPECT_DOUBLE_EQ(value("SELECT [" + column.name + "] FROM [" + table +
                                           "] WHERE rowid = " + rowid + ";")
                                         .toDouble(),
                                     std::round(number * 1e5) / 1e5);
                } else {
                    EXPECT_EQ(update.error, refusal);
                    EXPECT_EQ(rows("SELECT * FROM [" + table + "] ORDER BY rowid;").join(u'\n').toUtf8(),
                              before);
                }
            }
            // A text that is no number is none of the column's values, an empty one included.
            EXPECT_EQ(SqlGateway::TryExec(db(), "UPDATE [" + table + "] SET [" + column.name +
                                                    "] = 'abc' WHERE rowid = " + rowid + ";")
                          .error,
                      ToAnsi(u"Стойността „abc“ не е число и не може да бъде записана в базата данни."_s));
            EXPECT_EQ(
                SqlGateway::TryExec(db(), "UPDATE [" + table + "] SET [" + column.name +
                                              "] = '' WHERE rowid = " + rowid + ";")
                    .error,
                ToAnsi(u"Празна стойност не може да бъде записана в базата данни на мястото на число."_s));
        }
    }
    exec("COMMIT;");
}

// The operator reads what is too large and its limit, in the words of the writers' own check and
// with numbers as the program writes them: no table or column of the database is named.
TEST_F(NumberColumnGuardTest, TheOperatorReadsTheValueAndItsLimitAndNothingIsStored) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Quantity(2).CostPrice(1.5).InStore(0, 2).Insert(db());
    const struct {
        const char* sql;
        const char16_t* text;
    } cases[] = {
        {"UPDATE stocks SET quantity = quantity + 1e20 WHERE code = 'A1';",
         u"Числото 100000000000000000000 е твърде голямо и не може да бъде записано в базата данни: то може "
         u"да "
         u"има най-много 10 цифри преди десетичната точка."},
        {"UPDATE stores_qtty SET quantity = 12000000000 WHERE code = 'A1';",
         u"Числото 12000000000 е твърде голямо и не може да бъде записано в базата данни: то може да има "
         u"най-много 10 цифри преди десетичната точка."},
        {"UPDATE stocks SET last_price = '120000000.00000' WHERE code = 'A1';",
         u"Числото 120000000 е твърде голямо и не може да бъде записано в базата данни: то може да има "
         u"най-много 8 цифри преди десетичната точка."},
        {"UPDATE stocks SET price_1 = -123456789012.5 WHERE code = 'A1';",
         u"Числото -123456789012.5 е твърде голямо и не може да бъде записано в базата данни: то може да има "
         u"най-много 11 цифри преди десетичната точка."},
        {"UPDATE stocks SET cost_price = 'много' WHERE code = 'A1';",
         u"Стойността „много“ не е число и не може да бъде записана в базата данни."},
        {"UPDATE stocks SET cost_price = 1e308 * 10 WHERE code = 'A1';",
         u"Безкрайна стойност не може да бъде записана в базата данни."},
    };
    const QStringList before = rows("SELECT * FROM stocks;") + rows("SELECT * FROM stores_qtty;");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        recorder().clear();
        EXPECT_FALSE(SqlGateway::Exec(db(), ToAnsi(QString::fromUtf8(c.sql))));
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, QString::fromUtf16(c.text));
        EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
    }
    EXPECT_EQ(rows("SELECT * FROM stocks;") + rows("SELECT * FROM stores_qtty;"), before);
}

TEST_F(NumberColumnGuardTest, TheNetLivesInTheConnectionAndTheFileKeepsItsSchema) {
    doc();
    EXPECT_EQ(intValue("SELECT count(*) FROM sqlite_master WHERE type = 'trigger';"), 0);
    EXPECT_EQ(intValue("SELECT count(*) FROM sqlite_temp_master WHERE type = 'trigger';"), 129);

    // Another connection on the same file has no net: the schema is the file's alone.
    char* error = nullptr;
    sqlite* other = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, &error);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(
        SqlGateway::TryExec(other, "INSERT INTO stores_qtty VALUES (0, 'X', '100000000000000000000');").ok());
    sqlite_close(other);

    // The document's connection opened again has the net again.
    closeDoc();
    EXPECT_EQ(intValue("SELECT count(*) FROM sqlite_temp_master WHERE type = 'trigger';"), 129);
    EXPECT_FALSE(
        SqlGateway::TryExec(db(), "INSERT INTO stores_qtty VALUES (0, 'Y', '100000000000000000000');").ok());
}

} // namespace
