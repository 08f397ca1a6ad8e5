/*
 * Tests RevisionSave::Store, which writes a count's header and rows and posts its corrections to
 * item and store quantities. The fixture seeds store 3 with items A and B. Each line carries an
 * applied quantity, the part already posted; Store posts counted minus applied, then sets applied
 * to counted. Tests save new counts or overwrite a stored one, then check quantities, stored rows,
 * applied quantities and reported errors. The failure tests check that a refused row, a failed
 * commit, a broken number look-up and values the database cannot hold leave the database and the
 * lines as they were.
 */
#include "app/stockops/RevisionSave.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/CDBRevisionEntry.h"
#include "app/data/records/st_group.h"
#include "app/stockops/RevisionLookups.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int SaveStore = 3;

class RevisionSaveTest : public DatabaseFixture {
protected:
    void SetUp() override {
        TestStore(SaveStore, u"Склад"_s).Insert(doc());
        // The items as the lines show them: named, grouped and counted in their unit.
        exec("DELETE FROM groups WHERE id = 1;");
        st_group group{1, u"Група"_s, 0};
        ASSERT_EQ(doc().InsertGroup(&group), 1);
        TestItem(u"A"_s)
            .Name(u"Име A"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Quantity(10)
            .CostPrice(2)
            .InStore(SaveStore, 10)
            .Insert(doc());
        TestItem(u"B"_s)
            .Name(u"Име B"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Quantity(20)
            .CostPrice(3)
            .InStore(SaveStore, 8)
            .Insert(doc());
    }

    // Builds a line with cost 2 and zero prices; posted becomes its applied quantity.
    static CDBRevisionComponent line(const QString& code, double expected, double counted, double posted) {
        CDBRevisionComponent component(code, u"Име "_s + code, 1, u"Група"_s, u"бр."_s, expected, counted,
                                       2.0, 0.0, 0.0);
        component.SetAppliedQuantity(posted);
        return component;
    }
    static CDBRevisionEntry entry(qint64 number, const QList<CDBRevisionComponent>& lines) {
        CDBRevisionEntry count(QDateTime(QDate(2026, 3, 10), QTime(11, 0)), number);
        count.components = lines;
        return count;
    }
    // The notes contain an apostrophe, and the tests expect them stored unchanged.
    static RevisionSaveInput input(bool isNew, bool apply = true) {
        RevisionSaveInput in;
        in.isNew = isNew;
        in.applyCorrections = apply;
        in.notes = u"Годишна's"_s;
        in.storeId = SaveStore;
        return in;
    }
    // Returns "stocks quantity|store 3 quantity|cost", each rounded to five decimals; the 3 in the
    // query is SaveStore.
    QString quantities(const char* code) {
        return value(
            QByteArray("SELECT ROUND(s.quantity, 5) || '|' || ROUND(q.quantity, 5) || '|' || "
                       "ROUND(s.cost_price, 5) FROM stocks AS s, stores_qtty AS q WHERE q.code = s.code "
                       "AND q.store_id = 3 AND s.code = '") +
            code + "';");
    }
};

TEST_F(RevisionSaveTest, ANewCountPostsCountedMinusExpectedAndStoresItsRows) {
    // A: 12.5 − applied 10 = 2.5, added to both item and store quantities. B: 8 − 8 posts nothing.
    CDBRevisionEntry count = entry(4, {line(u"A"_s, 10, 12.5, 10), line(u"B"_s, 8, 8, 8)});
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(true)));
    EXPECT_EQ(quantities("A"), u"12.5|12.5|2.0"_s);
    EXPECT_EQ(quantities("B"), u"20.0|8.0|3.0"_s);
    // Header columns: number, day, notes and store 3.
    EXPECT_EQ(rows("SELECT * FROM revisions;"), QStringList{u"4|2026-03-10|Годишна's|3"_s});
    EXPECT_EQ(rows("SELECT * FROM revisions_cmp ORDER BY item_code;"),
              (QStringList{u"4|2026-03-10|A|Име A|1|Група|бр.|10|12.5|2|3"_s,
                           u"4|2026-03-10|B|Име B|1|Група|бр.|8|8|2|3"_s}));
    // After saving, A's applied quantity equals its counted quantity.
    EXPECT_DOUBLE_EQ(count.components[0].GetAppliedQuantity(), 12.5);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(RevisionSaveTest, AStoredCountPostsOnlyWhatChangedSinceItsLastSave) {
    CDBRevisionEntry count = entry(4, {line(u"A"_s, 10, 5, 5)});
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(true, false))); // as generated: nothing posted
    EXPECT_EQ(quantities("A"), u"10.0|10.0|2.0"_s);
    count.components[0].actual_quantity = 7;
    // Posts 7 − applied 5 = 2, so 10 becomes 12.
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(false)));
    EXPECT_EQ(quantities("A"), u"12.0|12.0|2.0"_s);
    // Saved again unchanged: nothing is posted twice.
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(false)));
    EXPECT_EQ(quantities("A"), u"12.0|12.0|2.0"_s);
    // The stored count's rows are replaced, not added again.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions_cmp;"), 1);
    EXPECT_EQ(value("SELECT actual_quantity FROM revisions_cmp;"), u"7"_s);
}

TEST_F(RevisionSaveTest, AChangedCostPriceIsWrittenWithTheDependentRecipesMarked) {
    // Recipe R uses A and starts with is_dirty 0.
    TestItem(u"R"_s).Recipe().Dirty(0).Component(u"A"_s, 1).Insert(doc());
    CDBRevisionComponent changed = line(u"A"_s, 10, 10, 10);
    changed.SetCostPrice(2.75);
    CDBRevisionEntry count = entry(4, {changed, line(u"B"_s, 8, 8, 8)});
    exec("INSERT INTO revisions VALUES (4, '2026-03-10', '', 3);"); // the count saved before
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(false)));
    // Only the cost changed: quantities stay, A's cost becomes 2.75, and R is marked dirty.
    EXPECT_EQ(quantities("A"), u"10.0|10.0|2.75"_s);
    EXPECT_EQ(quantities("B"), u"20.0|8.0|3.0"_s);
    EXPECT_EQ(value("SELECT is_dirty FROM stocks WHERE code = 'R';"), u"1"_s);
    EXPECT_EQ(value("SELECT cost_price FROM revisions_cmp WHERE item_code = 'A';"), u"2.75"_s);
}

TEST_F(RevisionSaveTest, ATakenNumberGivesTheNextAfterTheLargest) {
    // Numbers 4 and 9 are taken.
    exec("INSERT INTO revisions VALUES (4, '2026-01-01', '', 1); INSERT INTO revisions VALUES (9, "
         "'2026-01-01', "
         "'', 1);");
    CDBRevisionEntry count = entry(4, {line(u"A"_s, 10, 11, 10)});
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(true)));
    // 4 is taken, so the save takes 9 + 1 = 10, not the next free number 5.
    EXPECT_EQ(count.doc_id, 10);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions_cmp WHERE doc_id = 10;"), 1);
    // FreeNumber keeps a free number as asked; 0 asks for one after the largest, now 10, giving
    // 11.
    EXPECT_EQ(RevisionLookups::FreeNumber(doc(), 5), std::optional<qint64>(5));
    EXPECT_EQ(RevisionLookups::FreeNumber(doc(), 0), std::optional<qint64>(11));
}

TEST_F(RevisionSaveTest, ANumberAnotherWorkstationStoresDuringTheSaveGivesTheNextAfterTheLargest) {
    // The other workstation's save holds the database while this one starts and then stores
    // number 4: this save, which found 4 free when it began, is stored under 5.
    ASSERT_TRUE(storeMeanwhile("INSERT INTO revisions VALUES (4, '2026-03-10', 'other', 1);"));
    CDBRevisionEntry count = entry(4, {line(u"A"_s, 10, 11, 10)});
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(true)))
        << recorder().texts().join(u" / ").toStdString();
    EXPECT_TRUE(storedMeanwhile());
    EXPECT_EQ(recorder().count(), 0);
    // 4 is now the largest, so the save takes 5, and A's correction of 11 − 10 is posted once.
    EXPECT_EQ(count.doc_id, 5);
    EXPECT_EQ(rows("SELECT doc_id, notes FROM revisions ORDER BY doc_id;"),
              (QStringList{u"4|other"_s, u"5|Годишна's"_s}));
    EXPECT_EQ(rows("SELECT doc_id, item_code FROM revisions_cmp;"), QStringList{u"5|A"_s});
    EXPECT_EQ(quantities("A"), u"11.0|11.0|2.0"_s);
}

TEST_F(RevisionSaveTest, AFailureUndoesEveryCorrectionAndLeavesTheLinesAsTheyWere) {
    CDBRevisionEntry count = entry(4, {line(u"A"_s, 10, 10, 10)});
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(true)));
    // A would post 13 − 10 = 3, and B 6 − 8 = −2.
    count.components = {line(u"A"_s, 10, 13, 10), line(u"B"_s, 8, 6, 8)};
    // The second line's row is refused after the first line's correction has run.
    exec("CREATE TRIGGER refuse_b BEFORE INSERT ON revisions_cmp WHEN NEW.item_code = 'B' BEGIN SELECT "
         "RAISE(ABORT, 'refused'); END;");
    // Kept to compare the applied quantities after the failed save.
    const CDBRevisionEntry before = count;
    EXPECT_FALSE(RevisionSave::Store(doc(), &count, input(false)));
    EXPECT_EQ(recorder().count(), 1);
    // A's correction is undone, and B's never ran.
    EXPECT_EQ(quantities("A"), u"10.0|10.0|2.0"_s);
    EXPECT_EQ(quantities("B"), u"20.0|8.0|3.0"_s);
    EXPECT_EQ(rows("SELECT doc_id, item_code, actual_quantity FROM revisions_cmp;"),
              QStringList{u"4|A|10"_s});
    ASSERT_EQ(count.components.size(), 2);
    EXPECT_DOUBLE_EQ(count.components[0].GetAppliedQuantity(), before.components[0].GetAppliedQuantity());
    // B's applied quantity keeps its pre-save 8 rather than becoming 6.
    EXPECT_DOUBLE_EQ(count.components[1].GetAppliedQuantity(), 8.0);
    // Once the cause is gone the same save posts the same corrections.
    exec("DROP TRIGGER refuse_b;");
    // The same lines post A +3 (10 to 13) and B −2 (stocks 20 to 18, store 8 to 6).
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(false)));
    EXPECT_EQ(quantities("A"), u"13.0|13.0|2.0"_s);
    EXPECT_EQ(quantities("B"), u"18.0|6.0|3.0"_s);
}

TEST_F(RevisionSaveTest, AFailedCommitStoresNothing) {
    exec("PRAGMA foreign_keys = ON;");
    exec("CREATE TABLE commit_parent (id INTEGER PRIMARY KEY);");
    // A deferred foreign key is checked only at commit, so each statement of the save succeeds and
    // the commit itself fails on the row with parent 99.
    exec("CREATE TABLE commit_child (parent INTEGER REFERENCES commit_parent(id) DEFERRABLE INITIALLY "
         "DEFERRED);");
    exec("CREATE TRIGGER refuse_commit AFTER INSERT ON revisions BEGIN INSERT INTO commit_child VALUES (99); "
         "END;");
    CDBRevisionEntry count = entry(4, {line(u"A"_s, 10, 15, 10)});
    EXPECT_FALSE(RevisionSave::Store(doc(), &count, input(true)));
    EXPECT_EQ(quantities("A"), u"10.0|10.0|2.0"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions;"), 0);
    EXPECT_DOUBLE_EQ(count.components[0].GetAppliedQuantity(), 10.0);
    EXPECT_EQ(recorder().count(), 1);
}

TEST_F(RevisionSaveTest, AFailedNumberLookupStopsTheSave) {
    // A revisions table without the expected columns makes the number look-up fail.
    exec("DROP TABLE revisions; CREATE TABLE revisions (x INTEGER);");
    CDBRevisionEntry count = entry(4, {line(u"A"_s, 10, 15, 10)});
    EXPECT_FALSE(RevisionSave::Store(doc(), &count, input(true)));
    EXPECT_EQ(quantities("A"), u"10.0|10.0|2.0"_s);
    // At least one error is reported; the count is not fixed.
    EXPECT_GE(recorder().count(), 1);
}

} // namespace

namespace {

TEST_F(RevisionSaveTest, ValuesTheDatabaseCannotHoldAreRefusedAndNothingIsStored) {
    using Field = std::function<void(CDBRevisionEntry&, RevisionSaveInput&, const UnstorableValue&)>;
    // Each field is filled with every value from UnstorableValues of its kind: texts, or numbers
    // tied to the field's decimal places.
    const struct {
        const char* name;
        int decimals; // -1: a text
        Field set;
    } fields[] = {
        {"notes", -1,
         [](CDBRevisionEntry&, RevisionSaveInput& in, const UnstorableValue& v) { in.notes = v.text; }},
        {"item's name", -1,
         [](CDBRevisionEntry& e, RevisionSaveInput&, const UnstorableValue& v) {
             e.components[1].item_name = v.text;
         }},
        {"group's name", -1,
         [](CDBRevisionEntry& e, RevisionSaveInput&, const UnstorableValue& v) {
             e.components[0].group_name = v.text;
         }},
        {"counted quantity", 3,
         [](CDBRevisionEntry& e, RevisionSaveInput&, const UnstorableValue& v) {
             e.components[0].actual_quantity = v.number;
         }},
        {"cost price", 5,
         [](CDBRevisionEntry& e, RevisionSaveInput&, const UnstorableValue& v) {
             e.components[1].SetCostPrice(v.number);
         }},
    };
    // Count 4 is stored first, so the stored case has a count to overwrite and the snapshot has
    // rows to keep.
    CDBRevisionEntry stored = entry(4, {line(u"A"_s, 10, 10, 10), line(u"B"_s, 8, 8, 8)});
    ASSERT_TRUE(RevisionSave::Store(doc(), &stored, input(true)));
    const auto snapshot = [this] {
        return rows("SELECT * FROM revisions;") + rows("SELECT * FROM revisions_cmp;") +
               QStringList{quantities("A"), quantities("B")};
    };
    const QStringList before = snapshot();
    for (const bool isNew : {true, false}) {
        for (const auto& field : fields) {
            for (const UnstorableValue& value :
                 field.decimals < 0 ? UnstorableTexts() : UnstorableNumbers(field.decimals)) {
                SCOPED_TRACE(std::string(isNew ? "new, " : "stored, ") + field.name + ", " + value.name);
                // A new count takes free number 5, and a stored one overwrites count 4.
                CDBRevisionEntry count =
                    entry(isNew ? 5 : 4, {line(u"A"_s, 10, 12, 10), line(u"B"_s, 8, 7, 8)});
                RevisionSaveInput in = input(isNew);
                field.set(count, in, value);
                EXPECT_FALSE(RevisionSave::Store(doc(), &count, in));
                // Each refused save must report the value's expected message.
                ExpectRefusal(recorder(), value.message);
            }
        }
    }
    // After every refused save, headers, rows and quantities are exactly as before.
    EXPECT_EQ(snapshot(), before);
}

} // namespace
