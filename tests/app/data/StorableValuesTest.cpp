// Texts the database cannot hold as they stand (outside code page 1251, NUL) and numbers that are
// not finite are refused by the writing routines with a reported error, the database unchanged;
// a code stored by another copy of the program meanwhile is answered as taken.
#include "app/data/StorableValues.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_group.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_startup_wizard_answers.h"
#include "app/data/records/st_stock_item.h"
#include "sqlite2/sqlite.h"
#include "tests/app/data/DataOpsFixture.h"

#include <QFile>
#include <QTimer>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Every field is a short Cyrillic or plain text the database can hold, so a refusal can only come
// from the field a writer replaces.
st_stock_item Item(const QString& code) {
    st_stock_item item;
    item.code = code;
    item.stock_name = u"Болт"_s;
    item.stock_group = 1;
    item.units = u"бр."_s;
    item.unit_conv_coef = 1.0;
    return item;
}

// Fills only the name and city, both storable, for the same reason.
st_partner Partner(const QString& name) {
    st_partner partner;
    partner.partner_name = name;
    partner.partner_city = u"Варна"_s;
    return partner;
}

// Every text refusal ends with these words after naming the character.
const QString kRefusalTail =
    u" не може да бъде записан в базата данни. Премахнете го или го заменете с друг."_s;

struct HostileText {
    const char* name;
    QString text;
    QString message;
};

// Each text starts with the storable "K" so the refusal names the character after it; characters
// outside the basic plane are shown with their code point, while NUL and the lone half of a pair
// are named by code point only.
const HostileText kHostileTexts[] = {
    {"emoji", u"K😀"_s, u"Знакът „😀“ (U+1F600)"_s + kRefusalTail},
    {"Chinese", u"K汉"_s, u"Знакът „汉“ (U+6C49)"_s + kRefusalTail},
    {"NUL", QString::fromUtf16(u"K\0X", 3), u"Знакът U+0000"_s + kRefusalTail},
    {"half a surrogate pair", QString::fromUtf16(u"K\xD83D", 2), u"Знакът U+D83D"_s + kRefusalTail},
};

// One writing routine fed the text in one of its fields; answers what the routine answered.
struct TextWriter {
    const char* name;
    std::function<int(CBrinvastelDoc&, const QString&)> write;
};

class StorableValuesTest : public DataOpsFixture {
protected:
    // The partner stored here is the one the transporter writer loads as partner 1; clearing the
    // recorder leaves each test with only its own messages.
    void SetUp() override {
        ASSERT_EQ(doc().AddItem(Item(u"A1"_s)), 1);
        st_partner partner = Partner(u"Фирма"_s);
        ASSERT_EQ(doc().AddPartner(&partner), 1);
        recorder().clear();
    }

    // Every table the routines below write to.
    QStringList Snapshot() {
        // Rows of all tables are joined into one list, so any partial write shows as a difference
        // from the earlier snapshot.
        QStringList all;
        for (const char* table : {"stocks", "stores_qtty", "units", "groups", "partners", "transporters",
                                  "firmdata", "banks", "revisions_cmp"})
            all += rows(QByteArray("SELECT * FROM ") + table + ";");
        return all;
    }

    // The refusal was shown once with the message and the database error's caption.
    void ExpectRefusal(const QString& message) {
        // The assertion prints every recorded text when the count is off, and clearing afterwards
        // lets the next refusal start from zero.
        ASSERT_EQ(recorder().count(), 1) << recorder().texts().join(u" / ").toStdString();
        EXPECT_EQ(recorder().last().text, message);
        EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
        recorder().clear();
    }
};

} // namespace

TEST_F(StorableValuesTest, HostileTextsAreRefusedAndNothingIsWritten) {
    const TextWriter writers[] = {
        {"new item's code", [](CBrinvastelDoc& d, const QString& t) { return d.AddItem(Item(t)); }},
        {"new item's name",
         [](CBrinvastelDoc& d, const QString& t) {
             st_stock_item item = Item(u"B1"_s);
             item.stock_name = t;
             return d.AddItem(item);
         }},
        {"new item's description",
         [](CBrinvastelDoc& d, const QString& t) {
             st_stock_item item = Item(u"B1"_s);
             item.description = t;
             return d.AddItem(item);
         }},
        {"group",
         [](CBrinvastelDoc& d, const QString& t) {
             st_group group;
             group.id = 50;
             group.name = t;
             return d.InsertGroup(&group);
         }},
        {"unit",
         [](CBrinvastelDoc& d, const QString& t) {
             // The writer answers 0 itself, so for a unit only the message and the unchanged
             // tables show the refusal.
             d.AddUnit(t);
             return 0;
         }},
        {"new partner",
         [](CBrinvastelDoc& d, const QString& t) {
             st_partner partner = Partner(t);
             return d.AddPartner(&partner);
         }},
        {"changed partner's transporter",
         [](CBrinvastelDoc& d, const QString& t) {
             // The loaded copy stands for the partner as stored, and only the transporter differs
             // in the changed one.
             st_partner partner;
             d.LoadPartner(1, &partner);
             const st_partner loaded = partner;
             partner.transporter = t;
             return d.UpdatePartner(loaded, &partner);
         }},
        {"firm data",
         [](CBrinvastelDoc& d, const QString& t) {
             st_startup_wizard_answers answers;
             // The flag asks for the firm data to be stored, so the refusal must come from the
             // address.
             answers.store_firm_data = 1;
             answers.firm_name = u"Фирма"_s;
             answers.address = t;
             return d.SaveStartupWizardData(answers);
         }},
        {"bank account",
         [](CBrinvastelDoc& d, const QString& t) {
             st_startup_wizard_answers answers;
             // Only the bank's name is hostile; its code and account are storable.
             answers.bank_account_given = 1;
             answers.bank_name = t;
             answers.bank_code = u"BIC"_s;
             answers.bank_acc = u"BG00"_s;
             return d.SaveStartupWizardData(answers);
         }},
    };
    // Taken once, so every writer and text pair is held to the database as SetUp left it.
    const QStringList before = Snapshot();
    for (const TextWriter& writer : writers) {
        for (const HostileText& hostile : kHostileTexts) {
            SCOPED_TRACE(std::string(writer.name) + ", " + hostile.name);
            EXPECT_EQ(writer.write(doc(), hostile.text), 0);
            ExpectRefusal(hostile.message);
            // A refused value must leave no row behind, not even from a step that ran before the
            // check failed.
            EXPECT_EQ(Snapshot(), before);
        }
    }
}

TEST_F(StorableValuesTest, NumbersThatAreNotFiniteAreRefused) {
    struct Number {
        const char* name;
        double value;
        QString message;
    } const numbers[] = {
        {"NaN", std::numeric_limits<double>::quiet_NaN(),
         u"Стойността не е число (NaN) и не може да бъде записана в базата данни."_s},
        {"infinity", std::numeric_limits<double>::infinity(),
         u"Безкрайна стойност не може да бъде записана в базата данни."_s},
        {"minus infinity", -std::numeric_limits<double>::infinity(),
         u"Безкрайна стойност не може да бъде записана в базата данни."_s},
    };
    struct NumberWriter {
        const char* name;
        std::function<int(CBrinvastelDoc&, double)> write;
    } const writers[] = {
        {"new item's price",
         [](CBrinvastelDoc& d, double v) {
             st_stock_item item = Item(u"B1"_s);
             item.price_1 = v;
             return d.AddItem(item);
         }},
        {"cost price", [](CBrinvastelDoc& d, double v) { return d.SetItemCostPrice(u"A1"_s, 0, v); }},
        {"quantity added",
         [](CBrinvastelDoc& d, double v) { return d.AddStockQuantity(u"A1"_s, &v, 0, 1, 0, nullptr); }},
        {"quantity taken",
         [](CBrinvastelDoc& d, double v) {
             return d.SubtractStockQuantity(u"A1"_s, &v, 0, -1.0, 0, nullptr);
         }},
        {"partner's discount",
         [](CBrinvastelDoc& d, double v) {
             st_partner partner = Partner(u"Друга"_s);
             partner.default_discount = v;
             return d.AddPartner(&partner);
         }},
    };
    // As for texts, each refusal is compared with the snapshot taken before any writer ran.
    const QStringList before = Snapshot();
    for (const NumberWriter& writer : writers) {
        for (const Number& number : numbers) {
            SCOPED_TRACE(std::string(writer.name) + ", " + number.name);
            EXPECT_EQ(writer.write(doc(), number.value), 0);
            ExpectRefusal(number.message);
            EXPECT_EQ(Snapshot(), before);
        }
    }
}

TEST_F(StorableValuesTest, TextsOfTheCodePageAreStoredAsTyped) {
    // "?" itself and the code page's rarer characters are no refusal.
    const QString code = u"K?€№Ђ\u0098"_s;
    st_stock_item item = Item(code);
    item.stock_name = u"„Болт“ – 5 x 10 ‰ §"_s;
    // On failure, the recorded texts show which character was refused.
    ASSERT_EQ(doc().AddItem(item), 1) << recorder().texts().join(u" / ").toStdString();
    st_stock_item loaded;
    // Reading the item back proves the code and name were stored unchanged, not replaced.
    ASSERT_EQ(doc().LoadItem(code, &loaded, 0, -1, -1, -1), 1);
    EXPECT_EQ(loaded.code, code);
    EXPECT_EQ(loaded.stock_name, item.stock_name);
}

TEST_F(StorableValuesTest, ACodeStoredMeanwhileByAnotherCopyIsTaken) {
    // The other copy of the program has stored the code in its own transaction, not committed yet,
    // when this one has already found the code free and begins to store it.
    EXPECT_EQ(doc().ItemCodeExists(u"N1"_s), 0);
    // A second connection to the same file stands for the other copy of the program.
    sqlite* other = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, nullptr);
    ASSERT_NE(other, nullptr);
    // BEGIN without COMMIT keeps the other copy's rows pending, holding the database against this
    // copy's write.
    ASSERT_EQ(sqlite_exec(other,
                          "BEGIN; INSERT INTO stocks (code, stock_name) VALUES ('N1', 'other');"
                          " INSERT INTO stores_qtty VALUES (0, 'N1', 0);",
                          nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The other copy commits while this one waits for the database.
    bool committed = false;
    // A zero timer runs only when events are processed, so the commit lands while AddItem waits
    // for the database.
    QTimer::singleShot(
        0, [&] { committed = sqlite_exec(other, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK; });
    st_stock_item item = Item(u"N1"_s);
    item.stock_name = u"this"_s;
    bool codeTaken = false;
    // The code is answered as taken, with no message, and the other copy's row and store row stay
    // as it stored them.
    EXPECT_EQ(doc().AddItem(item, &codeTaken), 0);
    EXPECT_TRUE(committed);
    EXPECT_TRUE(codeTaken);
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u" / ").toStdString();
    EXPECT_EQ(rows("SELECT stock_name FROM stocks WHERE code = 'N1';"), QStringList{u"other"_s});
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stores_qtty WHERE code = 'N1';"), 1);
    sqlite_close(other);
}

namespace {

TEST(StorableColumnTest, ANumberFitsItsColumnUpToThirteenDigitsWithItsDecimals) {
    const struct {
        double value;
        int decimals;
        bool fits;
    } cases[] = {
        {99999999999.99, 2, true},   {-99999999999.99, 2, true},
        {99999999999.996, 2, false}, {1e11, 2, false},
        {9999999999.999, 3, true},   {1e10, 3, false},
        {99999999.99999, 5, true},   {1e8, 5, false},
        {-1e20, 5, false},           {0.0, 5, true},
    };
    // At 13 digits in all, 2 decimals allow 11 before the point. 99999999999.996 rounds to
    // 100000000000.00, which has 12 before it, so it is refused. 1e10 with 3 decimals and 1e8 with
    // 5 have one digit too many.
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::number(c.value, 'g', 17).toStdString() + " with " + std::to_string(c.decimals) +
                     " decimals");
        EXPECT_EQ(StorableValues::ColumnRefusal(c.value, c.decimals).isEmpty(), c.fits);
        // The static check and the builder must agree for every case.
        EXPECT_EQ(StorableValues().Column(c.decimals, {c.value}).IsStorable(), c.fits);
    }
    // The message gives the number in full and the limit left before the point, 13 - 2 = 11.
    EXPECT_EQ(StorableValues::ColumnRefusal(1e20, 2), u"Числото 100000000000000000000 е твърде голямо и не "
                                                      u"може да бъде записано в базата данни: то може да има "
                                                      u"най-много 11 цифри преди десетичната точка."_s);
    // A NaN is answered with the general number refusal, not the column's.
    EXPECT_EQ(StorableValues::ColumnRefusal(std::numeric_limits<double>::quiet_NaN(), 2),
              StorableValues::NumberRefusal(std::numeric_limits<double>::quiet_NaN()));
}

} // namespace
