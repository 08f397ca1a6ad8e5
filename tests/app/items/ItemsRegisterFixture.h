#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/Profile.h"
#include "tests/app/items/ItemPickerTestFixture.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

// Stands in for the main frame: records the views asked for and the status-bar texts.
class RegisterTestHost : public IViewHost {
public:
    int SwitchView(int viewId) override {
        switches.append(viewId);
        if (onSwitch)
            onSwitch();
        return 1;
    }
    void SetStatusPaneText(int pane, const QString& text) override { statusPanes[pane] = text; }

    QList<int> switches;
    // Runs at each switch, as the frame would start on its new view.
    std::function<void()> onSwitch;
    std::map<int, QString> statusPanes;
};

// The items register on the test's database, shown as the frame shows it, with the items of
// ItemPickerFixture's builders. Every load the view finishes is counted, so a test can wait for
// "the load after this key" without racing the view's timers.
class ItemsRegisterFixture : public ItemPickerFixture {
protected:
    ~ItemsRegisterFixture() override { closeRegister(); }

    // Creates and shows the register; with waitForLoad the first load has ended when it returns
    // (the option "ModuleItemsDirectSearch" must then be 1, its default).
    CNomenclaturesDlg& openRegister(bool waitForLoad = true) {
        closeRegister();
        m_loadsFinished = 0;
        m_register = std::make_unique<CNomenclaturesDlg>(doc(), m_host);
        QObject::connect(m_register.get(), &CNomenclaturesDlg::loadFinished, m_register.get(),
                         [this] { ++m_loadsFinished; });
        m_register->resize(1200, 700);
        m_register->OnInitialUpdate();
        m_register->show();
        EXPECT_TRUE(WaitForExposed(m_register.get()));
        m_register->activateWindow();
        EXPECT_TRUE(WaitForActive(m_register.get()));
        if (waitForLoad) {
            EXPECT_TRUE(waitForLoads(1));
        }
        return *m_register;
    }
    // Opens the register without its first load (ModuleItemsDirectSearch 0).
    CNomenclaturesDlg& openRegisterEmpty() {
        Profile::WriteInt(Profile::Settings, QStringLiteral("ModuleItemsDirectSearch"), 0);
        return openRegister(false);
    }
    CNomenclaturesDlg& view() { return *m_register; }
    void closeRegister() {
        if (m_register != nullptr)
            m_register->StopWorkers();
        m_register.reset();
    }

    // Loads finished since the register opened.
    int loadsFinished() const { return m_loadsFinished; }
    // Waits until `count` loads have finished since opening and none runs.
    bool waitForLoads(int count) {
        return WaitUntil([&] { return m_loadsFinished >= count && !m_register->IsLoading(); });
    }
    // Waits until a load has ended: the first one after opening, else whatever runs now.
    bool waitForLoadEnd() { return waitForLoads(std::max(m_loadsFinished, 1)); }
    // Runs the reload that a filter or key has just armed and waits for its end.
    bool reloadAndWait() { return waitForLoads(m_loadsFinished + 1); }
    // Types a text key by key into a widget, Cyrillic included (QTest::keyClicks knows only ASCII).
    static void typeText(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Types a search text into the box as the operator does and waits for the narrowed list.
    bool typeSearch(const QString& text) {
        const int before = m_loadsFinished;
        typeText(m_register->SearchBox(), text);
        return waitForLoads(before + 1);
    }
    // True when no load runs and none waits to start: everything the keys and filters so far asked
    // for has been loaded (requests already posted are delivered first).
    bool nothingMoreToLoad() {
        QCoreApplication::sendPostedEvents();
        return !m_register->IsLoading() && !m_register->IsReloadArmed() && !m_register->IsReloadInProgress();
    }
    // Waits until the cost worker has ended.
    bool waitForCosts() {
        return WaitUntil([&] { return !m_register->IsRecalculating(); });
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
    // The shown text of one cell of the row with this code; empty when the code is not listed.
    QString shownCell(const QString& code, int column) {
        const int row = listedCodes().indexOf(code);
        return row < 0 ? QString() : m_register->List()->GetItemText(row, column);
    }

    RegisterTestHost m_host;
    std::unique_ptr<CNomenclaturesDlg> m_register;
    int m_loadsFinished = 0;
};
