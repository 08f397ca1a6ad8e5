#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/records/st_store.h"
#include "app/sales/CSellDlg.h"
#include "app/shell/IViewHost.h"
#include "platform/Profile.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/Waiting.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The sale view on the test's database, outside a frame: switches it asks for are recorded.
class SaleViewFixture : public DatabaseFixture {
protected:
    class RecordingHost : public IViewHost {
    public:
        int SwitchView(int viewId) override {
            switches.append(viewId);
            return 1;
        }
        QList<int> switches;
    };

    // Makes store 1 the active store.
    void UseStore() {
        exec("INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, invoice_to, users, "
             "is_hidden) VALUES (1, 'Склад', 'Варна', '', 1, 0, 0, '', 0);");
        st_store store;
        store.id = 1;
        store.description = QStringLiteral("Склад");
        doc().SetActiveStore(store);
    }
    static void SetDefaultSellOp(int value) {
        Profile::WriteInt(Profile::Settings, OptionKeys::kDefaultSellOp.key, value);
    }

    // The view, set up and shown as the frame shows it.
    CSellDlg& Open() {
        m_view = std::make_unique<CSellDlg>(doc(), m_host);
        m_view->resize(1300, 650);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        return *m_view;
    }
    template <typename T> T* control(int id) { return m_view->findChild<T*>(QString::number(id)); }

    RecordingHost m_host;
    std::unique_ptr<CSellDlg> m_view;
};
