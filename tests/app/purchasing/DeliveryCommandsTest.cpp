// The delivery view's commands driven by keys: starting a delivery or a return over unsaved lines,
// the store check, scanning an item already listed, and the printout of what the view shows.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/CSupplyNewStockDlg.h"
#include "app/purchasing/DeliveryLineAdding.h"
#include "app/purchasing/DeliveryLineCells.h"
#include "app/purchasing/DeliveryPrintLayout.h"
#include "app/shell/IViewHost.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/PrintJob.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using Cell = st_supply_line_cells;

namespace {

// Fixture for the delivery view's key-driven commands. Each test starts with a database holding
// store 1 and item B7 (last price 2.5, barcode 3800001, 10 in store 1). Open builds the view
// against a host that only records view switches, and m_messages captures every message box and
// answers it from a queue.
class DeliveryCommandsTest : public DatabaseFixture {
protected:
    // Records each requested view id and returns 1, so the view never really switches while the
    // test can still check what it asked for.
    class RecordingHost : public IViewHost {
    public:
        int SwitchView(int viewId) override {
            switches.append(viewId);
            return 1;
        }
        QList<int> switches;
    };

    // The base SetUp runs first so the database exists before the store and item rows are
    // inserted.
    void SetUp() override {
        DatabaseFixture::SetUp();
        exec("INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, invoice_to, users, "
             "is_hidden) VALUES (1, 'Склад', 'Варна', '', 1, 0, 0, '', 0);");
        // B7's price of 2.5 is behind every expected value below; for example, 20 units give 20 ×
        // 2.5 = 50.00.
        TestItem(u"B7"_s)
            .Name(u"Боя"_s)
            .Units(u"л"_s)
            .LastPrice(2.5)
            .Barcode(u"3800001"_s)
            .InStore(1, 10)
            .Insert(doc());
    }
    // Makes store 1 the active store. Tests that leave this out exercise the guard that refuses
    // document commands without one.
    void UseStore() {
        st_store store;
        store.id = 1;
        store.description = u"Склад"_s;
        doc().SetActiveStore(store);
    }
    // Replaces any earlier view and calls OnInitialUpdate before show. It then waits until the
    // window is active so that later key clicks reach it. The returned reference lives in m_view
    // until the next Open or the end of the fixture.
    CDeliveryDlg& Open() {
        m_view = std::make_unique<CDeliveryDlg>(doc(), m_host);
        m_view->resize(1300, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        return *m_view;
    }
    // A line of the item as the picker adds it.
    int AddPickedLine(double quantity) {
        st_stock_item item;
        doc().LoadItem(u"B7"_s, &item, 0, 2, -1, -2);
        // PickedLine gets IsReturn, so the quantity's sign follows the view's mode: 20 in a return
        // shows as -20. The returned value is the new row's index.
        return m_view->AppendLine(DeliveryLineAdding::PickedLine(item, quantity, m_view->IsReturn(), 2));
    }
    // This only arms a reply for the next CEditValueDlg. It types the barcode and presses Return,
    // so it must be called before the key that opens the prompt (F1 in these tests).
    static void ScanBarcode(const QString& barcode) {
        WhenDialog<CEditValueDlg>([barcode](CEditValueDlg* prompt) {
            auto* box = prompt->findChild<QLineEdit*>();
            QTest::keyClicks(box, barcode);
            QTest::keyClick(box, Qt::Key_Return);
        });
    }

    // Members are destroyed in reverse order, so m_view goes first while m_host, which the view
    // was built with, is still alive.
    MessageRecorder m_messages;
    RecordingHost m_host;
    std::unique_ptr<CDeliveryDlg> m_view;
};

// With one unsaved line, F7 asks for confirmation: No keeps the line, and Yes clears it and starts
// a fresh delivery.
TEST_F(DeliveryCommandsTest, F7OverUnsavedLinesAsksAndKeepsThemOnNo) {
    UseStore();
    CDeliveryDlg& view = Open();
    AddPickedLine(3);
    // The answer is queued before the key press because the question is modal and the recorder
    // replies to it as it opens.
    m_messages.pushAnswer(mb::IdNo);
    QTest::keyClick(&view, Qt::Key_F7);
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(
        m_messages.messages()[0].text,
        u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли сте, че желаете да "
        u"продължите?"_s);
    EXPECT_EQ(view.Lines().LineCount(), 1);

    m_messages.pushAnswer(mb::IdYes);
    QTest::keyClick(&view, Qt::Key_F7);
    // After Yes the view is a new delivery: no lines, not a return, and the delivery title.
    EXPECT_EQ(view.Lines().LineCount(), 0);
    EXPECT_FALSE(view.IsReturn());
    EXPECT_TRUE(view.IsNewDocument());
    EXPECT_EQ(view.TitleLabel()->text().trimmed(), u"ДОСТАВКА НА СТОКИ И МАТЕРИАЛИ В СКЛАДА"_s);
}

// Starting a return changes the title and styles it red. Scanning B7 then moves the listed return
// line one unit further negative instead of adding a row.
TEST_F(DeliveryCommandsTest, ANewReturnIsTitledInRedAndAScanLowersTheListedLineByOne) {
    UseStore();
    CDeliveryDlg& view = Open();
    view.HandleCommand(CDeliveryDlg::IdNewReturn);
    ASSERT_TRUE(view.IsReturn());
    EXPECT_EQ(view.TitleLabel()->text().trimmed(), u"ВРЪЩАНЕ НА СТОКИ И МАТЕРИАЛИ КЪМ ДОСТАВЧИК"_s);
    EXPECT_TRUE(view.TitleLabel()->styleSheet().contains(u"red"_s));
    const int row = AddPickedLine(20);
    // A picked quantity of 20 in return mode is stored negated.
    EXPECT_EQ(view.Lines().GetCell(row, Cell::Quantity), u"-20"_s);

    ScanBarcode(u"3800001"_s);
    QTest::keyClick(&view, Qt::Key_F1);
    // The streamed text is only built when the expectation fails, so indexing the first message
    // never happens on an empty list.
    EXPECT_TRUE(m_messages.messages().isEmpty()) << m_messages.messages()[0].text.toStdString();
    ASSERT_EQ(view.Lines().LineCount(), 1);
    // The scan turns -20 into -21, and -21 × 2.5 = -52.50.
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Quantity), u"-21"_s);
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Value), u"-52.50"_s);
}

// No CSupplyNewStockDlg handler is armed and no message is expected, so the scan must update the
// line without opening the line dialog: 20 becomes 21 and 21 × 2.5 = 52.50.
TEST_F(DeliveryCommandsTest, AScanRaisesADeliveredLineByOneWithoutTheLineDialog) {
    UseStore();
    CDeliveryDlg& view = Open();
    AddPickedLine(20);
    ScanBarcode(u"3800001"_s);
    QTest::keyClick(&view, Qt::Key_F1);
    EXPECT_TRUE(m_messages.messages().isEmpty());
    ASSERT_EQ(view.Lines().LineCount(), 1);
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Quantity), u"21"_s);
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Value), u"52.50"_s);
}

// A line held as one stack of factor 12 at 30 per stack gets a whole stack from a scan, not one
// unit.
TEST_F(DeliveryCommandsTest, AScanOfALineInAStackAddsAStackOfItsFactor) {
    UseStore();
    CDeliveryDlg& view = Open();
    st_stock_item item;
    doc().LoadItem(u"B7"_s, &item, 0, 2, -1, -2);
    st_supply_line_values stack;
    stack.quantity = 12;
    stack.unitPrice = 2.5;
    stack.secondaryUnit = 1;
    stack.secondaryUnitName = u"стек"_s;
    stack.secondaryQuantity = 1;
    stack.secondaryUnitPrice = 30;
    stack.conversionFactor = 12;
    // PickedLine builds the cells for 12 units, then WriteLineValues puts the stack values into
    // those same cells.
    st_supply_line_cells line = DeliveryLineAdding::PickedLine(item, 12, false, 2);
    DeliveryLineCells::WriteLineValues(line, stack, 2);
    view.AppendLine(line);

    ScanBarcode(u"3800001"_s);
    QTest::keyClick(&view, Qt::Key_F1);

    EXPECT_TRUE(m_messages.messages().isEmpty());
    ASSERT_EQ(view.Lines().LineCount(), 1);
    QStringList cells;
    for (const int cell :
         {Cell::Quantity, Cell::SecondaryUnit, Cell::SecondaryQuantity, Cell::ConversionFactor, Cell::Value})
        cells << view.Lines().GetCell(0, cell);
    // After the scan: 12 + 12 = 24 units, 2 stacks, factor still 12, and 2 × 30 = 60.00.
    EXPECT_EQ(cells, (QStringList{u"24"_s, u"стек"_s, u"2"_s, u"12"_s, u"60.00"_s}));
}

// Open is called without UseStore, so each of the six commands must answer with exactly one "needs
// an active store" message.
TEST_F(DeliveryCommandsTest, CommandsOnTheDocumentNeedAnActiveStore) {
    CDeliveryDlg& view = Open();
    for (int command : {CDeliveryDlg::IdNewDelivery, CDeliveryDlg::IdNewReturn, CDeliveryDlg::IdAddItem,
                        CDeliveryDlg::IdBarcode, CDeliveryDlg::IdNewItem, CDeliveryDlg::IdPrint}) {
        // The recorder is cleared per command so the count of one applies to each command
        // separately.
        m_messages.clear();
        view.HandleCommand(command);
        ASSERT_EQ(m_messages.messages().size(), 1) << command;
        EXPECT_EQ(m_messages.messages()[0].text, u"Тази функция изисква да изберете активен складов обект."_s)
            << command;
    }
    // IdNewReturn was refused too, so the mode stays a delivery.
    EXPECT_FALSE(view.IsReturn());
}

TEST_F(DeliveryCommandsTest, ThePrintoutTakesTheViewsHeaderLinesAndTotals) {
    UseStore();
    CDeliveryDlg& view = Open();
    AddPickedLine(20);
    view.m_invoiceNumber = u"777"_s;
    view.m_supplier.partner_name = u"Доставчик ООД"_s;
    // The fields are pushed into the controls and the controls refreshed before PrintDocument, so
    // the printout reads what the screen shows.
    view.UpdateData(false);
    view.UpdateControls(true);
    DeliveryPrintLayout layout(view.PrintDocument());
    const QStringList pages = PdfText::PrintAndRead(layout, tempPath() + u"/delivery.pdf"_s);
    ASSERT_EQ(pages.size(), 1);
    // Runs of spaces and tabs from the PDF's column layout are collapsed to single spaces so the
    // contains checks below can match whole rows.
    const QString page = QString(pages[0]).replace(QRegularExpression(u"[ \\t]+"_s), u" "_s);
    // The line row reads: number 1, code, name, unit, quantity 20, price 2.50, value 20 × 2.5 =
    // 50.00; 50.00 also appears as a total.
    for (const QString& text : {u"ОБЕКТ: Склад"_s, u"КЪМ ФАКТУРА № 777"_s, u"Име: Доставчик ООД"_s,
                                u"1 B7 Боя л 20 2.50 50.00"_s, u"50.00"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
}

TEST_F(DeliveryCommandsTest, ThePrintoutShowsTheVatRateTheDeliveryUsed) {
    // The firm is VAT-registered at 20, but the test overrides the rate in the view for this one
    // delivery.
    exec("UPDATE firmdata SET vat_registered = 1, vat_value = 20;");
    UseStore();
    CDeliveryDlg& view = Open();
    AddPickedLine(20);
    // The rate is changed for this delivery only: 9 % of 50.00 is 4.50.
    Retype(view.findChild<QWidget*>(QString::number(CDeliveryDlg::IdcVatRate)), u"9"_s);
    // Index 3 of totals is the VAT amount, as in the return test below where it is -1.00.
    ASSERT_EQ(view.PrintDocument().totals[3].trimmed(), u"4.50"_s);
    DeliveryPrintLayout layout(view.PrintDocument());
    const QStringList pages = PdfText::PrintAndRead(layout, tempPath() + u"/delivery.pdf"_s);
    ASSERT_EQ(pages.size(), 1);
    const QString page = QString(pages[0]).replace(QRegularExpression(u"[ \\t]+"_s), u" "_s);
    EXPECT_TRUE(page.contains(u"ДДС 9.00%: 4.50"_s)) << page.toStdString();
    // The firm's 20 % must not appear anywhere on the page once the view's rate is 9 %.
    EXPECT_FALSE(page.contains(u"ДДС 20.00%"_s)) << page.toStdString();
}

// A return's totals must print with the same negative values the screen shows.
TEST_F(DeliveryCommandsTest, AReturnsPrintoutShowsItsVatAndTheAmountDueAsTheScreenDoes) {
    exec("UPDATE firmdata SET vat_registered = 1, vat_value = 20;");
    UseStore();
    CDeliveryDlg& view = Open();
    view.HandleCommand(CDeliveryDlg::IdNewReturn);
    ASSERT_TRUE(view.IsReturn());
    AddPickedLine(2);
    view.UpdateControls(true);
    const DeliveryPrintDocument shown = view.PrintDocument();
    // Spaces are removed because the totals carry padding. For 2 units returned: 2 × -2.5 = -5.00,
    // the second entry 0.00, -5.00 again, VAT 20 % of -5.00 = -1.00, and -5.00 + -1.00 = -6.00
    // due.
    ASSERT_EQ(QStringList(shown.totals.begin(), shown.totals.end()).join(u'|').remove(u' '),
              u"-5.00|0.00|-5.00|-1.00|-6.00"_s);
    DeliveryPrintLayout layout(shown);
    const QStringList pages = PdfText::PrintAndRead(layout, tempPath() + u"/return.pdf"_s);
    ASSERT_EQ(pages.size(), 1);
    const QString page = QString(pages[0]).replace(QRegularExpression(u"[ \\t]+"_s), u" "_s);
    for (const QString& text : {u"СУМА: -5.00"_s, u"ДДС 20.00%: -1.00"_s, u"СУМА ЗА ПЛАЩАНЕ: -6.00"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
}

} // namespace

namespace {

// Adds a replaceable partner picker. PickPartner answers the picker's call with a fixed partner id
// and records the list mode each call used.
class DeliverySupplierTest : public DeliveryCommandsTest {
protected:
    void TearDown() override {
        // An empty hook is installed before the base TearDown so the lambda, which captures this
        // fixture, cannot outlive the test.
        PartnerPickerHook::Install({});
        DeliveryCommandsTest::TearDown();
    }
    void PickPartner(int id) {
        PartnerPickerHook::Install(
            [this, id](CBrinvastelDoc&, QWidget*, int listMode, int, int* partnerId, QString*) {
                m_listModes.append(listMode);
                *partnerId = id;
                return true;
            });
    }
    QList<int> m_listModes;
};

// F8 picks a supplier and takes its MOL as "given by" and its preferred payment method. A
// VAT-registered supplier turns a 0.00 rate into 20.00 only after a Yes, and a non-registered one
// turns the rate to 0.00 without asking.
TEST_F(DeliverySupplierTest, F8TakesTheSuppliersVatGivenByAndPaymentMethod) {
    TestPartner(3, u"Регистриран АД"_s)
        .Mol(u"Георги Иванов"_s)
        .Set("partner_vat_registered", 1)
        .Set("partner_prefer_payment", 1)
        .Insert(doc());
    TestPartner(4, u"Нерегистриран ЕТ"_s)
        .Mol(u"Анна Петрова"_s)
        .Set("partner_vat_registered", 0)
        .Set("partner_prefer_payment", 3)
        .Insert(doc());
    UseStore();
    CDeliveryDlg& view = Open();
    // One row per F8 press: partner id, rate set before, queued answer, expected number of
    // questions, then the expected rate, given-by name and payment method afterwards.
    const struct {
        int partner;
        const char* rateBefore;
        int answer;
        int questions;
        const char* rateAfter;
        const char* givenBy;
        int payMethod;
    } cases[] = {
        {3, "0.00", mb::IdYes, 1, "20.00", "Георги Иванов", CDeliveryDlg::PayBank},
        {3, "0.00", mb::IdNo, 1, "0.00", "Георги Иванов", CDeliveryDlg::PayBank},
        {4, "20.00", mb::IdYes, 0, "0.00", "Анна Петрова", CDeliveryDlg::PayCash},
        {3, "20.00", mb::IdYes, 0, "20.00", "Георги Иванов", CDeliveryDlg::PayBank},
    };
    // Each case sets its starting rate and pushes it to the controls. The queued answer is only
    // used when a question is actually asked (questions = 1).
    for (const auto& c : cases) {
        view.m_vatRateText = QString::fromLatin1(c.rateBefore);
        view.UpdateData(false);
        m_messages.clear();
        m_messages.pushAnswer(c.answer);
        PickPartner(c.partner);
        QTest::keyClick(&view, Qt::Key_F8);
        EXPECT_EQ(m_messages.messages().size(), c.questions) << c.partner << c.rateBefore;
        EXPECT_EQ(view.m_supplier.partner_id, c.partner);
        EXPECT_EQ(view.m_vatRateText, QString::fromLatin1(c.rateAfter)) << c.partner << c.rateBefore;
        EXPECT_EQ(view.m_givenBy, QString::fromUtf8(c.givenBy));
        // partner_prefer_payment 1 leads to PayBank for partner 3 and 3 leads to PayCash for
        // partner 4.
        EXPECT_EQ(view.m_payMethod, c.payMethod);
    }
    // QList<int>(4, 2) is four entries of 2, so each of the four picks opened the picker in list
    // mode 2.
    EXPECT_EQ(m_listModes, QList<int>(4, 2));
}

} // namespace

namespace {

// A manual number keeps only its last ten digits and warns: typing 12345678901 leaves 2345678901.
TEST_F(DeliveryCommandsTest, ANumberTypedByHandKeepsItsLastTenDigits) {
    UseStore();
    CDeliveryDlg& view = Open();
    m_messages.pushAnswer(mb::IdYes);
    // Clicking the number label asks for confirmation first; Yes is already queued, so the edit
    // replaces the label.
    QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
    ASSERT_FALSE(m_messages.messages().isEmpty());
    EXPECT_EQ(m_messages.messages()[0].text, u"Ръчна корекция на номера на документа?"_s);
    EXPECT_EQ(m_messages.messages()[0].caption, u"Потвърдете"_s);
    auto* edit = qobject_cast<QLineEdit*>(view.Control(CDeliveryDlg::IdcNumberEdit));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_FALSE(view.NumberLabel()->isVisible());
    QTest::keyClicks(edit, u"12345678901"_s);
    EXPECT_EQ(edit->text(), u"2345678901"_s);
    // The stored document id follows the edit's text as it is typed.
    EXPECT_EQ(view.m_docId, 2345678901LL);
    bool warned = false;
    // The warning may be one of several messages, so all recorded messages are searched for it.
    for (const UserMessage& message : m_messages.messages())
        warned = warned || message.text == u"Номерът на документа не може да надвишава 10 цифри."_s;
    EXPECT_TRUE(warned);
    // Return closes the edit and shows the label again, now starting with the new number.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(view.NumberLabel()->isVisible());
    EXPECT_TRUE(view.NumberLabel()->text().startsWith(u"2345678901"_s));
}

} // namespace

namespace {

TEST_F(DeliveryCommandsTest, TheNewOperationMenuOffersADeliveryFirstAndAReturn) {
    UseStore();
    CDeliveryDlg& view = Open();
    view.HandleCommand(CDeliveryDlg::IdNewOperationMenu);
    QMenu* menu = nullptr;
    // The menu is a popup, so the test polls activePopupWidget until it exists.
    ASSERT_TRUE(WaitUntil([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    }));
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), u"Започни нова операция за доставка на стоки\tF7"_s);
    EXPECT_EQ(actions[1]->text(), u"Върни доставени стоки\tShift+F7"_s);
    EXPECT_EQ(menu->defaultAction(), actions[0]);
    // Two Down presses, as this test expects, end on the return entry, and Return runs it.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCoreApplication::processEvents(); // the entry runs once the menu has returned
    // The view switches to return mode some time after the menu closes, so the test waits for it.
    ASSERT_TRUE(WaitUntil([&] { return view.IsReturn(); }));
    EXPECT_TRUE(view.IsNewDocument());
}

// The buttons and the number that had only the mouse run by the keys their tooltips show, typed
// anywhere in the view.
TEST_F(DeliveryCommandsTest, TheReturnTheNewSupplierTheNewItemThePrintAndTheNumberRunByTheirKeys) {
    UseStore();
    CDeliveryDlg& view = Open();
    struct Case {
        int control;
        QKeyCombination key;
        QString toolTipStart;
    };
    // Each case pairs a control with the key that must run it and the start of its tooltip, which
    // names that key.
    const Case cases[] = {
        {CDeliveryDlg::IdNewReturn, Qt::SHIFT | Qt::Key_F7, u"(Shift+F7) Връщане на стоки"_s},
        {CDeliveryDlg::IdNewSupplier, Qt::CTRL | Qt::Key_F8, u"(Ctrl+F8) Създава нов доставчик"_s},
        {CDeliveryDlg::IdNewItem, Qt::SHIFT | Qt::Key_F2, u"(Shift+F2) Създаване и добавяне"_s},
        {CDeliveryDlg::IdPrint, Qt::CTRL | Qt::Key_P, u"(Ctrl+P) Отпечатва документа"_s},
        {CDeliveryDlg::IdcNumberLabel, QKeyCombination(Qt::Key_F12), u"(F12) Ръчна корекция на номера"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_TRUE(view.Control(c.control)->toolTip().startsWith(c.toolTipStart));
    }
    // Keys go to the line list, not the view itself, to show they work from a child widget that
    // has focus.
    const auto press = [&](QKeyCombination key) {
        QTest::keyClick(view.LineList(), key.key(), key.keyboardModifiers());
    };

    press(Qt::SHIFT | Qt::Key_F7);
    EXPECT_TRUE(view.IsReturn());
    EXPECT_TRUE(view.IsNewDocument());

    QStringList cards;
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_F8, Qt::SHIFT | Qt::Key_F2}) {
        // Each key opens a modal card. The handler records its title and rejects it so nothing is
        // created.
        OnNextModal([&cards](QWidget* dialog) {
            cards.append(dialog->windowTitle());
            qobject_cast<QDialog*>(dialog)->reject();
        });
        press(key);
    }
    EXPECT_EQ(cards, (QStringList{u"Създаване на контрагент"_s, u"Създаване на артикул"_s}));

    press(QKeyCombination(Qt::Key_F12));
    // F12 starts the same confirmation as clicking the number label.
    EXPECT_EQ(m_messages.last().text, u"Ръчна корекция на номера на документа?"_s);

    // A line is added so the document has unsaved content, which makes Ctrl+P ask to save first.
    AddPickedLine(2);
    m_messages.pushAnswer(mb::IdNo);
    press(Qt::CTRL | Qt::Key_P);
    EXPECT_EQ(m_messages.last().text, u"Операцията все още не е съхранена. Съхраняване сега?"_s);
}

} // namespace

namespace {

// F2 opens the item picker on the goods-and-materials tab. Rejecting it adds no lines.
TEST_F(DeliveryCommandsTest, F2OpensThePickerOnItsGoodsAndMaterialsTab) {
    UseStore();
    CDeliveryDlg& view = Open();
    QString openedOn;
    WhenDialog<CNomenclatureSelectionDlg>([&openedOn](CNomenclatureSelectionDlg* picker) {
        openedOn = picker->Tabs()->tabText(picker->Tabs()->currentIndex());
        picker->reject();
    });
    QTest::keyClick(&view, Qt::Key_F2);
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(openedOn, u"Стоки и материали"_s);
    EXPECT_EQ(view.Lines().LineCount(), 0);
}

// In a return, items marked in the picker are added in marking order with negated quantities.
TEST_F(DeliveryCommandsTest, F2InAReturnAddsTheMarkedItemsWithNegatedQuantities) {
    TestItem(u"C9"_s).Name(u"Лак"_s).Units(u"л"_s).LastPrice(4).InStore(1, 10).Insert(doc());
    UseStore();
    CDeliveryDlg& view = Open();
    view.HandleCommand(CDeliveryDlg::IdNewReturn);
    ASSERT_TRUE(view.IsReturn());
    WhenDialog<CNomenclatureSelectionDlg>([](CNomenclatureSelectionDlg* picker) {
        ASSERT_TRUE(WaitForActive(picker));
        // The test waits until loading finishes and both C9 and B7 are listed before marking.
        ASSERT_TRUE(WaitUntil([picker] { return !picker->IsLoading() && picker->Rows().RowCount() == 2; }));
        CSortedListCtrl* list = picker->List();
        list->setFocus();
        QTest::keyClick(picker, Qt::Key_M, Qt::ControlModifier);
        for (const QString& code : {u"C9"_s, u"B7"_s}) {
            for (int row = 0; row < list->GetItemCount(); ++row)
                if (list->GetItemText(row, 0) == code)
                    list->SelectItem(row);
            // Each Space on a selected row opens a prompt, which is accepted as is. That gives
            // quantity 1, negated in the return: -1 × 4 = -4.00 for C9.
            OnNextModal([](QWidget* prompt) { static_cast<QDialog*>(prompt)->accept(); });
            QTest::keyClick(list, Qt::Key_Space);
        }
        picker->activateWindow();
        ASSERT_TRUE(WaitForActive(picker));
        // F9 closes the picker and hands the marked items to the view.
        QTest::keyClick(picker, Qt::Key_F9);
    });
    QTest::keyClick(&view, Qt::Key_F2);
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    // Any message at all fails the test, naming its text.
    for (const UserMessage& message : m_messages.messages())
        ADD_FAILURE() << message.text.toStdString();
    ASSERT_EQ(view.Lines().LineCount(), 2);
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Code), u"C9"_s);
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Quantity), u"-1"_s);
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Value), u"-4.00"_s);
    EXPECT_EQ(view.Lines().GetCell(1, Cell::Code), u"B7"_s);
    EXPECT_EQ(view.Lines().GetCell(1, Cell::Quantity), u"-1"_s);
}

} // namespace

namespace {

// Printing an unsaved delivery asks to save, and after Yes the document is saved before the
// preview opens.
TEST_F(DeliverySupplierTest, PrintingAnUnsavedDeliverySavesItFirstAndOpensThePreview) {
    TestPartner(3, u"Регистриран АД"_s)
        .Mol(u"Георги Иванов"_s)
        .Set("partner_vat_registered", 1)
        .Insert(doc());
    UseStore();
    CDeliveryDlg& view = Open();
    PickPartner(3);
    QTest::keyClick(&view, Qt::Key_F8);
    AddPickedLine(20);
    int previews = 0;
    // The hook stands in for the print dialog. It checks that one supplies_main row already exists
    // when the preview appears, then returns Rejected so nothing is printed.
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        EXPECT_TRUE(qobject_cast<QPrintPreviewDialog*>(&dialog));
        EXPECT_EQ(value("SELECT COUNT(*) FROM supplies_main;"), u"1"_s);
        ++previews;
        return int(QDialog::Rejected);
    });
    m_messages.clear();
    m_messages.pushAnswer(mb::IdYes);
    // The button is clicked, not sent a command, so the path a user takes is tested.
    qobject_cast<QPushButton*>(view.Control(CDeliveryDlg::IdPrint))->click();
    ASSERT_FALSE(m_messages.messages().isEmpty());
    EXPECT_EQ(m_messages.messages()[0].text, u"Операцията все още не е съхранена. Съхраняване сега?"_s);
    EXPECT_EQ(previews, 1);
    // After saving, the view no longer holds a new document.
    EXPECT_FALSE(view.IsNewDocument());
    // The receipt shows the saved document's names.
    EXPECT_EQ(view.PrintDocument().givenBy, u"Георги Иванов"_s);
    EXPECT_EQ(view.PrintDocument().lines.size(), 1);
}

// A delivery with one line of +20 and one built with the return flag (-3) is refused on F9 with
// the mixed-signs message.
TEST_F(DeliverySupplierTest, ANewDeliveryMixingDeliveredAndReturnedQuantitiesIsNotSaved) {
    TestPartner(3, u"Регистриран АД"_s)
        .Mol(u"Георги Иванов"_s)
        .Set("partner_vat_registered", 1)
        .Insert(doc());
    UseStore();
    CDeliveryDlg& view = Open();
    PickPartner(3);
    QTest::keyClick(&view, Qt::Key_F8);
    AddPickedLine(20);
    st_stock_item item;
    doc().LoadItem(u"B7"_s, &item, 0, 2, -1, -2);
    view.AppendLine(DeliveryLineAdding::PickedLine(item, 3, true, 2));
    m_messages.clear();
    QTest::keyClick(&view, Qt::Key_F9);
    ASSERT_FALSE(m_messages.messages().isEmpty());
    EXPECT_EQ(m_messages.messages()[0].text, DeliveryLineAdding::MixedSignsMessage());
    // Neither the header table nor the line table receives a row, and the document stays new.
    EXPECT_EQ(value("SELECT COUNT(*) FROM supplies_main;"), u"0"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM supplies_items;"), u"0"_s);
    EXPECT_TRUE(view.IsNewDocument());
}

} // namespace

namespace {

// Scanning an item that is not listed, during a return, opens the line dialog with a proposed -1.
// The test types 3 and the line is stored as -3.
TEST_F(DeliveryCommandsTest, AScanOfAnUnlistedItemInAReturnAddsTheLineDialogsNegativeQuantity) {
    UseStore();
    CDeliveryDlg& view = Open();
    view.HandleCommand(CDeliveryDlg::IdNewReturn);
    QString proposed;
    ScanBarcode(u"3800001"_s);
    WhenDialog<CSupplyNewStockDlg>([&proposed](CSupplyNewStockDlg* dialog) {
        proposed = qobject_cast<QLineEdit*>(dialog->Control(CSupplyNewStockDlg::IdQuantity))->text();
        // A positive 3 is typed, so the negative sign on the line comes from the view's return
        // handling: -3 × 2.50 = -7.50.
        Retype(dialog->Control(CSupplyNewStockDlg::IdQuantity), u"3"_s);
        qobject_cast<QAbstractButton*>(dialog->Control(CSupplyNewStockDlg::IdOk))->click();
    });
    QTest::keyClick(&view, Qt::Key_F1);
    // The line appears only after the dialog's OK has been handled, so the test waits for it.
    ASSERT_TRUE(WaitUntil([&] { return view.Lines().LineCount() == 1; }));
    for (const UserMessage& message : m_messages.messages())
        ADD_FAILURE() << message.text.toStdString();
    EXPECT_TRUE(proposed.startsWith(u"-1"_s)) << proposed.toStdString();
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Code), u"B7"_s);
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Quantity), u"-3"_s);
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Price), u"2.50"_s);
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Value), u"-7.50"_s);
}

} // namespace

namespace {

// An unknown barcode brings a message with three links. Choosing 191 opens a new item card with
// the barcode filled in and the opening-quantity control hidden. Rejecting the card adds nothing.
TEST_F(DeliveryCommandsTest, AnUnknownBarcodeOffersAnItemCardWithTheBarcodeFilledIn) {
    UseStore();
    CDeliveryDlg& view = Open();
    m_messages.pushAnswer(191); // "Създай нов артикул с този баркод"
    ScanBarcode(u"999111"_s);
    QString cardBarcode;
    bool quantityButtonShown = true;
    WhenDialog<CNewStockDlg>([&](CNewStockDlg* card) {
        cardBarcode = qobject_cast<QLineEdit*>(card->Control(CNewStockDlg::IdBarcode))->text();
        quantityButtonShown = card->Control(CNewStockDlg::IdOpeningQuantity)->isVisible();
        card->reject();
    });
    QTest::keyClick(&view, Qt::Key_F1);
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    // Only the "not found" message is expected; opening and rejecting the card must not raise
    // another.
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages()[0].instruction, u"Не са открити артикули с този баркод"_s);
    EXPECT_EQ(m_messages.messages()[0].linkIds, (QList<int>{189, 190, 191}));
    EXPECT_EQ(cardBarcode, u"999111"_s);
    EXPECT_FALSE(quantityButtonShown);
    EXPECT_EQ(view.Lines().LineCount(), 0);
    // The barcode kept for the new card is cleared once the card is rejected.
    EXPECT_TRUE(view.m_barcodeToAssign.isEmpty());
}

} // namespace
