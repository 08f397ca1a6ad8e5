// The month's first steps: the first start with the wizard, the items and the partners.
#include "app/ProgramModules.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/CPartnersDlg.h"
#include "app/settings/StartupWizard.h"
#include "app/settings/StartupWizardFirmDataDlg.h"
#include "app/settings/StartupWizardPaymentsDlg.h"
#include "app/settings/StartupWizardSalesOptionsDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/GroupPickerChoice.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

void MonthFixture::FirstStart() {
    closeDoc();
    // Deleting the database file makes startup behave as a first run. The assertion fails if there
    // was no file to remove.
    ASSERT_TRUE(QFile::remove(databasePath()));
    // This answer has to be queued before startFrame, because the welcome box comes up during
    // startup.
    recorder().pushAnswer(mb::IdYes); // the welcome: a new database is made
    bool wizardShown = false;
    // The handler runs only if the wizard actually appears. The flag records that it ran, so the
    // test can fail afterwards if the wizard never showed.
    drive<StartupWizard>([&wizardShown, this](StartupWizard* wizard) {
        wizardShown = true;
        // Return goes to whichever widget has focus, as an operator's Enter would, so each press
        // moves the wizard to its next page.
        const auto enter = [wizard] { QTest::keyClick(wizard->focusWidget(), Qt::Key_Return); };
        // The first Enter only leaves the opening page. The assertion below confirms that the firm
        // data page follows it.
        enter();
        StartupWizardFirmDataDlg* firm = wizard->FirmDataPage();
        ASSERT_EQ(wizard->currentPage(), firm) << messages();
        using Firm = StartupWizardFirmDataDlg;
        // Only the name, company id, city and address are typed. The other firmdata columns
        // checked after startup are filled in by the program.
        type(firm->Field(Firm::IdcFirmName), u"Лира ООД"_s);
        type(firm->Field(Firm::IdcCompanyId), u"123456786"_s);
        type(firm->Field(Firm::IdcCity), u"Русе"_s);
        type(firm->Field(Firm::IdcAddress), u"ул. Дунав 3"_s);
        enter();
        // Each Enter is followed by a page check, so a rejected page fails here rather than in a
        // later step.
        ASSERT_EQ(wizard->currentPage(), wizard->PaymentsPage()) << messages();
        using Payments = StartupWizardPaymentsDlg;
        choose(wizard->PaymentsPage()->Radio(Payments::IdcCash));
        enter();
        ASSERT_EQ(wizard->currentPage(), wizard->SalesOptionsPage()) << messages();
        using Sales = StartupWizardSalesOptionsDlg;
        choose(wizard->SalesOptionsPage()->Radio(Sales::IdcStockNote));
        choose(wizard->SalesOptionsPage()->Radio(Sales::IdcTitleStockNote));
        // The three sales options are chosen one after another. Their stored effect is not checked
        // in this step.
        choose(wizard->SalesOptionsPage()->Radio(Sales::IdcOriginalOnly));
        enter();
    });
    // The welcome box and the wizard handler are consumed while the frame starts up.
    startFrame(ProgramModules());
    ASSERT_TRUE(wizardShown);
    doc().SetArchiveAutoPrompt(0); // the daily backup question is the backup step's business
    frame().show();
    // The frame must be active before the key presses of later steps can reach it.
    ASSERT_TRUE(WaitForActive(&frame()));

    // Only the company id was typed, yet it comes back both as tax_id and, with a "BG" prefix, as
    // bulstat, and vat_registered is 1.
    EXPECT_EQ(table("SELECT firm_name, city, address, tax_id, bulstat, vat_registered FROM firmdata;"),
              "Лира ООД|Русе|ул. Дунав 3|123456786|BG123456786|1");
    EXPECT_EQ(recorder().last().caption, u"Поздравления!"_s) << messages();
    // The startup flag is expected to read 0 once the wizard has finished.
    EXPECT_EQ(doc().GetStartupFlag(), 0);
    CheckInvariants("first start");
}

namespace {

// One item card's input, with every value held as the text typed into its field. When material is
// true, the card's material box is ticked.
struct NewItem {
    const char16_t* group;
    const char16_t* code;
    const char16_t* name;
    const char16_t* unit;
    const char16_t* price;
    const char16_t* cost;
    bool material;
};

// Goods bought and sold as they are, and a material the workshop uses.
const NewItem kItems[] = {
    {u"Съдове", u"101", u"Чаша стъклена", u"бр.", u"4.80", u"2.10", false},
    {u"Съдове", u"102", u"Кана порцеланова", u"бр.", u"18.00", u"9.50", false},
    {u"Материали", u"201", u"Глина бяла", u"кг", u"0", u"1.20", true},
};

} // namespace

// Ctrl+F2 opens the item list. F5 then opens one new-item card per kItems entry, which is filled
// in and confirmed with OK. The stocks table is compared afterwards.
void MonthFixture::CreateItems() {
    press(Qt::CTRL | Qt::Key_F2);
    ASSERT_NE(activeView<CNomenclaturesDlg>(), nullptr);
    for (const NewItem& item : kItems) {
        // The trace names the item whose card failed.
        SCOPED_TRACE(QString::fromUtf16(item.name).toStdString());
        withNextDialog(Qt::Key_F5, [&item](QWidget* dialog) {
            auto* card = qobject_cast<CNewStockDlg*>(dialog);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->windowTitle(), u"Създаване на артикул"_s);
            type(card->Control(CNewStockDlg::IdCode), QString::fromUtf16(item.code));
            type(card->Control(CNewStockDlg::IdName), QString::fromUtf16(item.name));
            type(card->Control(CNewStockDlg::IdUnit), QString::fromUtf16(item.unit));
            type(card->Control(CNewStockDlg::IdPrice1), QString::fromUtf16(item.price));
            type(card->Control(CNewStockDlg::IdCostEdit), QString::fromUtf16(item.cost));
            // A click toggles the box, so it is made only for a material.
            if (item.material)
                click(card->Control(CNewStockDlg::IdMaterial));
            ChooseGroupInPicker(QString::fromUtf16(item.group));
            QTest::keyClick(card->focusWidget(), Qt::Key_F5);
            click(card->Control(CNewStockDlg::IdOk));
        });
    }
    // The SQL shows numbers in its own form, so the typed "4.80" reads back as 4.8. Every quantity
    // is still 0 because no document has moved stock yet. Ordering by code keeps the comparison
    // independent of insertion order.
    EXPECT_EQ(table("SELECT s.code, s.stock_name, g.name, s.units, s.price_1, s.cost_price, s.is_material, "
                    "s.quantity FROM stocks AS s JOIN groups AS g ON g.id = s.stock_group ORDER BY s.code;"),
              "101|Чаша стъклена|Съдове|бр.|4.8|2.1|0|0\n"
              "102|Кана порцеланова|Съдове|бр.|18|9.5|0|0\n"
              "201|Глина бяла|Материали|кг|0|1.2|1|0")
        << messages();
    CheckInvariants("items");
}

// F5 creates a customer and Shift+F5 a supplier, as the partner_is_customer and
// partner_is_supplier columns of the expected rows show.
void MonthFixture::CreatePartners() {
    press(Qt::CTRL | Qt::Key_F3);
    ASSERT_NE(activeView<CPartnersDlg>(), nullptr);
    struct NewPartner {
        QKeyCombination key;
        const char16_t* name;
        const char16_t* city;
        const char16_t* taxId;
        bool vatRegistered; // ticked by the operator: a new partner starts without it
    } const partners[] = {
        {QKeyCombination(Qt::Key_F5), u"Клиент Алфа ЕООД", u"Варна", u"121212127", false},
        {Qt::SHIFT | Qt::Key_F5, u"Доставчик Бета АД", u"Плевен", u"130460283", true},
    };
    using Card = CNewContragentDlg;
    for (const NewPartner& partner : partners) {
        SCOPED_TRACE(QString::fromUtf16(partner.name).toStdString());
        withNextDialog(partner.key, [&partner](QWidget* dialog) {
            auto* card = qobject_cast<Card*>(dialog);
            ASSERT_NE(card, nullptr);
            type(card->Field(Card::IdcName), QString::fromUtf16(partner.name));
            type(card->Field(Card::IdcCity), QString::fromUtf16(partner.city));
            type(card->Field(Card::IdcAddress), u"ул. Първа 1"_s);
            type(card->Field(Card::IdcTaxId), QString::fromUtf16(partner.taxId));
            // This checks the starting state of the box before any click.
            EXPECT_FALSE(card->Check(Card::IdcVatRegistered)->isChecked());
            if (partner.vatRegistered)
                choose(card->Check(Card::IdcVatRegistered));
            click(card->Button(Card::IdOk));
        });
    }
    // Bulstat is filled in, as "BG" plus the tax id, only for the VAT-registered partner. It stays
    // empty for the other partner.
    EXPECT_EQ(table("SELECT partner_name, partner_is_customer, partner_is_supplier, partner_tax_id, "
                    "partner_vat_registered, partner_bulstat FROM partners ORDER BY partner_id;"),
              "Клиент Алфа ЕООД|1|0|121212127|0|\n"
              "Доставчик Бета АД|0|1|130460283|1|BG130460283")
        << messages();
    CheckInvariants("partners");
}
