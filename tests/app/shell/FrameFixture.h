#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/CBrinvastelView.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/MainViewDialogBar.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <memory>

// The frame, with the window's close box at hand.
class TestFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    // Closes as the window's close box does (a close from outside the program); true when closed.
    bool closeBox() {
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        closeEvent(&event);
        return event.isAccepted();
    }
};

// A main frame on the test's database, as the program starts it: the frame, then the home view.
// The update check and the daily backup question stay off unless a test turns them on.
class FrameFixture : public DatabaseFixture {
protected:
    FrameFixture() { CBrinvastelDoc::SetAutoUpdateCheck(0); }

    // The frame with its home view; the events it posted (the store list's load) have run, and no
    // timer yet, however long the start took: the backup offer armed for 500 ms later is still to
    // come (a test waits for it). The daily backup question is switched off first unless asked
    // (which opens the database).
    CMainFrame& startFrame(ShellModules modules = {}, bool quietBackup = true) {
        if (quietBackup && QFile::exists(databasePath()))
            doc().SetArchiveAutoPrompt(0);
        m_frame = std::make_unique<TestFrame>(doc(), std::move(modules));
        m_frame->SwitchView(CBrinvastelView::ViewIdHome);
        QCoreApplication::sendPostedEvents();
        return *m_frame;
    }
    TestFrame& frame() { return *m_frame; }
    // A firm ready to sell: its data, store 0 and the item "1001" (Болт М8, 2.50, 50 in the store).
    void seedFirmWithOneItem() {
        exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
             "bulstat, vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1, "
             "20);");
        exec(
            "DELETE FROM stores; INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, "
            "invoice_to, users, is_hidden) VALUES (0, 'Склад', 'Варна', '', 1, 0, 0, '', 0);");
        TestItem(QStringLiteral("1001"))
            .Name(QStringLiteral("Болт М8"))
            .Group(1)
            .Units(QStringLiteral("бр."))
            .Price1(2.5)
            .Quantity(50)
            .InStore(0, 50)
            .Insert(doc());
    }
    // A key as the operator presses it: to the dialog that is open, else to the active view. Back
    // from a dialog the offscreen platform may leave no window active, and the keyboard may have
    // been left outside the view (nowhere, or on a frame's toolbar button): the operator's click
    // into the view brings both back.
    void press(QKeyCombination key) {
        if (QApplication::activeModalWidget() == nullptr && !frame().isActiveWindow()) {
            frame().activateWindow();
            // A tool window of a view (a filter panel) that was hidden may keep the platform's
            // focus, which makes the frame count as active there: the activation is asked of the
            // platform.
            if (!frame().isActiveWindow() && frame().windowHandle() != nullptr)
                frame().windowHandle()->requestActivate();
            (void)WaitUntil([this] { return frame().isActiveWindow(); });
        }
        QWidget* target = QApplication::focusWidget();
        QWidget* view = frame().ActiveView();
        if (QApplication::activeModalWidget() == nullptr && view != nullptr &&
            (target == nullptr || !view->isAncestorOf(target))) {
            view->setFocus();
            target = QApplication::focusWidget();
        }
        QTest::keyClick(target != nullptr ? target : &frame(), key.key(), key.keyboardModifiers());
    }
    // Ends the frame and the views it put aside for deletion.
    void endFrame() {
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QComboBox* storeCombo() { return m_frame->DialogBar()->StoreCombo(); }
    // The store list's entries: "text=id" each.
    QStringList storeEntries() {
        QStringList entries;
        for (int index = 0; index < storeCombo()->count(); ++index)
            entries.append(storeCombo()->itemText(index) + u'=' +
                           QString::number(storeCombo()->itemData(index).toInt()));
        return entries;
    }
    CBrinvastelView* homeView() { return qobject_cast<CBrinvastelView*>(m_frame->ActiveView()); }

    ~FrameFixture() override { endFrame(); }

private:
    std::unique_ptr<TestFrame> m_frame;
};
