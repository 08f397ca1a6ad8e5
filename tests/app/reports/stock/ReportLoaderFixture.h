#pragma once

#include "app/data/ListLoad.h"
#include "app/data/SqlGateway.h"
#include "app/reports/stock/ReportRowMaker.h"
#include "app/reports/stock/st_report_load_job.h"
#include "app/shell/IViewHost.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "sqlite2/sqlite.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <gtest/gtest.h>
#include <map>

// Makes the rows of the test reports: code, name and quantity of an item, the quantity summed as
// the total; as a summary, one row per group with its quantity, made at the end.
class ItemRowMaker : public ReportRowMaker {
public:
    explicit ItemRowMaker(bool summary = false) : m_summary(summary) {}

    ListRowPlace MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) override {
        ++made;
        if (columnCount < 4)
            return ListRowPlace::Skip;
        const double quantity = RoundNumber(ListCell::Number(cells[3]), 5);
        m_total += quantity;
        if (m_summary) {
            m_groups[ListCell::Whole(cells[2])] += quantity;
            return ListRowPlace::Skip;
        }
        char room[32];
        for (int column = 0; column < 2; ++column) {
            const std::string_view bytes = ListCell::Bytes(cells[column], room);
            row->AddAnsi(bytes.data(), qsizetype(bytes.size()));
        }
        row->AddNumber(quantity, 5, 0);
        return ListRowPlace::Append;
    }
    bool FinishRows(const std::function<bool()>& stopping, std::vector<ListRow>* rows) override {
        for (const auto& [group, quantity] : m_groups) {
            if (stopping())
                return false;
            ListRow row;
            row.Add(QStringLiteral("група %1").arg(group));
            row.Add(QStringLiteral(""));
            row.AddNumber(quantity, 5, 0);
            rows->push_back(row.Packed());
        }
        return true;
    }
    std::vector<double> Totals() const override { return {m_total}; }

    std::atomic<int> made{0};

private:
    const bool m_summary;
    double m_total = 0;
    std::map<long long, double> m_groups;
};

// Stands in for the main frame: keeps the status-bar texts.
class StatusHost : public IViewHost {
public:
    int SwitchView(int) override { return 1; }
    void SetStatusPaneText(int pane, const QString& text) override { panes[pane] = text; }
    std::map<int, QString> panes;
};

// A database file of its own with 1,000 items: code "0001".. , name "Артикул 0001".. (item 7 is
// "Кафе Мляно"), group i % 3, quantity i / 4.
class ReportLoaderFixture : public TestEnvironment {
protected:
    static constexpr int ItemCount = 1000;
    // Every item, by code.
    static constexpr const char* AllItems = "SELECT code, name, grp, qty FROM items ORDER BY code;";
    // Rows without end, coming as fast as the engine makes them: only a stop ends it.
    static constexpr const char* EndlessRows =
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c) "
        "SELECT printf('%09d', i), 'x', 0, 1 FROM c;";

    void SetUp() override { m_path = makeDatabase(tempPath()); }

    // Makes the database in the folder (created when missing); answers its path.
    static QString makeDatabase(const QString& folder) {
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/tormex.db");
        sqlite* db = sqlite_open(QFile::encodeName(path).constData(), 0, nullptr);
        EXPECT_NE(db, nullptr);
        const QByteArray sql =
            "CREATE TABLE items (code TEXT, name TEXT, grp INTEGER, qty REAL);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            "INSERT INTO items SELECT printf('%04d', i), '" +
            ToAnsi(QStringLiteral("Артикул ")) +
            "' || printf('%04d', i), i % 3, i / 4.0 FROM n;"
            "UPDATE items SET name = '" +
            ToAnsi(QStringLiteral("Кафе Мляно")) + "' WHERE code = '0007';";
        EXPECT_TRUE(SqlGateway::Exec(db, sql));
        sqlite_close(db);
        return path;
    }

    st_report_load_job job(const QByteArray& statement, const QString& search = {}) const {
        st_report_load_job loadJob;
        loadJob.Reset();
        loadJob.statement = statement;
        loadJob.searchText = search;
        loadJob.databasePath = m_path;
        return loadJob;
    }

    QString m_path;
};
