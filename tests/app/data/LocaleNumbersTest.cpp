// Every routine that reads a number from a text reads it the same on any desktop: a Bulgarian one
// writes decimals with a comma, and the C library's readings would stop "2.5" at the point there.
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "legacy/UpgradeCells.h"
#include "sqlite2/sqlite.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

struct NumberText {
    const char* text;
    double value;
};

// Texts as the database, a file or a box hands them over.
const NumberText kTexts[] = {
    {"2.5", 2.5},
    {"0.75", 0.75},
    {"-1.25", -1.25},
    {"+3.125", 3.125},
    {" 3.5 кг", 3.5},
    {"12,5", 12.0},
    {"1e3", 1000.0},
    {".5", 0.5},
    {"7", 7.0},
    {"abc", 0.0},
    {"", 0.0},
    {"-", 0.0},
    {"1e400", std::numeric_limits<double>::infinity()},
};

class LocaleNumbersTest : public TestEnvironment, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        const QByteArray path = QFile::encodeName(tempPath() + u"/numbers.db"_s);
        m_db = sqlite_open(path.constData(), 0, nullptr);
        ASSERT_NE(m_db, nullptr);
    }
    void TearDown() override { sqlite_close(m_db); }

    // The text as a result cell read by the program's table reading.
    double TableCell(const char* text) {
        SqlTable table;
        EXPECT_TRUE(SqlGateway::Query(m_db, SqlGateway::Format("SELECT '%q';", text), &table));
        return table.toDouble(1, 0);
    }

    sqlite* m_db = nullptr;
};

TEST_P(LocaleNumbersTest, EveryReaderReadsThePointAsTheDecimalSeparator) {
    const ScopedLocale locale(GetParam());
    ASSERT_TRUE(locale.IsSet()) << GetParam()
                                << " is not generated on this machine (scripts/setup.sh does it)";
    const struct {
        const char* name;
        std::function<double(const char*)> read;
    } readers[] = {
        {"ReadLeadingDecimal", [](const char* t) { return ReadLeadingDecimal(t); }},
        {"a result table's cell", [this](const char* t) { return TableCell(t); }},
        {"an upgrade step's cell", [](const char* t) { return UpgradeCellDecimal(QByteArray(t)); }},
        {"a number box's text", [](const char* t) { return CNumericEdit::ValueOf(QString::fromUtf8(t)); }},
    };
    for (const auto& reader : readers) {
        for (const NumberText& c : kTexts) {
            SCOPED_TRACE(std::string(reader.name) + " of \"" + c.text + "\"");
            EXPECT_EQ(reader.read(c.text), c.value);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleNumbersTest, ::testing::ValuesIn(kTestedLocales));

} // namespace
