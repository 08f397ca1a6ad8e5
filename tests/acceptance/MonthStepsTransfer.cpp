// The month's second store: a shop opened through the stores register, and goods and sets sent
// there from the main store by a transfer.
#include "app/partners/CStoresDlg.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/stockops/CTransfersDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/acceptance/MonthStoreQuantities.h"
#include "tests/support/ComboBoxChoice.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/ListRowTexts.h"
#include "tests/support/MenuDriving.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString kShop = u"Магазин Център"_s;

// The id of the firm's shop, -1 while it has none (names are stored in the program's code page, so
// they are compared as the test reads them back).
int ShopId(MonthFixture& month) {
    const QString stores =
        QString::fromStdString(month.table("SELECT id, description FROM stores WHERE id > 0;"));
    for (const QString& row : stores.split(u'\n', Qt::SkipEmptyParts))
        if (row.section(u'|', 1) == kShop)
            return row.section(u'|', 0, 0).toInt();
    return -1;
}

// F2 in the transfer view for each line: the item chosen in the picker, its quantity typed.
void AddTransferLines(MonthFixture& month,
                      std::initializer_list<std::pair<const char16_t*, const char16_t*>> lines) {
    for (const auto& [code, quantity] : lines) {
        SCOPED_TRACE(QString::fromUtf16(code).toStdString());
        ChooseItemInPicker(QString::fromUtf16(code));
        MonthFixture::drive<CEditValueDlg>([quantity](CEditValueDlg* prompt) {
            MonthFixture::type(prompt->findChild<CNumericEdit*>(), QString::fromUtf16(quantity));
            QTest::keyClick(prompt->findChild<CNumericEdit*>(), Qt::Key_Return);
        });
        month.press(Qt::Key_F2);
    }
}

} // namespace

void MonthFixture::OpenSecondStore() {
    bool opened = false;
    OnNextModal([this, &opened](QWidget* dialog) {
        auto* stores = qobject_cast<CStoresDlg*>(dialog);
        ASSERT_NE(stores, nullptr);
        opened = true;
        click(stores->Button(CStoresDlg::IdcNew));
        type(stores->Field(CStoresDlg::IdcName), kShop);
        type(stores->Field(CStoresDlg::IdcCity), u"Русе"_s);
        type(stores->Field(CStoresDlg::IdcMol), u"Мария Маркова"_s);
        QTest::keyClick(stores->Field(CStoresDlg::IdcMol), Qt::Key_Return); // stores the new store
        EXPECT_TRUE(stores->Field(CStoresDlg::IdcName)->isReadOnly()) << messages();
        bool listed = false;
        for (int row = 0; row < stores->List()->GetItemCount(); ++row)
            listed = listed || stores->List()->GetItemText(row, 0) == kShop;
        EXPECT_TRUE(listed);
        QTest::keyClick(stores->List(), Qt::Key_Escape);
    });
    MenuDriving::ChooseFromMenu(frame(), u"Номенклатури"_s, u"Складови и търговски обекти"_s);
    ASSERT_TRUE(opened) << messages();
    const int shop = ShopId(*this);
    ASSERT_GT(shop, 0) << messages();
    EXPECT_EQ(table("SELECT description, city, mol, invoice_auto, is_hidden FROM stores WHERE id = " +
                    QByteArray::number(shop) + ";"),
              "Магазин Център|Русе|Мария Маркова|1|0");
    // The frame's store list offers the shop at once.
    EXPECT_TRUE(storeEntries().contains(kShop + u'=' + QString::number(shop)))
        << storeEntries().join(u',').toStdString();
    CheckInvariants("second store");
}

void MonthFixture::TransferToShop() {
    const int shop = ShopId(*this);
    ASSERT_GT(shop, 0) << "the shop is opened by the step before";
    ASSERT_EQ(doc().GetActiveStore().id, 0); // goods leave the main store, the frame's active one
    MenuDriving::ChooseFromMenu(frame(), u"Операции"_s, u"Прехвърляне на стоки между обекти"_s);
    auto* view = activeView<CTransfersDlg>();
    ASSERT_NE(view, nullptr);
    const StockQuantities mainBefore = StoreQuantities(*this, 0);
    const StockQuantities shopBefore = StoreQuantities(*this, shop);

    // The shop chosen in the receiving-store list by the arrows.
    ASSERT_TRUE(
        ChooseByArrows(view->findChild<QComboBox*>(QString::number(CTransfersDlg::IdcTargetStore)), kShop));

    AddTransferLines(*this, {{u"101", u"5"}, {u"301", u"2"}});
    // Glasses at their cost, sets at the cost the productions gave them.
    EXPECT_EQ(ListRowTexts(*view->LineList()), "101|Чаша стъклена|бр.|5|2.00|10.00\n"
                                               "301|Комплект чаши с поднос|компл.|2|6.29|12.58")
        << messages();
    EXPECT_EQ(view->findChild<QLabel*>(QString::number(CTransfersDlg::IdcValueTotal))->text(), u"22.58 "_s);
    EXPECT_EQ(view->TitleLabel()->text(), u"ПРЕХВЪРЛЯНЕ НА АРТИКУЛИ: ОТ ОСНОВЕН СКЛАД КЪМ МАГАЗИН ЦЕНТЪР "_s);
    type(view->findChild<QLineEdit*>(QString::number(CTransfersDlg::IdcGivenBy)), u"Георги Грънчаров"_s);
    type(view->findChild<QLineEdit*>(QString::number(CTransfersDlg::IdcReceivedBy)), u"Мария Маркова"_s);
    press(Qt::Key_F9);
    ASSERT_TRUE(WaitUntil([view] { return !view->IsNew(); })) << messages();
    EXPECT_EQ(recorder().last().text, u"Операцията беше съхранена успешно."_s) << messages();

    const QByteArray where = " WHERE doc_id = " + QByteArray::number(view->Number());
    EXPECT_EQ(table("SELECT object_from, object_to, given_by, received_by, total_value FROM transfers_main" +
                    where + ";"),
              "0|" + std::to_string(shop) + "|Георги Грънчаров|Мария Маркова|22.58");
    EXPECT_EQ(table("SELECT item_code, item_qtty, item_costprice, item_costprice_total, store_from, store_to "
                    "FROM transfers_items" +
                    where + " ORDER BY id;"),
              "101|5|2|10|0|" + std::to_string(shop) + "\n301|2|6.29|12.58|0|" + std::to_string(shop));
    EXPECT_EQ(StoreQuantities(*this, 0) - mainBefore, (QuantityChange{{"101", -5}, {"301", -2}}));
    EXPECT_EQ(StoreQuantities(*this, shop) - shopBefore, (QuantityChange{{"101", 5}, {"301", 2}}));
    CheckInvariants("transfer");
}

void MonthFixture::ReturnFromShop() {
    const int shop = ShopId(*this);
    ASSERT_GT(shop, 0) << "the shop is opened by an earlier step";
    // The shop's clerk works in the shop: the frame's store list set to it by the arrows.
    ASSERT_TRUE(ChooseByArrows(storeCombo(), kShop));
    ASSERT_EQ(doc().GetActiveStore().id, shop);
    const StockQuantities mainBefore = StoreQuantities(*this, 0);
    const StockQuantities shopBefore = StoreQuantities(*this, shop);
    MenuDriving::ChooseFromMenu(frame(), u"Операции"_s, u"Прехвърляне на стоки между обекти"_s);
    auto* view = activeView<CTransfersDlg>();
    ASSERT_NE(view, nullptr);
    press(Qt::Key_F7); // a new transfer, from the store now active
    ASSERT_TRUE(view->IsNew());
    ASSERT_EQ(view->SourceStore(), shop);
    ASSERT_TRUE(ChooseByArrows(view->findChild<QComboBox*>(QString::number(CTransfersDlg::IdcTargetStore)),
                               u"основен склад"_s));
    EXPECT_EQ(view->TitleLabel()->text(), u"ПРЕХВЪРЛЯНЕ НА АРТИКУЛИ: ОТ МАГАЗИН ЦЕНТЪР КЪМ ОСНОВЕН СКЛАД "_s);
    // The shop's person hands over: she is the store's МОЛ.
    EXPECT_EQ(view->findChild<QLineEdit*>(QString::number(CTransfersDlg::IdcGivenBy))->text(),
              u"Мария Маркова"_s);
    AddTransferLines(*this, {{u"301", u"1"}});
    type(view->findChild<QLineEdit*>(QString::number(CTransfersDlg::IdcReason)), u"Повреден поднос"_s);
    press(Qt::Key_F9);
    ASSERT_TRUE(WaitUntil([view] { return !view->IsNew(); })) << messages();
    EXPECT_EQ(recorder().last().text, u"Операцията беше съхранена успешно."_s) << messages();
    const QByteArray where = " WHERE doc_id = " + QByteArray::number(view->Number());
    EXPECT_EQ(table("SELECT object_from, object_to, given_by, reason, total_value FROM transfers_main" +
                    where + ";"),
              std::to_string(shop) + "|0|Мария Маркова|Повреден поднос|6.29");
    EXPECT_EQ(StoreQuantities(*this, shop) - shopBefore, (QuantityChange{{"301", -1}}));
    EXPECT_EQ(StoreQuantities(*this, 0) - mainBefore, (QuantityChange{{"301", 1}}));
    // Back to the main store, where the rest of the month works.
    ASSERT_TRUE(ChooseByArrows(storeCombo(), u"основен склад"_s));
    ASSERT_EQ(doc().GetActiveStore().id, 0);
    CheckInvariants("transfer back from the shop");
}
