// Enter in a list does what a double click on its row does, in every window whose list acts on a
// double click: the same window opens, or the same choice is made, and the window's default button
// never takes the key instead.

#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/browser/DocPreviewRows.h"
#include "app/browser/DocumentPreview.h"
#include "app/cash/CCaseDlg.h"
#include "app/cash/CNewCaseOpDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/items/CGroupSelectDlg.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/items/CReportItemsAndContragentsDlg.h"
#include "app/items/CUnitsEditorDlg.h"
#include "app/items/RecipesUsingItemDlg.h"
#include "app/partners/CBanksDlg.h"
#include "app/partners/CContragentSelectionDlg.h"
#include "app/partners/CPartnersDlg.h"
#include "app/partners/CStoresDlg.h"
#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/COffersDlg.h"
#include "app/purchasing/CRequestDlg.h"
#include "app/sales/CSellDlg.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CGKForm.h"
#include "app/stockops/CNewProduction.h"
#include "app/stockops/CProductionDlg.h"
#include "app/stockops/CRevisionDlg.h"
#include "app/stockops/CTransfersDlg.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Store id of the workshop. SetUp inserts this store and makes it active, and the stored stock
// count, production, transfer, delivery and cash operation all carry it as their store_id.
constexpr int Workshop = 1;

// One window with a list that acts on a double click.
struct ListWindow {
    // Becomes the test's name suffix, both through PrintTo and through the instantiation's name
    // generator, so it must be unique and use only letters, digits and underscores.
    const char* name;
    // Opens the window as its opener does (modal; returns when it is closed).
    std::function<void(CBrinvastelDoc&)> open;
    // The list, in the open window.
    std::function<QAbstractItemView*(QWidget*)> list;
    // The row acted on.
    int row;
    // What the act does, as WhatTheActDid tells it.
    QString expected;
    // What the window shows of the act, when it opens no window and keeps the keyboard in the list.
    std::function<QString(QWidget*)> shown = {};
    // Rows chosen besides it by Shift+Down before the act (a double click chooses its row alone).
    int moreRows = 0;
};

// The line that the production_line_materials window edits through a pointer. It is assigned
// afresh each time that window opens, so the double-click run and the Enter run both start from
// the same values.
CProductionItem g_productionLine;

// Runs the dialog with DoModal when the type has one, checked at compile time by the
// requires-expression, and with exec otherwise. In both cases the call returns only after the
// OnNextModal hook has closed the window.
template <typename Dialog> void OpenModal(Dialog& dialog) {
    if constexpr (requires { dialog.DoModal(); })
        dialog.DoModal();
    else
        dialog.exec();
}

// Finds the window's first descendant of type List, searching recursively. findChild returns null
// when there is none, and WhatTheActDid reports that as "no list". The groups entry passes
// QAbstractItemView, which takes whichever item view comes first.
template <typename List = CSortedListCtrl> std::function<QAbstractItemView*(QWidget*)> TheList() {
    return [](QWidget* window) -> QAbstractItemView* { return window->findChild<List*>(); };
}

// Host handed to a view shown outside the frame. It accepts any SwitchView request and returns 1
// without switching anything.
class QuietHost : public IViewHost {
public:
    int SwitchView(int) override { return 1; }
};

// A module view in a window of its own, as the frame shows it; `fill` gives its list rows.
template <typename View> void OpenView(CBrinvastelDoc& doc, const std::function<void(View&)>& fill = {}) {
    // The host and the window live on this stack frame for as long as exec runs. The view is
    // parented to the window, so it is destroyed with it.
    QuietHost host;
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new View(doc, host, &window);
    layout->addWidget(view);
    window.resize(1000, 580);
    // The view is initialised first and filled second, and both happen before exec. This way the
    // stored document a fill command loads is already in place when the modal hook starts looking
    // for the list's rows.
    view->OnInitialUpdate();
    if (fill)
        fill(*view);
    // Blocks here while the hook that WhatTheActDid installed acts on this window and then closes
    // it.
    window.exec();
}

// Reads the list through a member getter of the view, View::List by default. Views whose line list
// sits behind another getter pass it explicitly, for example &CSellDlg::LineList. A window without
// the view gives a null list.
template <typename View>
std::function<QAbstractItemView*(QWidget*)> ListOfView(CSortedListCtrl* (View::*list)() const = &View::List) {
    return [list](QWidget* window) -> QAbstractItemView* {
        auto* view = window->findChild<View*>();
        return view != nullptr ? (view->*list)() : nullptr;
    };
}

// The document browser answers the one document given while the window is open.
void WithBrowserChoice(qint64 number, const std::function<void()>& open) {
    // For as long as open runs, every browser request is answered with one chosen document: the
    // given number, a fixed date at midnight and 0. The opened view's load command therefore loads
    // that stored document without showing the browser.
    DocumentBrowserHook::Install([number](CBrinvastelDoc&, const DocumentBrowserRequest&, QWidget*) {
        return QList<ChosenDocument>{{number, QDateTime(QDate(2026, 2, 20), QTime(0, 0)), 0}};
    });
    open();
    // Installing an empty hook clears the answer, so windows opened afterwards get the real
    // browser again.
    DocumentBrowserHook::Install({});
}

// Each entry becomes one test instance, named by its name field. The expected texts use the format
// WhatTheActDid builds: an opened window's class and title, a message text, the box holding the
// keyboard, or the closing result.
const ListWindow kWindows[] = {
    {"items_register", [](CBrinvastelDoc& doc) { OpenView<CNomenclaturesDlg>(doc); },
     ListOfView<CNomenclaturesDlg>(), 0, u"отвори: CNewStockDlg „Промяна на артикул“"_s},
    {"partners_register", [](CBrinvastelDoc& doc) { OpenView<CPartnersDlg>(doc); },
     ListOfView<CPartnersDlg>(), 0, u"отвори: CNewContragentDlg „Редактиране на контрагент № 1“"_s},
    {"warranty_card_lines",
     [](CBrinvastelDoc& doc) {
         // Loads the card from invoice 2000000005, whose single line of A1 SetUp writes to
         // invoices_items.
         WithBrowserChoice(2000000005, [&doc] {
             OpenView<CGKForm>(doc, [](CGKForm& view) { view.HandleCommand(CGKForm::IdCardFromInvoice); });
         });
     },
     ListOfView<CGKForm>(), 0, u"отвори: CGKEditItemDlg „Данни на артикула“"_s},
    {"sale_lines",
     [](CBrinvastelDoc& doc) {
         // Loads stock note 8, which SetUp stores. A stored note's lines cannot be changed, so the
         // act only shows that message and leaves the keyboard in the list.
         WithBrowserChoice(8, [&doc] {
             OpenView<CSellDlg>(doc, [](CSellDlg& view) { view.HandleCommand(CSellDlg::IdLoadStockNote); });
         });
     },
     ListOfView<CSellDlg>(&CSellDlg::LineList), 0,
     u"съобщение: Редовете, сумите и отстъпката на записан документ не могат да се променят.; клавиатурата в: CSortedListCtrl"_s},
    {"production_line_materials",
     [](CBrinvastelDoc& doc) {
         // Rebuilt on each open. See g_productionLine.
         g_productionLine = CProductionItem(1, u"T1"_s, u"Маса"_s, 0, u"бр."_s, 2, 1, 0, 2);
         CNewProduction dialog(&doc, 2, &g_productionLine, 1);
         OpenModal(dialog);
     },
     TheList(), 0, u"отвори: CEditValueDlg „“"_s},
    {"recipes_using_the_material",
     [](CBrinvastelDoc& doc) {
         RecipesUsingItemDlg dialog(doc, u"B1"_s);
         OpenModal(dialog);
     },
     TheList(), 0, u"отвори: CNewRecipe „Промяна на рецепта“"_s},
    {"document_preview",
     [](CBrinvastelDoc& doc) { ShowDocumentPreview(doc, DocPreviewKind::StockNote, 8, 0, false, nullptr); },
     TheList(), 12, u"отвори: CNewStockDlg „Преглед на артикул“"_s},
    {"items_and_partners",
     [](CBrinvastelDoc& doc) {
         CReportItemsAndContragentsDlg dialog(&doc, 0, 0);
         OpenModal(dialog);
     },
     TheList(), 0, u"клавиатурата в: CSortedListCtrl; показва: Алфа ООД"_s,
     [](QWidget* window) {
         return static_cast<CReportItemsAndContragentsDlg*>(window)->PartnerLabel()->text();
     }},
    {"recipe_card",
     [](CBrinvastelDoc& doc) {
         // The recipe T1 has two components, B1 and G1. With moreRows set to 1 both rows are
         // selected before the act, and the act is still expected to open the component dialog.
         st_stock_item record;
         CNewRecipe card(&doc, CardMode::Edit, &record, u"T1"_s, nullptr, 0, -1, -1);
         OpenModal(card);
     },
     TheList(),
     0,
     u"отвори: CRecipeEditComponentDlg „количество“"_s,
     {},
     1},
    {"units",
     [](CBrinvastelDoc& doc) {
         CUnitsEditorDlg dialog(&doc);
         OpenModal(dialog);
     },
     TheList(), 0, u"клавиатурата в: бр."_s},
    {"stores",
     [](CBrinvastelDoc& doc) {
         CStoresDlg dialog(doc);
         OpenModal(dialog);
     },
     TheList(), 0, u"клавиатурата в: основен склад"_s},
    {"bank_accounts",
     [](CBrinvastelDoc& doc) {
         CBanksDlg dialog(doc);
         OpenModal(dialog);
     },
     TheList(), 0, u"клавиатурата в: Банка Алфа"_s},
    {"partner_picker",
     [](CBrinvastelDoc& doc) {
         // This picker is run with exec directly, and choosing a row accepts it, which is why the
         // expected text is "затворен: OK".
         CContragentSelectionDlg picker(&doc, 0, 0, 0, nullptr);
         picker.exec();
     },
     TheList(), 0, u"затворен: OK"_s},
    {"item_picker",
     [](CBrinvastelDoc& doc) {
         CNomenclatureSelectionDlg picker(&doc, CNomenclatureSelectionDlg::Options{});
         picker.DoModal();
     },
     TheList(), 0, u"затворен: OK"_s},
    {"groups",
     [](CBrinvastelDoc& doc) {
         CGroupSelectDlg dialog(doc, 0);
         OpenModal(dialog);
     },
     TheList<QAbstractItemView>(), 0, u"затворен: OK"_s},
    {"cash_register", [](CBrinvastelDoc& doc) { OpenView<CCaseDlg>(doc); }, ListOfView<CCaseDlg>(), 0,
     u"отвори: CNewCaseOpDlg „Създаване | редактиране на операция“"_s},
    {"cash_operation_payments",
     [](CBrinvastelDoc& doc) {
         st_cash_operation operation;
         QList<CDBCaseRecordEntry> payments;
         // Loads cash operation 1, which SetUp inserts together with its one payment, so the
         // payments list has a row 0 to act on.
         doc.LoadCashOperation(&operation, 1, &payments);
         CNewCaseOpDlg dialog(&doc);
         dialog.SetOperation(operation, payments, QString());
         dialog.DoModal();
     },
     TheList(), 0, u"отвори: CNewCaseOpNewPaymentDlg „Плащане“"_s},
    {"document_browser",
     [](CBrinvastelDoc& doc) {
         // Browses stored stock counts. The list function below waits until loading has finished
         // before handing the list over.
         CSelectOldDocumentDlg browser(&doc, CRevisionDlg::BrowserModeStockCounts, 0, 0, QString());
         browser.DoModal();
     },
     [](QWidget* window) -> QAbstractItemView* {
         // The list once loaded: a double click chooses nothing while the browser loads.
         auto* browser = qobject_cast<CSelectOldDocumentDlg*>(window);
         // If the browser never becomes idle within WaitUntil's limit, the list is null and the
         // run reports "no list" instead of acting on a half-loaded list.
         return browser != nullptr && WaitUntil([browser] { return browser->IsIdle(); }) ? browser->List()
                                                                                         : nullptr;
     },
     0, u"затворен: OK"_s},
    {"stock_count_lines",
     [](CBrinvastelDoc& doc) {
         // Opens stock count 3, stored in revisions and revisions_cmp with the single line B1.
         WithBrowserChoice(3, [&doc] {
             OpenView<CRevisionDlg>(
                 doc, [](CRevisionDlg& view) { view.HandleCommand(CRevisionDlg::IdOpenRevision); });
         });
     },
     ListOfView<CRevisionDlg>(), 0, u"отвори: CRecipeEditComponentDlg „количество“"_s},
    // A stored operation keeps its lines: both acts leave them and the keyboard where they are.
    {"production_products",
     [](CBrinvastelDoc& doc) {
         // Loads production 4, stored with product T1 and material B1.
         WithBrowserChoice(4, [&doc] {
             OpenView<CProductionDlg>(
                 doc, [](CProductionDlg& view) { view.HandleCommand(CProductionDlg::IdLoad); });
         });
     },
     ListOfView<CProductionDlg>(&CProductionDlg::ProductList), 0, u"клавиатурата в: CSortedListCtrl"_s},
    {"transfer_lines",
     [](CBrinvastelDoc& doc) {
         // Loads transfer 4, stored with one line of B1.
         WithBrowserChoice(4, [&doc] {
             OpenView<CTransfersDlg>(
                 doc, [](CTransfersDlg& view) { view.HandleCommand(CTransfersDlg::IdLoadTransfers); });
         });
     },
     ListOfView<CTransfersDlg>(&CTransfersDlg::LineList), 0, u"клавиатурата в: CSortedListCtrl"_s},
    {"request_lines",
     [](CBrinvastelDoc& doc) {
         // Loads request 8, stored with one line of A1.
         WithBrowserChoice(8, [&doc] {
             OpenView<CRequestDlg>(doc, [](CRequestDlg& view) { view.HandleCommand(CRequestDlg::IdLoad); });
         });
     },
     ListOfView<CRequestDlg>(&CRequestDlg::LineList), 0,
     u"отвори: CRequestAddEditItemDlg „Количество и цена“"_s},
    // A stored offer's free-text line opens its own dialog.
    {"offer_lines",
     [](CBrinvastelDoc& doc) {
         // Loads offer 8, whose only line has no item code. That free-text line is what opens
         // CNewOfferFreeItem.
         WithBrowserChoice(8, [&doc] {
             OpenView<COffersDlg>(doc, [](COffersDlg& view) { view.HandleCommand(COffersDlg::IdLoad); });
         });
     },
     ListOfView<COffersDlg>(&COffersDlg::LineList), 0,
     u"отвори: CNewOfferFreeItem „Артикул за еднократна употреба в свободен текст“"_s},
    // A stored delivery keeps its lines as well.
    {"delivery_lines",
     [](CBrinvastelDoc& doc) {
         // Loads delivery 7, stored with one line of A1.
         WithBrowserChoice(7, [&doc] {
             OpenView<CDeliveryDlg>(doc,
                                    [](CDeliveryDlg& view) { view.HandleCommand(CDeliveryDlg::IdLoad); });
         });
     },
     ListOfView<CDeliveryDlg>(&CDeliveryDlg::LineList), 0, u"клавиатурата в: CSortedListCtrl"_s},
};

// Lets gtest print a parameter as its name in failure output instead of dumping the struct's
// bytes.
void PrintTo(const ListWindow& window, std::ostream* out) {
    *out << window.name;
}

// The two ways of acting on the row. The test compares the result of Enter against the result of
// DoubleClick.
enum class Act { DoubleClick, Enter };

class ListEnterTest : public DatabaseFixture, public ::testing::WithParamInterface<ListWindow> {
protected:
    // Builds the data every window reads. Several expected texts depend on it: "бр." for units,
    // "Банка Алфа" for banks, "Алфа ООД" for the partner label, and the stored documents the
    // browser hook hands to the load commands.
    void SetUp() override {
        // The workshop is stored first and then set as the active store, so views and documents
        // filtered by the active store find the rows filed under Workshop.
        TestStore(Workshop, u"Цех"_s).Insert(doc());
        st_store store;
        store.id = Workshop;
        doc().SetActiveStore(store);
        // T1 is a recipe with components B1 (2) and G1 (1). These are the rows the recipe card and
        // the production materials list show, and recipes_using_the_material finds T1 through B1.
        TestItem(u"T1"_s)
            .Name(u"Маса"_s)
            .Group(1)
            .Recipe()
            .Quantity(1)
            .InStore(Workshop, 1)
            .Component(u"B1"_s, 2)
            .Component(u"G1"_s, 1)
            .Insert(doc());
        TestItem(u"G1"_s).Name(u"Лепило"_s).Group(1).Units(u"бр."_s).Material().Insert(doc());
        TestItem(u"B1"_s)
            .Name(u"Дъска"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Material()
            .Quantity(5)
            .CostPrice(3)
            .InStore(Workshop, 5)
            .Insert(doc());
        // A1 gets partner 1's code X-A1. It is the line item of the invoice, the request, the
        // delivery and the previewed stock note.
        TestItem(u"A1"_s).Name(u"Болт"_s).Group(1).Units(u"бр."_s).PartnerCode(1, u"X-A1"_s).Insert(db());
        TestPartner(1, u"Алфа ООД"_s).Insert(db());
        // The bank row the bank_accounts window lists. Its name is the text the focused box is
        // expected to hold after the act.
        exec(ToAnsi(
            u"INSERT INTO banks (id, name, branch, code, acc, hidden, defacc) VALUES (1, 'Банка Алфа', "
            u"'София', 'ALFABGSF', 'BG00ALFA00000000000001', 0, 1);"_s));
        // The invoice line that warranty_card_lines turns into a card line.
        exec(ToAnsi(u"INSERT INTO invoices_items (doc_id, doc_dt, seq_id, item_code, item_name, item_units, "
                    u"quantity) VALUES (2000000005, '2026-02-20', 1, 'A1', 'Болт', 'бр.', 3);"_s));
        // A cash operation of today with one payment, and a stored stock count of the workshop.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // The operation is dated with the date the test runs on, not a fixed one. Its payment,
        // inserted below, shares rec_id 1 and the same amount of 10.
        exec(ToAnsi(u"INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, "
                    u"partner_id, amount, based_on_doc_id, invoice_id, bank_payment, store_id) VALUES (1, 0, "
                    u"'', '%1', '%1', 'Наем', 1, 10, 0, 0, 0, %2);"_s.arg(today)
                        .arg(Workshop)));
        exec(ToAnsi(
            u"INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES (1, '%1', 10);"_s.arg(today)));
        // Stock count 3 of the workshop, matching the number WithBrowserChoice hands to
        // IdOpenRevision.
        TestRow("revisions")
            .Set("doc_id", 3)
            .Set("doc_dt", "2026-02-20")
            .Set("notes", "")
            .Set("store_id", Workshop)
            .Insert(doc());
        // Stock count 3's only line, B1, with its projected and actual quantities equal.
        TestRow("revisions_cmp")
            .Set("doc_id", 3)
            .Set("doc_dt", "2026-02-20")
            .Set("item_code", "B1")
            .Set("item_name", "Дъска")
            .Set("group_id", 1)
            .Set("group_name", "Стоки")
            .Set("item_units", "бр.")
            .Set("projected_quantity", 5.0)
            .Set("actual_quantity", 5.0)
            .Set("cost_price", 3.0)
            .Set("store_id", Workshop)
            .Insert(doc());
        // A stored production of the workshop and a stored transfer out of it.
        exec(ToAnsi(
            u"INSERT INTO production VALUES (4, '2026-03-02', 'Петров', 1);"
            u"INSERT INTO production_cmp VALUES (4, '2026-03-02', 1, 'T1', 'Маса', 0, 'бр.', 2, 10, "
            u"'Петров', 1);"
            u"INSERT INTO production_cmp_entries VALUES (4, '2026-03-02', 1, 'B1', 'Дъска', 0, 'бр.', 4, 3, "
            u"1);"
            u"INSERT INTO transfers_main (doc_id, doc_dt, object_from, object_to, given_by, received_by, "
            u"transported_by, reason, total_value) VALUES (4, '2026-02-20', 1, 1, 'Мария', 'Иван', '', '', "
            u"4);"
            u"INSERT INTO transfers_items (doc_id, id, item_code, item_name, item_units, item_qtty, "
            u"item_costprice, item_costprice_total, store_from, store_to) VALUES "
            u"(4, 1, 'B1', 'Дъска', 'бр.', 2, 2, 4, 1, 1);"_s));
        // A stored request of the workshop.
        exec(ToAnsi(
            u"INSERT INTO requests_main VALUES ('8', '2026-02-20', '1', 'Алфа ООД', '', '', '', '0', '1', "
            u"'2', 'BGN', '1');"
            u"INSERT INTO requests_items VALUES ('8', '2026-02-20', '1', '1', 'Болт', 'A1', '', 'бр.', '2', "
            u"'1', '2', '', '1');"_s));
        // A stored offer with a free-text line.
        exec(ToAnsi(
            u"INSERT INTO offers (doc_id, doc_dt, to_person, customer_name) VALUES (8, '2026-02-20', "
            u"'Иван', 'Алфа ООД');"
            u"INSERT INTO offers_cmp (doc_id, doc_dt, rec_id, item_code, item_name, item_units, quantity, "
            u"price) VALUES (8, '2026-02-20', 1, '', 'Монтаж', 'бр.', 1, 5);"_s));
        // A stored delivery of the workshop.
        TestRow("supplies_main")
            .Set("doc_id", 7)
            .Set("doc_dt", "2026-02-20")
            .Set("partner_id", 1)
            .Set("pay_dt", "2026-02-20")
            .Set("discount", 0.0)
            .Set("all_sum", 10.0)
            .Set("total_sum", 10.0)
            .Set("store_id", Workshop)
            .Insert(doc());
        // Delivery 7's partner name and its one line of A1: 2 at 5 gives an end price of 10,
        // matching the header's sums.
        TestRow("supplies_partners").Set("doc_id", 7).Set("partner_name", "Алфа ООД").Insert(doc());
        TestRow("supplies_items")
            .Set("doc_id", 7)
            .Set("seq_id", 1)
            .Set("item_code", "A1")
            .Set("item_name", "Болт")
            .Set("item_units", "бр.")
            .Set("quantity", 2.0)
            .Set("price", 5.0)
            .Set("discount", 0.0)
            .Set("end_price", 10.0)
            .Set("store_id", Workshop)
            .Insert(doc());
        // The preview's rows: 0-8 header, 9 empty, 10 caption, 11 rule, 12 the line of A1.
        TestDocument::StockNote(8)
            .Date(u"2026-11-05"_s)
            .PartnerId(1)
            .Line(TestDocumentLine(u"A1"_s)
                      .Name(u"Болт"_s)
                      .Set("seq_id", 1)
                      .Set("item_units", u"бр."_s)
                      .Quantity(1)
                      .Price(5)
                      .Discount(0.0)
                      .EndPrice(5))
            .Insert(db());
    }

    // Opens the window, acts on its list's row and tells what the act did: the title of each window
    // it opened, "затворен" with the result when it closed its window, else the box that took the
    // keyboard and its text.
    QString WhatTheActDid(const ListWindow& window, Act act) {
        // Collects one part for each observed effect, in order. The parts are joined with "; "
        // into the string the test compares.
        QStringList did;
        // Installed before open, because open blocks until the window closes. The hook runs inside
        // the window's modal loop and must close the window on every path, or open never returns.
        OnNextModal([&](QWidget* opened) {
            // With no list or no row, the window is closed at once and the reason is recorded, so
            // a failing case ends instead of hanging.
            QAbstractItemView* list = window.list(opened);
            if (list == nullptr) {
                did << u"no list"_s;
                opened->close();
                return;
            }
            // Waits until the model has more rows than the row index, since some lists fill after
            // the window opens. Row 12 of the preview, for example, needs 13 rows.
            if (!WaitUntil([&] { return list->model()->rowCount() > window.row; })) {
                did << u"no row"_s;
                opened->close();
                return;
            }
            const QModelIndex index = list->model()->index(window.row, 0);
            // The list gets focus and its row becomes current and selected, as a first click would
            // leave it. scrollTo brings the row into the viewport so its visual rectangle can be
            // clicked.
            list->setFocus(Qt::TabFocusReason);
            list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
            list->scrollTo(index);
            // Shift+Down adds the next row to the selection once for each unit of moreRows. For
            // recipe_card this selects both components.
            for (int more = 0; more < window.moreRows; ++more)
                QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
            // The message count before the act. The mid() below reports only the messages the act
            // itself produced.
            const qsizetype messages = recorder().texts().size();
            // Turns null if the act deletes the window, which the closing check below relies on.
            const QPointer<QWidget> guard = opened;
            // Null for windows that are not QDialogs. Such a window, once closed, is reported as
            // "отказ", since no result can be read.
            auto* dialog = qobject_cast<QDialog*>(opened);
            RunWatchingModals(
                [&] {
                    if (act == Act::Enter) {
                        // The key is sent to the list itself. A dialog whose default button took
                        // Return would show up here as a close or as a different opened window,
                        // and the comparison with the double click would fail.
                        QTest::keyClick(list, Qt::Key_Return);
                    } else {
                        // The row's first column in view: a list may keep a column at no width.
                        QModelIndex shown = index;
                        for (int column = 1;
                             list->visualRect(shown).width() <= 0 && column < list->model()->columnCount();
                             ++column)
                            shown = list->model()->index(window.row, column);
                        const QPoint cell = list->visualRect(shown).center();
                        // A single click comes first and then the double click, both at the centre
                        // of the same cell.
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
                        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
                    }
                },
                [&did](QWidget* modal) {
                    // Each modal that the act opens is recorded as its class name and its title in
                    // quotes.
                    did << u"отвори: "_s + QString::fromLatin1(modal->metaObject()->className()) + u" „"_s +
                               modal->windowTitle() + u"“"_s;
                });
            for (const QString& text : recorder().texts().mid(messages))
                did << u"съобщение: "_s + text;
            // Either the window was destroyed or it was hidden. It counts as closed with OK only
            // when it is a QDialog whose result is Accepted.
            if (guard == nullptr || !guard->isVisible()) {
                did << u"затворен: "_s + (dialog != nullptr && dialog->result() == QDialog::Accepted
                                              ? u"OK"_s
                                              : u"отказ"_s);
                // Returns without closing, since the window is already gone or hidden.
                return;
            }
            // The keyboard is reported only when the act opened no window, either because nothing
            // was recorded or because the last part is a message. sale_lines, for example, yields
            // the message and then "клавиатурата в: CSortedListCtrl".
            if (did.isEmpty() || did.last().startsWith(u"съобщение"_s)) {
                // A focused line edit is reported by its text. Any other focused widget is
                // reported by its class name, and no focused widget gives an empty name.
                QWidget* focus = QApplication::focusWidget();
                auto* box = qobject_cast<QLineEdit*>(focus);
                did << u"клавиатурата в: "_s + (box != nullptr ? box->text()
                                                : focus != nullptr
                                                    ? QString::fromLatin1(focus->metaObject()->className())
                                                    : QString());
                if (window.shown)
                    did << u"показва: "_s + window.shown(opened);
            }
            // If close leaves the window visible and it is a QDialog, reject ends its exec so that
            // open can return.
            opened->close();
            if (opened->isVisible() && dialog != nullptr)
                dialog->reject();
        });
        // Returns only after the hook has closed the window, so did is complete when it is joined.
        window.open(doc());
        return did.join(u"; "_s);
    }
};

} // namespace

TEST_P(ListEnterTest, EnterDoesWhatTheDoubleClickDoes) {
    // Each call opens a fresh window on the same data. The double click runs first and serves as
    // the reference for Enter.
    const QString clicked = WhatTheActDid(GetParam(), Act::DoubleClick);
    const QString entered = WhatTheActDid(GetParam(), Act::Enter);
    // The double click must match the table's expectation, and Enter must then give exactly the
    // same text, so a wrong table entry and a differing Enter fail separately.
    EXPECT_EQ(clicked.toStdString(), GetParam().expected.toStdString());
    EXPECT_EQ(entered.toStdString(), clicked.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Lists, ListEnterTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<ListWindow>& info) {
                             // Names each instance after its window, for example
                             // Lists/ListEnterTest.EnterDoesWhatTheDoubleClickDoes/units.
                             return std::string(info.param.name);
                         });
