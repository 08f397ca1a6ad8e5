/*
 * Sets up each stock-count view test on the test database: two stores, one group, and items A1 (10
 * at cost 2) and B2 (4 at 0.5) held in store 1, with store 1 active. A test logs in a user with
 * chosen rights, then calls Open to build the view. The view lives in m_view beside a host that
 * records the view switches it asks for. Helpers store counts straight into the revision tables
 * and make the document browser hook answer with one of them. TearDown removes that hook so its
 * canned answer cannot reach the next test.
 */
#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_store.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CRevisionDlg.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <tuple>

// The stock count view on the test's database, outside a frame, with two stores and a few items
// in store 1.
class RevisionViewFixture : public DatabaseFixture {
protected:
    // Records each view switch the view asks for and answers 1, without switching anything.
    class RecordingHost : public IViewHost {
    public:
        int SwitchView(int viewId) override {
            switches.append(viewId);
            return 1;
        }
        QList<int> switches;
    };

    void SetUp() override {
        TestStore(1, QStringLiteral("Склад")).Insert(doc());
        TestStore(2, QStringLiteral("Магазин")).Insert(doc());
        // Deleted before the insert so that id 1 holds just this group, whether or not the
        // database already had one.
        exec("DELETE FROM groups WHERE id = 1;");
        TestRow("groups").Set("id", 1).Set("name", "Стоки").Set("parent_id", 0).Insert(doc());
        TestItem(QStringLiteral("A1"))
            .Name(QStringLiteral("Ампер"))
            .Group(1)
            .Quantity(10)
            .CostPrice(2)
            .InStore(1, 10)
            .Insert(doc());
        TestItem(QStringLiteral("B2"))
            .Name(QStringLiteral("Болт"))
            .Group(1)
            .Quantity(4)
            .CostPrice(0.5)
            .InStore(1, 4)
            .Insert(doc());
        // Store 1 starts active. Tests that work on store 2 switch with UseStore, which can be
        // called again at any point.
        UseStore(1);
    }
    void TearDown() override { DocumentBrowserHook::Install({}); }

    void UseStore(int id) {
        st_store store;
        store.id = id;
        // Only stores 1 and 2 get their own description; any other id gets the second name.
        store.description = id == 1 ? QStringLiteral("Склад") : QStringLiteral("Магазин");
        doc().SetActiveStore(store);
    }
    // Logs in a user who holds exactly these rights.
    void LogInWith(std::initializer_list<UserRight> granted) {
        // One character per right: a right sets a '1' at its value minus one, so a right whose
        // value is 3 sets rights[2]. All others stay '0'.
        QByteArray rights(170, '0');
        for (const UserRight right : granted)
            rights[int(right) - 1] = '1';
        // The old row is deleted first, so a second call inside one test replaces the user's
        // rights rather than adding to them.
        exec("DELETE FROM users WHERE username = 'ivan';");
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('ivan', '', '', 0, '" +
             rights + "', 0);");
        doc().SetCurrentUser(QStringLiteral("ivan"));
    }

    CRevisionDlg& Open() {
        // m_view keeps the view alive after Open returns, so tests can hold the returned reference
        // for the whole test body.
        m_view = std::make_unique<CRevisionDlg>(doc(), m_host);
        m_view->resize(1300, 650);
        // Initialised before it is shown, and waited for until active, so that the key clicks that
        // follow reach it.
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        return *m_view;
    }
    // The browser answering with the stored count.
    void BrowserChooses(qint64 number) {
        DocumentBrowserHook::Install(
            [number](CBrinvastelDoc&, const DocumentBrowserRequest& request, QWidget*) {
                // Fails the test if the view asks the browser in any mode but the stock-count one.
                // Each call returns the same single document.
                EXPECT_EQ(request.mode, CRevisionDlg::BrowserModeStockCounts);
                return QList<ChosenDocument>{{number, QDateTime(QDate(2026, 3, 10), QTime(10, 0)), -1}};
            });
    }
    // A stored count of the store: its head and one line per (code, expected, counted).
    void StoreCount(qint64 number, int store, const QList<std::tuple<const char*, double, double>>& lines,
                    const char* day = "2026-03-10") {
        // Writes the head row first, then one comparison row per tuple, using the code as the
        // name, group 1 and cost 2. An empty list stores the head alone.
        TestRow("revisions")
            .Set("doc_id", number)
            .Set("doc_dt", day)
            .Set("notes", "")
            .Set("store_id", store)
            .Insert(doc());
        for (const auto& [code, expected, counted] : lines)
            TestRow("revisions_cmp")
                .Set("doc_id", number)
                .Set("doc_dt", day)
                .Set("item_code", code)
                .Set("item_name", QString::fromLatin1(code))
                .Set("group_id", 1)
                .Set("group_name", "Стоки")
                .Set("item_units", "бр.")
                .Set("projected_quantity", expected)
                .Set("actual_quantity", counted)
                .Set("cost_price", 2.0)
                .Set("store_id", store)
                .Insert(doc());
    }
    QString storeQuantity(const char* code, int store = 1) {
        // Rounded to five decimals so floating noise left by posting a difference does not reach
        // the compared text. The store defaults to 1.
        return value(QByteArray("SELECT ROUND(quantity, 5) FROM stores_qtty WHERE store_id = ") +
                     QByteArray::number(store) + " AND code = '" + code + "';");
    }
    RecordingHost m_host;
    std::unique_ptr<CRevisionDlg> m_view;
};
