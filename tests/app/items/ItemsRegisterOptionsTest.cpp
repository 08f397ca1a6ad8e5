// The items register's options and settings menu, the printed columns, the CSV import commands,
// the exports of the listed rows and the manual button.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_user.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/items/ItemsRegisterExport.h"
#include "app/items/ItemsRegisterRowStore.h"
#include "app/shell/CsvImport.h"
#include "app/shell/ModuleNotAvailable.h"
#include "app/shell/widgets/CColumnInfoList.h"
#include "helperfunc/CsvField.h"
#include "platform/Profile.h"
#include "tests/app/items/ItemsRegisterFixture.h"
#include "tests/support/GroupPickerChoice.h"
#include "tests/support/JobMeanwhile.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/SpreadsheetCsvReader.h"

#include <QDesktopServices>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <map>

using namespace Qt::StringLiterals;

namespace {

using Dlg = CNomenclaturesDlg;
using Row = st_items_register_row;

// Whole text of the refusal shown when the operator lacks a right; CsvCommandsTestTheirRightsFirst
// compares it exactly and also expects an error icon.
const QString RightsMessage =
    u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s;
// Exact text of the Yes/No warning shown when the calculated cost option is being switched on; the
// CR LF pairs are part of the compared string.
const QString CostWarning =
    u"Тази опция е свързана с извършването на интензивни изчисления, които ще доведат до осезаемо забавяне "
    u"на "
    u"работата Ви в този модул.\r\n\r\nПрепоръчваме да оставите опцията изключена, тъй като същата "
    u"информация "
    u"можете да получите по-бързо в екрана за преглед и промяна на конкретната рецепта.\r\n\r\nИскате ли да "
    u"продължите въпреки това?"_s;
// Error expected when a prices import has only the code column associated and no price or cost
// column.
const QString PricesMissing = u"Необходимо е да изберете поне една колона, съдържаща цени."_s;
// Common start of the error the three update commands give when the code or the second column is
// missing; each case appends its own ending that names the second column.
const QString CodeAndColumn =
    u"Необходимо е да изберете и колоната, съдържаща номенклатурния код на артикулите, и колоната, която съдържа "_s;

// What the fake import dialog was given, and what it answers.
struct FakeImport {
    // Tests reset this to 0 before a case and expect 0 when a rights refusal or a cancelled file
    // dialog stops the command before the import dialog.
    int calls = 0;
    // Path from the last call only; each call overwrites it.
    QString path;
    // Cleared and refilled on every call, so it holds only the fields of the last command that
    // reached the dialog.
    QStringList fields; // "id caption numeric required" per field, in order
    // Field ids to associate; an id's position in this list becomes its column, so {0, 4} gives
    // field 0 column 0 and field 4 column 1, and unlisted fields keep whatever column the command
    // gave them.
    QList<int> associate;
    // Returned as the dialog's result: 1 lets the command go on to its association checks, while 0
    // ends it with no message, as CsvCommandsOfferTheirFieldsInOrder expects.
    int answer = 1;
};

// Adds helpers for the settings menu, operator rights, a fake CSV import dialog and reading
// exported files on top of the register fixture.
class ItemsRegisterOptionsTest : public ItemsRegisterFixture {
protected:
    // Empties the import dialog hook after each test, so a fake that points at a test's local
    // FakeImport cannot be reached once that test ends, and tests that install none get the
    // not-available path.
    ~ItemsRegisterOptionsTest() override { SetCsvImportDialog({}); }

    // Opens the register without its first load; rows come from addRows().
    CNomenclaturesDlg& openWithoutLoad() {
        // Stored as 0 before opening; with openRegister(false) the list starts empty and gets its
        // rows only through addRows.
        Profile::WriteInt(Profile::Settings, u"ModuleItemsDirectSearch"_s, 0);
        return openRegister(false);
    }
    // Each inner list becomes one row, with cell i written to row[i]; rows with fewer cells, such
    // as the long export's ten-cell rows, leave the remaining cells at their default.
    void addRows(const QList<QStringList>& rows) {
        for (const QStringList& cells : rows) {
            Row row;
            for (int cell = 0; cell < cells.size(); ++cell)
                row[cell] = cells[cell];
            view().AddRow(row, 1, -1);
        }
    }

    // Opens the settings menu as button 1115 does and hands it to `inspect` while it is shown.
    void withSettingsMenu(const std::function<void(QMenu*)>& inspect) {
        // The settings menu runs its own loop inside HandleCommand, so a 10 ms timer polls for the
        // active popup from within that loop; `seen` lets WaitUntil know the inspection happened.
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            // Stopped before `inspect` runs, so a slow or triggering inspection cannot be started
            // a second time by a later tick while the menu is still open.
            poll.stop();
            seen = true;
            inspect(menu);
            // Closing the menu ends its loop; an action triggered by `inspect` then runs its
            // command once the menu returns.
            menu->close();
        });
        poll.start();
        // The timer is already running, so it is live inside any event loop this command enters.
        view().HandleCommand(Dlg::IDC_SETTINGS);
        // WaitUntil keeps turning events until `seen` is set; a false result means no popup menu
        // ever became active.
        EXPECT_TRUE(WaitUntil([&] { return seen; })) << "the settings menu did not open";
        // A chosen entry's command runs once the menu has returned.
        QCoreApplication::processEvents();
    }
    // Walks submenus depth-first and keys each plain entry by its object name read as an integer
    // command id; separators and the submenu entries themselves are not stored, and a name that is
    // not a number maps to 0 and overwrites earlier ones.
    static void collectActions(QMenu* menu, std::map<int, QAction*>* out) {
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr)
                collectActions(action->menu(), out);
            else if (!action->isSeparator())
                (*out)[action->objectName().toInt()] = action;
        }
    }
    // The check marks of the settings menu: 1 checked, 0 not, -1 not checkable; absent entries
    // are missing.
    std::map<int, int> settingsMarks() {
        // Filled inside the menu callback; after withSettingsMenu returns it holds one value per
        // numbered entry.
        std::map<int, int> marks;
        withSettingsMenu([&](QMenu* menu) {
            std::map<int, QAction*> actions;
            collectActions(menu, &actions);
            for (const auto& [id, action] : actions)
                marks[id] = action->isCheckable() ? (action->isChecked() ? 1 : 0) : -1;
        });
        return marks;
    }

    // Leaves the operator without the given rights.
    void denyRights(std::initializer_list<int> positions) {
        // Starts from a rights string with every position granted; positions are 1-based, so
        // denying position 11 clears index 10.
        QString rights(st_user::kRightsPositions, u'1');
        for (int position : positions)
            rights[position - 1] = u'0';
        // Inserts a non-admin user named limited with those rights; callers that deny more than
        // once delete that row first, or the name would be inserted twice.
        exec(
            ToAnsi(u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, "
                   u"'%1');"_s.arg(rights)));
        // Making the new user current is what the commands' rights tests then consult.
        doc().SetCurrentUser(u"limited"_s);
    }

    // Installs a fake import dialog that associates the fields of fake->associate.
    void installFakeImport(FakeImport* fake) {
        // Replaces the real import dialog: records each call and its fields, sets columns for
        // associated ids, and answers fake->answer.
        SetCsvImportDialog([fake](CBrinvastelDoc&, const QString& path, QList<CCsvField>& fields,
                                  CSortedListCtrl*, CsvRowRange*, QWidget*) {
            ++fake->calls;
            fake->path = path;
            fake->fields.clear();
            for (CCsvField& field : fields) {
                // Each field is recorded as "id caption numeric required", so the flags show as 0
                // or 1 in the expected strings.
                fake->fields << u"%1 %2 %3 %4"_s.arg(field.id)
                                    .arg(field.caption)
                                    .arg(field.numeric)
                                    .arg(field.required);
                // indexOf returns the first position, which is the column the field gets.
                if (fake->associate.contains(field.id))
                    field.column = fake->associate.indexOf(field.id);
            }
            return fake->answer;
        });
    }

    // Reads an exported file as its lines, checking the byte-order mark and the final CR LF on the
    // way.
    static QStringList fileLines(const QString& path) {
        QFile file(path);
        // An unreadable file yields one placeholder line, so the comparison that follows fails and
        // shows why.
        if (!file.open(QIODevice::ReadOnly))
            return {u"<unreadable>"_s};
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
        // The first three bytes are dropped whether or not the mark check passed.
        QString text = QString::fromUtf8(bytes.mid(3));
        EXPECT_TRUE(text.endsWith(u"\r\n"_s));
        // The final CR LF is removed before splitting, so "a\r\nb\r\n" gives ["a", "b"] and no
        // empty last element.
        text.chop(2);
        return text.split(u"\r\n"_s);
    }
};

// ---- Options and their check marks ----------------------------------------------------------------

TEST_F(ItemsRegisterOptionsTest, FreshProfileChecksNormalFontAndLastUnitOnly) {
    // Opened with an unchanged profile, so every mark shows the option's default.
    openRegister(false);
    const std::map<int, int> marks = settingsMarks();
    // Three entries start checked (normal font, last unit, show list on open) and the
    // printed-columns entry is not checkable at all.
    const std::map<int, int> expected{
        {Dlg::ID_FONT_LARGE, 0},        {Dlg::ID_FONT_NORMAL, 1},      {Dlg::ID_FONT_SMALL, 0},
        {Dlg::ID_SAVE_LAST_TAB, 0},     {Dlg::ID_CALCULATED_COST, 0},  {Dlg::ID_AUTO_LAST_UNIT, 1},
        {Dlg::ID_SHOW_LIST_ON_OPEN, 1}, {Dlg::ID_PRINTED_COLUMNS, -1},
    };
    // The whole map is compared, so an extra, missing or renumbered entry also fails.
    EXPECT_EQ(marks, expected);
}

TEST_F(ItemsRegisterOptionsTest, SettingsMenuEntriesCarryTheirTexts) {
    openWithoutLoad();
    // Top-level entries in menu order, each submenu's entries right after their parent and
    // indented by two spaces.
    QStringList texts;
    withSettingsMenu([&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            texts << action->text();
            if (action->menu() != nullptr) {
                for (QAction* inner : action->menu()->actions())
                    texts << u"  "_s + inner->text();
            }
        }
    });
    // The empty text stands for the separator that comes before the printed-columns entry.
    const QStringList expected{
        u"Размер на шрифта при печат"_s,
        u"  Голям шрифт"_s,
        u"  Нормален"_s,
        u"  Малък шрифт"_s,
        u"Показвай артикулите от последния избран тип"_s,
        u"Преизчислявай показаната себестойност на рецептите без наличност при промяна в цените на материалите"_s,
        u"Последната използвана мерна единица се прилага автоматично за нови артикули"_s,
        u"Показвай списъка с артикули при зареждане на модула"_s,
        QString(),
        u"Отпечатвани колони"_s,
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(ItemsRegisterOptionsTest, FontSizeEntriesWriteTheirValueAndMoveTheMark) {
    // Each font entry is chosen from the menu and must store its value and move the check mark to
    // itself.
    struct Case {
        int command;
        int value;
    };
    // Order small, large, normal; each step moves the mark away from a different entry, and the
    // last step leaves the default font in place.
    const Case cases[] = {{Dlg::ID_FONT_SMALL, 0}, {Dlg::ID_FONT_LARGE, 2}, {Dlg::ID_FONT_NORMAL, 1}};
    openWithoutLoad();
    for (const Case& c : cases) {
        // Chosen from the menu, as the operator does.
        withSettingsMenu([&](QMenu* menu) {
            std::map<int, QAction*> actions;
            collectActions(menu, &actions);
            // This ASSERT returns only from the callback; withSettingsMenu still closes the menu
            // afterwards.
            ASSERT_TRUE(actions.count(c.command));
            actions[c.command]->trigger();
        });
        // The -1 fallback tells an unwritten value apart from a stored 0.
        EXPECT_EQ(Profile::GetInt(Profile::Settings, u"RepNomFontSize"_s, -1), c.value) << c.command;
        // The menu is opened again so the marks are read after the choice was stored.
        const std::map<int, int> marks = settingsMarks();
        for (int command : {Dlg::ID_FONT_LARGE, Dlg::ID_FONT_NORMAL, Dlg::ID_FONT_SMALL})
            EXPECT_EQ(marks.at(command), command == c.command ? 1 : 0) << c.command << " / " << command;
    }
}

TEST_F(ItemsRegisterOptionsTest, CostOptionWarnsOnlyWhenSwitchedOn) {
    // One toggle of the calculated cost option per case, starting from a stored value or from no
    // value.
    struct Case {
        int stored; // -1: never stored
        int answer;
        int expected;
        bool warned;
    };
    // No stored value counts as off, so the first case warns and No keeps 0; stored 0 with Yes
    // stores 1; switching off from 1 never warns and gives 0 whichever answer is queued.
    const Case cases[] = {
        {-1, mb::IdNo, 0, true},
        {0, mb::IdYes, 1, true},
        {1, mb::IdYes, 0, false},
        {1, mb::IdNo, 0, false},
    };
    openWithoutLoad();
    for (const Case& c : cases) {
        if (c.stored < 0)
            Profile::RemoveValue(Profile::Settings, u"EnableCalculatedCostPrice"_s);
        else
            Dlg::SetEnableCalculatedCostPrice(c.stored);
        recorder().clear();
        // The queued answer is taken by the warning box if one is shown.
        recorder().pushAnswer(c.answer);
        view().HandleCommand(Dlg::ID_CALCULATED_COST);
        EXPECT_EQ(Dlg::GetEnableCalculatedCostPrice(), c.expected) << c.stored << "/" << c.answer;
        ASSERT_EQ(recorder().count(), c.warned ? 1 : 0) << c.stored << "/" << c.answer;
        if (c.warned) {
            EXPECT_EQ(recorder().last().text, CostWarning);
            // Only the button and icon bits are compared, so other flag bits do not matter.
            EXPECT_EQ(recorder().last().flags & (mb::ButtonsMask | mb::IconMask),
                      mb::YesNo | mb::IconWarning);
        }
        // The menu mark must follow the stored value in every case.
        EXPECT_EQ(settingsMarks().at(Dlg::ID_CALCULATED_COST), c.expected);
    }
}

TEST_F(ItemsRegisterOptionsTest, SaveLastTabTogglesAndStoresTheCurrentTab) {
    // The option stores the shown tab on both toggles, switching on and switching off.
    openWithoutLoad();
    view().Tabs()->setCurrentIndex(3);
    // The option itself stores the tab shown, whatever was remembered before.
    CBrinvastelDoc::SetReportLastTab(Dlg::ReportNumber, 0);
    view().HandleCommand(Dlg::ID_SAVE_LAST_TAB);
    EXPECT_EQ(Dlg::GetSaveLastTab(), 1);
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(Dlg::ReportNumber), 3);
    EXPECT_EQ(settingsMarks().at(Dlg::ID_SAVE_LAST_TAB), 1);

    view().Tabs()->setCurrentIndex(2);
    // Reset again, so reading 2 shows that turning the option off also stored the current tab.
    CBrinvastelDoc::SetReportLastTab(Dlg::ReportNumber, 0);
    view().HandleCommand(Dlg::ID_SAVE_LAST_TAB);
    EXPECT_EQ(Dlg::GetSaveLastTab(), 0);
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(Dlg::ReportNumber), 2);
    EXPECT_EQ(settingsMarks().at(Dlg::ID_SAVE_LAST_TAB), 0);
}

TEST_F(ItemsRegisterOptionsTest, LastUnitOptionDecidesWhetherNewItemsGetTheLastUnit) {
    openWithoutLoad();
    // The unit lives in the session data, apart from the option that decides whether it is
    // returned.
    Profile::WriteString(Profile::SessionData, u"LastUsedUnit"_s, u"кг"_s);
    ASSERT_EQ(CBrinvastelDoc::GetLastUsedUnit(), u"кг"_s);

    // The option starts on, so the first toggle turns it off; GetLastUsedUnit then returns empty
    // while the stored unit stays in the session data.
    view().HandleCommand(Dlg::ID_AUTO_LAST_UNIT);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"AutoApplyLastUsedUnit"_s, -1), 0);
    EXPECT_EQ(CBrinvastelDoc::GetLastUsedUnit(), QString());
    EXPECT_EQ(settingsMarks().at(Dlg::ID_AUTO_LAST_UNIT), 0);

    // Turning it back on returns the same "кг" without writing it again.
    view().HandleCommand(Dlg::ID_AUTO_LAST_UNIT);
    EXPECT_EQ(CBrinvastelDoc::GetLastUsedUnit(), u"кг"_s);
    EXPECT_EQ(settingsMarks().at(Dlg::ID_AUTO_LAST_UNIT), 1);
}

TEST_F(ItemsRegisterOptionsTest, PricesWithVatToggleOnlyForAVatRegisteredFirmAndRelist) {
    // A VAT-registered firm with 20 percent VAT, so the 10.00 price shows as 12.00 (10 × 1.20)
    // once prices include VAT.
    exec("DELETE FROM firmdata;");
    exec("INSERT INTO firmdata (firm_name, firm_name_lat, vat_registered, vat_value) VALUES ('F', 'F', 1, "
         "20);");
    item(u"A1"_s).Name(u"Болт"_s).Quantity(1).Price1(10.0).Insert(db());
    openRegister();
    ASSERT_EQ(listedCodes(), QStringList{u"A1"_s});
    EXPECT_EQ(view().Rows().Cell(0, Row::Price1), u"10.00"_s);

    // The command only stores the setting; the list shows the new prices after reloadAndWait.
    view().HandleCommand(Dlg::ID_PRICES_WITH_VAT);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"ItemsSalePricesInclVAT"_s, -1), 1);
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(view().Rows().Cell(0, Row::Price1), u"12.00"_s);

    view().HandleCommand(Dlg::ID_PRICES_WITH_VAT);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"ItemsSalePricesInclVAT"_s, -1), 0);
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(view().Rows().Cell(0, Row::Price1), u"10.00"_s);

    // A firm that is not VAT-registered has no prices with VAT to show.
    closeRegister();
    exec("UPDATE firmdata SET vat_registered = 0;");
    openRegister();
    // For a firm without VAT registration the command stores nothing new and the listed price
    // stays 10.00.
    view().HandleCommand(Dlg::ID_PRICES_WITH_VAT);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"ItemsSalePricesInclVAT"_s, -1), 0);
    EXPECT_EQ(view().Rows().Cell(0, Row::Price1), u"10.00"_s);
}

// ---- Printed columns ------------------------------------------------------------------------------

TEST_F(ItemsRegisterOptionsTest, PrintedColumnsOfferRowNumberAndSixteenColumnsAndStoreTheTicks) {
    openWithoutLoad();
    QStringList offered;
    std::map<int, bool> ticked;
    // Inside the modal dialog: records each offered text and its tick, keyed by the column id kept
    // in UserRole, then toggles two lines and confirms.
    OnNextModal([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(u"1005"_s);
        ASSERT_NE(list, nullptr);
        for (int line = 0; line < list->count(); ++line) {
            offered << list->item(line)->text();
            ticked[list->item(line)->data(Qt::UserRole).toInt()] =
                list->item(line)->checkState() == Qt::Checked;
        }
        // The operator toggles "№ по ред" and "баркод" with the space bar, then confirms.
        for (int line : {0, 14}) {
            list->setFocus();
            list->setCurrentRow(line);
            QTest::keyClick(list, Qt::Key_Space);
        }
        // The button named "1" confirms the dialog.
        dialog->findChild<QPushButton*>(u"1"_s)->click();
    });
    view().HandleCommand(Dlg::ID_PRINTED_COLUMNS);

    // Seventeen entries: the row number followed by sixteen columns.
    const QStringList expected{u"№ по ред"_s,     u"код"_s,          u"наименование"_s, u"група"_s,
                               u"мярка"_s,        u"количество"_s,   u"мин. к-во"_s,    u"прод. цена 1"_s,
                               u"прод. цена 2"_s, u"себестойност"_s, u"посл. дост."_s,  u"материал"_s,
                               u"изделие"_s,      u"услуга"_s,       u"баркод"_s,       u"допълн. мярка"_s,
                               u"локация"_s};
    ASSERT_EQ(offered, expected);

    CColumnInfoList stored;
    // The ticks are stored as one string under RepNomCols-v2 and must parse back.
    ASSERT_TRUE(stored.FromString(Profile::GetString(Profile::Settings, u"RepNomCols-v2"_s)));
    for (const auto& [column, wasTicked] : ticked) {
        // Only the two toggled columns, the row-number id and 13, may differ from their earlier
        // ticks; every other column keeps its tick.
        const bool toggled = column == CColumnInfoList::RowNumberColumn || column == 13;
        EXPECT_EQ(stored.GetColumn(column).column, column);
        EXPECT_EQ(stored.GetColumn(column).visible == 1, toggled ? !wasTicked : wasTicked) << column;
    }
}

TEST_F(ItemsRegisterOptionsTest, PrintedColumnsCancelChangesNothing) {
    // Cancelling must leave the stored string unchanged byte for byte.
    openWithoutLoad();
    const QString before = Profile::GetString(Profile::Settings, u"RepNomCols-v2"_s);
    OnNextModal([](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(u"1005"_s);
        list->item(3)->setCheckState(list->item(3)->checkState() == Qt::Checked ? Qt::Unchecked
                                                                                : Qt::Checked);
        // The button named "2" cancels the dialog.
        dialog->findChild<QPushButton*>(u"2"_s)->click();
    });
    view().HandleCommand(Dlg::ID_PRINTED_COLUMNS);
    EXPECT_EQ(Profile::GetString(Profile::Settings, u"RepNomCols-v2"_s), before);
}

// ---- CSV commands ---------------------------------------------------------------------------------

const int kCsvCommands[] = {Dlg::ID_IMPORT_ITEMS_CSV, Dlg::ID_IMPORT_PRICES_CSV, Dlg::ID_UPDATE_WEIGHTS_CSV,
                            Dlg::ID_UPDATE_DATA_FILES_CSV, Dlg::ID_UPDATE_IMAGES_CSV};

TEST_F(ItemsRegisterOptionsTest, CsvCommandsWithoutImportDialogSayNotAvailableBeforeAskingForAFile) {
    // No import dialog is installed here, so each of the five commands must end with the
    // not-available message.
    openWithoutLoad();
    for (int command : kCsvCommands) {
        recorder().clear();
        view().HandleCommand(command);
        ASSERT_EQ(recorder().count(), 1) << command;
        EXPECT_EQ(recorder().last().text, ModuleNotAvailableText(u"Импорт на данни от CSV файл"_s));
    }
    // No file dialog was requested at all, so the availability check runs before the file is asked
    // for.
    EXPECT_TRUE(fileDialogs().requests().isEmpty());
}

TEST_F(ItemsRegisterOptionsTest, CsvCommandsTestTheirRightsFirst) {
    struct Case {
        int deniedPosition;
        int command;
        bool refused;
    };
    // Denying position 11 refuses only the items import; denying position 12 refuses the prices
    // import and the three updates while the items import still runs.
    const Case cases[] = {
        {11, Dlg::ID_IMPORT_ITEMS_CSV, true},   {11, Dlg::ID_IMPORT_PRICES_CSV, false},
        {12, Dlg::ID_IMPORT_ITEMS_CSV, false},  {12, Dlg::ID_IMPORT_PRICES_CSV, true},
        {12, Dlg::ID_UPDATE_WEIGHTS_CSV, true}, {12, Dlg::ID_UPDATE_DATA_FILES_CSV, true},
        {12, Dlg::ID_UPDATE_IMAGES_CSV, true},
    };
    FakeImport fake;
    installFakeImport(&fake);
    openWithoutLoad();
    for (const Case& c : cases) {
        // Removes the previous case's user so denyRights can insert it again with other rights.
        exec("DELETE FROM users WHERE username = 'limited';");
        denyRights({c.deniedPosition});
        recorder().clear();
        fake.calls = 0;
        // Only a command that passes its rights test may ask for a file.
        if (!c.refused)
            fileDialogs().push(tempPath() + u"/data.csv"_s);
        // New items then ask for their group: cancelled, nothing is imported.
        if (!c.refused && c.command == Dlg::ID_IMPORT_ITEMS_CSV)
            WhenDialog<CGroupSelectDlg>([](CGroupSelectDlg* picker) { picker->reject(); });
        view().HandleCommand(c.command);
        if (c.refused) {
            ASSERT_EQ(recorder().count(), 1) << c.command;
            EXPECT_EQ(recorder().last().text, RightsMessage);
            EXPECT_EQ(recorder().last().flags & mb::IconMask, mb::IconError);
            EXPECT_EQ(fake.calls, 0);
        } else {
            // An allowed command reached the fake dialog exactly once.
            EXPECT_EQ(fake.calls, 1) << c.command;
        }
    }
}

TEST_F(ItemsRegisterOptionsTest, CsvCommandsOfferTheirFieldsInOrder) {
    // Fields in the order the dialog offers them; for the items import the prices are offered as
    // ids 5, 7, 6, 8, so offered order and id numbering differ.
    const std::map<int, QStringList> expected{
        {Dlg::ID_IMPORT_ITEMS_CSV,
         {u"0 номенклатурен код 0 1"_s, u"1 наименование 0 1"_s, u"2 мярка 0 1"_s, u"3 мин. количество 1 0"_s,
          u"4 себестойност 1 0"_s, u"5 прод. цена #1 без ДДС 1 0"_s, u"7 прод. цена #2 без ДДС 1 0"_s,
          u"6 прод. цена #1 с ДДС 1 0"_s, u"8 прод. цена #2 с ДДС 1 0"_s, u"9 посл. дост. цена 1 0"_s,
          u"10 баркод 0 0"_s, u"11 локация 0 0"_s, u"12 допълнително описание 0 0"_s}},
        {Dlg::ID_IMPORT_PRICES_CSV,
         {u"0 номенклатурен код 0 1"_s, u"1 прод. цена #1 без ДДС 1 0"_s, u"2 прод. цена #1 с ДДС 1 0"_s,
          u"3 прод. цена #2 без ДДС 1 0"_s, u"4 прод. цена #2 с ДДС 1 0"_s, u"5 себестойност 1 0"_s}},
        {Dlg::ID_UPDATE_WEIGHTS_CSV, {u"0 номенклатурен код 0 1"_s, u"1 тегло в килограми 1 1"_s}},
        // File names are texts.
        {Dlg::ID_UPDATE_DATA_FILES_CSV,
         {u"0 номенклатурен код 0 1"_s, u"1 име на файла с допълнителни данни 0 1"_s}},
        {Dlg::ID_UPDATE_IMAGES_CSV, {u"0 номенклатурен код 0 1"_s, u"1 име на файла с изображение 0 1"_s}},
    };
    FakeImport fake;
    // Answering 0 ends each command right after the dialog, so only what it was given is checked.
    fake.answer = 0;
    installFakeImport(&fake);
    openWithoutLoad();
    for (const auto& [command, fields] : expected) {
        // A distinct path per command, with Cyrillic letters and a space, must reach the dialog
        // unchanged.
        const QString path = tempPath() + u"/цени %1.csv"_s.arg(command);
        fileDialogs().push(path);
        view().HandleCommand(command);
        EXPECT_EQ(fake.path, path);
        EXPECT_EQ(fake.fields, fields) << command;
    }
    const auto requests = fileDialogs().requests();
    // One file request per command, five in all.
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0].title, u"Импорт..."_s);
    // The filter is written as description and pattern pairs separated by '|' and closed by "||".
    EXPECT_EQ(requests[0].filter, u"CSV документи (*.csv)|*.csv|Всички документи (*.*)|*.*||"_s);
    // A cancelled import dialog ends the command without a word.
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ItemsRegisterOptionsTest, CsvAssociationChecksAfterTheImportDialog) {
    struct Case {
        int command;
        QList<int> associated;
        QString message;
    };
    // A prices import needs the code and at least one other column: {0} fails, while {0, 4} and
    // {0, 5} pass, and field 5 is the cost. The update commands need both field 0 and field 1.
    const QList<Case> cases{
        {Dlg::ID_IMPORT_PRICES_CSV, {0}, PricesMissing},
        {Dlg::ID_IMPORT_PRICES_CSV, {0, 4}, {}},
        {Dlg::ID_IMPORT_PRICES_CSV, {0, 5}, {}},
        {Dlg::ID_UPDATE_WEIGHTS_CSV, {0}, CodeAndColumn + u"тяхното теглото в килограми."_s},
        {Dlg::ID_UPDATE_WEIGHTS_CSV, {1}, CodeAndColumn + u"тяхното теглото в килограми."_s},
        {Dlg::ID_UPDATE_WEIGHTS_CSV, {0, 1}, {}},
        {Dlg::ID_UPDATE_DATA_FILES_CSV, {0}, CodeAndColumn + u"името на файла с допълнителни данни."_s},
        {Dlg::ID_UPDATE_IMAGES_CSV, {1}, CodeAndColumn + u"името на файла с изображението."_s},
        {Dlg::ID_UPDATE_IMAGES_CSV, {0, 1}, {}},
        {Dlg::ID_IMPORT_ITEMS_CSV, {0, 1, 2}, {}},
    };
    FakeImport fake;
    installFakeImport(&fake);
    openWithoutLoad();
    for (const Case& c : cases) {
        fake.associate = c.associated;
        recorder().clear();
        fileDialogs().push(tempPath() + u"/data.csv"_s);
        // Only an items import that passes its checks goes on to ask for a group, and here the
        // "Внос" group is chosen.
        if (c.command == Dlg::ID_IMPORT_ITEMS_CSV && c.message.isEmpty())
            ChooseGroupInPicker(u"Внос"_s);
        view().HandleCommand(c.command);
        // Past the checks the import runs (on a file without lines here) and tells its outcome.
        ASSERT_EQ(recorder().count(), 1) << c.command << " " << c.associated.size();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(recorder().last().text, c.message);
            EXPECT_EQ(recorder().last().flags & mb::IconMask, mb::IconError);
        } else {
            EXPECT_EQ(recorder().last().flags & mb::IconMask, mb::IconInformation) << c.command;
        }
    }
    // A cancelled file dialog never opens the import dialog.
    fake.calls = 0;
    view().HandleCommand(Dlg::ID_IMPORT_PRICES_CSV);
    EXPECT_EQ(fake.calls, 0);
}

// ---- Exports --------------------------------------------------------------------------------------

// Two goods and a service; the second name would run as a formula in a spreadsheet.
const QList<QStringList> kExportRows{
    {u"A1"_s, u"Болт \"М8\"; поцинкован"_s, u"Крепежи"_s, u"бр."_s, u"5"_s, u"1"_s, u"0.50"_s, u"0.45"_s,
     u"0.30"_s, u"0.28"_s, u"О"_s, QString(), QString(), u"3800000000012"_s, u"кутия"_s, u"Рафт 1"_s,
     u"стар\tкод"_s},
    {u"B2"_s, u"=СУМА(1;2)"_s, u"Крепежи"_s, u"кг"_s, u"-3"_s, u"0"_s, u"2.00"_s, u"1.90"_s, u"1.00"_s,
     u"1.00"_s, QString(), QString(), QString(), QString(), QString(), QString(), QString()},
    {u"S1"_s, u"Монтаж"_s, u"Услуги"_s, u"ч."_s, QString(), QString(), u"20.00"_s, u"18.00"_s, u"скрито"_s,
     QString(), QString(), u"✔"_s, u"✔"_s, QString(), QString(), QString(), QString()},
};

TEST_F(ItemsRegisterOptionsTest, FixedExportsWriteTheListedRows) {
    // The fixed exports write their own column sets whatever the list shows.
    struct Case {
        int command;
        QStringList lines;
    };
    // A1's name holds ';' and '"', so it is quoted with the inner quotes doubled; B2's name starts
    // with '=', so it gets a leading apostrophe and, since it holds ';', is quoted too; S1 has no
    // barcode, so its line ends with an empty field.
    const Case cases[] = {
        {Dlg::ID_EXPORT_PRICES,
         {u"код;наименование;мярка;прод. цена 1;прод. цена 2;себестойност;*"_s,
          u"A1;\"Болт \"\"М8\"\"; поцинкован\";бр.;0.50;0.45;0.30;"_s,
          u"B2;\"'=СУМА(1;2)\";кг;2.00;1.90;1.00;"_s, u"S1;Монтаж;ч.;20.00;18.00;скрито;"_s}},
        {Dlg::ID_EXPORT_BARCODES,
         {u"код;наименование;баркод"_s, u"A1;\"Болт \"\"М8\"\"; поцинкован\";3800000000012"_s,
          u"B2;\"'=СУМА(1;2)\";"_s, u"S1;Монтаж;"_s}},
        {Dlg::ID_EXPORT_QUANTITIES,
         {u"код;наименование;мярка;количество"_s, u"A1;\"Болт \"\"М8\"\"; поцинкован\";бр.;5"_s,
          u"B2;\"'=СУМА(1;2)\";кг;-3"_s, u"S1;Монтаж;ч.;"_s}},
    };
    // Numbers with a point between ";" separated fields.
    const ScopedDefaultLocale pointDecimals{QLocale::c()};
    // The separator is set explicitly, because under the C locale an empty setting gives ',' as
    // the bytes test shows.
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s);
    openWithoutLoad();
    // The rows come from kExportRows and not from the database.
    addRows(kExportRows);
    for (const Case& c : cases) {
        const QString path = tempPath() + u"/export %1.csv"_s.arg(c.command);
        recorder().clear();
        fileDialogs().push(path);
        view().HandleCommand(c.command);
        // fileLines also checks the byte-order mark and the final CR LF.
        EXPECT_EQ(fileLines(path), c.lines) << c.command;
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, u"Файлът беше записан успешно."_s);
    }
}

TEST_F(ItemsRegisterOptionsTest, FullExportsWriteTheShownColumnsInListOrder) {
    // Full exports write only columns wider than 0, in list order, with the cost's "*" column
    // added after the cost.
    const ScopedDefaultLocale pointDecimals{QLocale::c()};
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s);
    openWithoutLoad();
    addRows(kExportRows);
    ASSERT_EQ(view().List()->GetColumnCount(), Row::CellCount);
    for (int column = 0; column < Row::CellCount; ++column)
        view().List()->SetColumnWidth(column, column == 2 || column == 16 ? 0 : 80);

    const QString csvPath = tempPath() + u"/всички.csv"_s;
    fileDialogs().push(csvPath);
    view().HandleCommand(Dlg::ID_EXPORT_CSV);
    const QStringList csv = fileLines(csvPath);
    // The header plus three rows.
    ASSERT_EQ(csv.size(), 4);
    EXPECT_EQ(csv[0], u"код;наименование;мярка;количество;мин. к-во;прод. цена 1;прод. цена 2;себестойност;*;"
                      u"посл. дост.;материал;изделие;услуга;баркод;допълн. мярка;локация"_s);
    EXPECT_EQ(csv[1],
              u"A1;\"Болт \"\"М8\"\"; поцинкован\";бр.;5;1;0.50;0.45;0.30;;0.28;О;;;3800000000012;кутия;"
              u"Рафт 1"_s);
    // S1's cost "скрито" stays text, and its "*" column is empty.
    EXPECT_EQ(csv[3], u"S1;Монтаж;ч.;;;20.00;18.00;скрито;;;;✔;✔;;;"_s);

    const QString textPath = tempPath() + u"/всички.txt"_s;
    fileDialogs().push(textPath);
    // Column 16 is shown for the text export, so each line there gains one more field.
    view().List()->SetColumnWidth(16, 100);
    view().HandleCommand(Dlg::ID_EXPORT_TEXT);
    const QStringList text = fileLines(textPath);
    ASSERT_EQ(text.size(), 4);
    // In the tab export A1's last cell, which holds a tab, is quoted; the CSV export wrote the
    // same tab unquoted.
    EXPECT_EQ(
        text[1],
        u"A1\tБолт \"М8\"; поцинкован\tбр.\t5\t1\t0.50\t0.45\t0.30\t\t0.28\tО\t\t\t3800000000012\tкутия\t"
        u"Рафт 1\t\"стар\tкод\""_s);
    // With tabs as separators B2's name needs no quotes, only its apostrophe.
    EXPECT_EQ(text[2], u"B2\t'=СУМА(1;2)\tкг\t-3\t0\t2.00\t1.90\t1.00\t\t1.00\t\t\t\t\t\t\t"_s);
    const auto requests = fileDialogs().requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].filter, u"CSV документи (*.csv)|*.csv|Всички документи (*.*)|*.*||"_s);
    EXPECT_EQ(requests[1].filter, u"Текстови документи (*.txt)|*.txt|Всички документи (*.*)|*.*||"_s);
    // The text export suggests a .txt file name.
    EXPECT_TRUE(requests[1].defaultPath.endsWith(u".txt"_s));
}

TEST_F(ItemsRegisterOptionsTest, ExportThatCannotBeWrittenIsReportedAndCancelWritesNothing) {
    openWithoutLoad();
    addRows(kExportRows);
    // The folder does not exist, so writing must fail.
    const QString unwritable = tempPath() + u"/няма такава папка/цени.csv"_s;
    fileDialogs().push(unwritable);
    view().HandleCommand(Dlg::ID_EXPORT_PRICES);
    ASSERT_EQ(recorder().count(), 1);
    // The error starts with the full path inside „ “ quotes; anything after that is not compared.
    EXPECT_TRUE(recorder().last().text.startsWith(u"Файлът „%1“ не може да бъде записан."_s.arg(unwritable)))
        << recorder().last().text.toStdString();
    EXPECT_EQ(recorder().last().flags & mb::IconMask, mb::IconError);
    // A failed write must leave no file behind.
    EXPECT_FALSE(QFile::exists(unwritable));

    // A cancelled save dialog ends the export without a word.
    recorder().clear();
    // No path is queued, so the save dialog cancels.
    view().HandleCommand(Dlg::ID_EXPORT_CSV);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ItemsRegisterOptionsTest, NoExportWritesACellASpreadsheetRunsAsAFormula) {
    // Each row holds one hostile text in every cell, the number columns included.
    const QString hostile[] = {
        u"=1+2"_s,     u" =1+2"_s,
        u"\t=1+2"_s,   u"\r=1+2"_s,
        u"+359 88"_s,  u"-2+3"_s,
        u"@SUM(A1)"_s, u"\uFF1D1+2"_s,
        u"\uFF0B1"_s,  u"ред\r\n=1+2"_s,
        u"5;=1+2"_s,   u"\"=1+2\""_s,
        u"-"_s,        u"=HYPERLINK(\"http://x\";\"x\")"_s,
    };
    // Each hostile text fills every cell of its own row, fourteen rows in all.
    QList<QStringList> rows;
    for (const QString& text : hostile)
        rows.append(QStringList(Row::CellCount, text));
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s);
    openWithoutLoad();
    addRows(rows);
    // Every column is given a width, so the full exports write all of them.
    for (int column = 0; column < Row::CellCount; ++column)
        view().List()->SetColumnWidth(column, 80);

    const int commands[] = {Dlg::ID_EXPORT_CSV, Dlg::ID_EXPORT_TEXT, Dlg::ID_EXPORT_PRICES,
                            Dlg::ID_EXPORT_BARCODES, Dlg::ID_EXPORT_QUANTITIES};
    for (const int command : commands) {
        SCOPED_TRACE(command);
        // Only the text export uses tab separators; every other command writes ';' from CsvSep.
        const bool tabs = command == Dlg::ID_EXPORT_TEXT;
        const QString path = tempPath() + u"/hostile %1.%2"_s.arg(command).arg(tabs ? u"txt"_s : u"csv"_s);
        fileDialogs().push(path);
        view().HandleCommand(command);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The three byte-order-mark bytes are skipped before parsing.
        const QString text = QString::fromUtf8(file.readAll().mid(3));
        // Parsed the way a spreadsheet reads the file, so quoting and line breaks are judged as it
        // would judge them.
        const QList<QStringList> records = SpreadsheetCsvReader::Records(text, tabs ? u"\t"_s : u";"_s);
        // The caption row, a row per hostile text and the empty end after the last CR LF.
        ASSERT_GE(records.size(), 1 + qsizetype(std::size(hostile)));
        for (qsizetype record = 1; record <= qsizetype(std::size(hostile)); ++record) {
            // Every text stayed one cell: no separator or line break split it.
            ASSERT_EQ(records[record].size(), records[0].size()) << record;
            // No cell of any exported row may start a formula when opened.
            for (const QString& cell : records[record])
                EXPECT_FALSE(SpreadsheetCsvReader::RunsAsFormula(cell)) << cell.toStdString();
        }
    }
}

// A long export keeps the window answering until its file is written: an event posted while the
// export runs is handled before the export ends (its file not yet in place), and the file is whole.
// How long the window's thread works between two turns is the benchmark's figure.
TEST_F(ItemsRegisterOptionsTest, TheWindowAnswersWhileALongListIsExported) {
    // 2000 rows of ten cells, long enough that the export spans several turns of the event loop.
    constexpr int Items = 2000;
    QList<QStringList> rows;
    for (int item = 0; item < Items; ++item)
        rows.append({u"K%1"_s.arg(item), u"Артикул %1"_s.arg(item), u"Група"_s, u"бр."_s, u"5.125"_s, u"1"_s,
                     u"0.50"_s, u"0.45"_s, u"0.30"_s, u"0.28"_s});
    openWithoutLoad();
    addRows(rows);
    const QString path = tempPath() + u"/long.csv"_s;
    fileDialogs().push(path);
    // Starts true, so if the job never runs the flag stays true and the check below fails along
    // with Done().
    bool fileThereMeanwhile = true;
    // The job's callback runs during the export and notes whether the file is already at its final
    // path.
    const JobMeanwhile meanwhile([&] {
        fileThereMeanwhile = QFile::exists(path);
        return true;
    });
    view().HandleCommand(Dlg::ID_EXPORT_CSV);
    EXPECT_TRUE(meanwhile.Done());
    // The file must not be at its path while the export is still running.
    EXPECT_FALSE(fileThereMeanwhile);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 2001 CR LF pairs: the header plus one line per row.
    EXPECT_EQ(file.readAll().count("\r\n"), Items + 1);
    // Exactly one message, the success text.
    EXPECT_EQ(recorder().texts(), QStringList{u"Файлът беше записан успешно."_s});
}

// Every export of the register writes the same rows with the same options byte for byte as it
// was written before: the desktop's own separators (Bulgarian: ";" and the decimal comma; C: ","
// and the point), the compatibility quoting, a stale cost's mark in its own column.
TEST_F(ItemsRegisterOptionsTest, ExportBytesForEachDesktopAndOptionStayAsWritten) {
    QList<QStringList> rows = kExportRows;
    // R1 adds a cost with a trailing "*", written as "8,09" and "*" in two fields, and a quantity
    // of 1234567.125 that is written without grouping.
    rows.append({u"R1"_s, u"Торта"_s, u"Сладки"_s, u"бр."_s, u"1234567.125"_s, u"0"_s, u"12.50"_s, u"11.00"_s,
                 u"8.09*"_s, u"7.5"_s, QString(), u"✔"_s, QString(), QString(), QString(), QString(),
                 QString()});
    openWithoutLoad();
    addRows(rows);
    // All columns are shown, so the full exports include the group and the last description
    // column.
    for (int column = 0; column < Row::CellCount; ++column)
        view().List()->SetColumnWidth(column, 80);
    struct Case {
        QLocale::Language language;
        const char16_t* separator;
        int compatibility;
        int command;
        const char16_t* text; // the file's text after the byte-order mark
    };
    // An empty separator uses the desktop's own, ';' for Bulgarian and ',' for C; under ',' B2's
    // name needs no quotes, while A1's still does because of its '"'. Compatibility 1 quotes
    // number cells such as "5" and "0,50" but not texts or the "*", and "{tab}" writes a tab.
    const Case cases[] = {
        {QLocale::Bulgarian, u"", 0, Dlg::ID_EXPORT_CSV,
         u"код;наименование;група;мярка;количество;мин. к-во;прод. цена 1;прод. цена 2;себестойност;*;посл. "
         u"дост.;материал;изделие;услуга;баркод;допълн. мярка;локация;допълнително описание\r\n"
         u"A1;\"Болт \"\"М8\"\"; "
         u"поцинкован\";Крепежи;бр.;5;1;0,50;0,45;0,30;;0,28;О;;;3800000000012;кутия;Рафт 1;стар\tкод\r\n"
         u"B2;\"'=СУМА(1;2)\";Крепежи;кг;-3;0;2,00;1,90;1,00;;1,00;;;;;;;\r\n"
         u"S1;Монтаж;Услуги;ч.;;;20,00;18,00;скрито;;;;✔;✔;;;;\r\n"
         u"R1;Торта;Сладки;бр.;1234567,125;0;12,50;11,00;8,09;*;7,5;;✔;;;;;\r\n"},
        {QLocale::Bulgarian, u"", 0, Dlg::ID_EXPORT_TEXT,
         u"код\tнаименование\tгрупа\tмярка\tколичество\tмин. к-во\tпрод. цена 1\tпрод. цена "
         u"2\tсебестойност\t*\tпосл. дост.\tматериал\tизделие\tуслуга\tбаркод\tдопълн. "
         u"мярка\tлокация\tдопълнително описание\r\n"
         u"A1\tБолт \"М8\"; "
         u"поцинкован\tКрепежи\tбр.\t5\t1\t0,50\t0,45\t0,30\t\t0,28\tО\t\t\t3800000000012\tкутия\tРафт "
         u"1\t\"стар\tкод\"\r\n"
         u"B2\t'=СУМА(1;2)\tКрепежи\tкг\t-3\t0\t2,00\t1,90\t1,00\t\t1,00\t\t\t\t\t\t\t\r\n"
         u"S1\tМонтаж\tУслуги\tч.\t\t\t20,00\t18,00\tскрито\t\t\t\t✔\t✔\t\t\t\t\r\n"
         u"R1\tТорта\tСладки\tбр.\t1234567,125\t0\t12,50\t11,00\t8,09\t*\t7,5\t\t✔\t\t\t\t\t\r\n"},
        {QLocale::Bulgarian, u"", 0, Dlg::ID_EXPORT_PRICES,
         u"код;наименование;мярка;прод. цена 1;прод. цена 2;себестойност;*\r\n"
         u"A1;\"Болт \"\"М8\"\"; поцинкован\";бр.;0,50;0,45;0,30;\r\n"
         u"B2;\"'=СУМА(1;2)\";кг;2,00;1,90;1,00;\r\n"
         u"S1;Монтаж;ч.;20,00;18,00;скрито;\r\n"
         u"R1;Торта;бр.;12,50;11,00;8,09;*\r\n"},
        {QLocale::Bulgarian, u"", 0, Dlg::ID_EXPORT_BARCODES,
         u"код;наименование;баркод\r\n"
         u"A1;\"Болт \"\"М8\"\"; поцинкован\";3800000000012\r\n"
         u"B2;\"'=СУМА(1;2)\";\r\n"
         u"S1;Монтаж;\r\n"
         u"R1;Торта;\r\n"},
        {QLocale::Bulgarian, u"", 0, Dlg::ID_EXPORT_QUANTITIES,
         u"код;наименование;мярка;количество\r\n"
         u"A1;\"Болт \"\"М8\"\"; поцинкован\";бр.;5\r\n"
         u"B2;\"'=СУМА(1;2)\";кг;-3\r\n"
         u"S1;Монтаж;ч.;\r\n"
         u"R1;Торта;бр.;1234567,125\r\n"},
        {QLocale::C, u"", 0, Dlg::ID_EXPORT_CSV,
         u"код,наименование,група,мярка,количество,мин. к-во,прод. цена 1,прод. цена 2,себестойност,*,посл. "
         u"дост.,материал,изделие,услуга,баркод,допълн. мярка,локация,допълнително описание\r\n"
         u"A1,\"Болт \"\"М8\"\"; "
         u"поцинкован\",Крепежи,бр.,5,1,0.50,0.45,0.30,,0.28,О,,,3800000000012,кутия,Рафт 1,стар\tкод\r\n"
         u"B2,'=СУМА(1;2),Крепежи,кг,-3,0,2.00,1.90,1.00,,1.00,,,,,,,\r\n"
         u"S1,Монтаж,Услуги,ч.,,,20.00,18.00,скрито,,,,✔,✔,,,,\r\n"
         u"R1,Торта,Сладки,бр.,1234567.125,0,12.50,11.00,8.09,*,7.5,,✔,,,,,\r\n"},
        {QLocale::C, u"", 0, Dlg::ID_EXPORT_TEXT,
         u"код\tнаименование\tгрупа\tмярка\tколичество\tмин. к-во\tпрод. цена 1\tпрод. цена "
         u"2\tсебестойност\t*\tпосл. дост.\tматериал\tизделие\tуслуга\tбаркод\tдопълн. "
         u"мярка\tлокация\tдопълнително описание\r\n"
         u"A1\tБолт \"М8\"; "
         u"поцинкован\tКрепежи\tбр.\t5\t1\t0.50\t0.45\t0.30\t\t0.28\tО\t\t\t3800000000012\tкутия\tРафт "
         u"1\t\"стар\tкод\"\r\n"
         u"B2\t'=СУМА(1;2)\tКрепежи\tкг\t-3\t0\t2.00\t1.90\t1.00\t\t1.00\t\t\t\t\t\t\t\r\n"
         u"S1\tМонтаж\tУслуги\tч.\t\t\t20.00\t18.00\tскрито\t\t\t\t✔\t✔\t\t\t\t\r\n"
         u"R1\tТорта\tСладки\tбр.\t1234567.125\t0\t12.50\t11.00\t8.09\t*\t7.5\t\t✔\t\t\t\t\t\r\n"},
        {QLocale::C, u"", 0, Dlg::ID_EXPORT_PRICES,
         u"код,наименование,мярка,прод. цена 1,прод. цена 2,себестойност,*\r\n"
         u"A1,\"Болт \"\"М8\"\"; поцинкован\",бр.,0.50,0.45,0.30,\r\n"
         u"B2,'=СУМА(1;2),кг,2.00,1.90,1.00,\r\n"
         u"S1,Монтаж,ч.,20.00,18.00,скрито,\r\n"
         u"R1,Торта,бр.,12.50,11.00,8.09,*\r\n"},
        {QLocale::Bulgarian, u";", 1, Dlg::ID_EXPORT_CSV,
         u"код;наименование;група;мярка;количество;мин. к-во;прод. цена 1;прод. цена 2;себестойност;*;посл. "
         u"дост.;материал;изделие;услуга;баркод;допълн. мярка;локация;допълнително описание\r\n"
         u"A1;\"Болт \"\"М8\"\"; "
         u"поцинкован\";Крепежи;бр.;\"5\";\"1\";\"0,50\";\"0,45\";\"0,30\";;\"0,28\";О;;;3800000000012;кутия;"
         u"Рафт 1;стар\tкод\r\n"
         u"B2;\"'=СУМА(1;2)\";Крепежи;кг;\"-3\";\"0\";\"2,00\";\"1,90\";\"1,00\";;\"1,00\";;;;;;;\r\n"
         u"S1;Монтаж;Услуги;ч.;;;\"20,00\";\"18,00\";скрито;;;;✔;✔;;;;\r\n"
         u"R1;Торта;Сладки;бр.;\"1234567,125\";\"0\";\"12,50\";\"11,00\";\"8,09\";*;\"7,5\";;✔;;;;;\r\n"},
        {QLocale::C, u"{tab}", 1, Dlg::ID_EXPORT_QUANTITIES,
         u"код\tнаименование\tмярка\tколичество\r\n"
         u"A1\t\"Болт \"\"М8\"\"; поцинкован\"\tбр.\t\"5\"\r\n"
         u"B2\t'=СУМА(1;2)\tкг\t\"-3\"\r\n"
         u"S1\tМонтаж\tч.\t\r\n"
         u"R1\tТорта\tбр.\t\"1234567.125\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QLocale::languageToCode(c.language).toStdString() + " command " +
                     std::to_string(c.command));
        // The default locale is set only for this case, and numbers are written with its decimal
        // mark, so "0.50" becomes "0,50" under Bulgarian.
        const ScopedDefaultLocale desktop{QLocale(c.language)};
        Profile::WriteString(Profile::Settings, u"CsvSep"_s, QString::fromUtf16(c.separator));
        Profile::WriteInt(Profile::Settings, u"CsvExportCompatibilityMode"_s, c.compatibility);
        // One path for every case; each export overwrites the last file.
        const QString path = tempPath() + u"/bytes.csv"_s;
        fileDialogs().push(path);
        view().HandleCommand(c.command);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray got = file.readAll();
        // The whole file is compared, byte-order mark included.
        EXPECT_EQ(got, QByteArray("\xEF\xBB\xBF") + QString::fromUtf16(c.text).toUtf8());
    }
}

// DefuseCsvFormula prefixes risky texts with an apostrophe; CsvField quotes for the given
// separator and TextField quotes for tab separators.
TEST(ItemsRegisterExportFields, QuotingAndFormulaGuard) {
    struct Case {
        QString text;
        QString csv;
        QString tabText;
    };
    // "a;b" is quoted only in CSV; tab or newline cells are quoted in the tab form; "-12.5" stays
    // a number while "-", "+359 88", "=", "@" and the fullwidth equals get an apostrophe; a
    // leading quote is doubled and the cell is quoted instead of prefixed; empty stays empty.
    const Case cases[] = {
        {u"обикновен"_s, u"обикновен"_s, u"обикновен"_s},
        {u"a;b"_s, u"\"a;b\""_s, u"a;b"_s},
        {u"5\" болт"_s, u"\"5\"\" болт\""_s, u"5\" болт"_s},
        {u"ред\nдва"_s, u"\"ред\nдва\""_s, u"\"ред\nдва\""_s},
        {u"ред\tдва"_s, u"ред\tдва"_s, u"\"ред\tдва\""_s},
        {u" отстъп"_s, u"\" отстъп\""_s, u" отстъп"_s},
        {u"-12.5"_s, u"-12.5"_s, u"-12.5"_s},
        {u"+359 88"_s, u"'+359 88"_s, u"'+359 88"_s},
        {u"=1+2"_s, u"'=1+2"_s, u"'=1+2"_s},
        {u"@SUM(A1)"_s, u"'@SUM(A1)"_s, u"'@SUM(A1)"_s},
        {u"-"_s, u"'-"_s, u"'-"_s},
        {u" =1+2"_s, u"' =1+2"_s, u"' =1+2"_s},
        {u"\"=1+2\""_s, u"\"\"\"=1+2\"\"\""_s, u"\"\"\"=1+2\"\"\""_s},
        {u"\t=1+2"_s, u"'\t=1+2"_s, u"\"'\t=1+2\""_s},
        {u"'=1+2"_s, u"''=1+2"_s, u"''=1+2"_s},
        {u"\uFF1D1+2"_s, u"'\uFF1D1+2"_s, u"'\uFF1D1+2"_s},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        // Both writers receive the defused text, as the exports do.
        const QString safe = DefuseCsvFormula(c.text);
        EXPECT_EQ(ItemsRegisterExport::CsvField(safe, u";"_s), c.csv) << c.text.toStdString();
        EXPECT_EQ(ItemsRegisterExport::TextField(safe), c.tabText) << c.text.toStdString();
    }
}

// ---- Manual ---------------------------------------------------------------------------------------

// Receives the addresses the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // URLs in the order they were opened.
    QList<QUrl> opened;
public slots:
    // Called by QDesktopServices, by the slot name given to setUrlHandler, for each registered
    // scheme.
    void open(const QUrl& url) { opened.append(url); }
};

TEST_F(ItemsRegisterOptionsTest, ManualOpensTheGuideOnlyUnderAWebAddress) {
    struct Case {
        QString baseUrl;
        QString opened; // empty: nothing opened
    };
    // The guide path is added after the base with one '/' whether or not the base ends with one;
    // empty, file: and javascript: bases open nothing.
    const Case cases[] = {
        {u"https://files.example.test/brinvastel"_s,
         u"https://files.example.test/brinvastel/guide/items-register.html"_s},
        {u"http://10.0.0.5/upd/"_s, u"http://10.0.0.5/upd/guide/items-register.html"_s},
        {QString(), QString()},
        {u"file:///etc/"_s, QString()},
        {u"javascript:alert(1)"_s, QString()},
    };
    UrlCatcher catcher;
    // All four schemes are caught, so an opening never reaches the desktop and a wrong scheme
    // would still be recorded.
    for (const QString& scheme : {u"http"_s, u"https"_s, u"file"_s, u"javascript"_s})
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    openWithoutLoad();
    for (const Case& c : cases) {
        catcher.opened.clear();
        // The base URL is read when the button is pressed, so each case takes effect without
        // reopening.
        Profile::WriteString(Profile::Settings, u"UpdateBaseUrl"_s, c.baseUrl);
        view().HandleCommand(Dlg::IDC_MANUAL);
        if (c.opened.isEmpty())
            EXPECT_TRUE(catcher.opened.isEmpty()) << c.baseUrl.toStdString();
        else
            EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl(c.opened)}) << c.baseUrl.toStdString();
    }
    // The handlers are removed before the local catcher is destroyed.
    for (const QString& scheme : {u"http"_s, u"https"_s, u"file"_s, u"javascript"_s})
        QDesktopServices::unsetUrlHandler(scheme);
}

} // namespace

#include "ItemsRegisterOptionsTest.moc"
#include "tests/support/Waiting.h"
