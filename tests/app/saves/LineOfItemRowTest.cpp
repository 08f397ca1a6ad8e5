// A document window knows a line's item by its row: after the item's code changed on its card (once,
// twice, or two items swapping codes), changing the line by Enter, scanning a barcode into the
// document and picking by F2 the line's own item or the item now under the code the line showed, all
// through the real windows by keys, store each line under its item's present code, at the quantity
// the operator gave that item, with every store's stock right. No item line turns into free text and
// no quantity goes into another item's line.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/COffersDlg.h"
#include "app/purchasing/CSupplyNewStockDlg.h"
#include "app/purchasing/DeliveryLineAdding.h"
#include "app/purchasing/OfferGroupLines.h"
#include "app/sales/CSellDlg.h"
#include "app/sales/CSellNewStockDlg.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleLineBuilder.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemChanges.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QQueue>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace line_of_item_row {

enum class Window { StockNote, Invoice, Proforma, DebitNote, CreditNote, Delivery, Offer };
// What the operator does after the code change: changes the line (Enter, quantity 3), scans the
// barcodes of the line's item and of the item now under the code the line showed, or picks by F2 the
// line's item or that other item.
enum class Action { LineChanged, Scanned, PickedSame, PickedOther };
// The code of the line's item X: given X-N once; X-N then X-M; or swapped with Y's (X -> T,
// Y -> X, T -> Y). Another item then holds the code X: a new item Z where X's code changed, else Y.
enum class Change { Once, Twice, Swapped };

struct WindowInfo {
    const char* name;
    int saleKind;           // 0 for the delivery and the offer
    const char* linesTable; // the stored lines that count: "table|code column|quantity column"
    int stockSign;          // what one of the line's quantity does to the stock
};

const WindowInfo& InfoOf(Window window) {
    static const WindowInfo infos[] = {
        {"stock_note", SaleKind::StockNote, "stokovi_items|item_code|quantity", -1},
        {"invoice", SaleKind::Invoice, "invoices_items|item_code|quantity", -1},
        {"proforma", SaleKind::Proforma, "proforms_items|item_code|quantity", 0},
        {"debit_note", SaleKind::DebitNote, "invoices_items|item_code|quantity", -1},
        {"credit_note", SaleKind::CreditNote, "invoices_items|item_code|quantity", 1},
        {"delivery", 0, "supplies_items|item_code|quantity", 1},
        {"offer", 0, "offers_cmp|item_code|quantity", 0},
    };
    return infos[static_cast<int>(window)];
}

using Case = std::tuple<Window, Action, Change>;

class LineOfItemRowTest : public DatabaseFixture, public ::testing::WithParamInterface<Case> {
protected:
    class Host : public IViewHost {
    public:
        int SwitchView(int) override { return 1; }
    };

    void SetUp() override {
        exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
             "bulstat, vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1, "
             "20);");
        exec("INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, invoice_to, users, "
             "is_hidden) VALUES (1, 'Склад', 'Варна', '', 1, 0, 0, '', 0);");
        st_store store;
        store.id = 1;
        store.description = u"Склад"_s;
        doc().SetActiveStore(store);
        addItem(u"X"_s, u"Болт"_s, u"3801"_s);
        addItem(u"Y"_s, u"Гайка"_s, u"3802"_s);
        TestPartner(7, u"Контрагент ООД"_s)
            .City(u"Варна"_s)
            .Address(u"ул. Морска 1"_s)
            .TaxId(u"123"_s)
            .Insert(doc());
        m_rowX = intValue("SELECT rowid FROM stocks WHERE code = 'X';");
    }
    void TearDown() override {
        m_sale.reset();
        m_delivery.reset();
        m_offer.reset();
    }

    void addItem(const QString& code, const QString& name, const QString& barcode) {
        TestItem(code)
            .Name(name)
            .Group(1)
            .Units(u"бр."_s)
            .Price1(10)
            .CostPrice(4)
            .LastPrice(3)
            .Barcode(barcode)
            .Quantity(100)
            .InStore(1, 100)
            .Insert(doc());
    }

    // The window of the case, a new document in it with its parties.
    void openWindow(Window window) {
        const int kind = InfoOf(window).saleKind;
        QWidget* shown = nullptr;
        if (window == Window::Delivery) {
            m_delivery = std::make_unique<CDeliveryDlg>(doc(), m_host);
            m_delivery->OnInitialUpdate();
            m_delivery->m_supplier.partner_id = 7;
            m_delivery->m_supplier.partner_name = u"Контрагент ООД"_s;
            m_delivery->m_supplier.partner_vat_registered = 1;
            m_delivery->m_givenBy = u"Петров"_s;
            m_delivery->UpdateData(false);
            m_delivery->UpdateControls(true);
            m_list = m_delivery->LineList();
            shown = m_delivery.get();
        } else if (window == Window::Offer) {
            m_offer = std::make_unique<COffersDlg>(doc(), m_host);
            m_offer->OnInitialUpdate();
            m_list = m_offer->LineList();
            shown = m_offer.get();
        } else {
            m_sale = std::make_unique<CSellDlg>(doc(), m_host);
            m_sale->OnInitialUpdate();
            if (kind == SaleKind::Proforma)
                m_sale->OnNewProforma();
            else if (kind == SaleKind::StockNote)
                m_sale->OnNewStockNoteSale();
            else
                m_sale->OnNewInvoiceSale();
            m_sale->m_docType = kind;
            if (kind == SaleKind::DebitNote || kind == SaleKind::CreditNote) {
                m_sale->m_toInvoiceId = 900;
                m_sale->m_toInvoiceDate = QDateTime(QDate(2026, 11, 2), QTime(0, 0));
                exec("INSERT INTO invoices_main (doc_id, doc_dt, doc_type) VALUES (900, '2026-10-01', 0);");
            }
            ASSERT_EQ(doc().LoadPartner(7, &m_sale->m_partner), 1);
            m_sale->m_compiledBy = u"Иван Петров"_s;
            m_sale->m_receivedBy = u"Петър Иванов"_s;
            m_sale->UpdateData(false);
            m_sale->UpdateControlStates(1, 0);
            m_sale->UpdateTitle();
            m_list = m_sale->LineList();
            shown = m_sale.get();
        }
        shown->resize(1300, 700);
        shown->show();
        ASSERT_TRUE(WaitForActive(shown));
    }

    // One of item X on the document, the line as the window's F2 takes it (the picker's part of F2
    // is the cases' own).
    void putLineOfX() {
        st_stock_item item;
        ASSERT_EQ(doc().LoadItem(u"X"_s, &item, 0, 2, 2, -2), 1);
        if (m_sale) {
            SaleItemLineValues values;
            values.price = 10;
            values.priceKind = 1;
            values.name = item.stock_name;
            m_sale->m_lines.InsertRow(SaleLineBuilder(2, 2, 0).ItemLine(item, values, 1, {}));
            m_sale->m_lines.SetLineCounter(1);
            m_sale->LineList()->SetItemCount(1);
            m_sale->UpdateControlStates(1, 0);
        } else if (m_delivery) {
            m_delivery->AppendLine(DeliveryLineAdding::PickedLine(item, 1, false, 2));
            m_delivery->UpdateControls(true);
        } else {
            m_offer->InsertLine(OfferGroupLines::MakeLine(item, 10, m_offer->NextLineKey(), 2));
            m_offer->RecalcTotals();
        }
    }

    // The code, then the quantity of each line the window shows, top to bottom.
    QStringList shownLines() const {
        const auto of = [](const auto& store, int code, int quantity) {
            QStringList lines;
            for (int row = 0; row < store.LineCount(); ++row)
                lines << store.GetCell(row, code) + u'|' + store.GetCell(row, quantity);
            return lines;
        };
        if (m_sale)
            return of(m_sale->m_lines, st_sell_line_cells::Code, st_sell_line_cells::Quantity);
        if (m_delivery)
            return of(m_delivery->Lines(), st_supply_line_cells::Code, st_supply_line_cells::Quantity);
        return of(m_offer->Lines(), st_offer_line::Code, st_offer_line::Quantity);
    }

    // A key in the window's line list; every dialog it opens is answered as the operator answers it:
    // the picker chooses the next code to pick, the prompt takes the next barcode, a line dialog the
    // quantity given (else the one it proposes) and OK. Any other dialog is a failure, closed.
    void press(Qt::Key key, const QString& quantity = {}) {
        QWidget* window = m_list->window();
        window->activateWindow();
        ASSERT_TRUE(WaitForActive(window));
        RunWatchingModals(
            [&] { QTest::keyClick(m_list, key); },
            [&](QWidget* modal) {
                if (auto* picker = qobject_cast<CNomenclatureSelectionDlg*>(modal)) {
                    const QString code = m_picks.dequeue();
                    ChooseListedItem(picker, code);
                    const QPointer<QWidget> open = picker;
                    EXPECT_TRUE(WaitUntil([open] { return open == nullptr || !open->isVisible(); }));
                } else if (auto* prompt = qobject_cast<CEditValueDlg*>(modal)) {
                    auto* box = prompt->findChild<QLineEdit*>();
                    QTest::keyClicks(box, m_barcodes.dequeue());
                    QTest::keyClick(box, Qt::Key_Return);
                } else if (auto* dialog = qobject_cast<CSellNewStockDlg*>(modal)) {
                    if (!quantity.isEmpty())
                        Retype(dialog->Control(CSellNewStockDlg::IdQuantity), quantity);
                    qobject_cast<QAbstractButton*>(dialog->Control(CSellNewStockDlg::IdOk))->click();
                } else if (auto* supply = qobject_cast<CSupplyNewStockDlg*>(modal)) {
                    Retype(supply->Control(CSupplyNewStockDlg::IdQuantity),
                           quantity.isEmpty() ? u"1"_s : quantity);
                    qobject_cast<QAbstractButton*>(supply->Control(CSupplyNewStockDlg::IdOk))->click();
                } else {
                    ADD_FAILURE() << "an unexpected window opened: " << modal->metaObject()->className();
                }
            });
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    }
    // F2, the item of the code chosen in the picker, its line dialog accepted at quantity 1.
    void pick(const QString& code) {
        m_picks.enqueue(code);
        press(Qt::Key_F2, u"1"_s);
    }
    void scan(const QString& barcode) {
        m_barcodes.enqueue(barcode);
        press(Qt::Key_F1);
    }
    // Enter on the line: its item's line dialog, the quantity given.
    void changeLine(int row, const QString& quantity) {
        m_list->clearSelection();
        m_list->SelectItem(row);
        press(Qt::Key_Return, quantity);
    }
    // F9; the question after the save answered with Cancel.
    void save() {
        recorder().clear();
        recorder().pushAnswer(mb::IdCancel);
        press(Qt::Key_F9);
    }

    // The code the item of the row has now.
    QString codeOf(qint64 row) {
        return value("SELECT code FROM stocks WHERE rowid = " + QByteArray::number(row) + ";");
    }
    // The stock of the item of the row: the whole firm's, then store 1's.
    QString stockOf(qint64 row) {
        const QByteArray r = QByteArray::number(row);
        return value(
            "SELECT ROUND(quantity, 5) || '|' || (SELECT ROUND(q.quantity, 5) FROM stores_qtty q WHERE "
            "q.store_id = 1 AND q.code = stocks.code) FROM stocks WHERE rowid = " +
            r + ";");
    }

    Host m_host;
    std::unique_ptr<CSellDlg> m_sale;
    std::unique_ptr<CDeliveryDlg> m_delivery;
    std::unique_ptr<COffersDlg> m_offer;
    CSortedListCtrl* m_list = nullptr;
    QQueue<QString> m_picks;
    QQueue<QString> m_barcodes;
    qint64 m_rowX = 0;
};

TEST_P(LineOfItemRowTest, EachLineIsStoredUnderItsItemsRowAtItsQuantityWithTheStockRight) {
    const auto& [window, action, change] = GetParam();
    const WindowInfo& info = InfoOf(window);
    openWindow(window);
    ASSERT_FALSE(HasFatalFailure());
    putLineOfX();
    ASSERT_EQ(shownLines(), QStringList{u"X|1"_s});

    // The codes changed on the items' cards, by the card's own save.
    QString otherBarcode = u"3802"_s;
    if (change == Change::Swapped) {
        EditOnItsCard(doc(), u"X"_s, u"T"_s, u"Болт"_s);
        EditOnItsCard(doc(), u"Y"_s, u"X"_s, u"Гайка"_s);
        EditOnItsCard(doc(), u"T"_s, u"Y"_s, u"Болт"_s);
    } else {
        EditOnItsCard(doc(), u"X"_s, u"X-N"_s, u"Болт"_s);
        if (change == Change::Twice)
            EditOnItsCard(doc(), u"X-N"_s, u"X-M"_s, u"Болт"_s);
        addItem(u"X"_s, u"Шайба"_s, u"3803"_s);
        otherBarcode = u"3803"_s;
    }
    ASSERT_FALSE(HasFatalFailure());
    const QString present = codeOf(m_rowX);
    const qint64 rowOther = intValue("SELECT rowid FROM stocks WHERE code = 'X';");
    ASSERT_NE(rowOther, m_rowX);

    // What the operator does, what the window then shows, and each item's quantity.
    double quantityX = 1;
    double quantityOther = 0;
    QStringList shown;
    switch (action) {
    case Action::LineChanged:
        changeLine(0, u"3"_s);
        quantityX = 3;
        shown = {present + u"|3"_s};
        break;
    case Action::Scanned:
        scan(u"3801"_s);
        scan(otherBarcode);
        quantityX = 2;
        quantityOther = 1;
        shown = {present + u"|2"_s, u"X|1"_s};
        break;
    case Action::PickedSame:
        pick(present);
        quantityX = 2;
        shown = {present + u"|1"_s, present + u"|1"_s};
        break;
    case Action::PickedOther:
        pick(u"X"_s);
        quantityOther = 1;
        shown = {present + u"|1"_s, u"X|1"_s};
        break;
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(shownLines(), shown);

    save();
    ASSERT_FALSE(HasFatalFailure());
    // Stored under each item's present code at its quantity: no line as free text, none of another.
    const QStringList table = QString::fromLatin1(info.linesTable).split(u'|');
    const QByteArray stored = "SELECT " + table[1].toLatin1() + " || '|' || ROUND(SUM(ABS(" +
                              table[2].toLatin1() + ")), 5) FROM " + table[0].toLatin1() + " WHERE " +
                              table[1].toLatin1() + " <> '' GROUP BY " + table[1].toLatin1() + " ORDER BY " +
                              table[1].toLatin1() + ";";
    QStringList expected{present + u'|' + QString::number(quantityX) + u".0"_s};
    if (quantityOther > 0)
        expected << u"X|"_s + QString::number(quantityOther) + u".0"_s;
    expected.sort();
    QStringList storedLines = rows(stored);
    storedLines.sort();
    EXPECT_EQ(storedLines, expected) << recorder().texts().join(u'\n').toStdString();
    const auto stock = [&info](double quantity) {
        const QString figure = QString::number(100 + info.stockSign * quantity, 'f', 1);
        return figure + u'|' + figure;
    };
    EXPECT_EQ(stockOf(m_rowX), stock(quantityX));
    EXPECT_EQ(stockOf(rowOther), stock(quantityOther));
}

std::vector<Case> EveryCase() {
    std::vector<Case> cases;
    for (Window window : {Window::StockNote, Window::Invoice, Window::Proforma, Window::DebitNote,
                          Window::CreditNote, Window::Delivery, Window::Offer})
        for (Action action : {Action::LineChanged, Action::Scanned, Action::PickedSame, Action::PickedOther})
            for (Change change : {Change::Once, Change::Twice, Change::Swapped})
                if (window != Window::Offer || action != Action::Scanned)
                    cases.emplace_back(window, action, change);
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const actions[] = {"line_changed", "scanned", "picked_same", "picked_other"};
    static const char* const changes[] = {"once", "twice", "swapped"};
    const auto& [window, action, change] = info.param;
    return std::string(InfoOf(window).name) + "_" + actions[static_cast<int>(action)] + "_" +
           changes[static_cast<int>(change)];
}

INSTANTIATE_TEST_SUITE_P(EveryWindowActionAndChange, LineOfItemRowTest, ::testing::ValuesIn(EveryCase()),
                         CaseName);

} // namespace line_of_item_row
