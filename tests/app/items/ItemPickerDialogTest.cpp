// The item picker as an operator uses it: searching, choosing, marking, tabs and filters.
#include "app/data/CBrinvastelDoc.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/Profile.h"
#include "tests/app/items/ItemPickerTestFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ItemPickerDialogTest : public ItemPickerFixture {
protected:
    void SetUp() override {
        item(u"A1"_s).Name(u"Болт 12 мм"_s).Quantity(5).Insert(db());
        item(u"B2"_s).Name(u"Гайка"_s).Quantity(3).MinQuantity(5).Insert(db());
        item(u"12"_s).Name(u"Шайба"_s).Quantity(8).Insert(db());
        item(u"C3"_s).Name(u"Пирон 120"_s).Quantity(1).Insert(db());
        item(u"P1"_s).Name(u"Изделие"_s).Recipe(1).Insert(db());
        item(u"S1"_s).Name(u"Услуга"_s).Recipe(1).Service(1).Insert(db());
        item(u"H1"_s).Name(u"Скрит"_s).Hidden(1).Insert(db());
    }

    // Waits until the dialog's load has ended with the given number of rows.
    static void waitForRows(CNomenclatureSelectionDlg& dlg, int rows) {
        EXPECT_TRUE(WaitUntil([&] { return !dlg.IsLoading() && dlg.Rows().RowCount() == rows; }))
            << "rows " << dlg.Rows().RowCount() << ", expected " << rows;
    }
    static void waitUntilActive(QWidget* dialog) { ASSERT_TRUE(WaitForActive(dialog)); }
    static QStringList listedCodes(const CNomenclatureSelectionDlg& dlg) {
        QStringList out;
        for (int row = 0; row < dlg.Rows().RowCount(); ++row)
            out << dlg.List()->GetItemText(row, 0);
        return out;
    }
    template <typename T> static T* control(QWidget* dlg, const char16_t* id) {
        return dlg->findChild<T*>(QString::fromUtf16(id));
    }
};

TEST_F(ItemPickerDialogTest, TypedSearchNarrowsTheListAndEnterChoosesTheEqualCode) {
    CNomenclatureSelectionDlg dlg(&doc(), {});
    OnNextModal([&](QWidget* dialog) {
        waitUntilActive(dialog);
        waitForRows(dlg, 6);
        EXPECT_EQ(dlg.CountText(), u" ПОКАЗАНИ АРТИКУЛИ: 6 "_s);
        QTest::keyClicks(dlg.SearchBox(), u"12"_s);
        waitForRows(dlg, 3);
        EXPECT_EQ(listedCodes(dlg), (QStringList{u"12"_s, u"A1"_s, u"C3"_s}));
        QTest::keyClick(dlg.SearchBox(), Qt::Key_Return);
        EXPECT_TRUE(dlg.List()->hasFocus());
        EXPECT_EQ(dlg.List()->GetFirstSelectedItem(), 0);
        QTest::keyClick(dlg.List(), Qt::Key_Return);
    });
    ASSERT_EQ(dlg.DoModal(), mb::IdOk);
    EXPECT_EQ(dlg.GetChosenCode(), u"12"_s);
    EXPECT_EQ(dlg.GetChosenName(), u"Шайба"_s);
    EXPECT_TRUE(dlg.GetMarkedCodes().isEmpty());
}

// The further-actions menu shows the browser's reports of the selected item's deliveries and sales.
TEST_F(ItemPickerDialogTest, MoreActionsShowTheBrowsersReportsOfTheSelectedItem) {
    FakeDocumentBrowser browser;
    CNomenclatureSelectionDlg dlg(&doc(), {});
    OnNextModal([&](QWidget* dialog) {
        waitUntilActive(dialog);
        waitForRows(dlg, 6);
        const int row = int(listedCodes(dlg).indexOf(u"B2"_s));
        ASSERT_GE(row, 0);
        dlg.List()->selectRow(row);
        for (const QString& entry :
             {u"Покажи доставките на избрания артикул"_s, u"Покажи продажбите на избрания артикул"_s}) {
            bool chosen = false;
            QTimer poll;
            poll.setInterval(10);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu == nullptr)
                    return;
                poll.stop();
                for (QAction* action : menu->actions()) {
                    if (action->text() == entry) {
                        chosen = true;
                        menu->close();
                        action->trigger();
                    }
                }
                if (!chosen)
                    menu->close();
            });
            poll.start();
            QTest::mouseClick(control<QPushButton>(dialog, u"1114"), Qt::LeftButton);
            EXPECT_TRUE(WaitUntil([&] { return chosen; })) << entry.toStdString();
            // The entry runs once the menu has returned.
            QCoreApplication::processEvents();
        }
        dlg.reject();
    });
    dlg.DoModal();
    EXPECT_EQ(browser.described(), (QStringList{u"21 0 0 B2"_s, u"20 0 0 B2"_s}));
}

TEST_F(ItemPickerDialogTest, OkNeedsASelectedRowAndDownArrowAndOkButtonChooseAnother) {
    CNomenclatureSelectionDlg dlg(&doc(), {});
    OnNextModal([&](QWidget* dialog) {
        waitUntilActive(dialog);
        waitForRows(dlg, 6);
        dlg.List()->clearSelection();
        QTest::keyClick(dialog, Qt::Key_F9);
        EXPECT_TRUE(dialog->isVisible());
        // Down from the search box to the list, then down one row and OK.
        QTest::keyClick(dlg.SearchBox(), Qt::Key_Down);
        EXPECT_TRUE(dlg.List()->hasFocus());
        dlg.List()->SelectItem(0);
        QTest::keyClick(dlg.List(), Qt::Key_Down);
        // The buttons follow the selection a moment later.
        auto* ok = control<QPushButton>(dialog, u"1");
        EXPECT_TRUE(WaitUntil([ok] { return ok->isEnabled(); }));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_EQ(dlg.DoModal(), mb::IdOk);
    // By name: Болт, Гайка, Изделие...
    EXPECT_EQ(dlg.GetChosenCode(), u"B2"_s);
}

TEST_F(ItemPickerDialogTest, MarksWithQuantitiesSurviveANewSearch) {
    CNomenclatureSelectionDlg dlg(&doc(), {.multiSelect = true});
    MessageRecorder& messages = recorder();
    OnNextModal([&](QWidget* dialog) {
        waitUntilActive(dialog);
        waitForRows(dlg, 6);
        CSortedListCtrl* list = dlg.List();
        list->setFocus();
        // Ctrl+M shows the check boxes; Space on a row asks for its quantity.
        QTest::keyClick(dialog, Qt::Key_M, Qt::ControlModifier);
        list->SelectItem(0);
        OnNextModal([](QWidget* prompt) {
            auto* box = prompt->findChild<CNumericEdit*>();
            box->selectAll();
            QTest::keyClicks(box, u"2.5"_s);
            static_cast<QDialog*>(prompt)->accept();
        });
        QTest::keyClick(list, Qt::Key_Space);
        // A cancelled prompt leaves the row unmarked.
        list->SelectItem(1);
        OnNextModal([](QWidget* prompt) { static_cast<QDialog*>(prompt)->reject(); });
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(dlg.Rows().GetCellText(1, 9), u"0"_s);
        // A click on the check box of the last row (Шайба), quantity left at 1.
        OnNextModal([](QWidget* prompt) { static_cast<QDialog*>(prompt)->accept(); });
        const QRect last = list->visualRect(list->Model()->index(5, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(last.left() + 8, last.center().y()));
        EXPECT_EQ(dlg.GetMarkedCodes(), (QStringList{u"A1"_s, u"12"_s}));

        // Mark mode stays on while items are marked.
        QTest::keyClick(dialog, Qt::Key_M, Qt::ControlModifier);
        EXPECT_FALSE(control<QPushButton>(dialog, u"175")->isEnabled());

        // A search that lists only "12": it shows ticked; clearing marks leaves the hidden mark of A1.
        // The test keyboard types Latin letters only: the Cyrillic search text is put in as pasted.
        dlg.SearchBox()->setText(u"шайба"_s);
        waitForRows(dlg, 1);
        EXPECT_EQ(dlg.Rows().GetCellText(0, 9), u"1"_s);
        QTest::mouseClick(control<QPushButton>(dialog, u"34036"), Qt::LeftButton);
        EXPECT_EQ(dlg.GetMarkedCodes(), QStringList{u"A1"_s});
        // Mark all never prompts.
        QTest::mouseClick(control<QPushButton>(dialog, u"34035"), Qt::LeftButton);
        EXPECT_EQ(dlg.GetMarkedCodes(), (QStringList{u"A1"_s, u"12"_s}));
        auto* ok = control<QPushButton>(dialog, u"1");
        EXPECT_TRUE(WaitUntil([ok] { return ok->isEnabled(); }));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_EQ(dlg.DoModal(), mb::IdOk);
    EXPECT_EQ(dlg.GetMarkedCodes(), (QStringList{u"A1"_s, u"12"_s}));
    EXPECT_EQ(dlg.GetMarkedQuantities(), (QStringList{u"2.5"_s, u"1"_s}));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ItemPickerDialogTest, MarkModeFromTheCallerNeverAsksAndOkTakesTheMarks) {
    CNomenclatureSelectionDlg dlg(&doc(), {.kindMask = 0x1c, .multiSelect = true, .markMode = true});
    OnNextModal([&](QWidget* dialog) {
        waitUntilActive(dialog);
        // Kind mask 0x1c lists products and services only.
        waitForRows(dlg, 2);
        EXPECT_EQ(listedCodes(dlg), (QStringList{u"P1"_s, u"S1"_s}));
        dlg.List()->setFocus();
        QTest::keyClick(dlg.List(), Qt::Key_Space);
        QTest::keyClick(dlg.List(), Qt::Key_Down);
        QTest::keyClick(dlg.List(), Qt::Key_Space);
        // Nothing is selected any more, yet the marks are a choice.
        dlg.List()->clearSelection();
        QTest::keyClick(dialog, Qt::Key_F9);
    });
    ASSERT_EQ(dlg.DoModal(), mb::IdOk);
    EXPECT_EQ(dlg.GetMarkedCodes(), (QStringList{u"P1"_s, u"S1"_s}));
    EXPECT_EQ(dlg.GetMarkedQuantities(), (QStringList{u"1"_s, u"1"_s}));
}

TEST_F(ItemPickerDialogTest, TabsOutsideTheKindMaskAreRefusedAndAcceptedOnesRemembered) {
    CNomenclatureSelectionDlg dlg(&doc(), {.kindMask = 0x1c, .callerKind = 2});
    OnNextModal([&](QWidget* dialog) {
        waitUntilActive(dialog);
        waitForRows(dlg, 2);
        QTabBar* tabs = dlg.Tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(recorder().last().text, u"Избраният изглед не е достъпен в тази част на програмата."_s);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
        waitForRows(dlg, 1);
        EXPECT_EQ(listedCodes(dlg), QStringList{u"S1"_s});
        EXPECT_EQ(Profile::GetInt(u"SessionData"_s, u"SalesLastSelectedTab2"_s, -1), 4);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        waitForRows(dlg, 2);
        EXPECT_EQ(Profile::GetInt(u"SessionData"_s, u"SalesLastSelectedTab2"_s, -1), 0);
        QTest::keyClick(dialog, Qt::Key_F10);
    });
    EXPECT_EQ(dlg.DoModal(), mb::IdCancel);
    EXPECT_EQ(recorder().count(), 1);
}

// Ctrl+Tab and Ctrl+Shift+Tab move through the kind tabs, wrapping round and passing over the
// tabs the caller's kinds leave out, without a refusal message.
TEST_F(ItemPickerDialogTest, CtrlTabSwitchesTheKindTabs) {
    struct Case {
        const char* name;
        int kindMask;
        int initialTab;
        Qt::KeyboardModifiers modifiers;
        int tab;
    };
    const QList<Case> cases = {
        {"next", 15, 0, Qt::ControlModifier, 1},
        {"previous wraps to the last", 15, 0, Qt::ControlModifier | Qt::ShiftModifier, 4},
        {"next passes over refused tabs", 0x1c, 0, Qt::ControlModifier, 3},
        {"previous passes over refused tabs", 0x1c, 3, Qt::ControlModifier | Qt::ShiftModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNomenclatureSelectionDlg dlg(&doc(), {.kindMask = c.kindMask, .initialTab = c.initialTab});
        OnNextModal([&](QWidget* dialog) {
            waitUntilActive(dialog);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_Tab, c.modifiers);
            EXPECT_EQ(dlg.Tabs()->currentIndex(), c.tab);
            QTest::keyClick(dialog, Qt::Key_F10);
        });
        EXPECT_EQ(dlg.DoModal(), mb::IdCancel);
    }
    EXPECT_EQ(recorder().count(), 0);
}

// A search by part of the name finds materials in the materials tab, whatever the case typed.
TEST_F(ItemPickerDialogTest, MaterialsTabFindsMaterialsByName) {
    item(u"M1"_s).Name(u"Захар"_s).Quantity(4).Material(1).Insert(db());
    item(u"M2"_s).Name(u"Брашно"_s).Quantity(2).Material(1).Insert(db());
    item(u"G1"_s).Name(u"Захарни изделия"_s).Quantity(6).Insert(db());
    CNomenclatureSelectionDlg dlg(&doc(), {});
    OnNextModal([&](QWidget* dialog) {
        waitUntilActive(dialog);
        waitForRows(dlg, 9);
        dlg.SearchBox()->setFocus();
        QTest::keyClick(dlg.SearchBox(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(dlg.SearchBox(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(dlg.Tabs()->currentIndex(), 2);
        waitForRows(dlg, 2);
        for (const QChar c : u"зах"_s)
            QTest::sendKeyEvent(QTest::Click, dlg.SearchBox(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        waitForRows(dlg, 1);
        EXPECT_EQ(listedCodes(dlg), QStringList{u"M1"_s});
        // The goods and materials tab keeps the search and adds the goods of that name.
        QTest::keyClick(dlg.SearchBox(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        waitForRows(dlg, 2);
        EXPECT_EQ(listedCodes(dlg), (QStringList{u"M1"_s, u"G1"_s}));
        QTest::keyClick(dialog, Qt::Key_F10);
    });
    EXPECT_EQ(dlg.DoModal(), mb::IdCancel);
}

TEST_F(ItemPickerDialogTest, HiddenItemsCheckAndHeaderSorting) {
    CNomenclatureSelectionDlg dlg(&doc(), {});
    OnNextModal([&](QWidget* dialog) {
        waitUntilActive(dialog);
        waitForRows(dlg, 6);
        auto* hidden = control<QCheckBox>(dialog, u"1454");
        ASSERT_TRUE(hidden->isVisible());
        QTest::mouseClick(hidden, Qt::LeftButton, {}, QPoint(5, hidden->height() / 2));
        waitForRows(dlg, 7);
        EXPECT_TRUE(listedCodes(dlg).contains(u"H1"_s));

        // Quantity column: ascending (services "-" read as 0), then descending; the code column
        // starts ascending again.
        QHeaderView* header = dlg.List()->horizontalHeader();
        auto clickHeader = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        clickHeader(3);
        EXPECT_EQ(listedCodes(dlg).mid(4), (QStringList{u"B2"_s, u"A1"_s, u"12"_s}));
        clickHeader(3);
        EXPECT_EQ(listedCodes(dlg).first(3), (QStringList{u"12"_s, u"A1"_s, u"B2"_s}));
        clickHeader(0);
        EXPECT_EQ(listedCodes(dlg).first(3), (QStringList{u"12"_s, u"A1"_s, u"B2"_s}));
        clickHeader(0);
        EXPECT_EQ(listedCodes(dlg).first(3), (QStringList{u"S1"_s, u"P1"_s, u"H1"_s}));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), mb::IdCancel);
}

TEST_F(ItemPickerDialogTest, BarcodeFilterAndPartnerCodeSearch) {
    exec("UPDATE stocks SET barcode = '40_1' WHERE code = 'A1';");
    exec("UPDATE stocks SET barcode = '4001' WHERE code = 'B2';");
    TestRow("stock_codes")
        .Set("stock_code", "C3")
        .Set("partner_id", 5)
        .Set("partner_code", "X1")
        .Insert(db());
    TestRow("stock_codes")
        .Set("stock_code", "12")
        .Set("partner_id", 6)
        .Set("partner_code", "X1")
        .Insert(db());
    {
        CNomenclatureSelectionDlg dlg(&doc(), {});
        dlg.SetBarcodeFilter(u"0_"_s, 1);
        OnNextModal([&](QWidget*) {
            waitForRows(dlg, 1);
            EXPECT_EQ(listedCodes(dlg), QStringList{u"A1"_s});
            dlg.reject();
        });
        dlg.DoModal();
    }
    CNomenclatureSelectionDlg dlg(&doc(), {.searchMode = CNomenclatureSelectionDlg::SearchPartnerCode});
    dlg.SetPartnerId(5);
    OnNextModal([&](QWidget* dialog) {
        waitUntilActive(dialog);
        waitForRows(dlg, 6);
        QTest::keyClicks(dlg.SearchBox(), u"X1"_s);
        waitForRows(dlg, 1);
        EXPECT_EQ(listedCodes(dlg), QStringList{u"C3"_s});
        QTest::keyClick(dlg.SearchBox(), Qt::Key_Return);
        QTest::keyClick(dlg.List(), Qt::Key_Return);
    });
    ASSERT_EQ(dlg.DoModal(), mb::IdOk);
    EXPECT_EQ(dlg.GetChosenCode(), u"C3"_s);
}

TEST_F(ItemPickerDialogTest, ClosingDuringALoadLeavesNoThread) {
    addManyItems(200000);
    CBrinvastelDoc::SetDirectSearchMode(0);
    CNomenclatureSelectionDlg dlg(&doc(), {});
    bool rowsArrived = false;
    QObject::connect(&dlg, &CNomenclatureSelectionDlg::rowsArrived, [&rowsArrived] { rowsArrived = true; });
    OnNextModal([&](QWidget* dialog) {
        ASSERT_TRUE(WaitUntil([&rowsArrived] { return rowsArrived; }));
        EXPECT_TRUE(dlg.IsLoading());
        EXPECT_EQ(ItemPickerLoader::RunningThreads(), 1);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), mb::IdCancel);
    EXPECT_FALSE(dlg.IsLoading());
    EXPECT_EQ(ItemPickerLoader::RunningThreads(), 0);
    EXPECT_LT(dlg.Rows().RowCount(), 200000 + 6);
}

TEST_F(ItemPickerDialogTest, DamagedItemsAreReportedOnceAfterTheLoad) {
    // A stored quantity can only go missing in a damaged file: the constraint is taken off first.
    exec("PRAGMA writable_schema = ON;");
    exec("UPDATE sqlite_master SET sql = replace(sql, 'NOT NULL', '') WHERE name = 'stocks';");
    exec("PRAGMA writable_schema = OFF;");
    closeDoc();
    exec("UPDATE stocks SET quantity = NULL WHERE code IN ('A1', 'B2');");
    ASSERT_EQ(value("SELECT COUNT(*) FROM stocks WHERE quantity IS NULL;"), u"2"_s);

    CNomenclatureSelectionDlg dlg(&doc(), {});
    qsizetype messagesWhenLoaded = -1;
    QObject::connect(&dlg, &CNomenclatureSelectionDlg::loadFinished,
                     [&] { messagesWhenLoaded = recorder().count(); });
    OnNextModal([&](QWidget* dialog) {
        waitUntilActive(dialog);
        waitForRows(dlg, 6);
        // Nothing was told while the rows were being read: the report follows the whole list.
        EXPECT_EQ(messagesWhenLoaded, 0);
        ASSERT_TRUE(WaitUntil([&] { return recorder().count() == 2; }));
        // In the list's order: "Болт 12 мм" before "Гайка".
        EXPECT_TRUE(recorder().messages()[0].text.contains(u"A1"_s))
            << recorder().texts().join(u'|').toStdString();
        EXPECT_TRUE(recorder().messages()[1].text.contains(u"B2"_s));
        EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
        EXPECT_EQ(dlg.Rows().GetCellText(listedCodes(dlg).indexOf(u"A1"_s), st_item_picker_row::Quantity),
                  u"-"_s)
            << "the item is still listed";

        // Every search loads the list again; the operator has been told already.
        QTest::keyClicks(dlg.SearchBox(), u"A"_s);
        waitForRows(dlg, 1);
        dlg.SearchBox()->clear();
        waitForRows(dlg, 6);
        EXPECT_EQ(recorder().count(), 2);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), mb::IdCancel);
}

TEST_F(ItemPickerDialogTest, TypingInTheListFindsTheNextCodeWithThatBeginningAndWraps) {
    CNomenclatureSelectionDlg dlg(&doc(), {});
    OnNextModal([&](QWidget* dialog) {
        waitUntilActive(dialog);
        waitForRows(dlg, 6);
        // By name: Болт (A1), Гайка (B2), Изделие (P1), Пирон (C3), Услуга (S1), Шайба (12).
        dlg.List()->setFocus();
        dlg.List()->SelectItem(5);
        QTest::keyClick(dlg.List(), Qt::Key_A);
        EXPECT_EQ(dlg.List()->GetFirstSelectedItem(), 0) << "from the last row round to the top, in any case";
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), mb::IdCancel);
}

// A marked item is the item marked, whatever code its card (F6 in the picker) gives it meanwhile: the
// new code once, the code changed twice, or two items swapping codes (A1 -> T, B2 -> A1, T -> B2).
// The marks handed to the caller and the ticks shown follow the item; the item now under the code the
// marked one had is not marked.
enum class MarkedCodeChange { Once, Twice, Swapped };

class ItemPickerMarkedCodeTest : public ItemPickerDialogTest,
                                 public ::testing::WithParamInterface<MarkedCodeChange> {
protected:
    // In the open picker: the row of `code` reached by the arrows, F6, and the card gives it `newCode`.
    void changeCodeOnCard(CNomenclatureSelectionDlg& dlg, const QString& code, const QString& newCode) {
        const auto listedRow = [&dlg, code] {
            for (int row = 0; row < dlg.List()->GetItemCount(); ++row)
                if (dlg.List()->GetItemText(row, 0) == code)
                    return row;
            return -1;
        };
        const int row = listedRow();
        ASSERT_GE(row, 0) << code.toStdString();
        dlg.List()->setFocus();
        QTest::keyClick(dlg.List(), Qt::Key_Home);
        for (int step = 0; step < row; ++step)
            QTest::keyClick(dlg.List(), Qt::Key_Down);
        ASSERT_EQ(dlg.List()->GetFirstSelectedItem(), row);
        recorder().clear();
        WhenDialog<CNewStockDlg>([this, newCode](CNewStockDlg* card) {
            recorder().pushAnswer(mb::IdYes); // "Промяна на номенклатурния код на този артикул?"
            QTest::mouseClick(qobject_cast<QAbstractButton*>(card->Control(CNewStockDlg::IdUnlockCode)),
                              Qt::LeftButton);
            Retype(card->Control(CNewStockDlg::IdCode), newCode);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(card->Control(CNewStockDlg::IdOk)),
                              Qt::LeftButton);
            if (card->isVisible()) { // a refused save leaves the card open
                ADD_FAILURE() << recorder().texts().join(u" / "_s).toStdString();
                card->reject();
            }
        });
        QTest::keyClick(dlg.List(), Qt::Key_F6);
        // The keys of the picker reach it again once it is the active window.
        ASSERT_TRUE(WaitForActive(&dlg));
        ASSERT_EQ(dlg.List()->GetItemText(row, 0), newCode)
            << recorder().texts().join(u" / "_s).toStdString();
    }
    static QString markOf(const CNomenclatureSelectionDlg& dlg, const QString& code) {
        for (int row = 0; row < dlg.Rows().RowCount(); ++row)
            if (dlg.Rows().GetCellText(row, 0) == code)
                return dlg.Rows().GetCellText(row, st_item_picker_row::Mark);
        return u"-"_s;
    }
};

TEST_P(ItemPickerMarkedCodeTest, TheMarksFollowTheMarkedItem) {
    exec("UPDATE stocks SET stock_group = 1;"); // the card saves an item of a group
    const qint64 marked = value("SELECT rowid FROM stocks WHERE code = 'A1';").toLongLong();
    CNomenclatureSelectionDlg dlg(&doc(), {.multiSelect = true, .markMode = true});
    QString present;
    const auto drive = [&](QWidget* dialog) {
        waitUntilActive(dialog);
        waitForRows(dlg, 6);
        // By name: Болт (A1) first, Гайка (B2) second; A1 marked by Space (no quantity asked).
        dlg.List()->setFocus();
        QTest::keyClick(dlg.List(), Qt::Key_Home);
        QTest::keyClick(dlg.List(), Qt::Key_Space);
        ASSERT_EQ(dlg.GetMarkedCodes(), QStringList{u"A1"_s});
        switch (GetParam()) {
        case MarkedCodeChange::Once:
            changeCodeOnCard(dlg, u"A1"_s, u"A1-N"_s);
            present = u"A1-N"_s;
            break;
        case MarkedCodeChange::Twice:
            changeCodeOnCard(dlg, u"A1"_s, u"A1-N"_s);
            changeCodeOnCard(dlg, u"A1-N"_s, u"A1-M"_s);
            present = u"A1-M"_s;
            break;
        case MarkedCodeChange::Swapped:
            changeCodeOnCard(dlg, u"A1"_s, u"T"_s);
            changeCodeOnCard(dlg, u"B2"_s, u"A1"_s);
            changeCodeOnCard(dlg, u"T"_s, u"B2"_s);
            present = u"B2"_s;
            break;
        }
        EXPECT_EQ(markOf(dlg, present), u"1"_s);
        EXPECT_EQ(markOf(dlg, u"A1"_s), GetParam() == MarkedCodeChange::Swapped ? u"0"_s : u"-"_s);
        // A new search shows the ticks of the marks: the marked item's, no other.
        Retype(dlg.SearchBox(), u"1"_s);
        EXPECT_TRUE(WaitUntil([&dlg] { return !dlg.IsLoading() && !dlg.IsSearchPending(); }));
        Retype(dlg.SearchBox(), QString());
        EXPECT_TRUE(WaitUntil([&dlg] { return !dlg.IsLoading() && !dlg.IsSearchPending(); }));
        waitForRows(dlg, 6);
        EXPECT_EQ(markOf(dlg, present), u"1"_s);
        if (GetParam() == MarkedCodeChange::Swapped) {
            EXPECT_EQ(markOf(dlg, u"A1"_s), u"0"_s);
        }
        dlg.List()->setFocus();
        dlg.List()->clearSelection();
        QTest::keyClick(dialog, Qt::Key_F9);
    };
    OnNextModal([&](QWidget* dialog) {
        drive(dialog);
        if (dlg.isVisible()) // a failed step leaves the picker open
            dlg.reject();
    });
    ASSERT_EQ(dlg.DoModal(), mb::IdOk);
    EXPECT_EQ(dlg.GetMarkedCodes(), QStringList{present});
    EXPECT_EQ(dlg.GetMarkedQuantities(), QStringList{u"1"_s});
    EXPECT_EQ(value("SELECT code FROM stocks WHERE rowid = " + QByteArray::number(marked) + ";"), present);
}

std::string MarkedCodeChangeName(const ::testing::TestParamInfo<MarkedCodeChange>& info) {
    static const char* const names[] = {"once", "twice", "swapped"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(CodeChanges, ItemPickerMarkedCodeTest,
                         ::testing::Values(MarkedCodeChange::Once, MarkedCodeChange::Twice,
                                           MarkedCodeChange::Swapped),
                         MarkedCodeChangeName);

} // namespace
