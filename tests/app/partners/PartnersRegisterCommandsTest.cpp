// The partners register's header sort, column widths, menus, quick views, rights and CSV import.
#include "app/partners/CPartnersDlg.h"
#include "app/shell/CsvImport.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "tests/app/partners/PartnersRegisterFixture.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Dlg = CPartnersDlg;

// Text shown when the current user lacks a right; the rights and import cases compare the recorded
// messages against it.
const QString NoRightText =
    u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s;

// Every entry of a menu and its submenus in order: "id text" with "-" for a disabled entry, "|"
// for a separator and "> caption" for a submenu.
QStringList PartnerMenuEntries(const QMenu* menu) {
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            entries << u"|"_s;
        } else if (action->menu() != nullptr) {
            entries << u"> "_s + action->text();
            // Submenu entries follow their caption line flat, so where a submenu ends is not
            // marked in the expected lists.
            entries << PartnerMenuEntries(action->menu());
        } else {
            // The "-" goes before the id, for example "-1012 ..." for a disabled command 1012; the
            // id is the action's data.
            entries << u"%1%2 %3"_s.arg(action->isEnabled() ? QString() : u"-"_s)
                           .arg(action->data().toInt())
                           .arg(action->text());
        }
    }
    return entries;
}

QMenu* PartnerPopup() {
    // Null when no popup is open or the active popup is not a QMenu; callers assert on it.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

int StoredPartnerWidth(int column) {
    // The column is zero-padded to two digits, so column 3 reads key "WIDTH_MOD_V2_22_COL03"; -1
    // means no width is stored for that column.
    return Profile::GetInt(Profile::SessionData, QString::asprintf("WIDTH_MOD_V2_22_COL%.2d", column), -1);
}

class PartnersRegisterCommandsTest : public PartnersRegisterFixture {
protected:
    // An empty function leaves no CSV import dialog installed, so a fake set by one test cannot
    // reach the next one.
    ~PartnersRegisterCommandsTest() override { SetCsvImportDialog({}); }

    QHeaderView* header() { return m_view->List()->horizontalHeader(); }

    void clickHeader(int column) {
        // Scrolling first keeps the section inside the viewport, since sectionViewportPosition is
        // relative to it and an off-screen column would put the click outside.
        m_view->List()->scrollTo(m_view->List()->Model()->index(0, column));
        const QPoint at(header()->sectionViewportPosition(column) + header()->sectionSize(column) / 2,
                        header()->height() / 2);
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, at);
        // Lets the sort started by the click finish before Names reads the rows.
        QCoreApplication::processEvents();
    }

    // Right-clicks the header (at) or a row of the list and answers the menu that opened.
    QMenu* rightClick(QWidget* target, const QPoint& at) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &click);
        // Null when the event opened no menu.
        return PartnerPopup();
    }
    QMenu* rightClickRow(int row) {
        // The row index is in list order, after any sort.
        const QRect cell = m_view->List()->visualRect(m_view->List()->Model()->index(row, 0));
        return rightClick(m_view->List()->viewport(), cell.center());
    }

    void selectRows(const QList<int>& rows) {
        CSortedListCtrl* list = m_view->List();
        // Clearing first makes the given rows the whole selection; an empty list leaves nothing
        // selected.
        list->clearSelection();
        for (const int row : rows)
            list->selectionModel()->select(list->Model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCoreApplication::processEvents();
    }

    // The current user loses the rights at these positions.
    void withoutRights(std::initializer_list<int> positions) {
        // All 170 rights are granted; positions are 1-based, so position 131 clears character 130.
        QString rights(170, u'1');
        for (const int position : positions)
            rights[position - 1] = u'0';
        // A non-admin user with this rights string is stored and then made current, so the
        // register checks its rights.
        exec(u"INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) "
             u"VALUES ('ivan', '', '', 0, '%1', 0);"_s.arg(rights)
                 .toLatin1());
        doc().SetCurrentUser(u"ivan"_s);
    }
};

TEST_F(PartnersRegisterCommandsTest, HeaderClicksSortByTextWithoutCaseNameFirstDescending) {
    AddPartner(u"ангел ООД"_s, 1, 0, u"бургас"_s);
    Open();
    // The statement orders byte-wise, capitals first.
    ASSERT_EQ(Names(), (QStringList{u"Ася ЕТ"_s, u"Бор ООД"_s, u"ангел ООД"_s}));
    // Sorting ignores case: ascending by name is ангел, Ася, Бор and by city бургас, Варна, Русе.
    // The first click on name gives descending, the first on city ascending and the second on each
    // reverses it; coming back to name after city gives ascending.
    const struct {
        int column;
        QStringList names;
    } clicks[] = {
        {0, {u"Бор ООД"_s, u"Ася ЕТ"_s, u"ангел ООД"_s}}, {0, {u"ангел ООД"_s, u"Ася ЕТ"_s, u"Бор ООД"_s}},
        {3, {u"ангел ООД"_s, u"Бор ООД"_s, u"Ася ЕТ"_s}}, {3, {u"Ася ЕТ"_s, u"Бор ООД"_s, u"ангел ООД"_s}},
        {0, {u"ангел ООД"_s, u"Ася ЕТ"_s, u"Бор ООД"_s}},
    };
    for (const auto& click : clicks) {
        clickHeader(click.column);
        EXPECT_EQ(Names(), click.names) << click.column;
    }
    // The header's captions are blue.
    EXPECT_TRUE(header()->styleSheet().contains(u"#0064ff"_s));
}

TEST_F(PartnersRegisterCommandsTest, WidthsAreKeptPerColumnAndTheHeaderMenuRestoresOrChoosesThem) {
    Open();
    // The list's own widths until a column command gives the catalogue's.
    EXPECT_EQ(m_view->List()->GetColumnWidth(3), 100);
    EXPECT_EQ(m_view->List()->GetColumnWidth(6), 60);
    QWidget* viewport = header()->viewport();
    // The last pixel of section 3 is its resize edge; dragging it 30 pixels right widens the
    // column from 100 to 130.
    const int edge = header()->sectionViewportPosition(3) + header()->sectionSize(3) - 1;
    const int y = header()->height() / 2;
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(edge, y));
    // The move carries LeftButton among its held buttons, so the header treats it as a drag of the
    // edge.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + 30, y), viewport->mapToGlobal(QPointF(edge + 30, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(edge + 30, y));
    QCoreApplication::processEvents();
    // Only the dragged column is stored; column 4, shifted right, has no entry.
    EXPECT_EQ(StoredPartnerWidth(3), 130);
    EXPECT_EQ(StoredPartnerWidth(4), -1);

    // A register opened again shows the width kept.
    m_view.reset();
    m_loads = 0;
    Open();
    EXPECT_EQ(m_view->List()->GetColumnWidth(3), 130);
    viewport = header()->viewport();

    // The chooser hides an unticked column.
    OnNextModal([](QWidget* dialog) {
        auto* columns = dialog->findChild<QListWidget*>();
        ASSERT_NE(columns, nullptr);
        ASSERT_EQ(columns->count(), 16);
        EXPECT_EQ(columns->item(8)->text(), u"М.О.Л."_s);
        columns->item(15)->setCheckState(Qt::Unchecked);
        static_cast<QDialog*>(dialog)->accept();
    });
    // x 20 falls inside the first section; the header's menu holds the two column commands.
    QMenu* menu = rightClick(viewport, QPoint(20, y));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(PartnerMenuEntries(menu), (QStringList{u"33923 Широчини на колоните по подразбиране"_s,
                                                     u"33922 Скриване и показване на колони..."_s}));
    // The second action opens the chooser, answered by the handler above.
    menu->actions()[1]->trigger();
    menu->close();
    QCoreApplication::processEvents();
    // A hidden column gets width 0 on screen and in the profile, while column 3 keeps its dragged
    // 130.
    EXPECT_EQ(m_view->List()->GetColumnWidth(15), 0);
    EXPECT_EQ(StoredPartnerWidth(15), 0);
    EXPECT_EQ(StoredPartnerWidth(3), 130);

    // Default widths: the catalogue's, for every column.
    menu = rightClick(viewport, QPoint(20, y));
    ASSERT_NE(menu, nullptr);
    menu->actions()[0]->trigger();
    menu->close();
    QCoreApplication::processEvents();
    // The catalogue's widths differ from the list's own, for example 110 instead of 100 for column
    // 3 and 45 instead of 60 for column 6, and column 15 returns from 0 to 300.
    const int defaults[16] = {250, 30, 30, 110, 200, 85, 45, 105, 150, 85, 85, 150, 200, 100, 130, 300};
    for (int column = 0; column < 16; ++column) {
        EXPECT_EQ(m_view->List()->GetColumnWidth(column), defaults[column]) << column;
        EXPECT_EQ(StoredPartnerWidth(column), defaults[column]) << column;
    }
}

TEST_F(PartnersRegisterCommandsTest, ListMenuAndMoreActionsEnableBySelection) {
    Open();
    selectRows({0, 1});
    // The right-click keeps the two-row selection: single-partner commands and delete are
    // disabled, while hide and unhide stay enabled.
    QMenu* menu = rightClickRow(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(PartnerMenuEntries(menu),
              (QStringList{u"1011 Създаване на нов клиент\tF5"_s,
                           u"1015 Създаване на нов доставчик\tShift+F5"_s,
                           u"|"_s,
                           u"-1012 Преглед и промяна на данните на избрания контрагент\tF6"_s,
                           u"|"_s,
                           u"-33928 Бърза справка за задълженията на избрания контрагент"_s,
                           u"-34221 Покажи доставките от избрания доставчик"_s,
                           u"-34216 Покажи продажбите към избрания клиент"_s,
                           u"|"_s,
                           u"-33932 Справка за допълнителните номенклатурните кодове по артикули"_s,
                           u"-33933 Справка за специалните търговски отстъпки по артикули"_s,
                           u"-33934 Справка за специалните цени по артикули"_s,
                           u"|"_s,
                           u"> Масова промяна на видимостта"_s,
                           u"33966 Скрий и повече не показвай избраните контрагенти"_s,
                           u"33967 Отмени скриването на избраните"_s,
                           u"-1013 Изтрий контрагента\tDEL"_s,
                           u"|"_s,
                           u"1018 Импорт на контрагенти от CSV файл..."_s,
                           u"|"_s,
                           u"1128 Печат\tF9"_s}));
    menu->close();
    // Button states are waited for rather than read at once after the selection changes.
    ASSERT_TRUE(WaitUntil([&] { return !m_view->Button(Dlg::IdDebts)->isEnabled(); }));
    for (int id : {Dlg::IdcChange, Dlg::IdShowSales, Dlg::IdShowDeliveries})
        EXPECT_FALSE(m_view->Button(id)->isEnabled()) << id;

    selectRows({1});
    // With one row selected the menu from this button holds the list menu's entries from the
    // article reports on, all enabled.
    QTest::mouseClick(m_view->Button(Dlg::IdcMoreActions), Qt::LeftButton);
    menu = PartnerPopup();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(
        PartnerMenuEntries(menu),
        (QStringList{u"33932 Справка за допълнителните номенклатурните кодове по артикули"_s,
                     u"33933 Справка за специалните търговски отстъпки по артикули"_s,
                     u"33934 Справка за специалните цени по артикули"_s, u"|"_s,
                     u"> Масова промяна на видимостта"_s,
                     u"33966 Скрий и повече не показвай избраните контрагенти"_s,
                     u"33967 Отмени скриването на избраните"_s, u"1013 Изтрий контрагента\tDEL"_s, u"|"_s,
                     u"1018 Импорт на контрагенти от CSV файл..."_s, u"|"_s, u"1128 Печат\tF9"_s}));
    menu->close();
    ASSERT_TRUE(WaitUntil([&] { return m_view->Button(Dlg::IdDebts)->isEnabled(); }));
    for (int id : {Dlg::IdcChange, Dlg::IdShowSales, Dlg::IdShowDeliveries})
        EXPECT_TRUE(m_view->Button(id)->isEnabled()) << id;
    EXPECT_EQ(m_view->Button(Dlg::IdShowSales)->toolTip(),
              u"Показва бърза справка за продажбите към избрания контрагент"_s);
    EXPECT_EQ(m_view->window()->windowTitle(), u"Brinvastel - НОМЕНКЛАТУРА НА КЛИЕНТИТЕ И ДОСТАВЧИЦИТЕ"_s);
}

TEST_F(PartnersRegisterCommandsTest, HelpOpensTheRegistersGuideBesideTheVersionFiles) {
    // The help address is built from this setting plus a fixed guide path.
    Profile::WriteString(Profile::Settings, u"UpdateBaseUrl"_s, u"https://files.example.bg/bv"_s);
    QList<QUrl> opened;
    // The replacement records each URL instead of opening it; the previous opener is restored
    // right after the click.
    const UpdateCheck::UrlOpener previous =
        UpdateCheck::SetUrlOpener([&opened](const QUrl& url) { opened << url; });
    Open();
    QTest::mouseClick(m_view->Button(Dlg::IdcHelp), Qt::LeftButton);
    UpdateCheck::SetUrlOpener(previous);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"https://files.example.bg/bv/guide/partners-register.html"_s)});
}

// The help button has no caption: its picture is all the operator sees of it. A desktop icon theme
// whose help picture comes only at 48 pixels shrinks to a smudge at 16; the button still shows a
// picture made for its size.
TEST_F(PartnersRegisterCommandsTest, TheHelpButtonShowsItsIconAtItsSize) {
    QTemporaryDir themes;
    // The temporary theme holds a single help-contents picture, only at 48 pixels.
    ASSERT_TRUE(QDir(themes.path()).mkpath(u"large/48x48/apps"_s));
    QFile index(themes.path() + u"/large/index.theme"_s);
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The theme index declares one fixed-size directory of 48 pixel pictures.
    index.write("[Icon Theme]\nName=large\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    index.close();
    QImage large(48, 48, QImage::Format_ARGB32);
    large.fill(Qt::red);
    ASSERT_TRUE(large.save(themes.path() + u"/large/48x48/apps/help-contents.png"_s));
    // Restores the global icon theme search paths and name when the test leaves, also on a failed
    // ASSERT, so later tests see the previous theme.
    struct ThemeKept {
        QStringList paths = QIcon::themeSearchPaths();
        QString name = QIcon::themeName();
        ~ThemeKept() {
            QIcon::setThemeSearchPaths(paths);
            QIcon::setThemeName(name);
        }
    } kept;
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(u"large"_s);

    Open();
    const QPushButton* help = m_view->Button(Dlg::IdcHelp);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->text().isEmpty());
    // The icon must offer a picture at exactly the button's icon size, not only the 48 pixel one
    // scaled down.
    EXPECT_FALSE(help->icon().pixmap(help->iconSize()).isNull());
    EXPECT_TRUE(help->icon().availableSizes().contains(help->iconSize()))
        << help->icon().availableSizes().size();
}

TEST_F(PartnersRegisterCommandsTest, QuickViewsAskTheirRightsAndOneSelectedPartner) {
    const QString browser =
        u"Модулът „Преглед на документи“ все още не е наличен в тази версия на програмата."_s;
    const QString debts = u"Модулът „Бърза справка за задълженията на контрагент“ все още не е наличен в "
                          u"тази версия на програмата."_s;
    // Removing right 131 blocks the deliveries view, as the first case's message shows, while
    // sales stay allowed.
    withoutRights({131});
    Open();
    // HandleCommand reports each command as handled even when it shows nothing: sales and debts
    // need exactly one selected partner, and item codes with two selected stay silent.
    const struct {
        int command;
        QList<int> selected;
        QStringList messages;
    } cases[] = {
        {Dlg::IdShowDeliveries, {0}, {NoRightText}},
        {Dlg::IdShowSales, {0}, {browser}},
        {Dlg::IdShowSales, {0, 1}, {}},
        {Dlg::IdDebts, {1}, {debts}},
        {Dlg::IdDebts, {}, {}},
        {Dlg::IdItemCodes, {0, 1}, {}},
    };
    for (const auto& c : cases) {
        selectRows(c.selected);
        // A recorder per case holds only that command's messages.
        MessageRecorder messages;
        EXPECT_TRUE(m_view->HandleCommand(c.command));
        EXPECT_EQ(messages.texts(), c.messages) << c.command;
    }
}

// The quick views show the browser's reports of the selected partner: deliveries from it, sales to it.
TEST_F(PartnersRegisterCommandsTest, QuickViewsShowTheBrowsersReportsOfThePartner) {
    // The fake browser records each report it is asked for; deliveries come first, then sales,
    // both for Бор ООД.
    FakeDocumentBrowser browser;
    Open();
    // The row is looked up by name because list order follows names, not insertion.
    const int row = int(Names().indexOf(u"Бор ООД"_s));
    ASSERT_GE(row, 0);
    selectRows({row});
    EXPECT_TRUE(m_view->HandleCommand(Dlg::IdShowDeliveries));
    EXPECT_TRUE(m_view->HandleCommand(Dlg::IdShowSales));
    EXPECT_EQ(browser.described(), (QStringList{u"22 1 0 Бор ООД"_s, u"19 1 0 Бор ООД"_s}));
}

// The import dialog as the operator would leave it: the file's lines in the list, the fields
// associated with file columns 1, 2, ... in the order given, lines from the second on.
void InstallPartnerCsvImport(const QList<QStringList>& lines, const QList<int>& associated, int* calls) {
    // Stands in for the import dialog: column 0 of the list gets the line number and columns 1 to
    // n the file's cells.
    SetCsvImportDialog([=](CBrinvastelDoc&, const QString&, QList<CCsvField>& fields, CSortedListCtrl* list,
                           CsvRowRange* range, QWidget*) {
        ++*calls;
        list->DeleteAllItems();
        while (list->GetColumnCount() > 0)
            list->DeleteColumn(0);
        list->InsertColumn(0, u"№"_s);
        for (int column = 1; column <= int(associated.size()); ++column)
            list->InsertColumn(column, u" колона #%1"_s.arg(column));
        for (int row = 0; row < int(lines.size()); ++row) {
            list->InsertItem(row, QString::number(row + 1));
            for (int column = 0; column < int(lines[row].size()); ++column)
                list->SetItemText(row, column + 1, lines[row][column]);
        }
        for (CCsvField& field : fields) {
            // A field whose id is at index i of associated gets file column i + 1, so {0} puts
            // field 0 in column 1; fields not listed keep their column.
            const qsizetype at = associated.indexOf(field.id);
            if (at >= 0)
                field.column = int(at) + 1;
        }
        range->first = 2;
        // 1 reports the dialog as accepted, so the import goes on.
        return 1;
    });
}

TEST_F(PartnersRegisterCommandsTest, CsvImportStoresEachNamedLineAsANewCustomer) {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"клиенти.csv"_s);
    int calls = 0;
    // File columns in the order of the fields 0 to 14.
    InstallPartnerCsvImport(
        {
            {u"име"_s, u"град"_s},
            {u" Явор ООД "_s, u"Плевен"_s, u"ул. Дунав 3"_s, u"201234567"_s, u"BG201234567"_s,
             u"Иван Петров"_s, u"064 800"_s, u"064 801"_s, u"yavor@example.bg"_s, u"yavor.example.bg"_s,
             u"BG80BNBG96611020345678"_s, u"Банка АД"_s, u"Плевен"_s, u"BNBGBGSF"_s, u"нов клиент"_s},
            {u""_s, u"София"_s},
            {u"Бор ООД"_s, u"Варна"_s},
        },
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, &calls);
    Open();
    FileDialogAnswer files({path});
    MessageRecorder messages;
    QTest::mouseClick(m_view->Button(Dlg::IdcMoreActions), Qt::LeftButton);
    QMenu* menu = PartnerPopup();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    // The import action is found by its command id rather than its position in the menu.
    const auto import = std::find_if(actions.begin(), actions.end(), [](QAction* action) {
        return action->data().toInt() == Dlg::IdImportCsv;
    });
    ASSERT_NE(import, actions.end());
    // The import's wait box closes the menu, which then goes.
    const QPointer<QMenu> shown(menu);
    (*import)->trigger();
    if (shown)
        shown->close();
    // Two loads: the one Open waited for and the reload after the import.
    ASSERT_TRUE(WaitForLoads(2));

    ASSERT_EQ(files.requests().size(), 1);
    EXPECT_EQ(files.requests()[0].title, u"Импорт..."_s);
    EXPECT_EQ(files.requests()[0].filter, u"CSV документи (*.csv)|*.csv|Всички документи (*.*)|*.*||"_s);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(messages.texts(),
              QStringList{u"Импортирани контрагенти: 1.\r\nПропуснати редове без наименование: 1.\r\n"
                          u"Пропуснати вече съществуващи контрагенти: 1.\r\n"
                          u"Пропуснати редове с невалидни стойности: 0."_s});
    // Partner 3 is stored as a customer, not a supplier, with its name trimmed of the spaces
    // around it in the file and each other cell in its field's column.
    EXPECT_EQ(
        rows("SELECT partner_id, partner_is_customer, partner_is_supplier, partner_name, partner_city, "
             "partner_address, partner_tax_id, partner_bulstat, partner_mol, partner_phone, partner_fax, "
             "partner_email, partner_url, partner_bank_acc, partner_bank_name, partner_bank_branch, "
             "partner_bank_code, partner_notes, is_hidden FROM partners WHERE partner_id > 2;"),
        QStringList{u"3|1|0|Явор ООД|Плевен|ул. Дунав 3|201234567|BG201234567|Иван Петров|064 800|064 801|"
                    u"yavor@example.bg|yavor.example.bg|BG80BNBG96611020345678|Банка АД|Плевен|BNBGBGSF|"
                    u"нов клиент|0"_s});
    EXPECT_EQ(Names(), (QStringList{u"Ася ЕТ"_s, u"Бор ООД"_s, u"Явор ООД"_s}));
}

TEST_F(PartnersRegisterCommandsTest, CsvImportIsOneTransactionAndNeedsTheRightToCreatePartners) {
    Open();
    {
        // Without the import dialog in the program the operator is told so before choosing a file.
        FileDialogAnswer files({u"/tmp/partners.csv"_s});
        MessageRecorder messages;
        m_view->HandleCommand(Dlg::IdImportCsv);
        EXPECT_EQ(messages.texts(),
                  QStringList{u"Модулът „Импорт на данни от CSV файл“ все още не е наличен в "
                              u"тази версия на програмата."_s});
        EXPECT_TRUE(files.requests().isEmpty());
    }
    int calls = 0;
    InstallPartnerCsvImport({{u"име"_s}, {u"Явор ООД"_s}, {u"Лоша ООД"_s}}, {0}, &calls);
    exec(ToAnsi(u"CREATE TRIGGER refuse_partner BEFORE INSERT ON partners WHEN NEW.partner_name = 'Лоша ООД' "
                u"BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s));
    {
        FileDialogAnswer files({u"/tmp/partners.csv"_s});
        MessageRecorder messages;
        m_view->HandleCommand(Dlg::IdImportCsv);
        // The failed import still ends in a reload, the second load of this view.
        ASSERT_TRUE(WaitForLoads(2));
        ASSERT_FALSE(messages.texts().isEmpty());
        // The database layer reports the failure first.
        EXPECT_EQ(messages.texts().last(),
                  u"Редът 3 от файла не може да бъде съхранен. Не е импортиран нито един контрагент."_s);
        EXPECT_EQ(value("SELECT COUNT(*) FROM partners;"), u"2"_s);
    }
    // Without right 21 the import stops before the file dialog and before the import dialog, so
    // calls stays at 1.
    withoutRights({21});
    FileDialogAnswer files({u"/tmp/partners.csv"_s});
    MessageRecorder messages;
    m_view->HandleCommand(Dlg::IdImportCsv);
    EXPECT_EQ(messages.texts(), QStringList{NoRightText});
    EXPECT_TRUE(files.requests().isEmpty());
    EXPECT_EQ(calls, 1);
}

} // namespace
