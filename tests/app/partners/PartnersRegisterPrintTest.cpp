// The printed partners list: the layout's columns and widths, the register's printout to PDF
// (title, date and page lines, rows in list order, each once), the print command and the module
// settings menu with its stored choices.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_user.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/CPartnersDlg.h"
#include "app/partners/PartnersPrintLayout.h"
#include "app/shell/IViewHost.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/PrintJob.h"
#include "platform/Profile.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

using namespace Qt::StringLiterals;

namespace {

using Layout = PartnersPrintLayout;
using Dlg = CPartnersDlg;

// An A4 landscape sheet, as the register prints.
constexpr int SheetWidth = 2970;

CColumnInfoList DefaultColumns() {
    CColumnInfoList layout;
    layout.FromString(Layout::DefaultColumnsText());
    return layout;
}

TEST(PartnersPrintLayoutTest, DefaultLayoutText) {
    EXPECT_EQ(Layout::DefaultColumnsText(),
              u"99=0x3;98=1x75;00=1x0;01=0x40;02=0x40;03=1x280;04=1x450;05=1x210;06=0x40;07=1x230;08=1x350;"
              u"09=1x250;10=0x250;11=1x250;12=0x250;13=0x180;14=0x250;15=0x350;"_s);
    EXPECT_EQ(Layout::FirstPageLine(QDate(2024, 3, 5)), u"към дата 5.3.2024"_s);
}

// The row number, identification number, VAT mark, VAT number, payment and price columns widen
// with the font; the name takes what the others leave of the page less 100.
TEST(PartnersPrintLayoutTest, FontSizeWidensTheMarkedColumnsAndTheNameTakesTheRest) {
    const ListRowStore rows(17);
    CColumnInfoList layout = DefaultColumns();
    for (int column : {6, 13, 14})
        layout.SetVisible(column, 1);
    const std::map<int, int> stored{{98, 75}, {3, 280}, {4, 450},  {5, 210},  {6, 40},  {7, 230},
                                    {8, 350}, {9, 250}, {11, 250}, {13, 180}, {14, 250}};
    const std::set<int> widened{98, 5, 6, 7, 13, 14};
    for (const auto& [fontSize, extra] : {std::pair{0, 0}, {1, 15}, {2, 30}, {7, 0}}) {
        SCOPED_TRACE(fontSize);
        Layout::Options options;
        options.columns = layout;
        options.fontSize = fontSize;
        std::map<int, int> widths;
        int others = 0;
        for (const Layout::Column& column : Layout(rows, 0, options).PrintedColumns(SheetWidth)) {
            widths[column.printColumn] = column.width;
            others += column.printColumn == 0 ? 0 : column.width;
        }
        for (const auto& [column, width] : stored)
            EXPECT_EQ(widths[column], width + (widened.count(column) ? extra : 0)) << column;
        EXPECT_EQ(widths[0], SheetWidth - 100 - others);
    }

    // Without the name no column fills the page.
    layout.SetVisible(0, 0);
    Layout::Options options;
    options.columns = layout;
    int total = 0;
    for (const Layout::Column& column : Layout(rows, 0, options).PrintedColumns(SheetWidth)) {
        EXPECT_NE(column.printColumn, 0);
        total += column.width;
    }
    EXPECT_LT(total, SheetWidth - 100);
}

// ---- The register's printout ----------------------------------------------------------------------

class PrintViewHost : public IViewHost {
public:
    int SwitchView(int) override { return 1; }
};

class PartnersRegisterPrintTest : public DatabaseFixture {
protected:
    ~PartnersRegisterPrintTest() override {
        if (m_view)
            m_view->StopWorkers();
    }

    // `count` customers "Партньор-NNN" in Varna; every seventh has an address long enough to wrap.
    void addPartners(int count) {
        exec(
            ToAnsi(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   u"INSERT INTO partners (partner_name, partner_city, partner_address, partner_is_customer, "
                   u"partner_is_supplier) SELECT printf('Партньор-%03d', i), 'Варна', CASE WHEN i % 7 = 0 "
                   u"THEN 'бул. Княз Борис I 123, вход Б, етаж 4, апартамент 12, до пощата на ъгъла' "
                   u"ELSE 'ул. Липа ' || i END, 1, 0 FROM n;"_s.arg(count)));
    }

    CPartnersDlg& open() {
        m_view = std::make_unique<CPartnersDlg>(doc(), m_host);
        QObject::connect(m_view.get(), &CPartnersDlg::loadFinished, m_view.get(), [this] { ++m_loads; });
        m_view->resize(1200, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        EXPECT_TRUE(WaitUntil([&] { return m_loads >= 1 && !m_view->IsReloadInProgress(); }));
        return *m_view;
    }

    QStringList printPages() {
        return PdfText::PrintAndRead(*m_view, tempPath() + u"/partners.pdf"_s, QPageLayout::Landscape);
    }

    // Presses F9 as the operator does; answers how many previews opened (each one closed at once).
    int pressF9() {
        int previews = 0;
        ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
            ++previews;
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            EXPECT_NE(preview, nullptr);
            if (preview != nullptr) {
                preview->updatePreview();
                EXPECT_EQ(preview->orientation(), QPageLayout::Landscape);
                EXPECT_GE(preview->pageCount(), 1);
            }
            return int(QDialog::Rejected);
        });
        QTest::keyClick(m_view->List(), Qt::Key_F9);
        return previews;
    }

    // Opens the module settings menu as button 1115 does and hands it to `inspect` while it is shown.
    void withSettingsMenu(const std::function<void(QMenu*)>& inspect) {
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            poll.stop();
            seen = true;
            const QPointer<QMenu> shown(menu);
            inspect(menu);
            if (shown)
                shown->close();
        });
        poll.start();
        QTest::mouseClick(m_view->Button(Dlg::IdcSettings), Qt::LeftButton);
        EXPECT_TRUE(WaitUntil([&] { return seen; })) << "the settings menu did not open";
        // A chosen entry's command runs once the menu has returned.
        QCoreApplication::processEvents();
        // The closed menu hands the keyboard back to the register's window; keys pressed before that
        // would find no focused window and reach no command.
        m_view->window()->activateWindow();
        EXPECT_TRUE(WaitForActive(m_view->window()));
    }
    static void collectActions(QMenu* menu, std::map<int, QAction*>* out) {
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr)
                collectActions(action->menu(), out);
            else if (!action->isSeparator())
                (*out)[action->objectName().toInt()] = action;
        }
    }
    // The ticked entries of the settings menu, and on the way the entry `choose` is chosen.
    std::set<int> settingsMenu(int choose = 0) {
        std::set<int> ticked;
        withSettingsMenu([&](QMenu* menu) {
            std::map<int, QAction*> actions;
            collectActions(menu, &actions);
            EXPECT_EQ(actions.size(), 8u);
            for (const auto& [id, action] : actions)
                if (action->isChecked())
                    ticked.insert(id);
            // As a click does: the menu closes, then the entry runs.
            menu->close();
            if (choose != 0 && actions.count(choose))
                actions[choose]->trigger();
        });
        return ticked;
    }

    PrintViewHost m_host;
    std::unique_ptr<CPartnersDlg> m_view;
    int m_loads = 0;
};

TEST_F(PartnersRegisterPrintTest, TallListPrintsEveryRowOnceInListOrder) {
    addPartners(120);
    CPartnersDlg& view = open();
    ASSERT_EQ(view.Rows().RowCount(), 120);

    const QStringList pages = printPages();
    ASSERT_GE(pages.size(), 3);
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(pages[0].contains(u"НОМЕНКЛАТУРА НА КОНТРАГЕНТИТЕ"_s));
    EXPECT_TRUE(
        pages[0].contains(u"към дата %1.%2.%3"_s.arg(today.day()).arg(today.month()).arg(today.year())));
    for (int page = 1; page <= pages.size(); ++page) {
        SCOPED_TRACE(page);
        const QString& text = pages[page - 1];
        EXPECT_TRUE(text.contains(u"НОМЕНКЛАТУРА НА КОНТРАГЕНТИТЕ"_s));
        EXPECT_EQ(text.contains(u"-- страница %1 --"_s.arg(page)), page > 1);
        EXPECT_EQ(text.contains(u"към дата"_s), page == 1);
        for (const QString& caption : {u"№"_s, u"наименование"_s, u"населено място"_s, u"адрес"_s,
                                       u"идент. №"_s, u"Ид. ДДС №"_s, u"МОЛ"_s, u"телефони"_s, u"e-mail"_s})
            EXPECT_TRUE(text.contains(caption)) << caption.toStdString();
        for (const QString& caption : {u"факс"_s, u"уебсайт"_s, u"пр. плащане"_s, u"забележки"_s})
            EXPECT_FALSE(text.contains(caption)) << caption.toStdString();
    }
    // Every row once, in list order, numbered from 1: none lost or repeated at a page break.
    const QString all = pages.join(u'\n');
    qsizetype previous = -1;
    for (int row = 0; row < 120; ++row) {
        const QString name = view.Rows().Cell(row, 0);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(all.count(name), 1);
        const qsizetype at = all.indexOf(name);
        EXPECT_GT(at, previous);
        previous = at;
    }
    EXPECT_TRUE(pages.last().contains(QRegularExpression(u"\\b120\\s+Партньор-120"_s)));
}

TEST_F(PartnersRegisterPrintTest, StoredLayoutOfAnotherVersionIsReplacedWhenTheViewOpens) {
    Profile::WriteString(Profile::Settings, Layout::ColumnsKey, u"99=0x2;98=1x75;00=1x0;15=1x350;"_s);
    addPartners(1);
    open();
    EXPECT_EQ(Profile::GetString(Profile::Settings, Layout::ColumnsKey), Layout::DefaultColumnsText());
    const QString page = printPages().value(0);
    EXPECT_TRUE(page.contains(u"населено място"_s));
    EXPECT_FALSE(page.contains(u"забележки"_s));
}

TEST_F(PartnersRegisterPrintTest, F9PreviewsOnlyAListWithRowsAndOnlyWithTheRight) {
    CPartnersDlg& view = open();
    EXPECT_EQ(pressF9(), 0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Списъкът с контрагенти е празен."_s);
    EXPECT_EQ(recorder().last().flags & mb::IconMask, mb::IconInformation);

    addPartners(2);
    QTest::keyClick(view.SearchBox(), Qt::Key_F4);
    ASSERT_TRUE(WaitUntil([&] { return view.Rows().RowCount() == 2 && !view.IsReloadInProgress(); }));
    SetDefaultPrintOrientation(QPageLayout::Portrait);
    EXPECT_EQ(pressF9(), 1);
    EXPECT_EQ(recorder().count(), 1);

    QString rights(st_user::kRightsPositions, u'1');
    rights[24 - 1] = u'0';
    exec(ToAnsi(
        u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, '%1');"_s
            .arg(rights)));
    doc().SetCurrentUser(u"limited"_s);
    EXPECT_EQ(pressF9(), 0);
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(
        recorder().last().text,
        u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s);
}

// F9 while the list still loads prints the whole list: the load is let finish first.
TEST_F(PartnersRegisterPrintTest, F9DuringTheLoadWaitsForTheWholeList) {
    addPartners(3000);
    m_view = std::make_unique<CPartnersDlg>(doc(), m_host);
    m_view->OnInitialUpdate();
    int rowsShown = -1;
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog&) {
        EXPECT_FALSE(m_view->IsReloadInProgress());
        rowsShown = m_view->Rows().RowCount();
        return int(QDialog::Rejected);
    });
    m_view->HandleCommand(Dlg::IdPrint);
    EXPECT_EQ(rowsShown, 3000);
}

// The register's close box pressed while F9 waits for the load: the register stays until the load
// has ended, then closes, and no preview or message comes in it meanwhile.
TEST_F(PartnersRegisterPrintTest, ARegisterClosedWhileF9WaitsForTheLoadShowsNoPreview) {
    addPartners(3000);
    m_view = std::make_unique<CPartnersDlg>(doc(), m_host);
    m_view->OnInitialUpdate();
    m_view->show();
    int previews = 0;
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog&) {
        ++previews;
        return int(QDialog::Rejected);
    });
    bool stayed = false;
    QTimer::singleShot(0, m_view.get(), [&] {
        QCloseEvent close;
        QCoreApplication::sendEvent(m_view->windowHandle(), &close);
        stayed = m_view->isVisible();
    });
    ASSERT_TRUE(m_view->IsReloadInProgress());
    m_view->HandleCommand(Dlg::IdPrint);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(m_view->isVisible());
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_TRUE(WaitUntil([&] { return !m_view->isVisible(); }));
}

// The chooser offers "№ по ред" and the list's sixteen captions; the ticks are stored and the next
// printout follows them.
TEST_F(PartnersRegisterPrintTest, PrintedColumnsChooserStoresTheTicks) {
    addPartners(1);
    exec(ToAnsi(u"UPDATE partners SET partner_notes = 'само в брой';"_s));
    open();
    QStringList offered;
    OnNextModal([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(u"1005"_s);
        ASSERT_NE(list, nullptr);
        for (int line = 0; line < list->count(); ++line)
            offered << list->item(line)->text();
        // The operator unticks "адрес" and ticks "забележки" with the space bar, then confirms.
        for (int line : {5, 16}) {
            list->setFocus();
            list->setCurrentRow(line);
            QTest::keyClick(list, Qt::Key_Space);
        }
        dialog->findChild<QPushButton*>(u"1"_s)->click();
    });
    settingsMenu(Dlg::IdPrintedColumns);
    ASSERT_TRUE(WaitUntil([&] { return !offered.isEmpty(); }));
    EXPECT_EQ(offered,
              (QStringList{u"№ по ред"_s, u"наименование"_s, u"К"_s, u"Д"_s, u"населено място"_s, u"адрес"_s,
                           u"ид. номер"_s, u"ДДС"_s, u"ИН по ЗДДС"_s, u"М.О.Л"_s, u"телефон"_s, u"факс"_s,
                           u"e-mail"_s, u"URL"_s, u"плащане"_s, u"продажна цена"_s, u"забележки"_s}));

    CColumnInfoList expected = DefaultColumns();
    expected.SetVisible(4, 0);
    expected.SetVisible(15, 1);
    EXPECT_EQ(Profile::GetString(Profile::Settings, Layout::ColumnsKey), expected.ToString());
    const QString page = printPages().value(0);
    EXPECT_TRUE(page.contains(u"забележки"_s));
    EXPECT_TRUE(page.contains(u"само в брой"_s));
    EXPECT_FALSE(page.contains(u"адрес"_s));
    EXPECT_FALSE(page.contains(u"ул. Липа"_s));
}

// The menu ticks the stored payment method and font size; choosing an entry stores it, and a new
// partner starts with the chosen payment method.
TEST_F(PartnersRegisterPrintTest, SettingsMenuTicksAndStoresItsChoices) {
    CPartnersDlg& view = open();
    EXPECT_EQ(settingsMenu(Dlg::IdPayCard), (std::set<int>{Dlg::IdPayBank, Dlg::IdFontNormal}));
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"DefaultPaymentMethod"_s, -1), 3);
    EXPECT_EQ(settingsMenu(Dlg::IdFontLarge), (std::set<int>{Dlg::IdPayCard, Dlg::IdFontNormal}));
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"RepContrFontSize"_s, -1), 2);
    EXPECT_EQ(settingsMenu(Dlg::IdFontSmall), (std::set<int>{Dlg::IdPayCard, Dlg::IdFontLarge}));
    EXPECT_EQ(settingsMenu(Dlg::IdPayCash), (std::set<int>{Dlg::IdPayCard, Dlg::IdFontSmall}));
    EXPECT_EQ(settingsMenu(), (std::set<int>{Dlg::IdPayCash, Dlg::IdFontSmall}));
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"RepContrFontSize"_s, -1), 0);

    settingsMenu(Dlg::IdPayCashOnDelivery);
    OnNextModal([](QWidget* dialog) {
        auto* card = qobject_cast<CNewContragentDlg*>(dialog);
        ASSERT_NE(card, nullptr);
        TypeInto(card->Field(CNewContragentDlg::IdcName), u"Нов клиент"_s);
        TypeInto(card->Field(CNewContragentDlg::IdcCity), u"Варна"_s);
        QTest::keyClick(card->Field(CNewContragentDlg::IdcCity), Qt::Key_Return);
    });
    QTest::keyClick(view.List(), Qt::Key_F5);
    EXPECT_EQ(
        intValue(ToAnsi(u"SELECT partner_prefer_payment FROM partners WHERE partner_name = 'Нов клиент';"_s)),
        2);
}

} // namespace
