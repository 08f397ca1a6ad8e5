// The items register's CSV commands end to end: the file chosen, the import dialog driven by the
// operator's clicks and keys, and what reached the database, for 10,000 items in UTF-8 and in
// code page 1251.
#include "app/settings/CCsvImportDlg.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/items/ItemsRegisterFixture.h"
#include "tests/app/settings/CsvDialogDriving.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/GroupPickerChoice.h"
#include "tests/support/MenuDriving.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/WaitInput.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using namespace CsvDialogDriving;
using Register = CNomenclaturesDlg;

constexpr int LineCount = 10000;

class ItemsCsvRegisterTest : public ItemsRegisterFixture {
protected:
    ItemsCsvRegisterTest() {
        CCsvImportDlg::Install();
        Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s);
    }
    ~ItemsCsvRegisterTest() override { SetCsvImportDialog({}); }

    QString WriteFile(const QString& name, const QString& text, bool cp1251) {
        const QString path = tempPath() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cp1251 ? ToAnsi(text) : "\xEF\xBB\xBF" + text.toUtf8());
        return path;
    }

    // Runs the command on the file: in the dialog the columns are associated in order with the
    // captions, the encoding chosen, the caption line left out, and OK pressed; new items then go to
    // the group "Внос", made in the group picker the first time.
    void RunCommand(int command, const QString& path, bool cp1251, const QStringList& captions,
                    int fileLines = LineCount + 1) {
        fileDialogs().push(path);
        // The dialog opens in the other encoding: a file in code page 1251 is refused then, one with
        // the UTF-8 mark read as UTF-8; then the file's own encoding is chosen.
        Profile::WriteInt(Profile::Settings, u"DefaultCsvEncodingForImport"_s, cp1251 ? 0 : 1);
        bool driven = false;
        OnNextModal([&](QWidget* dialog) {
            driven = true;
            EXPECT_EQ(recorder().count(), cp1251 ? 1 : 0);
            recorder().clear();
            ChooseByKeys(Control<QComboBox>(dialog, Dlg::IdcEncoding),
                         cp1251 ? u"КОДИРАНЕ: CP1251"_s : u"КОДИРАНЕ: UNICODE UTF-8"_s);
            EXPECT_EQ(Control<CNumericEdit>(dialog, Dlg::IdcTotalRows)->text(), QString::number(fileLines));
            for (int column = 1; column <= captions.size(); ++column)
                Associate(dialog, column, captions[column - 1]);
            Click(dialog, Dlg::IdcFromStart);
            Retype(Control<CNumericEdit>(dialog, Dlg::IdcFirstRow), u"2"_s);
            if (command == Register::ID_IMPORT_ITEMS_CSV)
                ChooseGroupInPicker(u"Внос"_s);
            Click(dialog, 1);
        });
        view().HandleCommand(command);
        EXPECT_TRUE(driven);
    }
};

TEST_F(ItemsCsvRegisterTest, TenThousandItemsImportedAndTheirPricesUpdatedInEitherEncoding) {
    TestItem(u"Д-00001"_s).Name(u"Стока отпреди"_s).Price1(1).Insert(doc());
    openRegisterEmpty();
    for (const bool cp1251 : {false, true}) {
        const QString prefix = cp1251 ? u"Б"_s : u"Д"_s;
        exec(ToAnsi(u"DELETE FROM stocks WHERE code LIKE '%1-%' AND code != 'Д-00001';"_s.arg(prefix)));
        // Each item's price 1 is its number in cents; the file also holds the item stored before.
        QString items = u"код;наименование;мярка;цена\r\n"_s;
        QString prices = u"код;цена 2 с ДДС;себестойност\r\n"_s;
        double priceSum = 0;
        for (int line = 1; line <= LineCount; ++line) {
            const QString code = u"%1-%2"_s.arg(prefix).arg(line, 5, 10, QChar(u'0'));
            items += u"%1;„Ябълка“ сорт %2;кг;%3,%4\r\n"_s.arg(code)
                         .arg(line)
                         .arg(line / 100)
                         .arg(line % 100, 2, 10, QChar(u'0'));
            prices += u"%1;%2.5;%3\r\n"_s.arg(code).arg(line).arg(line % 7);
            priceSum += line / 100.0;
        }
        recorder().clear();
        RunCommand(Register::ID_IMPORT_ITEMS_CSV, WriteFile(u"стоки.csv"_s, items, cp1251), cp1251,
                   {u"номенклатурен код"_s, u"наименование"_s, u"мярка"_s, u"прод. цена #1 без ДДС"_s});
        const int imported = cp1251 ? LineCount : LineCount - 1;
        EXPECT_EQ(recorder().texts(),
                  QStringList{
                      u"Импортирани нови артикули: %1.\r\nПропуснати редове без код, наименование или мярка: "
                      u"0.\r\nПропуснати вече съществуващи артикули: %2.\r\nПропуснати редове с невалидни "
                      u"стойности: 0."_s.arg(imported)
                          .arg(LineCount - imported)});
        const QByteArray mine = ToAnsi(u"code LIKE '%1-%'"_s.arg(prefix));
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE " + mine + ';'), LineCount);
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM stores_qtty WHERE " + mine + ';'), imported);
        EXPECT_NEAR(
            value("SELECT SUM(price_1) FROM stocks WHERE " + mine + ToAnsi(u" AND code != 'Д-00001';"_s))
                .toDouble(),
            priceSum - (cp1251 ? 0 : 0.01), 1e-6);
        EXPECT_EQ(rows(ToAnsi(u"SELECT code, stock_name, units, price_1, price1_vat FROM stocks WHERE code = "
                              u"'%1-10000';"_s.arg(prefix))),
                  QStringList{u"%1-10000|„Ябълка“ сорт 10000|кг|100|0"_s.arg(prefix)});
        // The register lists them once the import is over.
        EXPECT_TRUE(reloadAndWait());
        EXPECT_TRUE(listedCodes().contains(u"%1-10000"_s.arg(prefix)));
        // Every new item is in the chosen group, so that the stock reports and counts see it.
        EXPECT_EQ(
            intValue("SELECT COUNT(*) FROM stocks JOIN groups ON groups.id = stocks.stock_group WHERE " +
                     mine + ToAnsi(u" AND groups.name = 'Внос';"_s)),
            imported);

        recorder().clear();
        RunCommand(Register::ID_IMPORT_PRICES_CSV, WriteFile(u"цени.csv"_s, prices, cp1251), cp1251,
                   {u"номенклатурен код"_s, u"прод. цена #2 с ДДС"_s, u"себестойност"_s});
        EXPECT_EQ(
            recorder().texts(),
            QStringList{
                u"Актуализирани артикули: 10000.\r\nПропуснати редове без код или стойност: 0.\r\n"
                u"Пропуснати редове с непознат код: 0.\r\nПропуснати редове с невалидни стойности: 0."_s});
        EXPECT_EQ(rows("SELECT COUNT(*), SUM(price_2), SUM(price2_vat), SUM(cost_price) FROM stocks WHERE " +
                       mine + ';'),
                  QStringList{u"10000|50010000|10000|29998"_s});
    }
}

// The import's wait box while it is shown.
CWaitBoxDlg* ImportWaitBox() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<CWaitBoxDlg*>(window);
        const QLabel* text = box != nullptr ? box->findChild<QLabel*>() : nullptr;
        if (box != nullptr && box->isVisible() && text != nullptr &&
            text->text() == u"Програмата записва данните от файла. Моля, почакайте..."_s)
            return box;
    }
    return nullptr;
}

// What the operator does while the register imports a file: the register stays until the import
// has ended and its outcome was told. A close from outside (the window's close box, Alt+F4) is done
// then; Esc is dropped, and a key queued in the import's last turn (its progress whole) reaches
// nothing after it.
TEST_F(ItemsCsvRegisterTest, TheRegisterStaysUntilItsImportEndsAndNothingDoneMeanwhileActsAfterIt) {
    using WaitInput::Act;
    for (int item = 1; item <= 3; ++item)
        TestItem(u"И-%1"_s.arg(item)).Name(u"Стока %1"_s.arg(item)).Price1(1).Insert(doc());
    const QString path = WriteFile(u"цени.csv"_s, u"код;цена\r\nИ-1;2\r\nИ-2;3\r\nИ-3;4\r\n"_s, false);
    for (const Act act : {Act::CloseBox, Act::AltF4, Act::Escape, Act::KeyQueuedAtTheEnd}) {
        SCOPED_TRACE(WaitInput::Name(act));
        exec("UPDATE stocks SET price_1 = 1;");
        openRegisterEmpty();
        const QPointer<CNomenclaturesDlg> shown = &view();
        bool done = false;
        bool stayed = false;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            CWaitBoxDlg* box = ImportWaitBox();
            if (done || box == nullptr)
                return;
            const auto* bar = box->findChild<QProgressBar*>();
            if (act == Act::KeyQueuedAtTheEnd &&
                (bar == nullptr || bar->maximum() == 0 || bar->value() < bar->maximum()))
                return;
            WaitInput::Do(act, shown, shown->SearchBox(), Qt::Key_K, u"K"_s);
            stayed = shown->isVisible();
            done = true;
        });
        watch.start();
        recorder().clear();
        RunCommand(Register::ID_IMPORT_PRICES_CSV, path, false,
                   {u"номенклатурен код"_s, u"прод. цена #1 без ДДС"_s}, 4);
        watch.stop();

        // The import's handler has ended with the register there all along, every price stored.
        EXPECT_TRUE(done);
        EXPECT_TRUE(stayed);
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().flags & mb::IconMask, mb::IconInformation);
        EXPECT_EQ(intValue("SELECT SUM(price_1) FROM stocks;"), 9);
        if (WaitInput::AsksClose(act)) {
            EXPECT_TRUE(WaitUntil([&] { return !shown->isVisible(); }));
        } else {
            WaitInput::DeliverQueued();
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(shown->SearchBox()->text(), QString());
        }
    }
}

// The prices export of the register, read back by the price update, gives the numbers it wrote, on
// a Bulgarian desktop (";" between fields, decimal comma) and on one of the C locale ("," and a
// point): each number in the desktop's form, a stale recipe cost as its number with the mark in a
// column of its own.
class PricesRoundTrip : public ItemsCsvRegisterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PricesRoundTrip, PricesExportReadBackByThePriceUpdateGivesTheSameNumbers) {
    const bool bulgarian = GetParam();
    const ScopedDefaultLocale desktop(bulgarian ? QLocale(QLocale::Bulgarian, QLocale::Bulgaria)
                                                : QLocale::c());
    // The separator of the desktop's locale.
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, QString());
    TestItem(u"M1"_s).Name(u"Брашно"_s).Units(u"кг"_s).CostPrice(2.5).Price1(7.75).Price2(12.5).Insert(doc());
    TestItem(u"M2"_s)
        .Name(u"Захар"_s)
        .Units(u"кг"_s)
        .CostPrice(1234.56)
        .Price1(2345.5)
        .Price2(0.05)
        .Insert(doc());
    // A recipe without stock whose cost is stale: the register shows its last cost marked "*".
    TestItem(u"R1"_s)
        .Name(u"Кекс"_s)
        .Units(u"бр."_s)
        .Recipe()
        .Dirty(1)
        .CostPrice(8.09)
        .LastPrice(8.09)
        .Price1(3.1)
        .Price2(4.2)
        .Component(u"M1"_s, 1)
        .Insert(doc());
    const QByteArray prices = "SELECT code, price_1, price_2, cost_price FROM stocks ORDER BY code;";
    const QStringList stored = rows(prices);
    openRegister();
    ASSERT_EQ(shownCell(u"R1"_s, st_items_register_row::CostPrice), u"8.09*"_s);

    const QString path = tempPath() + u"/цени.csv"_s;
    fileDialogs().push(path);
    view().HandleCommand(Register::ID_EXPORT_PRICES);
    ASSERT_EQ(recorder().texts(), QStringList{u"Файлът беше записан успешно."_s});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts);
    const QStringList expected =
        bulgarian ? QStringList{u"код;наименование;мярка;прод. цена 1;прод. цена 2;себестойност;*"_s,
                                u"M1;Брашно;кг;7,75;12,50;2,50;"_s, u"M2;Захар;кг;2345,50;0,05;1234,56;"_s,
                                u"R1;Кекс;бр.;3,10;4,20;8,09;*"_s}
                  : QStringList{u"код,наименование,мярка,прод. цена 1,прод. цена 2,себестойност,*"_s,
                                u"M1,Брашно,кг,7.75,12.50,2.50,"_s, u"M2,Захар,кг,2345.50,0.05,1234.56,"_s,
                                u"R1,Кекс,бр.,3.10,4.20,8.09,*"_s};
    EXPECT_EQ(lines, expected);

    exec("UPDATE stocks SET price_1 = 0, price_2 = 0, cost_price = 0;");
    recorder().clear();
    fileDialogs().push(path);
    Profile::WriteInt(Profile::Settings, u"DefaultCsvEncodingForImport"_s, 0);
    bool driven = false;
    OnNextModal([&](QWidget* dialog) {
        driven = true;
        Associate(dialog, 1, u"номенклатурен код"_s);
        Associate(dialog, 4, u"прод. цена #1 без ДДС"_s);
        Associate(dialog, 5, u"прод. цена #2 без ДДС"_s);
        Associate(dialog, 6, u"себестойност"_s);
        Click(dialog, Dlg::IdcFromStart);
        Retype(Control<CNumericEdit>(dialog, Dlg::IdcFirstRow), u"2"_s);
        Click(dialog, 1);
    });
    view().HandleCommand(Register::ID_IMPORT_PRICES_CSV);
    EXPECT_TRUE(driven);
    EXPECT_EQ(recorder().texts(),
              QStringList{
                  u"Актуализирани артикули: 3.\r\nПропуснати редове без код или стойност: 0.\r\n"
                  u"Пропуснати редове с непознат код: 0.\r\nПропуснати редове с невалидни стойности: 0."_s});
    EXPECT_EQ(rows(prices), stored);
}

INSTANTIATE_TEST_SUITE_P(BulgarianAndC, PricesRoundTrip, ::testing::Bool());

// A large import gives the memory it took back to the system when it ends: after the register's
// import of 60,000 new items (the file read and shown by the dialog, the items stored, the list
// loaded again) the process keeps little free heap, not what the job took and freed, for the rest
// of the session.
TEST_F(ItemsCsvRegisterTest, ALargeImportGivesTheMemoryItTookBackWhenItEnds) {
    constexpr int Items = 60000;
    QString items = u"код;наименование;мярка;цена\r\n"_s;
    for (int line = 1; line <= Items; ++line)
        items += u"Г-%1;Круша „Конференция“ от склад %2;кг;%3,50\r\n"_s.arg(line, 6, 10, QChar(u'0'))
                     .arg(line % 97)
                     .arg(line % 1000);
    const QString path = WriteFile(u"много стоки.csv"_s, items, false);
    items.clear();
    openRegisterEmpty();
    // What the test's own preparations freed goes back first.
    if (PeakMemory::FreeHeapKeptKib() < 0)
        GTEST_SKIP() << "the free heap the process keeps cannot be measured here";
    const qint64 before = PeakMemory::ResidentKib();
    RunCommand(Register::ID_IMPORT_ITEMS_CSV, path, false,
               {u"номенклатурен код"_s, u"наименование"_s, u"мярка"_s, u"прод. цена #1 без ДДС"_s},
               Items + 1);
    EXPECT_EQ(intValue(ToAnsi(u"SELECT COUNT(*) FROM stocks WHERE code LIKE 'Г-%';"_s)), Items);
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(view().Rows().RowCount(), Items);
    const qint64 grown = PeakMemory::ResidentKib() - before;
    const qint64 kept = PeakMemory::FreeHeapKeptKib();
    // Before, about 8 MB of what the job freed stayed with the process.
    EXPECT_LT(kept, 3 * 1024) << kept << " KiB of free heap kept; the process grew by " << grown << " KiB";
}

// The group picker cancelled after the import dialog imports nothing and says nothing.
TEST_F(ItemsCsvRegisterTest, NewItemsWithoutAChosenGroupAreNotImported) {
    openRegisterEmpty();
    fileDialogs().push(WriteFile(u"стоки.csv"_s, u"А1;Круши;кг\r\n"_s, false));
    Profile::WriteInt(Profile::Settings, u"DefaultCsvEncodingForImport"_s, 1);
    OnNextModal([](QWidget* dialog) {
        for (int column = 1; column <= 3; ++column)
            Associate(dialog, column,
                      QStringList{u"номенклатурен код"_s, u"наименование"_s, u"мярка"_s}[column - 1]);
        WhenDialog<CGroupSelectDlg>(
            [](CGroupSelectDlg* picker) { QTest::keyClick(picker->Tree(), Qt::Key_Escape); });
        Click(dialog, 1);
    });
    view().HandleCommand(Register::ID_IMPORT_ITEMS_CSV);
    EXPECT_EQ(intValue(ToAnsi(u"SELECT COUNT(*) FROM stocks WHERE code = 'А1';"_s)), 0);
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u" / "_s).toStdString();
}

// A menu entry's command runs once the menu has closed and the key that chose it has returned: the
// import pumps events while it reads, and a menu deleted under its own key press crashed the
// program. Twice from the more-actions menu, then from the list header's menu, whose dialog the
// menu also outlives.
TEST_F(ItemsCsvRegisterTest, MenuEntriesRunTheirCommandsAfterTheMenuHasReturned) {
    openRegisterEmpty();
    const QString path = WriteFile(u"стоки.csv"_s, u"код;наименование\r\nА1;Круши\r\n"_s, false);
    const QString import = u"Импорт"_s;
    const struct {
        bool header;
        QStringList path;
        QString dialog;
    } cases[] = {
        {false,
         {import, u"Импортиране на нови стоки и материали от CSV файл..."_s},
         u"Импорт на данни от CSV файл..."_s},
        {false, {import, u"Актуализация на цените от CSV файл..."_s}, u"Импорт на данни от CSV файл..."_s},
        {true, {u"Скриване и показване на колони..."_s}, QString()},
    };
    for (const auto& c : cases) {
        if (!c.header)
            fileDialogs().push(path);
        bool keyReturned = false;
        bool opened = false;
        QPointer<QMenu> menu;
        OnNextModal([&](QWidget* dialog) {
            opened = true;
            EXPECT_TRUE(keyReturned) << c.path.last().toStdString();
            if (!c.dialog.isEmpty()) {
                EXPECT_EQ(dialog->windowTitle(), c.dialog);
            }
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        if (c.header) {
            QHeaderView* header = view().List()->horizontalHeader();
            const QPoint at(10, header->height() / 2);
            QContextMenuEvent event(QContextMenuEvent::Keyboard, at, header->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(header->viewport(), &event);
        } else {
            auto* more = view().findChild<QPushButton*>(QString::number(Register::IDC_MORE_ACTIONS));
            ASSERT_NE(more, nullptr);
            more->setFocus();
            QTest::keyClick(more, Qt::Key_Space);
        }
        menu = MenuDriving::ShownPopup();
        ASSERT_NE(menu, nullptr);
        MenuDriving::ChoosePopupPathByKeys(menu, c.path);
        keyReturned = true;
        ASSERT_TRUE(WaitUntil([&] { return opened; })) << c.path.last().toStdString();
        EXPECT_TRUE(menu.isNull() || !menu->isVisible());
    }
    EXPECT_EQ(recorder().texts(), QStringList{});
}

} // namespace
