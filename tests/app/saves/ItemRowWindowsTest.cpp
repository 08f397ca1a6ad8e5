// An item is its row in every step of a window, not only at its save: after the item's code changed on
// its card (once, twice, or two items swapping codes) while a document holds its line, each window, by
// keys, changes that line, refuses or adds the same item picked again, and adds another item now under
// the code the line showed as that other item. Each case is stored under the right item at the right
// quantity, with each store's stock right, or refused in true words.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/CRecipeEditComponentDlg.h"
#include "app/purchasing/CRequestAddEditItemDlg.h"
#include "app/purchasing/CRequestDlg.h"
#include "app/shell/IViewHost.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CGKEditItemDlg.h"
#include "app/stockops/CGKForm.h"
#include "app/stockops/CNewProduction.h"
#include "app/stockops/CProductionDlg.h"
#include "app/stockops/CRevisionDlg.h"
#include "app/stockops/CTransfersDlg.h"
#include "app/stockops/NewRevisionDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemChanges.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace item_row_windows {

// How the item of the line (A) is given other codes on its card, after the line was taken.
enum class CodeChange { Once, Twice, Swapped };
// What the operator does next in the window.
enum class Step { ChangeLine, PickSameItem, PickOtherItem };

class ItemRowWindowsTest;
using T = ItemRowWindowsTest;

// One window: how it is opened with a new document holding A's line, and its commands by keys.
struct Window {
    const char* name;
    std::function<void(T&)> openWithLineOfA;
    // The line of A changed to the quantity 5.
    std::function<void(T&)> changeLine;
    // The item under the code picked (and, where the window asks, the quantity 1 given).
    std::function<void(T&, const QString&)> pick;
    std::function<void(T&)> save;
    // The stored lines: item code and quantity, one row each.
    QByteArray storedLines;
    // The stored lines (by item name and quantity) after each step.
    QStringList changed, sameItem, otherItem;
    // The message the same item picked again gets (none: it is taken).
    QString sameItemRefusal = {};
    // The stock of A and B in store 1, then in store 2, after each step; empty where none moves.
    QString stockChanged = {}, stockSameItem = {}, stockOtherItem = {};
};

class ItemRowWindowsTest : public DatabaseFixture,
                           public ::testing::WithParamInterface<std::tuple<int, CodeChange, Step>> {
public:
    class Host : public IViewHost {
    public:
        int SwitchView(int) override { return 1; }
    };

    void SetUp() override {
        TestStore(1, u"Склад"_s).Mol(u"Иван Петров"_s).Insert(doc());
        TestStore(2, u"Магазин"_s).Mol(u"Мария Иванова"_s).Insert(doc());
        exec("DELETE FROM groups WHERE id = 1;");
        TestRow("groups").Set("id", 1).Set("name", "Стоки").Set("parent_id", 0).Insert(doc());
        for (const QString& code : {u"A"_s, u"B"_s})
            TestItem(code)
                .Name(u"Артикул "_s + code)
                .Group(1)
                .Units(u"бр."_s)
                .Material()
                .Quantity(100)
                .CostPrice(2)
                .InStore(1, 100)
                .Insert(doc());
        TestItem(u"P"_s)
            .Name(u"Изделие"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Recipe()
            .Quantity(0)
            .InStore(1, 0)
            .Component(u"A"_s, 3)
            .Insert(doc());
        TestPartner(7, u"Доставчик ООД"_s).Insert(doc());
        st_store store;
        store.id = 1;
        store.description = u"Склад"_s;
        doc().SetActiveStore(store);
    }
    void TearDown() override {
        PartnerPickerHook::Install({});
        m_views.clear();
    }

    template <typename View> View& open() {
        auto view = std::make_unique<View>(doc(), m_host);
        View& shown = *view;
        shown.resize(1300, 650);
        shown.OnInitialUpdate();
        shown.show();
        EXPECT_TRUE(WaitForActive(&shown));
        m_views.push_back(std::move(view));
        return shown;
    }
    template <typename View> View& view() { return *static_cast<View*>(m_views.back().get()); }
    QWidget* current() { return m_views.back().get(); }

    // The code the item of that name has now.
    QString codeOf(const char* name) {
        return value(QByteArray("SELECT code FROM stocks WHERE stock_name = '") +
                     ToAnsi(QString::fromUtf8(name)) + "';");
    }
    // A's code changed on its card as the case says; for the other item picked, B then takes the code
    // A's line showed ("A"), where the change did not already give it to B.
    void changeCodes(CodeChange change, bool otherUnderShownCode) {
        switch (change) {
        case CodeChange::Once:
            EditOnItsCard(doc(), u"A"_s, u"A-N"_s, u"Артикул A"_s);
            break;
        case CodeChange::Twice:
            EditOnItsCard(doc(), u"A"_s, u"A-N"_s, u"Артикул A"_s);
            EditOnItsCard(doc(), u"A-N"_s, u"A-N2"_s, u"Артикул A"_s);
            break;
        case CodeChange::Swapped:
            EditOnItsCard(doc(), u"A"_s, u"A-T"_s, u"Артикул A"_s);
            EditOnItsCard(doc(), u"B"_s, u"A"_s, u"Артикул B"_s);
            EditOnItsCard(doc(), u"A-T"_s, u"B"_s, u"Артикул A"_s);
            return;
        }
        if (otherUnderShownCode)
            EditOnItsCard(doc(), u"B"_s, u"A"_s, u"Артикул B"_s);
    }
    // The stored lines by the name of the item their code names, and quantity, in order.
    QStringList stored(const QByteArray& lines) {
        return rows("SELECT COALESCE((SELECT stock_name FROM stocks WHERE code = l.code), '?' || l.code) || "
                    "'|' || printf('%g', ROUND(l.quantity, 5)) FROM (" +
                    lines + ") AS l;");
    }
    QString stock() {
        return rows(
                   "SELECT s.stock_name || ':' || COALESCE((SELECT printf('%g', ROUND(quantity, 5)) FROM "
                   "stores_qtty WHERE store_id = 1 AND code = s.code), '-') || '/' || COALESCE((SELECT "
                   "printf('%g', ROUND(quantity, 5)) FROM stores_qtty WHERE store_id = 2 AND code = s.code), "
                   "'-') FROM stocks AS s WHERE s.is_recipe = 0 ORDER BY s.stock_name;")
            .join(u' ');
    }
    // The prompt that opens next answered with the typed text.
    static void typeIntoPrompt(const QString& text) {
        WhenDialog<CEditValueDlg>([text](CEditValueDlg* prompt) {
            Retype(prompt->findChild<CNumericEdit*>(), text);
            QTest::keyClick(prompt->findChild<CNumericEdit*>(), Qt::Key_Return);
        });
    }
    // The key, and whatever it opens answered (a list hands Enter to its window a moment later).
    void press(Qt::Key key, QWidget* target = nullptr) {
        QTest::keyClick(target != nullptr ? target : current(), key);
        QCoreApplication::processEvents();
        EXPECT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    }
    // The key (Enter: the list's own) on the first row of the list.
    void onFirstRow(CSortedListCtrl* list, Qt::Key key = Qt::Key_Return) {
        list->setFocus();
        list->clearSelection();
        list->SelectItem(0);
        press(key, list);
    }

    // The messages shown, answered as the drivers push.
    MessageRecorder& said() { return recorder(); }

    Host m_host;
    std::vector<std::unique_ptr<QWidget>> m_views;
};

// ---- The windows ----

void RequestLine(T& t, const QString& code, const QString& quantity) {
    ChooseItemInPicker(code);
    WhenDialog<CRequestAddEditItemDlg>([quantity](CRequestAddEditItemDlg* dialog) {
        Retype(dialog->Control(CRequestAddEditItemDlg::IdQuantity), quantity);
        QTest::keyClick(dialog->Control(CRequestAddEditItemDlg::IdQuantity), Qt::Key_Return);
    });
    t.press(Qt::Key_F2);
}

Window Request() {
    return {"request",
            [](T& t) {
                t.open<CRequestDlg>();
                PartnerPickerHook::Install([](CBrinvastelDoc&, QWidget*, int, int, int* partnerId, QString*) {
                    *partnerId = 7;
                    return true;
                });
                t.press(Qt::Key_F8);
                RequestLine(t, u"A"_s, u"3"_s);
            },
            [](T& t) {
                WhenDialog<CRequestAddEditItemDlg>([](CRequestAddEditItemDlg* dialog) {
                    Retype(dialog->Control(CRequestAddEditItemDlg::IdQuantity), u"5"_s);
                    QTest::keyClick(dialog->Control(CRequestAddEditItemDlg::IdQuantity), Qt::Key_Return);
                });
                t.onFirstRow(t.view<CRequestDlg>().LineList(), Qt::Key_F3);
            },
            [](T& t, const QString& code) { RequestLine(t, code, u"1"_s); },
            [](T& t) {
                t.said().pushAnswer(mb::IdNo); // no printout
                t.press(Qt::Key_F9);
            },
            "SELECT code, qtty AS quantity FROM requests_items ORDER BY seq_id",
            {u"Артикул A|5"_s},
            {u"Артикул A|3"_s, u"Артикул A|1"_s},
            {u"Артикул A|3"_s, u"Артикул B|1"_s}};
}

// F2 with the picker choosing the item, as the count's own tests do.
void CountLine(T& t, const QString& code) {
    ChooseItemInPicker(code);
    t.press(Qt::Key_F2);
}

Window StockCount() {
    return {"stock_count",
            [](T& t) {
                t.open<CRevisionDlg>();
                WhenDialog<NewRevisionDlg>([](NewRevisionDlg* dialog) {
                    qobject_cast<QRadioButton*>(dialog->Control(NewRevisionDlg::IdcFillNone))->click();
                    qobject_cast<QPushButton*>(dialog->Control(NewRevisionDlg::IdcCreate))->click();
                });
                t.press(Qt::Key_F7);
                CountLine(t, u"A"_s);
            },
            [](T& t) {
                // With the cost right the count asks for the quantity and the unit cost.
                WhenDialog<CRecipeEditComponentDlg>([](CRecipeEditComponentDlg* prompt) {
                    Retype(prompt->QuantityBox(), u"5"_s);
                    QTest::keyClick(prompt->ValueBox(), Qt::Key_Return);
                });
                CRevisionDlg& view = t.view<CRevisionDlg>();
                view.SelectRow(0);
                view.List()->setFocus();
                t.press(Qt::Key_Return, view.List());
            },
            CountLine,
            [](T& t) {
                t.said().pushAnswer(mb::IdYes);
                t.press(Qt::Key_F9);
            },
            "SELECT item_code AS code, actual_quantity AS quantity FROM revisions_cmp ORDER BY rowid",
            {u"Артикул A|5"_s},
            {u"Артикул A|100"_s},
            {u"Артикул A|100"_s, u"Артикул B|100"_s},
            u"Артикулът вече е добавен към тази ревизия."_s,
            u"Артикул A:5/- Артикул B:100/-"_s,
            u"Артикул A:100/- Артикул B:100/-"_s,
            u"Артикул A:100/- Артикул B:100/-"_s};
}

void TransferLine(T& t, const QString& code, const QString& quantity) {
    ChooseItemInPicker(code);
    QTimer::singleShot(0, [quantity] { T::typeIntoPrompt(quantity); });
    t.press(Qt::Key_F2, t.view<CTransfersDlg>().LineList());
}

Window Transfer() {
    return {"transfer",
            [](T& t) {
                CTransfersDlg& view = t.open<CTransfersDlg>();
                auto* stores = view.findChild<QComboBox*>(QString::number(CTransfersDlg::IdcTargetStore));
                stores->setFocus();
                for (int step = 0; step < stores->count() && stores->currentText() != u"Магазин"_s; ++step)
                    QTest::keyClick(stores, Qt::Key_Down);
                TransferLine(t, u"A"_s, u"3"_s);
            },
            [](T& t) {
                T::typeIntoPrompt(u"5"_s);
                t.onFirstRow(t.view<CTransfersDlg>().LineList());
            },
            [](T& t, const QString& code) { TransferLine(t, code, u"1"_s); },
            [](T& t) { t.press(Qt::Key_F9, t.view<CTransfersDlg>().LineList()); },
            "SELECT item_code AS code, item_qtty AS quantity FROM transfers_items ORDER BY id",
            {u"Артикул A|5"_s},
            {u"Артикул A|3"_s, u"Артикул A|1"_s},
            {u"Артикул A|3"_s, u"Артикул B|1"_s},
            {},
            u"Артикул A:95/5 Артикул B:100/-"_s,
            u"Артикул A:96/4 Артикул B:100/-"_s,
            u"Артикул A:97/3 Артикул B:99/1"_s};
}

void WarrantyLine(T& t, const QString& code) {
    ChooseItemInPicker(code);
    WhenDialog<CGKEditItemDlg>([](CGKEditItemDlg* line) {
        auto* serial = qobject_cast<CNumericEdit*>(line->Control(CGKEditItemDlg::IdSerial));
        serial->setFocus();
        QTest::keyClick(serial, Qt::Key_Return);
    });
    t.press(Qt::Key_F2, t.view<CGKForm>().List());
}

Window WarrantyCard() {
    return {"warranty_card",
            [](T& t) {
                t.open<CGKForm>();
                WarrantyLine(t, u"A"_s);
            },
            [](T& t) {
                // The line's dialog shows its item's card (not "no such item"), then takes the quantity.
                WhenDialog<CGKEditItemDlg>([&t](CGKEditItemDlg* line) {
                    bool cardShown = false;
                    WhenDialog<CNewStockDlg>([&cardShown](CNewStockDlg* card) {
                        cardShown = qobject_cast<QLineEdit*>(card->Control(CNewStockDlg::IdName))->text() ==
                                    u"Артикул A"_s;
                        QTest::keyClick(card, Qt::Key_Escape);
                    });
                    QTest::mouseClick(
                        qobject_cast<QAbstractButton*>(line->Control(CGKEditItemDlg::IdViewItem)),
                        Qt::LeftButton);
                    EXPECT_TRUE(cardShown) << t.said().texts().join(u'\n').toStdString();
                    Retype(line->Control(CGKEditItemDlg::IdQuantity), u"5"_s);
                    QTest::keyClick(line->Control(CGKEditItemDlg::IdQuantity), Qt::Key_Return);
                });
                t.onFirstRow(t.view<CGKForm>().List(), Qt::Key_F3);
            },
            WarrantyLine,
            [](T& t) { t.press(Qt::Key_F9, t.view<CGKForm>().List()); },
            "SELECT item_code AS code, item_qtty AS quantity FROM gk_items ORDER BY rowid",
            {u"Артикул A|5"_s},
            {u"Артикул A|1"_s, u"Артикул A|1"_s},
            {u"Артикул A|1"_s, u"Артикул B|1"_s}};
}

// The product line of P opened by F3 on it, `inDialog` run in its dialog, OK.
void InProductLine(T& t, std::function<void(CNewProduction*)> inDialog) {
    WhenDialog<CNewProduction>([inDialog](CNewProduction* dialog) {
        inDialog(dialog);
        QTest::keyClick(dialog->QuantityEdit(), Qt::Key_Return);
    });
    CSortedListCtrl* products = t.view<CProductionDlg>().ProductList();
    products->setFocus();
    products->SelectItem(0);
    t.press(Qt::Key_F3, products);
}

Window Production() {
    return {"production_material",
            [](T& t) {
                CProductionDlg& view = t.open<CProductionDlg>();
                ChooseItemInPicker(u"P"_s);
                QTimer::singleShot(0, [] {
                    WhenDialog<CNewProduction>([](CNewProduction* dialog) {
                        QTest::keyClick(dialog->QuantityEdit(), Qt::Key_Return);
                    });
                });
                t.press(Qt::Key_F2, view.ProductList());
                auto* producer = view.findChild<QComboBox*>(QString::number(CProductionDlg::IdcProducer));
                producer->setFocus();
                for (const QChar c : u"Иван"_s)
                    QTest::sendKeyEvent(QTest::Click, producer->lineEdit(), Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
            },
            [](T& t) {
                InProductLine(t, [](CNewProduction* dialog) {
                    auto* materials =
                        dialog->findChild<CSortedListCtrl*>(QString::number(CNewProduction::IdcMaterials));
                    materials->setFocus();
                    materials->SelectItem(0);
                    T::typeIntoPrompt(u"5"_s);
                    QTest::keyClick(materials, Qt::Key_Return);
                    QCoreApplication::processEvents();
                    EXPECT_TRUE(WaitUntil([dialog] { return QApplication::activeModalWidget() == dialog; }));
                });
            },
            [](T& t, const QString& code) {
                InProductLine(t, [&t, code](CNewProduction* dialog) {
                    ChooseItemInPicker(code);
                    QTimer::singleShot(0, [] { T::typeIntoPrompt(u"1"_s); });
                    // The same item's material is changed after Yes.
                    t.said().pushAnswer(mb::IdYes);
                    auto* add =
                        dialog->findChild<QPushButton*>(QString::number(CNewProduction::IdAddMaterial));
                    add->setFocus();
                    QTest::keyClick(add, Qt::Key_Space);
                    EXPECT_TRUE(WaitUntil([dialog] { return QApplication::activeModalWidget() == dialog; }));
                });
            },
            [](T& t) { t.press(Qt::Key_F9, t.view<CProductionDlg>().ProductList()); },
            "SELECT code, quantity FROM production_cmp_entries ORDER BY rowid",
            {u"Артикул A|5"_s},
            {u"Артикул A|1"_s},
            {u"Артикул A|3"_s, u"Артикул B|1"_s},
            {},
            u"Артикул A:95/- Артикул B:100/-"_s,
            u"Артикул A:99/- Артикул B:100/-"_s,
            u"Артикул A:97/- Артикул B:99/-"_s};
}

const std::vector<Window>& Windows() {
    static const std::vector<Window> windows{Request(), StockCount(), Transfer(), WarrantyCard(),
                                             Production()};
    return windows;
}

TEST_P(ItemRowWindowsTest, TheLineAndEveryItemPickedAreToldByTheirItemsRows) {
    const auto [index, change, step] = GetParam();
    const Window& window = Windows()[size_t(index)];
    window.openWithLineOfA(*this);
    ASSERT_FALSE(HasFailure());
    changeCodes(change, step == Step::PickOtherItem);
    ASSERT_FALSE(HasFatalFailure());
    recorder().clear();
    switch (step) {
    case Step::ChangeLine:
        window.changeLine(*this);
        break;
    case Step::PickSameItem:
        window.pick(*this, codeOf("Артикул A"));
        break;
    case Step::PickOtherItem:
        ASSERT_EQ(codeOf("Артикул B"), u"A"_s);
        window.pick(*this, u"A"_s);
        break;
    }
    const QStringList said = recorder().texts();
    if (step == Step::PickSameItem && !window.sameItemRefusal.isEmpty())
        EXPECT_EQ(said, QStringList{window.sameItemRefusal});
    else
        EXPECT_FALSE(said.contains(u"Артикулът вече е добавен към тази ревизия."_s))
            << said.join(u'\n').toStdString();
    recorder().clear();
    window.save(*this);
    const QStringList expected = step == Step::ChangeLine     ? window.changed
                                 : step == Step::PickSameItem ? window.sameItem
                                                              : window.otherItem;
    EXPECT_EQ(stored(window.storedLines), expected) << recorder().texts().join(u'\n').toStdString();
    const QString expectedStock = step == Step::ChangeLine     ? window.stockChanged
                                  : step == Step::PickSameItem ? window.stockSameItem
                                                               : window.stockOtherItem;
    EXPECT_EQ(stock(), expectedStock.isEmpty() ? u"Артикул A:100/- Артикул B:100/-"_s : expectedStock);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, CodeChange, Step>>& info) {
    static const char* const changes[] = {"once", "twice", "swapped"};
    static const char* const steps[] = {"line_changed", "same_item_picked", "other_item_picked"};
    return std::string(Windows()[size_t(std::get<0>(info.param))].name) + "_" +
           changes[int(std::get<1>(info.param))] + "_" + steps[int(std::get<2>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, ItemRowWindowsTest,
    ::testing::Combine(::testing::Range(0, 5),
                       ::testing::Values(CodeChange::Once, CodeChange::Twice, CodeChange::Swapped),
                       ::testing::Values(Step::ChangeLine, Step::PickSameItem, Step::PickOtherItem)),
    CaseName);

} // namespace item_row_windows
