// The month's workshop: a gift set with its recipe made in the recipe card, and a production of it.
#include "app/items/CNewRecipe.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/items/CRecipeEditComponentDlg.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CNewProduction.h"
#include "app/stockops/CProductionDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/acceptance/MonthStoreQuantities.h"
#include "tests/support/DocumentBrowserChoice.h"
#include "tests/support/GroupPickerChoice.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/ListRowTexts.h"
#include "tests/support/Waiting.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// The set: two glasses (goods, an auxiliary material of the recipe) on a tray of 0.6 kg of clay
// (a main material) with 10 % overage, 1.50 of work. The glass costs 2.00 and the clay 1.10 after
// the month's delivery, so one set costs 1.50 + 2 × 2.00 + round(0.66 × 1.10, 2) = 1.50 + 4.00 +
// 0.73 = 6.23.
constexpr int kAllItemsTab = 0;

// Sends a key to a dialog after a dialog it opened has closed: the operator's click brings the
// keyboard back to it, which the offscreen platform does not do by itself.
void PressIn(QWidget* dialog, QKeyCombination key) {
    dialog->activateWindow();
    (void)WaitForActive(dialog);
    QWidget* target = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

// F2 in the recipe card: the item chosen in the picker, its quantity and overage typed.
void AddComponent(CNewRecipe* card, const QString& code, int tab, const QString& quantity,
                  const QString& overage) {
    SCOPED_TRACE(code.toStdString());
    ChooseItemInPicker(code, tab);
    MonthFixture::drive<CRecipeEditComponentDlg>([quantity, overage](CRecipeEditComponentDlg* dialog) {
        MonthFixture::type(dialog->QuantityBox(), quantity);
        MonthFixture::type(dialog->ValueBox(), overage);
        QTest::keyClick(dialog->ValueBox(), Qt::Key_Return);
    });
    PressIn(card, Qt::Key_F2);
}

QString LabelText(CNewRecipe* card, int id) {
    auto* label = qobject_cast<QLabel*>(card->Control(id));
    return label != nullptr ? label->text() : QString();
}

} // namespace

void MonthFixture::MakeRecipe() {
    press(Qt::CTRL | Qt::Key_F2);
    ASSERT_NE(activeView<CNomenclaturesDlg>(), nullptr);
    // The prices the recipe takes its costs from.
    ASSERT_EQ(table("SELECT code, cost_price FROM stocks WHERE code IN ('101', '201') ORDER BY code;"),
              "101|2\n"
              "201|1.1");
    withNextDialog(Qt::SHIFT | Qt::Key_F5, [](QWidget* dialog) {
        auto* card = qobject_cast<CNewRecipe*>(dialog);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->windowTitle(), u"Създаване на рецепта"_s);
        type(card->Control(CNewRecipe::IDC_CODE), u"301"_s);
        type(card->Control(CNewRecipe::IDC_NAME), u"Комплект чаши с поднос"_s);
        type(card->Control(CNewRecipe::IDC_UNITS), u"компл."_s);
        type(card->Control(CNewRecipe::IDC_PRICE1), u"15.00"_s);
        choose(qobject_cast<QRadioButton*>(card->Control(CNewRecipe::IDC_PRODUCT)));
        ChooseGroupInPicker(u"Изделия"_s);
        PressIn(card, Qt::Key_F5);
        EXPECT_EQ(LabelText(card, CNewRecipe::IDC_GROUP_LABEL), u" ГРУПА: Изделия"_s);
        AddComponent(card, u"201"_s, -1, u"0.6"_s, u"10"_s); // the picker opens on the materials
        AddComponent(card, u"101"_s, kAllItemsTab, u"2"_s, u"0"_s);
        type(card->Control(CNewRecipe::IDC_WORK_COSTS), u"1.50"_s);
        EXPECT_EQ(LabelText(card, CNewRecipe::IDC_MAIN_SUM), u" ОСН. М-ЛИ: 0.73 "_s);
        EXPECT_EQ(LabelText(card, CNewRecipe::IDC_AUX_SUM), u" СПОМ. М-ЛИ: 4 "_s);
        EXPECT_EQ(LabelText(card, CNewRecipe::IDC_ALL_SUM), u" СУМА М-ЛИ: 4.73 "_s);
        EXPECT_EQ(LabelText(card, CNewRecipe::IDC_PRODUCTION_COST), u" ОБЩО ПРОИЗВ. РАЗХОДИ: 6.23 "_s);
        click(card->Control(CNewRecipe::IDOK_BUTTON));
    });
    EXPECT_EQ(table("SELECT s.code, s.stock_name, g.name, s.units, s.price_1, s.is_recipe, s.is_service, "
                    "s.is_material, s.work_costs, s.last_price, s.quantity FROM stocks AS s JOIN groups AS g "
                    "ON g.id = s.stock_group WHERE s.code = '301';"),
              "301|Комплект чаши с поднос|Изделия|компл.|15|1|0|0|1.5|6.23|0")
        << messages();
    EXPECT_EQ(
        table("SELECT code, quantity, randeman FROM stocks_cmp WHERE owner_code = '301' ORDER BY code;"),
        "101|2|0\n"
        "201|0.6|10");
    CheckInvariants("recipe");
}

void MonthFixture::Produce() {
    press(Qt::CTRL | Qt::Key_F6);
    auto* view = activeView<CProductionDlg>();
    ASSERT_NE(view, nullptr);
    const QString number = view->NumberLabel()->text();
    const StockQuantities before = StoreQuantities(*this, 0);
    ChooseItemInPicker(u"301"_s);
    drive<CNewProduction>([](CNewProduction* dialog) {
        // The recipe's materials by name, the clay with its overage.
        EXPECT_EQ(ListRowTexts(*dialog->MaterialList()), "201|Глина бяла|кг|0.66|1.10|0.73\n"
                                                         "101|Чаша стъклена|бр.|2|2.00|4.00");
        type(dialog->QuantityEdit(), u"5"_s);
        QTest::keyClick(dialog->QuantityEdit(), Qt::Key_Return);
    });
    press(Qt::Key_F2);
    EXPECT_EQ(ListRowTexts(*view->ProductList()), "301|Комплект чаши с поднос|компл.|5|6.23|31.15")
        << messages();
    // The summary of the materials: 5 sets need 10 glasses and 3.3 kg of clay.
    EXPECT_EQ(ListRowTexts(*view->MaterialList()), "101|Чаша стъклена|бр.|10|2.00|20.00\n"
                                                   "201|Глина бяла|кг|3.3|1.10|3.63");
    type(view->findChild<QComboBox*>(QString::number(CProductionDlg::IdcProducer)), u"Георги Грънчаров"_s);
    press(Qt::Key_F9);
    ASSERT_TRUE(WaitUntil([view] { return !view->IsComposing(); })) << messages();
    EXPECT_EQ(recorder().last().text, u"Изделията бяха произведени успешно."_s) << messages();
    const qint64 id = view->Number();
    EXPECT_EQ(number, u" ОПЕРАЦИЯ: %1 "_s.arg(id, 10, 10, QChar(u'0')));
    const QByteArray where = " WHERE doc_id = " + QByteArray::number(id);
    EXPECT_EQ(table("SELECT produced_by, store_id FROM production" + where + ";"), "Георги Грънчаров|0");
    EXPECT_EQ(table("SELECT code, quantity, cost_price, store_id FROM production_cmp" + where + ";"),
              "301|5|6.23|0");
    EXPECT_EQ(table("SELECT code, quantity, cost_price, store_id FROM production_cmp_entries" + where +
                    " ORDER BY code;"),
              "101|10|2|0\n"
              "201|3.3|1.1|0");
    // The materials leave the main store, the sets enter it at their unit cost (the firm had none
    // of them); the materials keep their costs.
    EXPECT_EQ(StoreQuantities(*this, 0) - before, (QuantityChange{{"101", -10}, {"201", -3.3}, {"301", 5}}));
    EXPECT_EQ(table("SELECT code, cost_price FROM stocks WHERE code IN ('101', '201', '301') ORDER BY code;"),
              "101|2\n"
              "201|1.1\n"
              "301|6.23");
    CheckInvariants("production");
}

void MonthFixture::ProduceWithMoreClay() {
    press(Qt::CTRL | Qt::Key_F6);
    auto* view = activeView<CProductionDlg>();
    ASSERT_NE(view, nullptr);
    press(Qt::Key_F7); // a new operation, whatever the view showed
    ASSERT_TRUE(view->IsComposing()) << messages();
    const StockQuantities before = StoreQuantities(*this, 0);
    const QString setsBefore =
        QString::fromStdString(table("SELECT quantity, cost_price FROM stocks WHERE code = '301';"));
    ASSERT_EQ(setsBefore, u"5|6.23"_s) << "the step after the first production";
    ChooseItemInPicker(u"301"_s);
    drive<CNewProduction>([](CNewProduction* dialog) {
        // The clay row, the first, reached by the arrows (the first Down selects a row); its quantity
        // for this operation only made 0.8 by the dialog's change button.
        CSortedListCtrl* list = dialog->MaterialList();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex().row() > 0)
            QTest::keyClick(list, Qt::Key_Up);
        ASSERT_EQ(list->GetItemText(list->GetFirstSelectedItem(), 0), u"201"_s);
        auto* change = dialog->findChild<QPushButton*>(QString::number(CNewProduction::IdEditMaterial));
        ASSERT_TRUE(change->isEnabled());
        drive<CEditValueDlg>([](CEditValueDlg* prompt) {
            type(prompt->findChild<CNumericEdit*>(), u"0.8"_s);
            QTest::keyClick(prompt->findChild<CNumericEdit*>(), Qt::Key_Return);
        });
        click(change);
        EXPECT_EQ(ListRowTexts(*list), "201|Глина бяла|кг|0.8|1.10|0.88\n"
                                       "101|Чаша стъклена|бр.|2|2.00|4.00");
        type(dialog->QuantityEdit(), u"3"_s);
        QTest::keyClick(dialog->QuantityEdit(), Qt::Key_Return);
    });
    press(Qt::Key_F2);
    // One set now costs 1.50 + 4.00 + 0.88 = 6.38.
    EXPECT_EQ(ListRowTexts(*view->ProductList()), "301|Комплект чаши с поднос|компл.|3|6.38|19.14")
        << messages();
    type(view->findChild<QComboBox*>(QString::number(CProductionDlg::IdcProducer)), u"Георги Грънчаров"_s);
    press(Qt::Key_F9);
    ASSERT_TRUE(WaitUntil([view] { return !view->IsComposing(); })) << messages();
    EXPECT_EQ(recorder().last().text, u"Изделията бяха произведени успешно."_s) << messages();
    const QByteArray where = " WHERE doc_id = " + QByteArray::number(view->Number());
    EXPECT_EQ(table("SELECT code, quantity, cost_price FROM production_cmp" + where + ";"), "301|3|6.38");
    EXPECT_EQ(
        table("SELECT code, quantity, cost_price FROM production_cmp_entries" + where + " ORDER BY code;"),
        "101|6|2\n"
        "201|2.4|1.1");
    // The recipe stays as stored; the sets' cost is averaged: (5 × 6.23 + 3 × 6.38) / 8 = 6.28625.
    EXPECT_EQ(table("SELECT code, quantity FROM stocks_cmp WHERE owner_code = '301' ORDER BY code;"),
              "101|2\n"
              "201|0.6");
    EXPECT_EQ(StoreQuantities(*this, 0) - before, (QuantityChange{{"101", -6}, {"201", -2.4}, {"301", 3}}));
    EXPECT_EQ(table("SELECT quantity, cost_price FROM stocks WHERE code = '301';"), "8|6.29");
    CheckInvariants("production with more clay");
}

void MonthFixture::ReopenProduction() {
    const std::string id = table("SELECT doc_id FROM production_cmp WHERE code = '301' AND quantity = 3;");
    ASSERT_FALSE(id.empty()) << "the sets made with more clay are an earlier step's";
    const QString number = u"%1"_s.arg(QString::fromStdString(id).toLongLong(), 10, 10, QChar(u'0'));
    const QByteArray stock =
        "SELECT store_id, code, ROUND(quantity, 5) FROM stores_qtty ORDER BY store_id, code;";
    const std::string stockBefore = table(stock);
    press(Qt::CTRL | Qt::Key_F6);
    auto* view = activeView<CProductionDlg>();
    ASSERT_NE(view, nullptr);
    ChooseDocumentInBrowser(u"ПРОИЗВОДСТВЕНИ ОПЕРАЦИИ"_s, number);
    press(Qt::Key_F6);
    ASSERT_TRUE(WaitUntil([view] { return !view->IsComposing(); })) << messages();
    EXPECT_EQ(view->NumberLabel()->text(), u" ОПЕРАЦИЯ: "_s + number + u' ');
    // The stored cost of a set again, its work the difference to the materials' 4.88.
    EXPECT_EQ(ListRowTexts(*view->ProductList()), "301|Комплект чаши с поднос|компл.|3|6.38|19.14");
    EXPECT_EQ(ListRowTexts(*view->MaterialList()), "101|Чаша стъклена|бр.|6|2.00|12.00\n"
                                                   "201|Глина бяла|кг|2.4|1.10|2.64");
    auto* producer = view->findChild<QComboBox*>(QString::number(CProductionDlg::IdcProducer));
    EXPECT_EQ(producer->currentText(), u"Георги Грънчаров"_s);
    // The workshop's head signs the operation instead: F9 stores the new name only.
    type(producer, u"Петър Петров"_s);
    press(Qt::Key_F9);
    EXPECT_EQ(recorder().last().text, u"Документът беше обновен успешно."_s) << messages();
    const QByteArray where = " WHERE doc_id = " + QByteArray::fromStdString(id);
    EXPECT_EQ(table("SELECT p.produced_by, c.produced_by, c.quantity, c.cost_price FROM production AS p JOIN "
                    "production_cmp AS c ON c.doc_id = p.doc_id WHERE p.doc_id = " +
                    QByteArray::fromStdString(id) + ";"),
              "Петър Петров|Петър Петров|3|6.38");
    EXPECT_EQ(table("SELECT code, quantity FROM production_cmp_entries" + where + " ORDER BY code;"),
              "101|6\n"
              "201|2.4");
    EXPECT_EQ(table(stock), stockBefore) << "no stock moves when a stored operation is saved again";
    CheckInvariants("production reopened");
}

void MonthFixture::ShowProductCard() {
    const std::string kept =
        table("SELECT code, quantity, cost_price, last_price, work_costs FROM stocks WHERE code = '301';");
    press(Qt::CTRL | Qt::Key_F2);
    auto* view = activeView<CNomenclaturesDlg>();
    ASSERT_NE(view, nullptr);
    // The set's row, found by its code typed into the search and reached by the arrows.
    QTest::keyClicks(view->SearchBox(), u"301"_s);
    CSortedListCtrl* list = view->List();
    const auto listedRow = [view, list] {
        if (view->IsLoading())
            return -1;
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0) == u"301"_s)
                return row;
        return -1;
    };
    ASSERT_TRUE(WaitUntil([&] { return listedRow() >= 0; })) << messages();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex().row() > listedRow())
        QTest::keyClick(list, Qt::Key_Up);
    while (list->currentIndex().row() < listedRow())
        QTest::keyClick(list, Qt::Key_Down);
    withNextDialog(Qt::Key_F6, [](QWidget* dialog) {
        auto* card = qobject_cast<CNewRecipe*>(dialog);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->windowTitle(), u"Промяна на рецепта"_s);
        // The main store holds 8 made - 2 sent + 1 back; their cost is the productions' average.
        EXPECT_EQ(LabelText(card, CNewRecipe::IDC_QUANTITY_LABEL), u" НАЛИЧНИ: 7 "_s);
        EXPECT_EQ(LabelText(card, CNewRecipe::IDC_UNIT_COST_LABEL), u" BGN 6.29"_s);
        EXPECT_EQ(LabelText(card, CNewRecipe::IDC_PRODUCTION_COST), u" ОБЩО ПРОИЗВ. РАЗХОДИ: 6.23 "_s);
        QTest::keyClick(card->focusWidget() != nullptr ? card->focusWidget() : card, Qt::Key_Escape);
    });
    EXPECT_EQ(
        table("SELECT code, quantity, cost_price, last_price, work_costs FROM stocks WHERE code = '301';"),
        kept)
        << "the card closed without saving changes nothing";
    CheckInvariants("product card");
}
