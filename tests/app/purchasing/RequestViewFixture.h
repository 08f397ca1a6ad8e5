/*
 * A fixture that opens the request view on the test database and drives it by keys: F8 picks a
 * supplier, F2 adds a line through the item picker and line dialog, and F6 loads a stored request.
 * SetUp writes store 1 and makes it active, replaces the firm data with a VAT-registered firm at
 * 20%, and adds partner 7 and item A. TearDown clears the picker and browser hooks so one test's
 * answers can't reach the next. Open must come before control, key, column or totals, which all
 * use m_view.
 */
#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_store.h"
#include "app/purchasing/CRequestAddEditItemDlg.h"
#include "app/purchasing/CRequestDlg.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/IViewHost.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The request view on the test's database with store 1 active, outside a frame: switches it asks
// for are recorded; the partner picker and the document browser answer what the test says.
class RequestViewFixture : public DatabaseFixture {
protected:
    class RecordingHost : public IViewHost {
    public:
        // Answers 1 to each switch and keeps the requested ids in order for the test to check.
        int SwitchView(int viewId) override {
            switches.append(viewId);
            return 1;
        }
        QList<int> switches;
    };

    void SetUp() override {
        exec("INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, invoice_to, users, "
             "is_hidden) VALUES (1, 'Склад', 'Варна', '', 1, 0, 0, '', 0);");
        st_store store;
        store.id = 1;
        store.description = QStringLiteral("Склад");
        doc().SetActiveStore(store);
        // The DELETE runs first so the firm row inserted next is the only one.
        exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, vat_registered, "
             "vat_value) "
             "VALUES ('Моята фирма', '', 'Русе', 1, 20);");
        TestPartner(7, QStringLiteral("Доставчик ООД")).Set("partner_vat_registered", 1).Insert(doc());
        TestItem(QStringLiteral("A"))
            .Name(QStringLiteral("Болт"))
            .Units(QStringLiteral("бр."))
            .LastPrice(2.5)
            .InStore(1, 10)
            .Price1(120)
            .Price1Vat()
            .Insert(doc());
    }
    void TearDown() override {
        DocumentBrowserHook::Install({});
        PartnerPickerHook::Install({});
    }

    CRequestDlg& Open() {
        m_view = std::make_unique<CRequestDlg>(doc(), m_host);
        m_view->resize(1300, 650);
        m_view->OnInitialUpdate();
        m_view->show();
        // Keys are sent to the view itself, so it must be active before any test presses one.
        EXPECT_TRUE(WaitForActive(m_view.get()));
        return *m_view;
    }
    // Controls are found by an object name equal to their numeric id.
    template <typename T> T* control(int id) { return m_view->findChild<T*>(QString::number(id)); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_view.get(), k, modifiers);
    }

    // F8 with the picker choosing the partner.
    void ChooseSupplier(int id) {
        // The hook ignores its other arguments, writes the chosen id and reports success.
        PartnerPickerHook::Install([id](CBrinvastelDoc&, QWidget*, int, int, int* partnerId, QString*) {
            *partnerId = id;
            return true;
        });
        key(Qt::Key_F8);
    }
    // F2: the item chosen in the picker, the quantity typed into the line dialog, then `more` on
    // the dialog before OK.
    void AddLine(const QString& code, const QString& quantity,
                 std::function<void(CRequestAddEditItemDlg*)> more = {}) {
        ChooseItemInPicker(code);
        // The dialog handler is queued before F2 opens the modal dialog; Return in the quantity
        // field then closes it as OK.
        WhenDialog<CRequestAddEditItemDlg>([quantity, more](CRequestAddEditItemDlg* dialog) {
            Retype(dialog->Control(CRequestAddEditItemDlg::IdQuantity), quantity);
            if (more)
                more(dialog);
            QTest::keyClick(dialog->Control(CRequestAddEditItemDlg::IdQuantity), Qt::Key_Return);
        });
        key(Qt::Key_F2);
        // Waiting for no modal widget lets the next step see the line already added.
        EXPECT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    }
    // F6 with the browser choosing the request.
    void Load(qint64 number) {
        DocumentBrowserHook::Install(
            [number](CBrinvastelDoc&, const DocumentBrowserRequest& request, QWidget*) {
                EXPECT_EQ(request.mode, 8);
                return QList<ChosenDocument>{{number, QDateTime(QDate(2026, 3, 14), QTime(10, 0)), -1}};
            });
        key(Qt::Key_F6);
    }
    // Logs in a user who has every right but the ones withheld.
    void LogInWithout(std::initializer_list<UserRight> withheld) {
        // One character per right, with right N at index N - 1: withholding right 5 sets rights[4]
        // to '0'. The array is then pasted into the SQL as the permissions text.
        QByteArray rights(170, '1');
        for (const UserRight right : withheld)
            rights[int(right) - 1] = '0';
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('ivan', '', '', 0, '" +
             rights + "', 0);");
        doc().SetCurrentUser(QStringLiteral("ivan"));
    }
    // The texts of a list column, top to bottom.
    QStringList column(int column) const {
        QStringList texts;
        // Reads the line list, so it can only be called after Open.
        for (int row = 0; row < m_view->LineList()->GetItemCount(); ++row)
            texts << m_view->LineList()->GetItemText(row, column);
        return texts;
    }
    QStringList totals() const {
        QStringList texts;
        for (int row = 0; row < m_view->TotalsList()->GetItemCount(); ++row)
            texts << m_view->TotalsList()->GetItemText(row, 1);
        return texts;
    }

    RecordingHost m_host;
    std::unique_ptr<CRequestDlg> m_view;
};
