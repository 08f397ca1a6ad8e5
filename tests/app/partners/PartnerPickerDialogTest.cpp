#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"
#include "app/partners/CContragentSelectionDlg.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/PartnersModule.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Picker = CContragentSelectionDlg;

class PartnerPickerDialogTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        add(u"Алфа ООД"_s, 1, 0, u"Варна"_s); // 1
        add(u"Бета ЕТ"_s, 0, 1, u"Русе"_s);   // 2
        add(u"Гама АД"_s, 1, 1, u"Бургас"_s); // 3
    }

    void add(const QString& name, int customer, int supplier, const QString& city) {
        st_partner partner;
        partner.partner_name = name;
        partner.partner_is_customer = customer;
        partner.partner_is_supplier = supplier;
        partner.partner_city = city;
        ASSERT_EQ(doc().AddPartner(&partner), 1);
    }

    std::unique_ptr<Picker> open(int partnerId, int listMode, int chooseNew = 0) {
        auto picker = std::make_unique<Picker>(&doc(), partnerId, listMode, chooseNew);
        picker->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(picker.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !picker->IsLoading(); }));
        return picker;
    }

    static QStringList names(const Picker& picker) {
        QStringList out;
        for (int row = 0; row < picker.RowCount(); ++row)
            out << picker.CellText(row, 0);
        return out;
    }

    // Waits until the list shows exactly these names.
    static bool shows(const Picker& picker, const QStringList& expected) {
        return QTest::qWaitFor([&] { return !picker.IsLoading() && names(picker) == expected; });
    }
};

TEST_F(PartnerPickerDialogTest, TheSearchFiltersWhileTypingAndCtrlTabWalksTheKindTabs) {
    const auto picker = open(0, 0);
    EXPECT_EQ(picker->windowTitle(), u"избор на контрагент"_s);
    ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
    EXPECT_EQ(picker->CellText(0, 1), u"✔"_s);
    EXPECT_EQ(picker->CellText(0, 5), u"Варна"_s);

    // The kind tabs: all, customers, suppliers, and round again.
    const QStringList byTab[] = {{u"Алфа ООД"_s, u"Гама АД"_s},
                                 {u"Бета ЕТ"_s, u"Гама АД"_s},
                                 {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}};
    for (const QStringList& expected : byTab) {
        QTest::keyClick(picker->List(), Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_TRUE(shows(*picker, expected)) << names(*picker).join(u'|').toStdString();
    }

    // Any letter case, in the name or the town.
    const struct {
        QString typed;
        QStringList expected;
    } searches[] = {
        {u"бур"_s, {u"Гама АД"_s}},
        {u"ЕТ"_s, {u"Бета ЕТ"_s}},
        {u"а"_s, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}},
        {u"Пловдив"_s, {}},
    };
    for (const auto& search : searches) {
        TypeInto(picker->SearchField(), search.typed);
        ASSERT_TRUE(shows(*picker, search.expected)) << search.typed.toStdString();
    }
}

TEST_F(PartnerPickerDialogTest, TheCurrentPartnerStaysListedAndEnterChoosesIt) {
    // A customer picker opened on a supplier-only partner lists and selects it.
    const auto picker = open(2, 1);
    ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
    EXPECT_EQ(picker->List()->GetFirstSelectedItem(), 1);
    QTest::keyClick(picker->List(), Qt::Key_Down);
    QTest::keyClick(picker->List(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->result() == QDialog::Accepted; }));
    EXPECT_EQ(picker->PartnerId(), 3);
    EXPECT_EQ(picker->PartnerName(), u"Гама АД"_s);
}

TEST_F(PartnerPickerDialogTest, EnterInTheSearchFieldMovesToTheListWithoutChoosing) {
    const auto picker = open(0, 0);
    TypeInto(picker->SearchField(), u"алфа"_s);
    ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s}));
    QTest::keyClick(picker->SearchField(), Qt::Key_Return);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker->List()->hasFocus(); }));
    QTest::keyClick(picker->List(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->result() == QDialog::Accepted; }));
    EXPECT_EQ(picker->PartnerId(), 1);
}

TEST_F(PartnerPickerDialogTest, ANewSupplierFromTheCardIsStoredAndChosen) {
    const auto picker = open(0, 2, 1);
    bool supplierTicked = false;
    bool vatTicked = false;
    OnNextModal([&](QWidget* dialog) {
        auto* card = qobject_cast<CNewContragentDlg*>(dialog);
        ASSERT_NE(card, nullptr);
        supplierTicked = card->Check(CNewContragentDlg::IdcSupplier)->isChecked();
        vatTicked = card->Check(CNewContragentDlg::IdcVatRegistered)->isChecked();
        TypeInto(card->Field(CNewContragentDlg::IdcName), u"Делта ООД"_s);
        QTest::keyClick(card->Field(CNewContragentDlg::IdcName), Qt::Key_Return);
    });
    QTest::keyClick(picker->List(), Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->isVisible(); }));
    EXPECT_TRUE(supplierTicked);
    EXPECT_TRUE(vatTicked);
    ASSERT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(picker->PartnerId(), 4);
    EXPECT_EQ(picker->PartnerName(), u"Делта ООД"_s);
    EXPECT_EQ(value("SELECT partner_name || '|' || partner_is_customer || partner_is_supplier || "
                    "partner_vat_registered FROM partners WHERE partner_id = 4;"),
              u"Делта ООД|011"_s);
}

TEST_F(PartnerPickerDialogTest, F6ChangesTheSelectedPartnerThroughTheCardAndTheRowKeepsItsPlace) {
    const auto picker = open(2, 0);
    ASSERT_EQ(picker->List()->GetFirstSelectedItem(), 1);
    OnNextModal([](QWidget* dialog) {
        auto* card = qobject_cast<CNewContragentDlg*>(dialog);
        ASSERT_NE(card, nullptr);
        TypeInto(card->Field(CNewContragentDlg::IdcName), u"Ябълка ЕТ"_s);
        TypeInto(card->Field(CNewContragentDlg::IdcCity), u"Шумен"_s);
        QTest::keyClick(card->Field(CNewContragentDlg::IdcName), Qt::Key_Return);
    });
    QTest::keyClick(picker->List(), Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->CellText(1, 0) == u"Ябълка ЕТ"_s; }));
    EXPECT_EQ(picker->CellText(1, 5), u"Шумен"_s);
    EXPECT_EQ(value("SELECT partner_name || '|' || partner_city FROM partners WHERE partner_id = 2;"),
              u"Ябълка ЕТ|Шумен"_s);
}

TEST_F(PartnerPickerDialogTest, ThePartnersModuleHandsOtherModulesThePicker) {
    ShellModules modules;
    AddPartnersModule(modules);
    ASSERT_TRUE(PartnerPickerHook::IsInstalled());
    OnNextModal([](QWidget* dialog) {
        auto* picker = qobject_cast<Picker*>(dialog);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(shows(*picker, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
        QTest::keyClick(picker->List(), Qt::Key_End);
        QTest::keyClick(picker->List(), Qt::Key_Return);
    });
    int partnerId = 0;
    QString partnerName;
    const bool chosen = PartnerPickerHook::Choose(doc(), nullptr, 0, 0, &partnerId, &partnerName);
    PartnerPickerHook::Install({});
    EXPECT_TRUE(chosen);
    EXPECT_EQ(partnerId, 3);
    EXPECT_EQ(partnerName, u"Гама АД"_s);
}

} // namespace
