/*
 * Drives the partner picker dialog through its widgets on the fixture's database of three
 * partners. open() shows a picker and waits until it is active and its load has finished. Each
 * test then sends keys, clicks and context-menu commands and checks the listed names, the dialog's
 * result, the stored rows and the user messages. Loads can still be running after an action, so
 * list checks go through WaitUntil via shows(). Cards the picker opens are answered through
 * OnNextModal, and message boxes through a MessageRecorder whose answers are pushed before the
 * action that asks.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"
#include "app/items/CReportItemsAndContragentsDlg.h"
#include "app/partners/CContragentSelectionDlg.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/PartnersModule.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/Profile.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Picker = CContragentSelectionDlg;

class PartnerPickerDialogTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // The ids in the comments follow insertion order. Later tests rely on them: for example,
        // Гама АД is id 3, and the second partner is preselected with open(2, ...).
        add(u"Алфа ООД"_s, 1, 0, u"Варна"_s); // 1
        add(u"Бета ЕТ"_s, 0, 1, u"Русе"_s);   // 2
        add(u"Гама АД"_s, 1, 1, u"Бургас"_s); // 3
    }

    void add(const QString& name, int customer, int supplier, const QString& city) {
        st_partner partner;
        partner.partner_name = name;
        partner.partner_is_customer = customer;
        partner.partner_is_supplier = supplier;
        partner.partner_city = city;
        ASSERT_EQ(doc().AddPartner(&partner), 1);
    }

    // The three values go straight to the picker's constructor. The tabs test shows listMode 0 as
    // all, 1 as customers and 2 as suppliers. EXPECT is used because ASSERT cannot appear in a
    // function returning a value.
    std::unique_ptr<Picker> open(int partnerId, int listMode, int chooseNew = 0) {
        auto picker = std::make_unique<Picker>(&doc(), partnerId, listMode, chooseNew);
        picker->show();
        EXPECT_TRUE(WaitForActive(picker.get()));
        EXPECT_TRUE(WaitUntil([&] { return !picker->IsLoading(); }));
        return picker;
    }

    // Column 0 holds the name, so this gives the listed names in display order.
    static QStringList names(const Picker& picker) {
        QStringList out;
        for (int row = 0; row < picker.RowCount(); ++row)
            out << picker.CellText(row, 0);
        return out;
    }

    // Waits until the list shows exactly these names.
    static bool shows(const Picker& picker, const QStringList& expected) {
        // IsLoading is checked first so that a list partway through a reload is not compared as a
        // result.
        return WaitUntil([&] { return !picker.IsLoading() && names(picker) == expected; });
    }

    // Right-clicks the list's row and answers the menu that opens, or null when none does.
    static QMenu* rightClick(Picker& picker, int row) {
        // QTest::mouseClick with the right button selects the row but produces no
        // QContextMenuEvent, so one is sent by hand at the row's centre. The menu then runs as the
        // active popup, which is where it is found.
        QWidget* viewport = picker.List()->viewport();
        const QPoint at = picker.List()->visualRect(picker.List()->model()->index(row, 0)).center();
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &click);
        if (!WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }))
            return nullptr;
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // Menu entries are matched by the command id stored in their data. The callers dereference the
    // result, so every id they ask for must exist in the menu.
    static QAction* action(QMenu* menu, int id) {
        for (QAction* candidate : menu->actions())
            if (candidate->data().toInt() == id)
                return candidate;
        return nullptr;
    }
    // Opens the menu on the row and chooses the command with the keys.
    static void choose(Picker& picker, int row, int id) {
        QMenu* menu = rightClick(picker, row);
        ASSERT_NE(menu, nullptr);
        // The entry is triggered with Return on the active action, as from the keyboard, rather
        // than by calling trigger() directly.
        menu->setActiveAction(action(menu, id));
        QTest::keyClick(menu, Qt::Key_Return);
        QCoreApplication::processEvents(); // the entry runs once the menu has returned
    }
    // Selects the rows from `first` to `last` as the operator does with Shift and the arrows.
    static void selectRows(Picker& picker, int first, int last) {
        // SelectItem sets the anchor row, and each Shift+Down extends the selection by one. When
        // first equals last, only one row is selected.
        picker.List()->setFocus();
        picker.List()->SelectItem(first);
        for (int row = first; row < last; ++row)
            QTest::keyClick(picker.List(), Qt::Key_Down, Qt::ShiftModifier);
    }
    // Ordering by id makes the list's positions match ids 1, 2 and 3.
    QStringList hiddenFlags() { return rows("SELECT is_hidden FROM partners ORDER BY partner_id;"); }
};

// The picker opens on the all tab. Column 1 shows the customer tick and column 5 the city.
TEST_F(PartnerPickerDialogTest, TheSearchFiltersWhileTypingAndCtrlTabWalksTheKindTabs) {
    const auto picker = open(0, 0);
    EXPECT_EQ(picker->windowTitle(), u"избор на контрагент"_s);
    ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
    EXPECT_EQ(picker->CellText(0, 1), u"✔"_s);
    EXPECT_EQ(picker->CellText(0, 5), u"Варна"_s);

    // The kind tabs: all, customers, suppliers, and round again.
    const QStringList byTab[] = {{u"Алфа ООД"_s, u"Гама АД"_s},
                                 {u"Бета ЕТ"_s, u"Гама АД"_s},
                                 {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}};
    // Ctrl+Tab is sent to the list, so the tab switch works while the list has the focus. Three
    // presses cycle customers, suppliers, then all again.
    for (const QStringList& expected : byTab) {
        QTest::keyClick(picker->List(), Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_TRUE(shows(*picker, expected)) << names(*picker).join(u'|').toStdString();
    }

    // Any letter case, in the name or the town.
    const struct {
        QString typed;
        QStringList expected;
    } searches[] = {
        {u"бур"_s, {u"Гама АД"_s}},
        {u"ЕТ"_s, {u"Бета ЕТ"_s}},
        {u"а"_s, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}},
        {u"Пловдив"_s, {}},
    };
    for (const auto& search : searches) {
        TypeInto(picker->SearchField(), search.typed);
        ASSERT_TRUE(shows(*picker, search.expected)) << search.typed.toStdString();
    }
}

// Бета ЕТ is supplier-only, yet the customer picker lists it because it was passed as the current
// partner. It is row 1 in name order. Down moves to Гама АД, and Return accepts with its id, 3.
TEST_F(PartnerPickerDialogTest, TheCurrentPartnerStaysListedAndEnterChoosesIt) {
    // A customer picker opened on a supplier-only partner lists and selects it.
    const auto picker = open(2, 1);
    ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
    EXPECT_EQ(picker->List()->GetFirstSelectedItem(), 1);
    QTest::keyClick(picker->List(), Qt::Key_Down);
    QTest::keyClick(picker->List(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return picker->result() == QDialog::Accepted; }));
    EXPECT_EQ(picker->PartnerId(), 3);
    EXPECT_EQ(picker->PartnerName(), u"Гама АД"_s);
}

// The first Return only moves the focus to the list, with the dialog still shown. The second
// Return, in the list, accepts the one listed row, id 1.
TEST_F(PartnerPickerDialogTest, EnterInTheSearchFieldMovesToTheListWithoutChoosing) {
    const auto picker = open(0, 0);
    TypeInto(picker->SearchField(), u"алфа"_s);
    ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s}));
    QTest::keyClick(picker->SearchField(), Qt::Key_Return);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(WaitUntil([&] { return picker->List()->hasFocus(); }));
    QTest::keyClick(picker->List(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return picker->result() == QDialog::Accepted; }));
    EXPECT_EQ(picker->PartnerId(), 1);
}

// The picker opens on the supplier list, and F5 opens a new-partner card with supplier and VAT
// already ticked. Return in the name field confirms the card. The picker then closes, accepting
// the new partner, which gets id 4 after the three from SetUp. The query joins the flags into a
// string such as "011": not a customer, a supplier, VAT registered.
TEST_F(PartnerPickerDialogTest, ANewSupplierFromTheCardIsStoredAndChosen) {
    const auto picker = open(0, 2, 1);
    bool supplierTicked = false;
    bool vatTicked = false;
    OnNextModal([&](QWidget* dialog) {
        auto* card = qobject_cast<CNewContragentDlg*>(dialog);
        ASSERT_NE(card, nullptr);
        supplierTicked = card->Check(CNewContragentDlg::IdcSupplier)->isChecked();
        vatTicked = card->Check(CNewContragentDlg::IdcVatRegistered)->isChecked();
        TypeInto(card->Field(CNewContragentDlg::IdcName), u"Делта ООД"_s);
        QTest::keyClick(card->Field(CNewContragentDlg::IdcName), Qt::Key_Return);
    });
    QTest::keyClick(picker->List(), Qt::Key_F5);
    ASSERT_TRUE(WaitUntil([&] { return !picker->isVisible(); }));
    EXPECT_TRUE(supplierTicked);
    EXPECT_TRUE(vatTicked);
    ASSERT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(picker->PartnerId(), 4);
    EXPECT_EQ(picker->PartnerName(), u"Делта ООД"_s);
    EXPECT_EQ(value("SELECT partner_name || '|' || partner_is_customer || partner_is_supplier || "
                    "partner_vat_registered FROM partners WHERE partner_id = 4;"),
              u"Делта ООД|011"_s);
}

// Partner 2 is preselected at row 1, and F6 opens the card on it. After the rename to Ябълка ЕТ,
// which would sort last by name, the row stays at index 1 with its new name and city.
TEST_F(PartnerPickerDialogTest, F6ChangesTheSelectedPartnerThroughTheCardAndTheRowKeepsItsPlace) {
    const auto picker = open(2, 0);
    ASSERT_EQ(picker->List()->GetFirstSelectedItem(), 1);
    OnNextModal([](QWidget* dialog) {
        auto* card = qobject_cast<CNewContragentDlg*>(dialog);
        ASSERT_NE(card, nullptr);
        TypeInto(card->Field(CNewContragentDlg::IdcName), u"Ябълка ЕТ"_s);
        TypeInto(card->Field(CNewContragentDlg::IdcCity), u"Шумен"_s);
        QTest::keyClick(card->Field(CNewContragentDlg::IdcName), Qt::Key_Return);
    });
    QTest::keyClick(picker->List(), Qt::Key_F6);
    ASSERT_TRUE(WaitUntil([&] { return picker->CellText(1, 0) == u"Ябълка ЕТ"_s; }));
    EXPECT_EQ(picker->CellText(1, 5), u"Шумен"_s);
    EXPECT_EQ(value("SELECT partner_name || '|' || partner_city FROM partners WHERE partner_id = 2;"),
              u"Ябълка ЕТ|Шумен"_s);
}

// Rows 0 and 1 are selected, and the hide command is given on row 1.
TEST_F(PartnerPickerDialogTest, HideAndShowAgainStoreFirstAndOnlyHiddenRowsLeave) {
    const auto picker = open(0, 0);
    ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
    selectRows(*picker, 0, 1);

    // A refused update leaves the flags and the list as they were.
    exec("CREATE TRIGGER refuse_hide BEFORE UPDATE ON partners BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    {
        MessageRecorder messages;
        messages.pushAnswer(mb::IdYes);
        choose(*picker, 1, Picker::IdHide);
        ASSERT_TRUE(WaitUntil([&] { return messages.count() >= 3; }));
        EXPECT_EQ(messages.texts().first(), u"Скриване на избраните контрагенти?"_s);
        EXPECT_EQ(messages.messages().first().caption, u"Скриване"_s);
        EXPECT_EQ(messages.last().text, u"Възникна грешка. Моля, опитайте отново."_s);
        EXPECT_EQ(messages.last().caption, u"Грешка"_s);
        EXPECT_EQ(names(*picker), (QStringList{u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
        EXPECT_EQ(hiddenFlags(), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
    }
    exec("DROP TRIGGER refuse_hide;");

    // Stored: the two rows leave the list.
    {
        MessageRecorder messages;
        messages.pushAnswer(mb::IdYes);
        // With the trigger dropped there are two messages, the confirmation and the success
        // notice. Ids 1 and 2 are flagged and leave the list, leaving only Гама АД.
        choose(*picker, 1, Picker::IdHide);
        ASSERT_TRUE(WaitUntil([&] { return messages.count() == 2; }));
        EXPECT_EQ(messages.last().text, u"Командата е изпълнена успешно."_s);
        EXPECT_EQ(messages.last().caption, u"Изпълнено"_s);
        EXPECT_EQ(names(*picker), QStringList{u"Гама АД"_s});
        EXPECT_EQ(hiddenFlags(), (QStringList{u"1"_s, u"1"_s, u"0"_s}));
    }

    // Listed for this opening, one is shown again; it stays where it is.
    QTest::keyClick(picker->ShowHiddenBox(), Qt::Key_Space);
    ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
    {
        MessageRecorder messages;
        messages.pushAnswer(mb::IdYes);
        choose(*picker, 1, Picker::IdUnhide);
        EXPECT_EQ(messages.texts(), (QStringList{u"Отмяна на скриването на избрания контрагент?"_s,
                                                 u"Командата е изпълнена успешно."_s}));
        EXPECT_EQ(messages.messages().first().caption, u"Показване"_s);
        EXPECT_EQ(names(*picker), (QStringList{u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
        EXPECT_EQ(hiddenFlags(), (QStringList{u"1"_s, u"0"_s, u"0"_s}));
    }

    // While the settings list hidden partners, a hide offers to stop listing them.
    CBrinvastelDoc::SetShowHiddenPartners(1);
    {
        MessageRecorder messages;
        messages.pushAnswer(mb::IdYes);
        messages.pushAnswer(mb::IdYes);
        choose(*picker, 2, Picker::IdHide);
        ASSERT_EQ(messages.count(), 2);
        EXPECT_TRUE(messages.last().text.startsWith(u"Командата е изпълнена успешно, но в настройките на "
                                                    u"програмата сте избрали да се показват скритите "
                                                    u"контрагенти.\r\n\r\nЖелаете ли да деактивирате"_s));
        EXPECT_EQ(CBrinvastelDoc::GetShowHiddenPartners(), 0);
        EXPECT_EQ(names(*picker), (QStringList{u"Алфа ООД"_s, u"Бета ЕТ"_s}));
        EXPECT_EQ(hiddenFlags(), (QStringList{u"1"_s, u"0"_s, u"1"_s}));
    }
}

// The loop covers one selected row, then all three.
TEST_F(PartnerPickerDialogTest, TheMenuAndTheButtonsFollowTheSelection) {
    const auto picker = open(0, 0);
    ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
    const int oneRow[] = {Picker::IdDebts,     Picker::IdDeliveries,    Picker::IdSales,
                          Picker::IdItemCodes, Picker::IdItemDiscounts, Picker::IdItemPrices};
    const int anyRow[] = {Picker::IdHide, Picker::IdUnhide};
    const int always[] = {Picker::IdcNew, Picker::IdcChange};
    // These buttons need exactly one selected row. IdcChange is disabled here with several rows,
    // while its menu entry stays enabled.
    const int oneRowButtons[] = {Picker::IdOk, Picker::IdcChange, Picker::IdDebts, Picker::IdDeliveries,
                                 Picker::IdSales};
    const struct {
        int lastRow; // the rows 0 to lastRow are selected
        bool one;
    } cases[] = {{0, true}, {2, false}};
    for (const auto& c : cases) {
        selectRows(*picker, 0, c.lastRow);
        for (const int id : oneRowButtons)
            ASSERT_TRUE(WaitUntil([&] { return picker->Button(id)->isEnabled() == c.one; })) << id;
        QMenu* menu = rightClick(*picker, 0);
        ASSERT_NE(menu, nullptr);
        for (const int id : oneRow)
            EXPECT_EQ(action(menu, id)->isEnabled(), c.one) << id;
        for (const int id : anyRow)
            EXPECT_TRUE(action(menu, id)->isEnabled()) << id;
        for (const int id : always)
            EXPECT_TRUE(action(menu, id)->isEnabled()) << id;
        // Escape closes the menu, and the wait makes sure the next right-click starts without an
        // open popup.
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    }

    // Several rows: choosing asks for one partner and the dialog stays.
    MessageRecorder messages;
    // Rows 0 to 2 are still selected from the last case, so Return refuses with a message and the
    // dialog stays.
    QTest::keyClick(picker->List(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return messages.count() == 1; }));
    EXPECT_EQ(messages.last().text, u"Необходимо е да изберете само един контрагент."_s);
    EXPECT_EQ(messages.last().caption, u"Невалиден избор"_s);
    EXPECT_TRUE(picker->isVisible());

    // One row: the item data lists open; the reports whose windows this build lacks say so.
    messages.clear();
    // With one row, the three item commands each open a report dialog, closed with Escape. Debts,
    // deliveries and sales each give a not-available message instead, which is why exactly three
    // messages are recorded.
    picker->List()->SelectItem(1);
    for (const int id : oneRow) {
        if (id == Picker::IdItemCodes || id == Picker::IdItemDiscounts || id == Picker::IdItemPrices)
            OnNextModal([](QWidget* dialog) {
                EXPECT_NE(qobject_cast<CReportItemsAndContragentsDlg*>(dialog), nullptr);
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
        choose(*picker, 1, id);
    }
    ASSERT_EQ(messages.count(), 3);
    for (const UserMessage& message : messages.messages())
        EXPECT_TRUE(message.text.contains(u"все още не е наличен"_s)) << message.text.toStdString();

    // The clear button needs a search text; nothing is listed: the row commands are off.
    EXPECT_FALSE(picker->Button(Picker::IdcClear)->isEnabled());
    TypeInto(picker->SearchField(), u"няма такъв"_s);
    ASSERT_TRUE(shows(*picker, {}));
    EXPECT_TRUE(picker->Button(Picker::IdcClear)->isEnabled());
    EXPECT_FALSE(picker->Button(Picker::IdOk)->isEnabled());
}

// Бета ЕТ is hidden directly in the table before the picker opens, so it is missing from the first
// list.
TEST_F(PartnerPickerDialogTest, AnEmptySearchOffersTheHiddenPartners) {
    exec("UPDATE partners SET is_hidden = '1' WHERE partner_id = 2;");
    const auto picker = open(0, 0);
    ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s, u"Гама АД"_s}));
    const QString question =
        u"Търсенето не върна резултат. Желаете ли да проверите и в скритите контрагенти?"_s;

    // ТЪРСИ, answered No: the list stays empty.
    MessageRecorder messages;
    messages.pushAnswer(mb::IdNo);
    TypeInto(picker->SearchField(), u"бета"_s);
    // The search button finds no visible match, so the picker offers to search the hidden
    // partners. Answering No leaves the list empty and the box unticked.
    QTest::mouseClick(picker->Button(Picker::IdcFind), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return messages.count() == 1; }));
    EXPECT_EQ(messages.texts(), QStringList{question});
    EXPECT_TRUE(shows(*picker, {}));
    EXPECT_FALSE(picker->ShowHiddenBox()->isChecked());

    // Enter in the search field, answered Yes: the hidden partner is listed and the list has the focus.
    messages.clear();
    messages.pushAnswer(mb::IdYes);
    // Here Return in the search field runs the same search again and asks the same question.
    // Answering Yes ticks the box, lists Бета ЕТ, selects row 0 and moves the focus to the list
    // without accepting.
    QTest::keyClick(picker->SearchField(), Qt::Key_Return);
    ASSERT_TRUE(shows(*picker, {u"Бета ЕТ"_s}));
    EXPECT_EQ(messages.texts(), QStringList{question});
    EXPECT_TRUE(picker->ShowHiddenBox()->isChecked());
    EXPECT_TRUE(WaitUntil([&] { return picker->List()->hasFocus(); }));
    EXPECT_EQ(picker->List()->GetFirstSelectedItem(), 0);
    EXPECT_TRUE(picker->isVisible());
}

// In direct search mode, set in the Settings profile, the picker opens with no rows.
TEST_F(PartnerPickerDialogTest, InDirectSearchTheFirstEscapeListsTheTab) {
    Profile::WriteInt(Profile::Settings, u"DirectContragentSearchMode"_s, 1);
    const struct {
        QByteArray setup;
        QStringList listed; // after the first Escape; empty: the dialog closed
    } cases[] = {
        {"", {u"Бета ЕТ"_s, u"Гама АД"_s}},
        {"UPDATE partners SET partner_is_supplier = '0';", {}},
    };
    for (const auto& c : cases) {
        if (!c.setup.isEmpty())
            exec(c.setup);
        const auto picker = open(0, 2);
        EXPECT_EQ(picker->RowCount(), 0);
        picker->SearchField()->setFocus();
        QTest::keyClick(picker->SearchField(), Qt::Key_Escape);
        if (c.listed.isEmpty()) {
            ASSERT_TRUE(WaitUntil([&] { return !picker->isVisible(); }));
            EXPECT_EQ(picker->result(), QDialog::Rejected);
            continue;
        }
        // When the tab has rows, the first Escape lists them and only the second closes the dialog
        // as rejected.
        ASSERT_TRUE(shows(*picker, c.listed));
        EXPECT_TRUE(picker->isVisible());
        QTest::keyClick(picker->SearchField(), Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([&] { return !picker->isVisible(); }));
        EXPECT_EQ(picker->result(), QDialog::Rejected);
    }
}

TEST_F(PartnerPickerDialogTest, AColumnWidthTheOperatorDragsIsKeptForTheNextOpening) {
    {
        const auto picker = open(0, 0);
        // Column 3 starts at 100 pixels, and edge is the last pixel of its section, where the
        // resize handle is.
        EXPECT_EQ(picker->List()->GetColumnWidth(3), 100);
        QHeaderView* header = picker->List()->horizontalHeader();
        QWidget* viewport = header->viewport();
        const int edge = header->sectionViewportPosition(3) + header->sectionSize(3) - 1;
        const int y = header->height() / 2;
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(edge, y));
        // QTest::mouseMove carries no held button, so the move is built with LeftButton held to
        // drag the section edge 40 pixels.
        QMouseEvent move(QEvent::MouseMove, QPointF(edge + 40, y),
                         viewport->mapToGlobal(QPointF(edge + 40, y)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(edge + 40, y));
        // The width is written to SessionData under this key, and 100 + 40 gives 140.
        ASSERT_TRUE(WaitUntil(
            [] { return Profile::GetInt(Profile::SessionData, u"WIDTH_MOD_V2_27_COL03"_s, -1) == 140; }));
    }
    // The first picker is destroyed at the end of the block. The new one reads the stored 140 for
    // column 3, while column 0 keeps its default of 300.
    const auto again = open(0, 0);
    EXPECT_EQ(again->List()->GetColumnWidth(3), 140);
    EXPECT_EQ(again->List()->GetColumnWidth(0), 300);
}

TEST_F(PartnerPickerDialogTest, AHeaderClickSortsByItsColumnAndAgainTurnsTheOrder) {
    const auto picker = open(0, 0);
    ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
    QHeaderView* header = picker->List()->horizontalHeader();
    // Column 5 is the city. Ascending order is Бургас, Варна, Русе, which gives Гама, Алфа, Бета.
    // The second click reverses it. Sorting is checked without waiting.
    const QPoint city(header->sectionViewportPosition(5) + header->sectionSize(5) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, city);
    EXPECT_EQ(names(*picker), (QStringList{u"Гама АД"_s, u"Алфа ООД"_s, u"Бета ЕТ"_s}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, city);
    EXPECT_EQ(names(*picker), (QStringList{u"Бета ЕТ"_s, u"Алфа ООД"_s, u"Гама АД"_s}));
    EXPECT_EQ(picker->CellText(0, 5), u"Русе"_s);
}

TEST_F(PartnerPickerDialogTest, ThePartnersModuleHandsOtherModulesThePicker) {
    ShellModules modules;
    AddPartnersModule(modules);
    // Adding the partners module installs the hook other modules use to open the picker.
    ASSERT_TRUE(PartnerPickerHook::IsInstalled());
    OnNextModal([](QWidget* dialog) {
        auto* picker = qobject_cast<Picker*>(dialog);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
        // End selects the last row, Гама АД, and Return accepts, so Choose fills in id 3 and its
        // name.
        QTest::keyClick(picker->List(), Qt::Key_End);
        QTest::keyClick(picker->List(), Qt::Key_Return);
    });
    int partnerId = 0;
    QString partnerName;
    const bool chosen = PartnerPickerHook::Choose(doc(), nullptr, 0, 0, &partnerId, &partnerName);
    // An empty hook replaces the one the module installed, before the results are checked.
    PartnerPickerHook::Install({});
    EXPECT_TRUE(chosen);
    EXPECT_EQ(partnerId, 3);
    EXPECT_EQ(partnerName, u"Гама АД"_s);
}

} // namespace
