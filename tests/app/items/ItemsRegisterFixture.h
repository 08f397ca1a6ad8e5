#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/app/items/ItemPickerTestFixture.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <memory>

// Stands in for the main frame: records the views asked for and the status-bar texts.
class RegisterTestHost : public IViewHost {
public:
    int SwitchView(int viewId) override {
        switches.append(viewId);
        return 1;
    }
    void SetStatusPaneText(int pane, const QString& text) override { statusPanes[pane] = text; }

    QList<int> switches;
    std::map<int, QString> statusPanes;
};

// The items register on the test's database, shown as the frame shows it, with the items of
// ItemPickerFixture's builders.
class ItemsRegisterFixture : public ItemPickerFixture {
protected:
    ~ItemsRegisterFixture() override { closeRegister(); }

    // Creates and shows the register; with waitForLoad the first load has ended when it returns.
    CNomenclaturesDlg& openRegister(bool waitForLoad = true) {
        closeRegister();
        m_register = std::make_unique<CNomenclaturesDlg>(doc(), m_host);
        m_register->resize(1200, 700);
        m_register->OnInitialUpdate();
        m_register->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_register.get()));
        m_register->activateWindow();
        if (waitForLoad)
            EXPECT_TRUE(waitForLoadEnd());
        return *m_register;
    }
    CNomenclaturesDlg& view() { return *m_register; }
    void closeRegister() {
        if (m_register != nullptr)
            m_register->StopWorkers();
        m_register.reset();
    }

    // Waits until a load has ended (the next loadFinished, or none running any more).
    bool waitForLoadEnd(int timeoutMs = 10000) {
        QSignalSpy finished(m_register.get(), &CNomenclaturesDlg::loadFinished);
        if (!m_register->IsLoading() && !m_register->IsReloadInProgress() && m_hadLoad)
            return true;
        const bool ended = finished.count() > 0 || finished.wait(timeoutMs);
        m_hadLoad = true;
        QCoreApplication::processEvents();
        return ended;
    }
    // Runs the reload that a filter or key has armed and waits for it.
    bool reloadAndWait(int timeoutMs = 10000) {
        QSignalSpy finished(m_register.get(), &CNomenclaturesDlg::loadFinished);
        return finished.wait(timeoutMs);
    }

    // The listed codes, in display order.
    QStringList listedCodes() {
        QStringList out;
        for (int row = 0; row < m_register->Rows().RowCount(); ++row)
            out << m_register->Rows().GetRowCode(row);
        return out;
    }
    // The cells of a listed row as the list shows them.
    QStringList shownRow(int row) {
        QStringList out;
        for (int column = 0; column < st_items_register_row::CellCount; ++column)
            out << m_register->List()->GetItemText(row, column);
        return out;
    }

    RegisterTestHost m_host;
    std::unique_ptr<CNomenclaturesDlg> m_register;
    bool m_hadLoad = false;
};
