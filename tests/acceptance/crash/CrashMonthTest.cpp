// The month's saves killed (SIGKILL) at random moments and restarted on the same database: after
// every kill the database is whole and holds exactly what the saves before the killed one left (or
// what the killed one left too, when it had committed), its stock agrees with its documents, and the
// save locks of the dead workstation are taken over by the next one. The moments are the steps of
// the database engine and the moments between a save's lock and its transaction, drawn from a seed
// printed at the start (BV_CRASH_SEED repeats a run).
#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSaveLock.h"
#include "sqlite2/sqlite.h"
#include "tests/acceptance/crash/CrashMonthSaves.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/QueryRows.h"
#include "tests/support/StockLedger.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

namespace Month = CrashMonthSaves;

const QStringList SaveLocks = {u"modsales.lock"_s, u"modsupplies.lock"_s};

// One run of the worker.
struct WorkerRun {
    QStringList lines;
    bool killed = false; // stopped where asked and killed there
    bool exitedNormally = false;
    int exitCode = -1;

    bool said(const QString& line) const { return lines.contains(line); }
    int savedCount() const {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [](const QString& line) { return line.startsWith(u"saved "_s); }));
    }
};

// The firm's folders for one workstation's database: the worker runs on them.
struct Site {
    QString profile;
    QString appData;
    QString database() const { return appData + u"Brinvastel/tormex.db"_s; }
    QString folder() const { return appData + u"Brinvastel/"_s; }
};

// A connection of the test's own to a database file, closed at the end.
class Connection {
public:
    explicit Connection(const QString& path)
        : m_db(sqlite_open(QFile::encodeName(path).constData(), 0, nullptr)) {}
    ~Connection() {
        if (m_db != nullptr)
            sqlite_close(m_db);
    }
    sqlite* db() const { return m_db; }

private:
    sqlite* m_db;
};

unsigned Seed() {
    const QByteArray given = qgetenv("BV_CRASH_SEED");
    return given.isEmpty() ? std::random_device()() : given.toUInt();
}

// The first rows where two contents differ, for failure output.
std::string Difference(const QStringList& found, const QStringList& expected) {
    QStringList lines;
    for (const QString& row : found)
        if (!expected.contains(row))
            lines.append(u"+ "_s + row);
    for (const QString& row : expected)
        if (!found.contains(row))
            lines.append(u"- "_s + row);
    return lines.mid(0, 20).join(u"\n"_s).toStdString();
}

// Everything the database holds, but the computed cost a recipe keeps of itself (`last_price` and
// `is_dirty` of a recipe): a sale works it out and stores it before its own transaction, and it stays
// true whether the sale is stored or not.
QStringList MonthContents(sqlite* db) {
    QStringList contents = DatabaseContents(db);
    for (QString& table : contents) {
        if (!table.startsWith(u"stocks: "_s))
            continue;
        QStringList rows =
            Rows(db, "SELECT code, stock_name, stock_group, units, quantity, min_quantity, cost_price, "
                     "price_1, price_2, work_costs, CASE WHEN is_recipe = 1 THEN '-' ELSE last_price "
                     "END, is_material, is_recipe, is_service, is_hidden, CASE WHEN is_recipe = 1 "
                     "THEN '-' ELSE is_dirty END FROM stocks;");
        rows.sort();
        table = u"stocks: "_s + rows.join(u';');
    }
    return contents;
}

class CrashMonthTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec("DELETE FROM stores;");
        TestStore(Month::Warehouse, u"Склад"_s).Insert(doc());
        TestStore(Month::Shop, u"Магазин"_s).Insert(doc());
        // Every item with its row in every store, as the item card stores it.
        const auto inBothStores = [](TestItem item) {
            return item.InStore(Month::Warehouse, 0).InStore(Month::Shop, 0);
        };
        inBothStores(TestItem(u"A"_s).Name(u"Артикул A"_s).Group(1)).Insert(doc());
        inBothStores(TestItem(u"B"_s).Name(u"Артикул B"_s).Group(1)).Insert(doc());
        inBothStores(TestItem(u"M"_s).Name(u"Дъска"_s).Group(1).Material()).Insert(doc());
        inBothStores(TestItem(u"P"_s).Name(u"Маса"_s).Group(1).Recipe().Component(u"M"_s, 2)).Insert(doc());
        TestPartner(Month::Customer, u"Клиент ООД"_s).City(u"Русе"_s).Insert(doc());
        TestPartner(Month::Supplier, u"Доставчик ЕООД"_s).City(u"София"_s).Insert(doc());
        closeDoc();
        m_home = {profileFolder(), appDataFolder()};
    }

    // A second site holding a copy of the firm's database as it is now.
    Site copySite(const QString& name) {
        const QString root = tempPath() + u"/"_s + name + u"/"_s;
        Site site{root + u"profile/"_s, root + u"appdata/"_s};
        QDir().mkpath(site.profile);
        QDir().mkpath(site.folder());
        EXPECT_TRUE(QFile::copy(m_home.database(), site.database()));
        return site;
    }

    // Runs the saves from `first` up to `end` in a worker, killed where it stops at step `stopAt`
    // (0: nowhere) or, with `killAfterMicros`, that long after it opened the database.
    WorkerRun runWorker(const Site& site, int first, int end, long stopAt = 0, long killAfterMicros = 0) {
        QProcess worker;
        worker.setProgram(QCoreApplication::applicationDirPath() + u"/crash_month_worker"_s);
        QStringList arguments = {site.profile, site.appData, documentsFolder(), QString::number(first),
                                 QString::number(end)};
        if (stopAt > 0)
            arguments << QString::number(stopAt);
        worker.setArguments(arguments);
        worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker.start();
        WorkerRun run;
        if (!worker.waitForStarted(Waiting::HangGuardMs)) {
            ADD_FAILURE() << "the worker did not start";
            return run;
        }
        while (true) {
            if (!worker.canReadLine() && !worker.waitForReadyRead(Waiting::HangGuardMs))
                break; // ended, or silent for a minute (the checks below fail then)
            while (worker.canReadLine()) {
                const QString line = QString::fromUtf8(worker.readLine()).trimmed();
                run.lines.append(line);
                if (line == u"stopped"_s || (line == u"open"_s && killAfterMicros > 0)) {
                    if (line == u"open"_s)
                        ::usleep(useconds_t(killAfterMicros)); // a moment of the saves, not a wait for them
                    worker.kill();                             // SIGKILL, to the process this test started
                    worker.waitForFinished(Waiting::HangGuardMs);
                    run.lines += QString::fromUtf8(worker.readAll()).split(u'\n', Qt::SkipEmptyParts);
                    run.killed = worker.exitStatus() == QProcess::CrashExit;
                    run.exitedNormally = !run.killed;
                    run.exitCode = worker.exitCode();
                    return run;
                }
            }
        }
        worker.waitForFinished(Waiting::HangGuardMs);
        run.lines += QString::fromUtf8(worker.readAll()).split(u'\n', Qt::SkipEmptyParts);
        run.exitedNormally = worker.exitStatus() == QProcess::NormalExit;
        run.exitCode = worker.exitCode();
        return run;
    }

    // The database as a killed workstation left it, opened the way the next one opens it, on a copy
    // (with its journal), so the next workstation still finds the files as they were.
    QStringList contentsAfterKill(const Site& site, QStringList* problems) {
        const QString check = tempPath() + u"/check/"_s;
        QDir(check).removeRecursively();
        QDir().mkpath(check);
        for (const QString& suffix : {u""_s, u"-journal"_s}) {
            if (QFile::exists(site.database() + suffix)) {
                EXPECT_TRUE(QFile::copy(site.database() + suffix, check + u"tormex.db"_s + suffix));
            }
        }
        const Connection connection(check + u"tormex.db"_s);
        if (connection.db() == nullptr) {
            problems->append(u"the database does not open"_s);
            return {};
        }
        *problems += invariantProblems(connection.db());
        return MonthContents(connection.db());
    }

    // What is wrong with the database, by the test's own SQL: its integrity, documents without
    // lines or copies (or lines and copies without their document), and stock that disagrees with
    // the documents.
    static QStringList invariantProblems(sqlite* db) {
        QStringList problems;
        const QStringList integrity = Rows(db, "PRAGMA integrity_check;");
        if (integrity != QStringList{u"ok"_s})
            problems.append(u"integrity: "_s + integrity.join(u"; "_s));
        const struct {
            const char* what;
            QByteArray sql;
        } checks[] = {
            {"document parts without each other",
             "SELECT 'stock note ' || doc_id FROM stokovi_main WHERE doc_id NOT IN (SELECT doc_id FROM "
             "stokovi_items) "
             "OR doc_id NOT IN (SELECT doc_id FROM stokovi_partners) OR doc_id NOT IN (SELECT doc_id FROM "
             "stokovi_firmdata) "
             "UNION ALL SELECT 'stock note line ' || doc_id FROM stokovi_items WHERE doc_id NOT IN (SELECT "
             "doc_id "
             "FROM stokovi_main) "
             "UNION ALL SELECT 'invoice ' || doc_id FROM invoices_main WHERE doc_id NOT IN (SELECT doc_id "
             "FROM "
             "invoices_items) OR doc_id NOT IN (SELECT doc_id FROM invoices_partners) "
             "UNION ALL SELECT 'invoice line ' || doc_id FROM invoices_items WHERE doc_id NOT IN (SELECT "
             "doc_id "
             "FROM invoices_main) "
             "UNION ALL SELECT 'delivery ' || doc_id FROM supplies_main WHERE doc_id NOT IN (SELECT doc_id "
             "FROM "
             "supplies_items) OR doc_id NOT IN (SELECT doc_id FROM supplies_partners) "
             "UNION ALL SELECT 'delivery line ' || doc_id FROM supplies_items WHERE doc_id NOT IN (SELECT "
             "doc_id "
             "FROM supplies_main) "
             "UNION ALL SELECT 'production ' || doc_id FROM production WHERE doc_id NOT IN (SELECT doc_id "
             "FROM "
             "production_cmp) OR doc_id NOT IN (SELECT doc_id FROM production_cmp_entries) "
             "UNION ALL SELECT 'production line ' || doc_id FROM production_cmp WHERE doc_id NOT IN (SELECT "
             "doc_id "
             "FROM production) "
             "UNION ALL SELECT 'transfer ' || doc_id FROM transfers_main WHERE doc_id NOT IN (SELECT doc_id "
             "FROM "
             "transfers_items) "
             "UNION ALL SELECT 'transfer line ' || doc_id FROM transfers_items WHERE doc_id NOT IN (SELECT "
             "doc_id "
             "FROM transfers_main) "
             "UNION ALL SELECT 'count ' || doc_id FROM revisions WHERE doc_id NOT IN (SELECT doc_id FROM "
             "revisions_cmp) "
             "UNION ALL SELECT 'cash payment ' || rec_id FROM cash_register_cmp WHERE rec_id NOT IN (SELECT "
             "rec_id "
             "FROM cash_register) "
             "UNION ALL SELECT 'offer ' || doc_id FROM offers WHERE doc_id NOT IN (SELECT doc_id FROM "
             "offers_cmp) "
             "UNION ALL SELECT 'offer line ' || doc_id FROM offers_cmp WHERE doc_id NOT IN (SELECT doc_id "
             "FROM "
             "offers) "
             "UNION ALL SELECT 'request ' || doc_id FROM requests_main WHERE doc_id NOT IN (SELECT doc_id "
             "FROM "
             "requests_items) "
             "UNION ALL SELECT 'request line ' || doc_id FROM requests_items WHERE doc_id NOT IN (SELECT "
             "doc_id "
             "FROM requests_main) "
             "UNION ALL SELECT 'warranty card ' || doc_id FROM gk_main WHERE doc_id NOT IN (SELECT doc_id "
             "FROM "
             "gk_items) "
             "UNION ALL SELECT 'warranty card line ' || doc_id FROM gk_items WHERE doc_id NOT IN (SELECT "
             "doc_id "
             "FROM gk_main);"},
            // An annulment marks the document, its lines once no kind of the number is left valid, and
            // lets go of (or deletes) the stock note it had; never a part of that alone.
            {"annulments half done",
             "SELECT 'lines of ' || doc_id FROM invoices_items AS l GROUP BY doc_id HAVING "
             "MAX(canceled) <> MIN(canceled) OR MAX(canceled) <> (SELECT MIN(canceled) FROM invoices_main "
             "WHERE doc_id = l.doc_id) "
             "UNION ALL SELECT 'stock note ' || s.doc_id || ' of annulled ' || i.doc_id FROM stokovi_main AS "
             "s "
             "JOIN invoices_main AS i ON i.doc_id = s.invoice_id AND i.doc_type = s.doc_type WHERE "
             "s.invoiced = "
             "1 AND i.canceled = 1;"},
            // An item card stores the item with its store rows, and a code change moves every
            // document line and store row with it; a partner card keeps the partner's transporter
            // among the transporters.
            {"cards half stored",
             "SELECT 'store row of ' || code FROM stores_qtty WHERE code NOT IN (SELECT code FROM stocks) "
             "UNION ALL SELECT 'line of ' || code FROM (SELECT item_code AS code FROM stokovi_items UNION "
             "SELECT item_code FROM invoices_items UNION SELECT item_code FROM proforms_items UNION SELECT "
             "item_code FROM supplies_items UNION SELECT item_code FROM transfers_items UNION SELECT "
             "item_code FROM revisions_cmp UNION SELECT code FROM production_cmp_entries UNION SELECT code "
             "FROM requests_items UNION SELECT item_code FROM offers_cmp) WHERE code <> '' AND code NOT IN "
             "(SELECT code FROM stocks) "
             "UNION ALL SELECT 'transporter of ' || partner_id FROM partners WHERE transporter <> '' AND "
             "transporter NOT IN (SELECT transporter FROM transporters);"},
            // Per store, the quantity kept equals the documents' signed lines.
            {"store quantities against the documents",
             "SELECT k.store_id, k.code, k.quantity, d.q FROM stores_qtty AS k LEFT JOIN (SELECT store, "
             "code, "
             "SUM(q) AS q FROM (" +
                 StockLedgerSql() +
                 ") GROUP BY store, code) AS d ON d.store = k.store_id AND d.code = k.code "
                 "WHERE ROUND(k.quantity, 3) <> ROUND(COALESCE(d.q, 0), 3);"},
            // The firm's quantity of an item equals its stores' quantities.
            {"firm quantities against the stores",
             "SELECT s.code, s.quantity, SUM(k.quantity) FROM stocks AS s LEFT JOIN stores_qtty AS k ON "
             "k.code = "
             "s.code WHERE s.is_service = 0 GROUP BY s.code HAVING ROUND(s.quantity, 3) <> "
             "ROUND(COALESCE(SUM(k.quantity), 0), 3);"},
        };
        for (const auto& check : checks) {
            const QStringList found = Rows(db, check.sql);
            if (!found.isEmpty())
                problems.append(QString::fromLatin1(check.what) + u": "_s + found.join(u"; "_s));
        }
        return problems;
    }

    // The month run whole, one save per workstation start, on a copy: the contents after each save
    // (contents[0] before the first) and the steps each save took.
    void runWholeMonth(QList<QStringList>* contents, QList<long>* steps, QList<long>* micros = nullptr) {
        const Site site = copySite(u"whole"_s);
        {
            const Connection connection(site.database());
            contents->append(MonthContents(connection.db()));
        }
        for (int index = 0; index < Month::Count(); ++index) {
            SCOPED_TRACE(Month::Name(index).toStdString());
            const WorkerRun run = runWorker(site, index, index + 1);
            ASSERT_TRUE(run.exitedNormally && run.exitCode == 0) << run.lines.join(u"\n"_s).toStdString();
            ASSERT_TRUE(run.said(u"saved %1"_s.arg(index))) << run.lines.join(u"\n"_s).toStdString();
            for (const QString& line : run.lines) {
                if (line.startsWith(u"steps "_s))
                    steps->append(line.mid(6).toLong());
                if (line.startsWith(u"took "_s) && micros != nullptr)
                    micros->append(std::max(1L, line.mid(5).toLong()));
                EXPECT_FALSE(line.startsWith(u"message "_s)) << line.toStdString();
            }
            const Connection connection(site.database());
            EXPECT_EQ(invariantProblems(connection.db()).join(u"\n"_s).toStdString(), "");
            contents->append(MonthContents(connection.db()));
            EXPECT_NE(contents->last(), contents->at(contents->size() - 2)) << "the save changed nothing";
        }
        ASSERT_EQ(steps->size(), Month::Count());
    }

    // The month on the site with every save killed once at a random moment within it: each start
    // of a workstation finishes the save the last one was killed in and is killed in the next.
    // After every kill the database holds the saves done and perhaps the killed one, whole, and the
    // next workstation takes over the save locks the dead one left.
    void runKilledMonth(const Site& site, const QList<QStringList>& contents, const QList<long>& steps,
                        std::mt19937& random, int* kills, int* takeovers, const QList<long>& micros = {}) {
        int done = 0;   // saves stored on the database
        int target = 0; // the save to kill next
        int stuck = 0;  // kills in a row that left no save more stored
        QStringList locksLeft;
        while (done < Month::Count()) {
            SCOPED_TRACE(u"from save %1, killing %2 (%3)"_s.arg(done)
                             .arg(target)
                             .arg(Month::Name(target))
                             .toStdString());
            long stopAt = 0;
            long killAfter = 0;
            int end = Month::Count();
            if (!micros.isEmpty()) {
                // By the clock: a moment within the time the next save took in the whole run; a
                // save killed three times in a row before it was stored runs alone to its end, and
                // the kills go on from the save after it.
                if (stuck < 3)
                    killAfter = std::uniform_int_distribution<long>(1, micros.at(done))(random);
                else
                    end = done + 1;
            } else if (target < Month::Count()) {
                for (int index = done; index < target; ++index)
                    stopAt += steps.at(index);
                stopAt += std::uniform_int_distribution<long>(1, steps.at(target))(random);
            }
            const WorkerRun run = runWorker(site, done, end, stopAt, killAfter);
            const std::string said = run.lines.join(u"\n"_s).toStdString();
            ASSERT_TRUE(run.said(u"open"_s)) << said;
            for (const QString& lock : std::as_const(locksLeft)) {
                // The lock's next taker found it left behind and took it over at once.
                const QStringList taken = run.lines.filter(u"lock "_s + lock + u" "_s);
                if (!taken.isEmpty()) {
                    EXPECT_EQ(taken.first(), u"lock "_s + lock + u" 1"_s) << said;
                    ++*takeovers;
                }
            }
            for (const QString& line : run.lines)
                EXPECT_FALSE(line.startsWith(u"message "_s) || line.startsWith(u"failed "_s)) << said;
            if (!run.killed) {
                ASSERT_TRUE(run.exitedNormally && run.exitCode == 0) << said;
                if (end == Month::Count())
                    return;
                QStringList problems;
                const QStringList found = contentsAfterKill(site, &problems);
                ASSERT_EQ(problems.join(u"\n"_s).toStdString(), "");
                ASSERT_TRUE(found == contents.at(end)) << Difference(found, contents.at(end));
                done = end;
                target = done + 1;
                stuck = 0;
                locksLeft.clear();
                continue;
            }
            ++*kills;
            locksLeft.clear();
            for (const QString& lock : SaveLocks) {
                if (QFile::exists(site.folder() + lock))
                    locksLeft.append(lock);
            }

            // What the kill left: the saves reported stored, and perhaps the killed one too.
            const int killed = done + run.savedCount();
            QStringList problems;
            const QStringList found = contentsAfterKill(site, &problems);
            if (killed == Month::Count()) {
                // Killed after its last save (by the clock): the month is whole.
                ASSERT_EQ(problems.join(u"\n"_s).toStdString(), "");
                ASSERT_TRUE(found == contents.last()) << Difference(found, contents.last());
                return;
            }
            ASSERT_EQ(problems.join(u"\n"_s).toStdString(), "")
                << "killed in " << Month::Name(killed).toStdString();
            if (found == contents.at(killed)) {
                done = killed;
            } else {
                ASSERT_TRUE(found == contents.at(killed + 1))
                    << "neither before nor after " << Month::Name(killed).toStdString()
                    << "\nagainst before:\n"
                    << Difference(found, contents.at(killed)) << "\nagainst after:\n"
                    << Difference(found, contents.at(killed + 1));
                done = killed + 1;
            }
            stuck = done == killed && killed == target - 1 ? stuck + 1 : 0;
            target = killed + 1;
        }
    }

    Site m_home;
};

TEST_F(CrashMonthTest, SavesKilledAtRandomMomentsLeaveWholeDocumentsAndTheMonthEndsAsRunWhole) {
    QList<QStringList> contents;
    QList<long> steps;
    ASSERT_NO_FATAL_FAILURE(runWholeMonth(&contents, &steps));

    const unsigned seed = Seed();
    std::cout << "crash test seed " << seed << " (BV_CRASH_SEED=" << seed << " repeats it)" << std::endl;
    SCOPED_TRACE(u"seed %1"_s.arg(seed).toStdString());
    std::mt19937 random(seed);
    // Each round kills every save of the month once, at a moment of its own (two rounds keep the
    // test within a minute on a loaded machine).
    constexpr int Rounds = 2;
    int kills = 0;
    int takeovers = 0; // save locks a killed workstation left, taken over by the next
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(u"round %1"_s.arg(round).toStdString());
        const Site site = copySite(u"round%1"_s.arg(round));
        ASSERT_NO_FATAL_FAILURE(runKilledMonth(site, contents, steps, random, &kills, &takeovers));

        const Connection connection(site.database());
        EXPECT_EQ(invariantProblems(connection.db()).join(u"\n"_s).toStdString(), "");
        const QStringList found = MonthContents(connection.db());
        EXPECT_TRUE(found == contents.last()) << Difference(found, contents.last());
        // A save lock left by a workstation killed in the last save that took it holds nobody out.
        for (const QString& file : SaveLocks) {
            DocumentSaveLock lock(site.folder(), file);
            EXPECT_TRUE(lock.TryTake()) << file.toStdString();
            lock.Release();
        }
        EXPECT_FALSE(QFile::exists(site.folder() + u"tormex.lock"_s));
    }
    std::cout << "killed " << kills << " times, " << takeovers << " save locks taken over" << std::endl;
    EXPECT_GE(kills, Rounds * (Month::Count() - 1));
    EXPECT_GT(takeovers, 0);
}

TEST_F(CrashMonthTest, SavesKilledAtRandomTimesLeaveWholeDocumentsAndTheMonthEndsAsRunWhole) {
    // By the clock the kills also fall where the engine takes no steps: in a commit, between a
    // transaction and its lock's release, between two saves.
    QList<QStringList> contents;
    QList<long> steps;
    QList<long> micros;
    ASSERT_NO_FATAL_FAILURE(runWholeMonth(&contents, &steps, &micros));
    ASSERT_EQ(micros.size(), Month::Count());

    const unsigned seed = Seed();
    std::cout << "crash test seed " << seed << " (BV_CRASH_SEED=" << seed << " repeats the moments drawn)"
              << std::endl;
    SCOPED_TRACE(u"seed %1"_s.arg(seed).toStdString());
    std::mt19937 random(seed);
    int kills = 0;
    int takeovers = 0;
    {
        const Site site = copySite(u"clock"_s);
        ASSERT_NO_FATAL_FAILURE(runKilledMonth(site, contents, steps, random, &kills, &takeovers, micros));
        const Connection connection(site.database());
        EXPECT_EQ(invariantProblems(connection.db()).join(u"\n"_s).toStdString(), "");
        const QStringList found = MonthContents(connection.db());
        EXPECT_TRUE(found == contents.last()) << Difference(found, contents.last());
    }
    // How many kills the clock placed depends on the machine: it is told, not checked.
    std::cout << "killed " << kills << " times" << std::endl;
}

} // namespace
