/*
 * Sets up the cash register view over the test database for the cash tests. Helpers write stores,
 * partners, operations and payments straight into the tables, Open builds and shows a CCaseDlg
 * bound to a RecordingHost, and the remaining helpers drive the filter panel, select rows and read
 * the list back. Tests add their data, call Open, then ApplyPeriod to load the wanted period
 * before selecting rows and issuing commands.
 */
#pragma once

#include "app/cash/CCaseDlg.h"
#include "app/cash/CCaseFilterDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/Waiting.h"

#include <QDateEdit>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The cash register on the test's database: partners, stores, operations and payments written
// straight into the tables, and the view outside a frame (switches it asks for are recorded).
class CashViewFixture : public DatabaseFixture {
protected:
    // Host handed to the view: each view id passed to SwitchView is appended to switches and
    // answered with 1.
    class RecordingHost : public IViewHost {
    public:
        int SwitchView(int viewId) override {
            switches.append(viewId);
            return 1;
        }
        QList<int> switches;
    };

    // Store `id` (named `name`) becomes the active store.
    void UseStore(int id = 1, const QString& name = QStringLiteral("Склад")) {
        // The store goes both into the stores table and into the document as active store, so both
        // carry the same id and name.
        AddStore(id, name);
        st_store store;
        store.id = id;
        store.description = name;
        doc().SetActiveStore(store);
    }
    void AddStore(int id, const QString& name) {
        // INSERT OR REPLACE lets a store id be written again, replacing its row; the other columns
        // get fixed defaults, with the store visible.
        exec(ToAnsi(
            QStringLiteral("INSERT OR REPLACE INTO stores (id, description, city, mol, invoice_auto, "
                           "invoice_from, invoice_to, users, is_hidden) VALUES (%1, '%2', '', '', 1, 0, 0, "
                           "'', 0);")
                .arg(id)
                .arg(name)));
    }
    // By default a partner is both customer and supplier, and not hidden.
    void AddPartner(int id, const QString& name, int customer = 1, int supplier = 1, int hidden = 0) {
        exec(ToAnsi(QStringLiteral("INSERT INTO partners (partner_id, partner_name, partner_is_customer, "
                                   "partner_is_supplier, is_hidden) VALUES (%1, '%2', %3, %4, %5);")
                        .arg(id)
                        .arg(name)
                        .arg(customer)
                        .arg(supplier)
                        .arg(hidden)));
    }
    // One operation: type 0 income, 1 expense; dates "YYYY-MM-DD"; method 0 cash to 3 card.
    struct Operation {
        int recId;
        int type;
        const char* date;
        double amount;
        int partnerId = 0;
        int method = 0;
        const char16_t* description = u"";
        long long basedOn = 0;
        long long invoice = 0;
        int storeId = 1;
        // Null makes the due date pay_to_dt the same as date.
        const char* due = nullptr;
        const char16_t* ground = u"";
    };
    // Ground goes to osnovanie, method to bank_payment, basedOn to based_on_doc_id; the amount is
    // written with two decimals, e.g. 45.5 as 45.50.
    void AddOperation(const Operation& op) {
        exec(ToAnsi(
            QStringLiteral("INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, "
                           "description, partner_id, amount, based_on_doc_id, invoice_id, bank_payment, "
                           "store_id) VALUES (%1, %2, '%3', '%4', '%5', '%6', %7, %8, %9, %10, %11, %12);")
                .arg(op.recId)
                .arg(op.type)
                .arg(QString::fromUtf16(op.ground))
                .arg(QLatin1StringView(op.date))
                .arg(QLatin1StringView(op.due != nullptr ? op.due : op.date))
                .arg(QString::fromUtf16(op.description))
                .arg(op.partnerId)
                .arg(op.amount, 0, 'f', 2)
                .arg(op.basedOn)
                .arg(op.invoice)
                .arg(op.method)
                .arg(op.storeId)));
    }
    void AddPayment(int recId, const char* date, double amount) {
        exec(QStringLiteral("INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES (%1, '%2', %3);")
                 .arg(recId)
                 .arg(QLatin1StringView(date))
                 .arg(amount, 0, 'f', 2)
                 .toLatin1());
    }

    // The view, set up and shown as the frame shows it; the filter panel comes with the first pass
    // of the event loop and loads the list.
    CCaseDlg& Open() {
        // Each call builds a new view; assigning to the unique_ptr destroys any previous one.
        m_view = std::make_unique<CCaseDlg>(doc(), m_host);
        m_view->resize(1300, 650);
        m_view->OnInitialUpdate();
        m_view->show();
        // EXPECT rather than ASSERT: a timeout is reported, but the view is still returned and the
        // test goes on.
        EXPECT_TRUE(WaitForActive(m_view.get()));
        EXPECT_TRUE(WaitUntil([&] { return m_view->FilterPanel() != nullptr && !m_view->IsBusy(); }));
        return *m_view;
    }
    CCaseDlg& view() { return *m_view; }
    CCaseFilterDlg& panel() { return *m_view->FilterPanel(); }
    // Controls are found by object name, their numeric id as text; null comes back when no child
    // of that type has it.
    template <typename T> T* control(int id) { return m_view->findChild<T*>(QString::number(id)); }
    template <typename T> T* panelControl(int id) { return panel().findChild<T*>(QString::number(id)); }

    // Sets the panel's period and applies it; waits for the load.
    void ApplyPeriod(const QDate& from, const QDate& to) {
        panelControl<QDateEdit>(CCaseFilterDlg::IdcFrom)->setDate(from);
        panelControl<QDateEdit>(CCaseFilterDlg::IdcTo)->setDate(to);
        Apply();
    }
    // "Приложи", then the reload it starts.
    void Apply() {
        QTest::mouseClick(panelControl<QPushButton>(CCaseFilterDlg::IdcApply), Qt::LeftButton);
        WaitForLoad();
    }
    void WaitForLoad() {
        // Pending events are handled once before IsBusy is polled, so work queued by the click
        // runs first.
        QCoreApplication::processEvents();
        // An ASSERT here ends only WaitForLoad; the calling test carries on after the failure.
        ASSERT_TRUE(WaitUntil([&] { return !m_view->IsBusy(); }));
    }
    // Column `column` of every row of the list.
    QStringList column(int column) {
        // Rows are read in the list's current order, one text per row.
        QStringList texts;
        CSortedListCtrl* list = m_view->List();
        for (int row = 0; row < list->GetItemCount(); ++row)
            texts.append(list->GetItemText(row, column));
        return texts;
    }
    QStringList row(int row) {
        QStringList texts;
        CSortedListCtrl* list = m_view->List();
        for (int column = 0; column < list->GetColumnCount(); ++column)
            texts.append(list->GetItemText(row, column));
        return texts;
    }
    QStringList captions() {
        QStringList texts;
        CSortedListCtrl* list = m_view->List();
        // Captions come from the model's horizontal header, one per column.
        for (int column = 0; column < list->GetColumnCount(); ++column)
            texts.append(list->Model()->headerData(column, Qt::Horizontal).toString());
        return texts;
    }
    // Selects exactly these rows, as clicks with Ctrl would.
    void select(const QList<int>& rows) {
        CSortedListCtrl* list = m_view->List();
        // Clearing first leaves exactly the given rows selected; the Rows flag extends each
        // column-0 index to its whole row.
        list->clearSelection();
        for (const int row : rows)
            list->selectionModel()->select(list->Model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Focus goes to the list and events are processed, so queued reactions to the new
        // selection run before the next command.
        list->setFocus();
        QCoreApplication::processEvents();
    }

    // Declared before m_view, the host is destroyed after the view, so the view never outlives the
    // host it was given.
    RecordingHost m_host;
    std::unique_ptr<CCaseDlg> m_view;
};
