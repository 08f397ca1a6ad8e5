/*
 * Drives the production view CProductionDlg with keys and mouse clicks against a test database
 * with one store, a table recipe T1, and its two materials B1 and G1. The fixture opens the view
 * on a host that records view switches and adds lines through the item picker and the
 * CNewProduction line dialog. It types the producer key by key and reads lists back as rows of
 * '|'-joined cells. The cases compose, edit and delete lines, save with F9 under the rules for
 * stock below zero and for items deleted meanwhile, load a stored operation with F6 and rewrite
 * only its header. They also refuse a component that would form a cycle, handle an overlong typed
 * number, print, and show a column caption whole.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/LoadedRecord.h"
#include "app/data/RequiredItem.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_store.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/IViewHost.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CNewProduction.h"
#include "app/stockops/CProductionDlg.h"
#include "app/stockops/ProductionPrintLayout.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int ViewStore = 1;

class ProductionViewTest : public DatabaseFixture {
protected:
    // Records each requested view id in order and reports 1 back to the view.
    class RecordingHost : public IViewHost {
    public:
        int SwitchView(int viewId) override {
            switches.append(viewId);
            return 1;
        }
        QList<int> switches;
    };

    // Store 1 is made the active store, so the view works in it.
    void SetUp() override {
        TestStore(ViewStore, u"Цех"_s).Insert(doc());
        st_store store;
        store.id = ViewStore;
        store.description = u"Цех"_s;
        doc().SetActiveStore(store);
        // A table of 2 boards and 0.5 of glue at 1.00 of work: unit cost 1.00 + 2 × 3.00 + 0.5 × 4.00 = 9.00.
        TestItem(u"T1"_s)
            .Name(u"Маса"_s)
            .Units(u"бр."_s)
            .Recipe()
            .WorkCosts(1)
            .Quantity(2)
            .CostPrice(9)
            .InStore(ViewStore, 2)
            .Component(u"B1"_s, 2)
            .Component(u"G1"_s, 0.5)
            .Insert(doc());
        TestItem(u"B1"_s)
            .Name(u"Дъска"_s)
            .Units(u"м"_s)
            .Material()
            .Quantity(10)
            .CostPrice(3)
            .InStore(ViewStore, 10)
            .Insert(doc());
        // G1 holds only 1 at 4.00, so three tables, which need 1.5, are short of it; B1's 10
        // covers their 6.
        TestItem(u"G1"_s)
            .Name(u"Лепило"_s)
            .Units(u"кг"_s)
            .Material()
            .Quantity(1)
            .CostPrice(4)
            .InStore(ViewStore, 1)
            .Insert(doc());
    }
    // The browser hook is program-wide, so it is cleared for later tests, and the view is
    // destroyed here as well.
    void TearDown() override {
        DocumentBrowserHook::Install({});
        m_view.reset();
    }

    // Replacing m_view destroys any earlier view. OnInitialUpdate runs before show, and the wait
    // for activation lets the keys sent next reach the view.
    CProductionDlg& Open() {
        m_view = std::make_unique<CProductionDlg>(doc(), m_host);
        m_view->resize(1200, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        return *m_view;
    }
    // Controls are looked up by object name, which is their numeric id.
    template <typename T> T* control(int id) { return m_view->findChild<T*>(QString::number(id)); }
    // F2, the product chosen in the picker, the quantity typed into the line dialog and Enter.
    void AddProduct(const QString& code, const QString& quantity) {
        // shown lets the test fail when F2 does not bring up the line dialog.
        bool shown = false;
        ChooseItemInPicker(code);
        QTimer::singleShot(0, [&] {
            WhenDialog<CNewProduction>([&](CNewProduction* dialog) {
                shown = true;
                Retype(dialog->QuantityEdit(), quantity);
                QTest::keyClick(dialog->QuantityEdit(), Qt::Key_Return);
            });
        });
        QTest::keyClick(m_view->ProductList(), Qt::Key_F2);
        EXPECT_TRUE(shown);
    }
    // Each row becomes its cells in column order, joined with '|'.
    QStringList listRows(CSortedListCtrl* list) {
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->GetColumnCount(); ++column)
                cells.append(list->GetItemText(row, column));
            rows.append(cells.join(u'|'));
        }
        return rows;
    }
    // Characters go one key event at a time into the combo's line edit, as typed by hand, rather
    // than through setEditText.
    void TypeProducer(const QString& name) {
        auto* combo = control<QComboBox>(CProductionDlg::IdcProducer);
        combo->setFocus();
        for (const QChar c : name)
            QTest::sendKeyEvent(QTest::Click, combo->lineEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Rights are a string of 170 flags in which right n sits at index n − 1; only the withheld one
    // is '0'. The user is inserted and then made current.
    void LogInWithout(UserRight withheld) {
        QByteArray rights(170, '1');
        rights[int(withheld) - 1] = '0';
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('ivan', '', '', 0, '" +
             rights + "', 0);");
        doc().SetCurrentUser(u"ivan"_s);
    }
    // Returns "quantity|cost" from stocks, both rounded to 5 decimals.
    QString stock(const char* code) {
        return value(
            QByteArray(
                "SELECT ROUND(quantity, 5) || '|' || ROUND(cost_price, 5) FROM stocks WHERE code = '") +
            code + "';");
    }

    RecordingHost m_host;
    std::unique_ptr<CProductionDlg> m_view;
};

// Three tables at 9.00 make 27.00. They need 3 × 2 = 6 of B1 at 3.00 (18.00) and 3 × 0.5 = 1.5 of
// G1 at 4.00 (6.00). The short tab lists only G1, with 1.5 needed against 1 held, 0.5 short.
TEST_F(ProductionViewTest, ComposedOperationShowsItsNeedsAndF9ProducesIt) {
    CProductionDlg& view = Open();
    EXPECT_EQ(view.NumberLabel()->text(), u" ОПЕРАЦИЯ: 0000000001 "_s);
    AddProduct(u"T1"_s, u"3"_s);
    EXPECT_EQ(listRows(view.ProductList()), QStringList{u"T1|Маса|бр.|3|9.00|27.00"_s});
    EXPECT_EQ(listRows(view.MaterialList()),
              (QStringList{u"B1|Дъска|м|6|3.00|18.00"_s, u"G1|Лепило|кг|1.5|4.00|6.00"_s}));
    EXPECT_TRUE(view.HasUnsavedData());
    view.Tabs()->setCurrentIndex(CProductionDlg::TabShort);
    EXPECT_EQ(listRows(view.MaterialList()), QStringList{u"G1|Лепило|кг|1.5|1|0.5"_s});

    // Without a producer nothing is stored.
    QTest::keyClick(view.ProductList(), Qt::Key_F9);
    EXPECT_EQ(recorder().last().caption, u"Въведете име"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM production;"), 0);

    // Working without enough stock is allowed here: the glue goes below zero.
    doc().SetSellsOnZero(1);
    TypeProducer(u"Иванов"_s);
    recorder().clear();
    QTest::keyClick(view.ProductList(), Qt::Key_F9);
    EXPECT_EQ(recorder().texts(), QStringList{u"Изделията бяха произведени успешно."_s});
    EXPECT_FALSE(view.IsComposing());
    EXPECT_FALSE(view.HasUnsavedData());
    // T1 grows to 2 + 3 = 5 at (2 × 9 + 3 × 9) / 5 = 9.00, B1 drops to 10 − 6 = 4, and G1 drops to
    // 1 − 1.5 = −0.5. After the save the view stops composing and adding products is disabled.
    EXPECT_EQ(stock("T1"), u"5.0|9.0"_s);
    EXPECT_EQ(stock("B1"), u"4.0|3.0"_s);
    EXPECT_EQ(stock("G1"), u"-0.5|4.0"_s);
    EXPECT_EQ(rows("SELECT doc_id, produced_by, store_id FROM production;"), QStringList{u"1|Иванов|1"_s});
    EXPECT_FALSE(control<QWidget>(CProductionDlg::IdAddProduct)->isEnabled());
}

// F3 reopens the line dialog on the selected line. 1.5 tables make 13.50 and need 3 of B1 (9.00)
// and 0.75 of G1 (3.00). The Yes answer is queued before Delete so the confirmation is answered,
// and the emptied operation still counts as unsaved.
TEST_F(ProductionViewTest, F3ChangesTheSelectedLineAndDeleteRemovesIt) {
    CProductionDlg& view = Open();
    AddProduct(u"T1"_s, u"3"_s);
    bool shown = false;
    WhenDialog<CNewProduction>([&](CNewProduction* dialog) {
        shown = true;
        EXPECT_EQ(dialog->MaterialList()->GetItemCount(), 2); // the line's own materials
        Retype(dialog->QuantityEdit(), u"1.5"_s);
        QTest::keyClick(dialog->QuantityEdit(), Qt::Key_Return);
    });
    QTest::keyClick(view.ProductList(), Qt::Key_F3);
    EXPECT_TRUE(shown);
    EXPECT_EQ(listRows(view.ProductList()), QStringList{u"T1|Маса|бр.|1.5|9.00|13.50"_s});
    EXPECT_EQ(listRows(view.MaterialList()),
              (QStringList{u"B1|Дъска|м|3|3.00|9.00"_s, u"G1|Лепило|кг|0.75|4.00|3.00"_s}));

    recorder().pushAnswer(mb::IdYes);
    QTest::keyClick(view.ProductList(), Qt::Key_Delete);
    EXPECT_EQ(recorder().last().text, u"Изтриване на този запис?"_s);
    EXPECT_EQ(view.ProductList()->GetItemCount(), 0);
    EXPECT_TRUE(view.Operation().items.isEmpty());
    EXPECT_TRUE(listRows(view.MaterialList()).isEmpty());
    EXPECT_TRUE(view.HasUnsavedData());
}

// With stock not allowed below zero, G1's 1.5 against 1 stops the save before anything is written,
// and the view keeps composing.
TEST_F(ProductionViewTest, ShortageStopsTheSaveWhenStockMayNotGoBelowZero) {
    CProductionDlg& view = Open();
    AddProduct(u"T1"_s, u"3"_s);
    TypeProducer(u"Иванов"_s);
    doc().SetSellsOnZero(0);
    QTest::keyClick(view.ProductList(), Qt::Key_F9);
    EXPECT_EQ(recorder().last().caption, u"Недостатъчна наличност"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM production;"), 0);
    EXPECT_EQ(stock("B1"), u"10.0|3.0"_s);
    EXPECT_TRUE(view.IsComposing());
}

// A product or a material deleted from the register while the operation was composed: F9 says
// which code is gone and stores nothing, whether stock may go below zero or not.
TEST_F(ProductionViewTest, AnItemDeletedMeanwhileStopsTheSaveNamingItsCode) {
    const struct Case {
        const char* code;
        int sellsOnZero;
    } cases[] = {{"T1", 1}, {"T1", 0}, {"G1", 1}, {"G1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " selling at zero " + std::to_string(c.sellsOnZero));
        CProductionDlg& view = Open();
        AddProduct(u"T1"_s, u"1"_s);
        TypeProducer(u"Иванов"_s);
        // SetSellsOnZero is expected to report 1.
        ASSERT_EQ(doc().SetSellsOnZero(c.sellsOnZero), 1);
        const QByteArray code(c.code);
        // The item's row is copied into a side table and deleted, then put back after the checks,
        // so each case starts with all three items and a freshly opened view.
        exec("CREATE TABLE gone AS SELECT * FROM stocks WHERE code = '" + code +
             "'; DELETE FROM stocks WHERE code = '" + code + "';");
        const QString stockBefore = stock("T1") + stock("B1") + stock("G1");
        recorder().clear();
        QTest::keyClick(view.ProductList(), Qt::Key_F9);
        EXPECT_EQ(recorder().texts(), QStringList{RequiredItem::MissingText(QString::fromLatin1(c.code))});
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM production;"), 0);
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM production_cmp;"), 0);
        EXPECT_EQ(stock("T1") + stock("B1") + stock("G1"), stockBefore);
        EXPECT_TRUE(view.IsComposing());
        exec("INSERT INTO stocks SELECT * FROM gone; DROP TABLE gone;");
    }
}

TEST_F(ProductionViewTest, LoadedOperationShowsItsStoredCostAndF9RewritesOnlyDateAndProducer) {
    // Stored at a unit cost of 10.00 while its materials now cost 9.00 less work.
    exec(ToAnsi(
        u"INSERT INTO production VALUES (4, '2026-03-02', 'Петров', 1);"
        u"INSERT INTO production_cmp VALUES (4, '2026-03-02', 1, 'T1', 'Маса', 0, 'бр.', 2, 10, 'Петров', 1);"
        u"INSERT INTO production_cmp_entries VALUES (4, '2026-03-02', 1, 'B1', 'Дъска', 0, 'м', 4, 3, 1);"
        u"INSERT INTO production_cmp_entries VALUES (4, '2026-03-02', 7, 'X9', 'Сирак', 0, 'м', 4, 3, 1);"_s));
    // The stored line holds 2 tables at 10.00 and 4 of B1 at 3.00, that is 2 per table, so the
    // work price is rebuilt as 10.00 − 2 × 3.00 = 4. The X9 row belongs to owner 7, which matches
    // no line, and is not shown.
    CProductionDlg& view = Open();
    // The hook stands in for the document browser: it checks that the view asks in mode 7 and
    // hands back operation 4.
    DocumentBrowserHook::Install([](CBrinvastelDoc&, const DocumentBrowserRequest& request, QWidget*) {
        EXPECT_EQ(request.mode, 7);
        return QList<ChosenDocument>{{4, QDateTime(QDate(2026, 3, 2), QTime(0, 0)), -1}};
    });
    QTest::keyClick(view.ProductList(), Qt::Key_F6);
    EXPECT_FALSE(view.IsComposing());
    EXPECT_EQ(view.NumberLabel()->text(), u" ОПЕРАЦИЯ: 0000000004 "_s);
    EXPECT_EQ(listRows(view.ProductList()), QStringList{u"T1|Маса|бр.|2|10.00|20.00"_s});
    EXPECT_DOUBLE_EQ(view.Operation().items[0].ownPrice, 4.0); // 10.00 − 2 × 3.00
    EXPECT_EQ(listRows(view.MaterialList()), QStringList{u"B1|Дъска|м|4|3.00|12.00"_s});

    // F9 on the loaded operation changes only the producer, so stock must stay as it was.
    const QString stockBefore = stock("T1") + stock("B1");
    auto* combo = control<QComboBox>(CProductionDlg::IdcProducer);
    combo->setEditText(QString());
    TypeProducer(u"Георгиев"_s);
    QTest::keyClick(view.ProductList(), Qt::Key_F9);
    EXPECT_EQ(recorder().last().text, u"Документът беше обновен успешно."_s);
    EXPECT_EQ(rows("SELECT produced_by FROM production_cmp;"), QStringList{u"Георгиев"_s});
    EXPECT_EQ(stock("T1") + stock("B1"), stockBefore);
}

// F9 on a stored operation writes only the date or producer its operator changed since the view
// loaded or last saved it: a producer another window stored meanwhile is kept beside the operator's
// date, and a producer the operator changes that was changed meanwhile is refused, nothing stored.
TEST_F(ProductionViewTest, F9OnAStoredOperationWritesOnlyWhatItsOperatorChanged) {
    CProductionDlg& view = Open();
    doc().SetSellsOnZero(1);
    AddProduct(u"T1"_s, u"3"_s);
    TypeProducer(u"Иванов"_s);
    QTest::keyClick(view.ProductList(), Qt::Key_F9);
    ASSERT_FALSE(view.IsComposing());

    // Another window changes the producer after the first save, while this view changes only the
    // date. F9 therefore writes the date into the header and material rows and keeps that
    // producer.
    exec(ToAnsi(u"UPDATE production SET produced_by = 'Петров' WHERE doc_id = 1;"_s));
    control<QDateTimeEdit>(CProductionDlg::IdcDate)->setDate(QDate(2026, 3, 20));
    recorder().clear();
    QTest::keyClick(view.ProductList(), Qt::Key_F9);
    EXPECT_EQ(recorder().texts(), QStringList{u"Документът беше обновен успешно."_s});
    EXPECT_EQ(rows("SELECT doc_dt, produced_by FROM production;"), QStringList{u"2026-03-20|Петров"_s});
    EXPECT_EQ(rows("SELECT DISTINCT doc_dt FROM production_cmp_entries;"), QStringList{u"2026-03-20"_s});

    // The producer is changed elsewhere again, and this time the operator changes it too. F9 shows
    // the changed-field message for the producer's caption and leaves both tables as they were.
    exec(ToAnsi(u"UPDATE production SET produced_by = 'Стоянов' WHERE doc_id = 1;"_s));
    const QStringList stored = rows("SELECT * FROM production;") + rows("SELECT * FROM production_cmp;");
    auto* combo = control<QComboBox>(CProductionDlg::IdcProducer);
    combo->setEditText(QString());
    TypeProducer(u"Георгиев"_s);
    recorder().clear();
    QTest::keyClick(view.ProductList(), Qt::Key_F9);
    EXPECT_EQ(recorder().texts(), QStringList{LoadedRecord::ChangedText(u"Изработил"_s)});
    EXPECT_EQ(rows("SELECT * FROM production;") + rows("SELECT * FROM production_cmp;"), stored);
}

TEST_F(ProductionViewTest, ComponentThatWouldMakeACycleIsRefused) {
    // A stand whose recipe holds the table: the table cannot take it as a material.
    TestItem(u"S1"_s)
        .Name(u"Стойка"_s)
        .Recipe()
        .Material()
        .Quantity(1)
        .InStore(ViewStore, 1)
        .Component(u"T1"_s, 1)
        .Insert(doc());
    exec("UPDATE stocks SET is_material = 1 WHERE code = 'T1';");
    CProductionDlg& view = Open();
    bool refused = false;
    ChooseItemInPicker(u"T1"_s);
    QTimer::singleShot(0, [&] {
        WhenDialog<CNewProduction>([&](CNewProduction* dialog) {
            // S1 holds T1 in its recipe and T1 is the line's own product, so each must be refused;
            // the loop stops at the first one accepted, leaving refused false. The line keeps its
            // two own materials, and the dialog is rejected so no line is added.
            for (const QString& code : {u"S1"_s, u"T1"_s}) {
                recorder().clear();
                ChooseItemInPicker(code);
                dialog->OnAddMaterial();
                refused = recorder().last().caption == u"Невалиден избор"_s;
                if (!refused)
                    break;
            }
            EXPECT_EQ(dialog->MaterialList()->GetItemCount(), 2);
            dialog->reject();
        });
    });
    QTest::keyClick(view.ProductList(), Qt::Key_F2);
    EXPECT_TRUE(refused);
    EXPECT_EQ(view.ProductList()->GetItemCount(), 0);
}

// 41 is the largest stored number, so 42 is the next free one. Clicking the number asks for
// confirmation, answered Yes beforehand, and shows the number edit. After 77, nine more digits
// make an eleven-digit number, which is refused with a balloon and replaced by 42.
TEST_F(ProductionViewTest, TypedNumberOfElevenDigitsFallsBackToTheNextFreeNumber) {
    exec("INSERT INTO production (doc_id) VALUES (41);");
    CProductionDlg& view = Open();
    recorder().pushAnswer(mb::IdYes);
    QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
    EXPECT_EQ(recorder().last().caption, u"Потвърдете"_s);
    auto* edit = control<CNumericEdit>(CProductionDlg::IdcNumberEdit);
    ASSERT_TRUE(edit->isVisible());
    Retype(edit, u"77"_s);
    EXPECT_EQ(view.Number(), 77);
    QTest::keyClicks(edit, u"123456789"_s);
    EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
    EXPECT_EQ(recorder().last().text, u"Номерът на операцията не може да надвишава 10 цифри."_s);
    EXPECT_EQ(view.Number(), 42);
    EXPECT_EQ(view.NumberLabel()->text(), u" ОПЕРАЦИЯ: 0000000042 "_s);
}

// The print hook catches the printout and reads it back from a PDF, and the earlier hook is put
// back at the end. The single page must carry both tables: 27.00 is the table line's value and
// 6.00 the glue's. The view is then reopened for a user without the print right, and printing
// stops with the no-right message before any page reaches the hook.
TEST_F(ProductionViewTest, PrintingNeedsItsRightAndPrintsBothTables) {
    CProductionDlg& view = Open();
    AddProduct(u"T1"_s, u"3"_s);
    TypeProducer(u"Иванов"_s);
    QStringList pages;
    const ProgramPrinter::PrintHook previous =
        ProgramPrinter::SetPrintHook([&](PrintableView& printout, const QString&) {
            pages = PdfText::PrintAndRead(printout, tempPath() + u"/production.pdf"_s);
            return true;
        });
    view.HandleCommand(CProductionDlg::IdFilePrintDirect);
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0];
    for (const QString& expected : {u"ПРОИЗВОДСТВЕНА ОПЕРАЦИЯ"_s, u"№ 0000000001"_s, u"произвел: Иванов"_s,
                                    u"ВЛОЖЕНИ МАТЕРИАЛИ"_s, u"Маса"_s, u"27.00"_s, u"Лепило"_s, u"6.00"_s})
        EXPECT_TRUE(page.contains(expected)) << expected.toStdString() << "\n" << page.toStdString();

    m_view.reset();
    LogInWithout(UserRight::PrintProductionsList);
    Open();
    pages.clear();
    recorder().clear();
    m_view->HandleCommand(CProductionDlg::IdFilePrintDirect);
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(recorder().last().text, NoRightMessage());
    ProgramPrinter::SetPrintHook(previous);
}

// The detailed tab's "за изделието с код" is shown whole, wider than its default width.
TEST_F(ProductionViewTest, TheDetailedTabShowsItsProductCodeCaptionWhole) {
    CProductionDlg& view = Open();
    view.Tabs()->setCurrentIndex(CProductionDlg::TabDetailed);
    CSortedListCtrl* list = view.MaterialList();
    ASSERT_EQ(list->GetColumnCount(), 7);
    ASSERT_EQ(list->Model()->ColumnCaption(6), u"за изделието с код"_s);
    // Column 6 of the detailed tab's 7 holds the product code, and its width must reach at least
    // its caption's width.
    EXPECT_GE(list->GetColumnWidth(6), list->CaptionWidth(6));
}

} // namespace
