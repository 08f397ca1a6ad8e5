// The request line dialog: its price controls by source, the supplier codes it offers, and OK
// refusing a quantity that is not above 0.
#include "app/purchasing/CRequestAddEditItemDlg.h"
#include "app/purchasing/RequestLineSources.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

using Source = RequestLineSources::PriceSource;

st_stock_item Item() {
    st_stock_item item;
    item.Reset();
    item.code = u"A"_s;
    item.stock_name = u"Болт"_s;
    item.units = u"бр."_s;
    item.cost_price = 1.234;
    item.price_1 = 120;
    item.price1_vat = 1;
    item.price_2 = 90;
    item.last_price = 2.5;
    return item;
}

TEST(RequestLineSourcesTest, EachSourceGivesItsPrice) {
    const struct {
        int source;
        double price;
    } cases[] = {{Source::SalePrice1, 100.0}, {Source::SalePrice2, 90.0}, {Source::CostPrice, 1.23},
                 {Source::LastDelivery, 2.5}, {Source::Manual, 0.0},      {Source::NoPrices, 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RequestLineSources::PriceFor(c.source, Item(), 20.0), c.price) << c.source;
}

class RequestLineDialogTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec("INSERT INTO stock_codes (rec_id, stock_code, partner_id, partner_code) VALUES (1, 'A', 7, "
             "'S7-A');"
             "INSERT INTO stock_codes (rec_id, stock_code, partner_id, partner_code) VALUES (2, 'A', 8, "
             "'S8-A');");
    }
    std::unique_ptr<CRequestAddEditItemDlg> dialog(int partnerId, int source, const QString& code = u"A"_s) {
        st_stock_item item = Item();
        item.code = code;
        return std::make_unique<CRequestAddEditItemDlg>(&doc(), partnerId, item, QString(), 1.0, source,
                                                        source == Source::NoPrices ? 0.0 : 2.5, QString(),
                                                        &m_currency, nullptr);
    }
    // Runs the dialog; the action acts on it once shown and closes it.
    static int run(CRequestAddEditItemDlg& d, std::function<void(CRequestAddEditItemDlg*)> action) {
        WhenDialog<CRequestAddEditItemDlg>(std::move(action));
        return d.DoModal();
    }
    QString m_currency = u"BGN"_s;
};

TEST_F(RequestLineDialogTest, PriceControlsFollowTheSource) {
    auto without = dialog(7, Source::NoPrices);
    run(*without, [](CRequestAddEditItemDlg* d) {
        EXPECT_FALSE(d->Control(CRequestAddEditItemDlg::IdPrice)->isEnabled());
        EXPECT_FALSE(d->Control(CRequestAddEditItemDlg::IdPriceMenu)->isEnabled());
        d->accept();
    });
    EXPECT_DOUBLE_EQ(without->GetPrice(), 0.0);

    auto withPrices = dialog(7, Source::LastDelivery);
    run(*withPrices, [](CRequestAddEditItemDlg* d) {
        auto* price = qobject_cast<QLineEdit*>(d->Control(CRequestAddEditItemDlg::IdPrice));
        EXPECT_TRUE(price->isReadOnly());
        d->OnPriceCommand(CRequestAddEditItemDlg::IdManualPrice);
        EXPECT_FALSE(price->isReadOnly());
        EXPECT_EQ(price->text(), u"0.00"_s);
        Retype(price, u"3.75"_s);
        QTest::keyClick(price, Qt::Key_Return);
    });
    EXPECT_DOUBLE_EQ(withPrices->GetPrice(), 3.75);
    EXPECT_EQ(withPrices->GetPriceSource(), int(Source::Manual));
}

TEST_F(RequestLineDialogTest, SupplierCodesAreTheSuppliersOrEveryPartnersAndNoneDisablesThem) {
    const struct {
        int partnerId;
        QString code;
        QStringList offered;
    } cases[] = {{7, u"A"_s, {u"S7-A"_s}}, {0, u"A"_s, {u"S7-A"_s, u"S8-A"_s}}, {7, u"B"_s, {}}};
    for (const auto& c : cases) {
        auto d = dialog(c.partnerId, Source::NoPrices, c.code);
        run(*d, [&c](CRequestAddEditItemDlg* dlg) {
            auto* combo = qobject_cast<QComboBox*>(dlg->Control(CRequestAddEditItemDlg::IdSupplierCode));
            QStringList offered;
            for (int i = 0; i < combo->count(); ++i)
                offered << combo->itemText(i);
            EXPECT_EQ(offered, c.offered) << c.partnerId;
            auto* use = qobject_cast<QCheckBox*>(dlg->Control(CRequestAddEditItemDlg::IdUseSupplierCode));
            EXPECT_EQ(use->isEnabled(), !c.offered.isEmpty());
            if (!c.offered.isEmpty()) {
                QTest::mouseClick(use, Qt::LeftButton, {}, QPoint(5, use->height() / 2));
                EXPECT_TRUE(combo->isEnabled());
                combo->setFocus();
                QTest::keyClick(combo, Qt::Key_Down);
            }
            QTest::keyClick(dlg->Control(CRequestAddEditItemDlg::IdQuantity), Qt::Key_Return);
        });
        if (!c.offered.isEmpty()) {
            EXPECT_EQ(d->GetUseSupplierCode(), 1);
            EXPECT_EQ(d->GetSupplierCode(), c.offered.first());
        }
    }
}

TEST_F(RequestLineDialogTest, AnEmptiedQuantityIsRefusedWithABalloon) {
    auto d = dialog(7, Source::NoPrices);
    const int answer = run(*d, [this](CRequestAddEditItemDlg* dlg) {
        QWidget* quantity = dlg->Control(CRequestAddEditItemDlg::IdQuantity);
        Retype(quantity, QString());
        QTest::keyClick(quantity, Qt::Key_Return);
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_FALSE(recorder().messages().isEmpty());
        EXPECT_EQ(recorder().last().caption, u"Въведете количество"_s);
        EXPECT_EQ(recorder().last().text, u"Количеството трябва да бъде стойност, различна от 0."_s);
        Retype(quantity, u"2.5"_s);
        QTest::keyClick(quantity, Qt::Key_Return);
    });
    EXPECT_EQ(answer, int(mb::IdOk));
    EXPECT_DOUBLE_EQ(d->GetQuantity(), 2.5);
    EXPECT_EQ(d->GetItemName(), u"Болт"_s);
}

} // namespace
