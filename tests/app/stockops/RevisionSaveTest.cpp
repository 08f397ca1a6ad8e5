#include "app/stockops/RevisionSave.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/CDBRevisionEntry.h"
#include "app/stockops/RevisionLookups.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int SaveStore = 3;

class RevisionSaveTest : public DatabaseFixture {
protected:
    void SetUp() override {
        TestItem(u"A"_s).Name(u"Ангел"_s).Quantity(10).CostPrice(2).InStore(SaveStore, 10).Insert(doc());
        TestItem(u"B"_s).Name(u"Болт"_s).Quantity(20).CostPrice(3).InStore(SaveStore, 8).Insert(doc());
    }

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
    static RevisionSaveInput input(bool isNew, bool apply = true) {
        RevisionSaveInput in;
        in.isNew = isNew;
        in.applyCorrections = apply;
        in.notes = u"Годишна's"_s;
        in.storeId = SaveStore;
        return in;
    }
    QString quantities(const char* code) {
        return value(
            QByteArray("SELECT ROUND(s.quantity, 5) || '|' || ROUND(q.quantity, 5) || '|' || "
                       "ROUND(s.cost_price, 5) FROM stocks AS s, stores_qtty AS q WHERE q.code = s.code "
                       "AND q.store_id = 3 AND s.code = '") +
            code + "';");
    }
};

TEST_F(RevisionSaveTest, ANewCountPostsCountedMinusExpectedAndStoresItsRows) {
    CDBRevisionEntry count = entry(4, {line(u"A"_s, 10, 12.5, 10), line(u"B"_s, 8, 8, 8)});
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(true)));
    EXPECT_EQ(quantities("A"), u"12.5|12.5|2.0"_s);
    EXPECT_EQ(quantities("B"), u"20.0|8.0|3.0"_s);
    EXPECT_EQ(rows("SELECT * FROM revisions;"), QStringList{u"4|2026-03-10|Годишна's|3"_s});
    EXPECT_EQ(rows("SELECT * FROM revisions_cmp ORDER BY item_code;"),
              (QStringList{u"4|2026-03-10|A|Име A|1|Група|бр.|10|12.5|2|3"_s,
                           u"4|2026-03-10|B|Име B|1|Група|бр.|8|8|2|3"_s}));
    EXPECT_DOUBLE_EQ(count.components[0].GetAppliedQuantity(), 12.5);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(RevisionSaveTest, AStoredCountPostsOnlyWhatChangedSinceItsLastSave) {
    CDBRevisionEntry count = entry(4, {line(u"A"_s, 10, 5, 5)});
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(true, false))); // as generated: nothing posted
    EXPECT_EQ(quantities("A"), u"10.0|10.0|2.0"_s);
    count.components[0].actual_quantity = 7;
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(false)));
    EXPECT_EQ(quantities("A"), u"12.0|12.0|2.0"_s);
    // Saved again unchanged: nothing is posted twice.
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(false)));
    EXPECT_EQ(quantities("A"), u"12.0|12.0|2.0"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions_cmp;"), 1);
    EXPECT_EQ(value("SELECT actual_quantity FROM revisions_cmp;"), u"7"_s);
}

TEST_F(RevisionSaveTest, AChangedCostPriceIsWrittenWithTheDependentRecipesMarked) {
    TestItem(u"R"_s).Recipe().Dirty(0).Component(u"A"_s, 1).Insert(doc());
    CDBRevisionComponent changed = line(u"A"_s, 10, 10, 10);
    changed.SetCostPrice(2.75);
    CDBRevisionEntry count = entry(4, {changed, line(u"B"_s, 8, 8, 8)});
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(false)));
    EXPECT_EQ(quantities("A"), u"10.0|10.0|2.75"_s);
    EXPECT_EQ(quantities("B"), u"20.0|8.0|3.0"_s);
    EXPECT_EQ(value("SELECT is_dirty FROM stocks WHERE code = 'R';"), u"1"_s);
    EXPECT_EQ(value("SELECT cost_price FROM revisions_cmp WHERE item_code = 'A';"), u"2.75"_s);
}

TEST_F(RevisionSaveTest, ATakenNumberGivesTheNextAfterTheLargest) {
    exec("INSERT INTO revisions VALUES (4, '2026-01-01', '', 1); INSERT INTO revisions VALUES (9, "
         "'2026-01-01', "
         "'', 1);");
    CDBRevisionEntry count = entry(4, {line(u"A"_s, 10, 11, 10)});
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(true)));
    EXPECT_EQ(count.doc_id, 10);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions_cmp WHERE doc_id = 10;"), 1);
    EXPECT_EQ(RevisionLookups::FreeNumber(doc(), 5), std::optional<qint64>(5));
    EXPECT_EQ(RevisionLookups::FreeNumber(doc(), 0), std::optional<qint64>(11));
}

TEST_F(RevisionSaveTest, AFailureUndoesEveryCorrectionAndLeavesTheLinesAsTheyWere) {
    CDBRevisionEntry count = entry(4, {line(u"A"_s, 10, 10, 10)});
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(true)));
    count.components = {line(u"A"_s, 10, 13, 10), line(u"B"_s, 8, 6, 8)};
    // The second line's row is refused after the first line's correction has run.
    exec("CREATE TRIGGER refuse_b BEFORE INSERT ON revisions_cmp WHEN NEW.item_code = 'B' BEGIN SELECT "
         "RAISE(ABORT, 'refused'); END;");
    const CDBRevisionEntry before = count;
    EXPECT_FALSE(RevisionSave::Store(doc(), &count, input(false)));
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(quantities("A"), u"10.0|10.0|2.0"_s);
    EXPECT_EQ(quantities("B"), u"20.0|8.0|3.0"_s);
    EXPECT_EQ(rows("SELECT doc_id, item_code, actual_quantity FROM revisions_cmp;"),
              QStringList{u"4|A|10"_s});
    ASSERT_EQ(count.components.size(), 2);
    EXPECT_DOUBLE_EQ(count.components[0].GetAppliedQuantity(), before.components[0].GetAppliedQuantity());
    EXPECT_DOUBLE_EQ(count.components[1].GetAppliedQuantity(), 8.0);
    // Once the cause is gone the same save posts the same corrections.
    exec("DROP TRIGGER refuse_b;");
    ASSERT_TRUE(RevisionSave::Store(doc(), &count, input(false)));
    EXPECT_EQ(quantities("A"), u"13.0|13.0|2.0"_s);
    EXPECT_EQ(quantities("B"), u"18.0|6.0|3.0"_s);
}

TEST_F(RevisionSaveTest, AFailedCommitStoresNothing) {
    exec("PRAGMA foreign_keys = ON;");
    exec("CREATE TABLE commit_parent (id INTEGER PRIMARY KEY);");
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
    exec("DROP TABLE revisions; CREATE TABLE revisions (x INTEGER);");
    CDBRevisionEntry count = entry(4, {line(u"A"_s, 10, 15, 10)});
    EXPECT_FALSE(RevisionSave::Store(doc(), &count, input(true)));
    EXPECT_EQ(quantities("A"), u"10.0|10.0|2.0"_s);
    EXPECT_GE(recorder().count(), 1);
}

} // namespace
