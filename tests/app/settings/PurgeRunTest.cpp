// The purge on a real database: what a previous-period purge leaves, every kind in every day mode,
// and the failures that stop it before or inside its transaction or after it.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/FaultPoints.h"
#include "app/settings/DataPurgeRun.h"
#include "platform/Profile.h"
#include "sqlite2/sqlite.h"
#include "tests/app/settings/PurgeData.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

class PurgeRunTest : public PurgeFixture {
protected:
    PurgeRunTest() { AddPurgeData(); }

    DataPurgeRun::Result Run(const DataPurgeChoice& choice) {
        m_told.clear();
        return DataPurgeRun::Run(doc(), choice, [this](const QString& text) { m_told.append(text); });
    }

    // The stock-moving lines and documents dated on or before the day.
    int LinesUpTo(const QDate& day) {
        int count = 0;
        for (const char* table :
             {"supplies_items", "stokovi_items", "production_cmp", "production_cmp_entries", "soldmat",
              "transfers_items", "invoices_main", "invoices_items"})
            count += intValue(SqlGateway::Format("SELECT COUNT(*) FROM %s WHERE doc_dt <= '%s';", table,
                                                 Sql(day).constData()));
        return count;
    }

    // The day's error log of the database folder.
    QString ErrorLog() {
        QFile log(dataFolder() + QDate::currentDate().toString(u"yyyyMMdd'-sqlerr.txt'"_s));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    QStringList m_told;
};

const QString kQueryFailed = u"Възникна грешка в SQL заявката към базата данни."_s;

} // namespace

TEST_F(PurgeRunTest, PreviousPeriodLeavesOpeningCountsOfTheStockAtTheCutDay) {
    // The largest count number, 57, belongs to a count kept after the day.
    const qint64 last = intValue("SELECT MAX(doc_id) FROM revisions;");
    ASSERT_GT(value(SqlGateway::Format("SELECT doc_dt FROM revisions WHERE doc_id = %lld;", last)),
              QString::fromLatin1(Sql(Cut())));
    exec(SqlGateway::Format("UPDATE revisions SET doc_id = 57 WHERE doc_id = %lld;", last));
    exec(SqlGateway::Format("UPDATE revisions_cmp SET doc_id = 57 WHERE doc_id = %lld;", last));
    // What the documents say each good had in each store at the end of the day.
    std::map<std::pair<int, QString>, double> atCut;
    for (const QString& row :
         rows("SELECT q.store_id, q.code FROM stores_qtty AS q JOIN stocks AS s ON s.code = "
              "q.code WHERE s.is_service = 0;")) {
        const QStringList cells = row.split(u'|');
        atCut[{cells[0].toInt(), cells[1]}] =
            LedgerQuantity(cells[1].toLatin1().constData(), cells[0].toInt(), Cut());
    }
    const QStringList stock = Stock();
    const int laterLines = LinesUpTo(Day(1000)) - LinesUpTo(Cut());
    ASSERT_GT(LinesUpTo(Cut()), 0);

    const DataPurgeRun::Result result = Run(PreviousPeriod());
    ASSERT_EQ(result.outcome, DataPurgeRun::Outcome::Purged);
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u'\n').toStdString();
    EXPECT_EQ(m_told, (QStringList{u"БАЗАТА ДАННИ СЕ АРХИВИРА. МОЛЯ, ПОЧАКАЙТЕ..."_s,
                                   u"ПРОГРАМАТА ПОДГОТВЯ ЗАЯВКИТЕ КЪМ БАЗАТА ДАННИ..."_s,
                                   u"ПРОГРАМАТА ИЗВЛИЧА НЕОБХОДИМАТА Й ИНФОРМАЦИЯ..."_s,
                                   u"ПРОГРАМАТА ИЗВЛИЧА НЕОБХОДИМАТА Й ИНФОРМАЦИЯ..."_s,
                                   u"ПРОГРАМАТА УНИЩОЖАВА НЕНУЖНИТЕ ДАННИ ОТ СТАРИЯ ПЕРИОД..."_s,
                                   u"ПРОГРАМАТА ОПТИМИЗИРА РАЗМЕРА НА БАЗАТА ДАННИ..."_s}));

    // The stock stays; the documents up to the day go, the later ones stay.
    EXPECT_EQ(Stock(), stock);
    EXPECT_EQ(LinesUpTo(Cut()), 0);
    EXPECT_EQ(LinesUpTo(Day(1000)), laterLines);
    const QString cut = QString::fromLatin1(Sql(Cut()));
    EXPECT_EQ(
        rows(SqlGateway::Format("SELECT doc_id, doc_dt, notes, store_id FROM revisions WHERE doc_dt <= '%s' "
                                "ORDER BY doc_id;",
                                Sql(Cut()).constData())),
        (QStringList{u"58|%1|автоматична ревизия при приключване на период|0"_s.arg(cut),
                     u"59|%1|автоматична ревизия при приключване на период|1"_s.arg(cut)}));
    EXPECT_EQ(
        rows("SELECT doc_dt, item_code, item_name, group_id, group_name, item_units, projected_quantity, "
             "cost_price, store_id FROM revisions_cmp WHERE doc_id = 58 AND item_code = '1001';"),
        QStringList{u"%1|1001|Брашно тип 500|501||кг|0|1.23456|0"_s.arg(cut)});

    // Each count holds every good with a quantity at the day, as the documents had it.
    for (int store = 0; store < 2; ++store) {
        std::map<QString, double> counted;
        for (const QString& row :
             rows(SqlGateway::Format("SELECT item_code, actual_quantity FROM revisions_cmp "
                                     "WHERE doc_id = %d;",
                                     58 + store)))
            counted[row.section(u'|', 0, 0)] = row.section(u'|', 1).toDouble();
        std::map<QString, double> expected;
        for (const auto& [key, quantity] : atCut)
            if (key.first == store && std::abs(quantity) > 1e-9)
                expected[key.second] = quantity;
        ASSERT_EQ(counted.size(), expected.size()) << store;
        for (const auto& [code, quantity] : expected)
            EXPECT_NEAR(counted[code], quantity, 1e-6) << store << " " << code.toStdString();
    }
    // The history kept adds up to the stock again: the opening counts and the later documents.
    for (const QString& row :
         rows("SELECT q.store_id, q.code, q.quantity FROM stores_qtty AS q JOIN stocks AS s "
              "ON s.code = q.code WHERE s.is_service = 0;")) {
        const QStringList cells = row.split(u'|');
        EXPECT_NEAR(LedgerQuantity(cells[1].toLatin1().constData(), cells[0].toInt(), Day(1000)),
                    cells[2].toDouble(), 1e-6)
            << row.toStdString();
        const double expected = atCut[{cells[0].toInt(), cells[1]}];
        EXPECT_NEAR(
            doc().GetItemQttyAtDate(cells[1], QDateTime(Cut(), QTime(0, 0)), cells[0].toInt(), 0, 0, 0),
            expected, 1e-6)
            << row.toStdString();
    }
}

// Every kind of document in every day mode: the statements fit the tables, and only the chosen
// days go (a cash operation only with both of its days, its payments with it).
struct DaysCase {
    int dateMode;
    int from, to; // days from today
    int invoicesLeft;
    const char* cashLeft;
};

class PurgeDaysTest : public PurgeRunTest, public ::testing::WithParamInterface<DaysCase> {};

TEST_P(PurgeDaysTest, EveryKindGoesForTheChosenDays) {
    const DaysCase& test = GetParam();
    DataPurgeChoice choice;
    choice.dateMode = test.dateMode;
    choice.cutDate = Day(test.to);
    choice.periodFrom = Day(test.from);
    choice.periodTo = Day(test.to);
    choice.documents.fill(true);
    choice.backupFirst = false;
    const QStringList stock = Stock();
    ASSERT_EQ(Run(choice).outcome, DataPurgeRun::Outcome::Purged);
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u'\n').toStdString();
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_main;"), test.invoicesLeft);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_items;"), test.invoicesLeft);
    EXPECT_EQ(rows("SELECT rec_id FROM cash_register ORDER BY rec_id;").join(u','),
              QString::fromLatin1(test.cashLeft));
    EXPECT_EQ(rows("SELECT rec_id FROM cash_register_cmp ORDER BY rec_id;").join(u','),
              QString::fromLatin1(test.cashLeft));
    // Documents only: the registers and the stock stay.
    EXPECT_EQ(Stock(), stock);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM partners WHERE partner_id = 7;"), 1);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM personnel;"), 1);
}

INSTANTIATE_TEST_SUITE_P(DayModes, PurgeDaysTest,
                         ::testing::Values(DaysCase{DataPurgeChoice::AllDates, 0, 0, 0, ""},
                                           DaysCase{DataPurgeChoice::UpToDate, 0, -40, 1, "2,3"},
                                           DaysCase{DataPurgeChoice::InPeriod, -50, -40, 1, "2,3"},
                                           DaysCase{DataPurgeChoice::InPeriod, -50, -30, 0, ""},
                                           // A period that ends before it starts holds no day.
                                           DaysCase{DataPurgeChoice::InPeriod, -40, -50, 3, "1,2,3"}));

TEST_F(PurgeRunTest, FullPurgeEmptiesTheRegistersAndZeroesTheStockOnRequest) {
    DataPurgeChoice choice;
    choice.purgeMode = DataPurgeChoice::Full;
    choice.documents.fill(true);
    for (const auto kept : {DataPurgeChoice::Partners, DataPurgeChoice::Banks})
        choice.registers[kept] = true;
    choice.zeroStock = true;
    choice.backupFirst = false;
    ASSERT_EQ(Run(choice).outcome, DataPurgeRun::Outcome::Purged);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM partners;"), 0);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM personnel;"), 0);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stock_codes;"), 0);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions;"), 0);
    EXPECT_GT(intValue("SELECT COUNT(*) FROM stocks;"), 0);
    EXPECT_EQ(value("SELECT SUM(ABS(quantity)) FROM stores_qtty;"), u"0"_s);
    EXPECT_EQ(value("SELECT SUM(ABS(quantity)) FROM stocks;"), u"0"_s);

    // The item register goes with everything that hangs on an item's code.
    exec("INSERT INTO stocks_extended (item_code, param_type, param_value_t) VALUES ('1001', 1, 'a.pdf');");
    choice.registers[DataPurgeChoice::Items] = true;
    ASSERT_EQ(Run(choice).outcome, DataPurgeRun::Outcome::Purged);
    for (const char* table : {"stocks", "stores_qtty", "stocks_cmp", "similar_items", "stocks_extended"})
        EXPECT_EQ(intValue(SqlGateway::Format("SELECT COUNT(*) FROM %s;", table)), 0) << table;
}

// The archive asked for comes first: without it nothing is deleted.
TEST_F(PurgeRunTest, ArchiveFirstAndNoPurgeWhenTheArchiveFailed) {
    const QString archives = tempPath() + u"/archives/"_s;
    QDir().mkpath(archives);
    Profile::WriteString(Profile::Settings, u"BackupDir"_s, archives);
    DataPurgeChoice choice = PreviousPeriod();
    choice.backupFirst = true;
    const int lines = LinesUpTo(Cut());

    // The archive's folder goes while the job packs the copy.
    FaultPoints::SetHook([archives](const char* point) {
        if (QByteArray(point) == "backup-copied")
            QDir(archives).removeRecursively();
    });
    EXPECT_EQ(Run(choice).outcome, DataPurgeRun::Outcome::NoArchive);
    FaultPoints::SetHook({});
    EXPECT_EQ(m_told, QStringList{u"БАЗАТА ДАННИ СЕ АРХИВИРА. МОЛЯ, ПОЧАКАЙТЕ..."_s});
    EXPECT_GE(recorder().count(), 1); // the job's own failure message
    EXPECT_EQ(LinesUpTo(Cut()), lines);

    recorder().clear();
    QDir().mkpath(archives);
    EXPECT_EQ(Run(choice).outcome, DataPurgeRun::Outcome::Purged);
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u'\n').toStdString();
    EXPECT_EQ(QDir(archives).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(LinesUpTo(Cut()), 0);
}

// The opening counts need the stores and their quantities; without them the purge stops before
// its transaction, after saying why.
TEST_F(PurgeRunTest, OpeningCountsThatCannotBeMadeStopThePurgeBeforeItBegins) {
    struct Case {
        const char* fault;
        const char* undo; // puts the database back for the next case
        DataPurgeRun::Outcome outcome;
        const char16_t* shown; // a part of the one message shown, or none
    };
    const Case cases[] = {
        {"ALTER TABLE soldmat RENAME TO soldmat_away;", "ALTER TABLE soldmat_away RENAME TO soldmat;",
         DataPurgeRun::Outcome::NotPrepared, u"soldmat"},
        {"ALTER TABLE stores RENAME TO stores_away;", "ALTER TABLE stores_away RENAME TO stores;",
         DataPurgeRun::Outcome::NotPrepared, u"stores"},
        {"ALTER TABLE revisions RENAME TO revisions_away;", "ALTER TABLE revisions_away RENAME TO revisions;",
         DataPurgeRun::Outcome::NotPrepared, u"revisions"},
        {"CREATE TEMP TABLE stores_kept AS SELECT * FROM stores; DELETE FROM stores;",
         "INSERT INTO stores SELECT * FROM temp.stores_kept; DROP TABLE temp.stores_kept;",
         DataPurgeRun::Outcome::NoStore, nullptr},
    };
    const int lines = LinesUpTo(Cut());
    // The purge holds its own transaction from before its lookups: the faults are made and undone
    // around it.
    for (const Case& test : cases) {
        exec(test.fault);
        recorder().clear();
        EXPECT_EQ(Run(PreviousPeriod()).outcome, test.outcome) << test.fault;
        EXPECT_FALSE(m_told.contains(u"ПРОГРАМАТА УНИЩОЖАВА НЕНУЖНИТЕ ДАННИ ОТ СТАРИЯ ПЕРИОД..."_s))
            << test.fault;
        if (test.shown != nullptr) {
            ASSERT_EQ(recorder().count(), 1) << test.fault;
            EXPECT_EQ(recorder().last().text, kQueryFailed) << test.fault;
            EXPECT_TRUE(ErrorLog().contains(QString::fromUtf16(test.shown))) << test.fault;
        } else {
            EXPECT_EQ(recorder().count(), 0) << test.fault;
        }
        exec(test.undo);
        EXPECT_EQ(LinesUpTo(Cut()), lines) << test.fault;
    }
}

// A statement that fails undoes every change of the purge; its failure is handed back for the
// dialog to tell.
TEST_F(PurgeRunTest, AFailedStatementUndoesThePurge) {
    exec("CREATE TRIGGER refuse BEFORE DELETE ON transfers_items BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const QStringList stock = Stock();
    const int lines = LinesUpTo(Cut());
    const int counts = intValue("SELECT COUNT(*) FROM revisions;");
    const DataPurgeRun::Result result = Run(PreviousPeriod());
    EXPECT_EQ(result.outcome, DataPurgeRun::Outcome::NotPurged);
    EXPECT_EQ(result.failure.error, QByteArray("refused"));
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(LinesUpTo(Cut()), lines);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions;"), counts);
    EXPECT_EQ(Stock(), stock);
    // The connection is out of the transaction: the next change is its own.
    exec("DROP TRIGGER refuse;");
    EXPECT_EQ(Run(PreviousPeriod()).outcome, DataPurgeRun::Outcome::Purged);
}

TEST_F(PurgeRunTest, ACompactionThatFailsKeepsTheDeletions) {
    DataPurgeRun::Result result;
    WhileReading(db(), [&] { result = Run(PreviousPeriod()); });
    EXPECT_EQ(result.outcome, DataPurgeRun::Outcome::NotCompacted);
    EXPECT_FALSE(result.failure.ok());
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(LinesUpTo(Cut()), 0);
}

namespace {

// What another copy of the program stores while the purge counts the second store: a stock note
// taking one 1001 out of store 0 on a day the purge deletes (the first store is counted by then),
// or a count under the next number, dated after the cut.
struct StoredBesideCase {
    const char* name;
    bool stockNote;         // else a count
    double storeZeroChange; // what the write does to 1001 in store 0 at the cut day
};

void PrintTo(const StoredBesideCase& c, std::ostream* os) {
    *os << c.name;
}

const StoredBesideCase kStoredBeside[] = {{"stock_note", true, -1.0}, {"stock_count", false, 0.0}};

class PurgeBesideAnotherCopyTest : public PurgeRunTest,
                                   public ::testing::WithParamInterface<StoredBesideCase> {
protected:
    QByteArray writeOfAnotherCopy(const StoredBesideCase& c) {
        if (c.stockNote)
            return SqlGateway::Format(
                "INSERT INTO stokovi_items (doc_id, doc_dt, seq_id, item_code, item_name, quantity, price, "
                "end_price, store_id) VALUES (900, '%s', 1, '1001', 'x', 1, 1, 1, 0); UPDATE stores_qtty SET "
                "quantity = quantity - 1 WHERE store_id = 0 AND code = '1001'; UPDATE stocks SET quantity = "
                "quantity - 1 WHERE code = '1001';",
                Sql(Day(-45)).constData());
        return SqlGateway::Format("INSERT INTO revisions VALUES ('%d', '%s', 'other', '0');",
                                  intValue("SELECT MAX(doc_id) FROM revisions;") + 1,
                                  Sql(Day(-30)).constData());
    }
};

} // namespace

// The purge reads the stock and the counts' numbers inside its own transaction: what another copy
// stores while the purge counts either waits for the purge or is counted with it, and the opening
// count of each good is its stock at the cut day as the purge found the data.
TEST_P(PurgeBesideAnotherCopyTest, WhatAnotherCopyStoresMeanwhileWaitsOrIsCounted) {
    const StoredBesideCase& c = GetParam();
    const double atCut = LedgerQuantity("1001", 0, Cut());
    const QByteArray sql = writeOfAnotherCopy(c);
    bool storedDuring = false;
    int told = 0;
    const DataPurgeRun::Result result = DataPurgeRun::Run(doc(), PreviousPeriod(), [&](const QString& text) {
        if (text != u"ПРОГРАМАТА ИЗВЛИЧА НЕОБХОДИМАТА Й ИНФОРМАЦИЯ..."_s || ++told != 2)
            return;
        // The other copy writes only when it can take the database at once; else it waits for
        // the purge to end.
        sqlite* other = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, nullptr);
        ASSERT_NE(other, nullptr);
        if (sqlite_exec(other, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
            EXPECT_EQ(sqlite_exec(other, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            storedDuring = sqlite_exec(other, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        sqlite_close(other);
    });
    EXPECT_EQ(told, 2);
    ASSERT_EQ(result.outcome, DataPurgeRun::Outcome::Purged) << recorder().texts().join(u'\n').toStdString();
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u'\n').toStdString();
    const double expected = atCut + (storedDuring ? c.storeZeroChange : 0.0);
    EXPECT_NEAR(value(SqlGateway::Format("SELECT actual_quantity FROM revisions_cmp WHERE doc_dt <= '%s' AND "
                                         "store_id = 0 AND item_code = '1001';",
                                         Sql(Cut()).constData()))
                    .toDouble(),
                expected, 1e-6);
    // The opening counts and the later documents add up to the stock of every good.
    for (const QString& row :
         rows("SELECT q.store_id, q.code, q.quantity FROM stores_qtty AS q JOIN stocks AS s "
              "ON s.code = q.code WHERE s.is_service = 0;")) {
        const QStringList cells = row.split(u'|');
        EXPECT_NEAR(LedgerQuantity(cells[1].toLatin1().constData(), cells[0].toInt(), Day(1000)),
                    cells[2].toDouble(), 1e-6)
            << row.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, PurgeBesideAnotherCopyTest, ::testing::ValuesIn(kStoredBeside),
                         [](const ::testing::TestParamInfo<StoredBesideCase>& info) {
                             return std::string(info.param.name);
                         });
