/*
 * Tests the dialog that edits an item's per-partner data: extra codes, special prices, discounts
 * and substitutes. Each test builds the dialog on the fixture's document for item A1 with a mode
 * number from 0 to 3. The first test checks each mode's title, heading, list columns and visible
 * inputs against a table. The remaining tests check the VAT choice for a firm without VAT
 * registration, the access-right check on choosing a partner, and clearing a chosen partner.
 */
#include "app/items/CAddEditOtherCodesDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_user.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/app/items/ItemCardTestData.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/Waiting.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace ItemCardTestData;

namespace {

class OtherCodesDialogTest : public DatabaseFixture {
protected:
    // Each column's caption and width; a figure column (the partner's price) is given as the width
    // it was made with where its caption and figures fit, so "/140" reads "at 140, or as wide as
    // its caption needs".
    static QStringList Columns(CAddEditOtherCodesDlg& dialog) {
        QStringList columns;
        CSortedListCtrl* list = dialog.List();
        for (int i = 0; i < list->GetColumnCount(); ++i) {
            int width = list->GetColumnWidth(i);
            // Example: with a caption needing 160, a width of 160 equals max(140, 160) and is
            // reported as 140. A width of 150 with a caption needing 100 differs from max(140,
            // 100) and stays 150.
            if (list->IsFigureColumn(i) && width == std::max(140, list->CaptionWidth(i)))
                width = 140;
            columns.append(list->model()->headerData(i, Qt::Horizontal).toString() + u'/' +
                           QString::number(width));
        }
        return columns;
    }

    // Leaves the operator without the given rights.
    void DenyRights(std::initializer_list<int> positions) {
        // Rights start as a string of kRightsPositions '1' characters, and positions are 1-based,
        // so position 20 clears index 19.
        QString rights(st_user::kRightsPositions, u'1');
        for (int position : positions)
            rights[position - 1] = u'0';
        // The permissions column gets the built string for a non-admin user. Making that user
        // current is what makes the dialog check rights against it.
        exec(ToAnsi(
            u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, '%1');"_s
                .arg(rights)));
        doc().SetCurrentUser(u"limited"_s);
    }
};

// One expected layout per dialog mode. The columns are in the caption/width form that Columns
// produces, and the flags tell whether the code, value and VAT inputs are visible.
struct ModeCase {
    int mode;
    const char16_t* caption;
    const char16_t* heading;
    QStringList columns;
    bool codeShown;
    bool valueShown;
    bool vatShown;
};

// Only mode 1 has a VAT column and checkbox. Mode 3 lists no id/pid columns, and its heading
// carries the item code A1 passed to the dialog.
const ModeCase kModes[] = {
    {0,
     u"Допълнителни номенклатурни кодове",
     u"НОМЕНКЛАТУРНИ КОДОВЕ ПО КОНТРАГЕНТИ",
     {u"id/0"_s, u"pid/0"_s, u"наименование на контрагента/340"_s, u"код по номенкл. на контрагента/210"_s},
     true,
     false,
     false},
    {1,
     u"Специални продажни цени по контрагенти",
     u"СПЕЦИАЛНИ ПРОДАЖНИ ЦЕНИ ПО КОНТРАГЕНТИ",
     {u"id/0"_s, u"pid/0"_s, u"наименование на контрагента/340"_s, u"цена за контрагента/140"_s,
      u"вкл. ДДС/70"_s},
     false,
     true,
     true},
    {2,
     u"Търговски отстъпки по контрагенти",
     u"ТЪРГОВСКИ ОТСТЪПКИ ПО КОНТРАГЕНТИ",
     {u"id/0"_s, u"pid/0"_s, u"наименование на контрагента/340"_s, u"търговска отстъпка/210"_s},
     false,
     true,
     false},
    {3,
     u"Заместители (взаимозаменяеми артикули)",
     u"ЗАМЕСТИТЕЛИ НА АРТИКУЛА С КОД: A1",
     {u"номенклатурен код/150"_s, u"наименование на артикула/400"_s},
     false,
     false,
     false},
};

} // namespace

TEST_F(OtherCodesDialogTest, EachModeShowsItsCaptionColumnsAndInputs) {
    for (const ModeCase& c : kModes) {
        CAddEditOtherCodesDlg dialog(&doc(), Good(u"A1"_s), c.mode);
        dialog.show();
        // isVisible stays false until the dialog is shown, so the visibility checks below need the
        // window exposed first.
        ASSERT_TRUE(WaitForExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf16(c.caption)) << c.mode;
        EXPECT_EQ(dialog.Heading()->text(), QString::fromUtf16(c.heading)) << c.mode;
        EXPECT_EQ(Columns(dialog), c.columns) << c.mode;
        EXPECT_EQ(dialog.CodeEdit()->isVisible(), c.codeShown) << c.mode;
        EXPECT_EQ(dialog.ValueEdit()->isVisible(), c.valueShown) << c.mode;
        EXPECT_EQ(dialog.VatCheck()->isVisible(), c.vatShown) << c.mode;
        // The partner label and both partner buttons belong to every mode except 3.
        const bool partnerInputs = c.mode != 3;
        EXPECT_EQ(dialog.PartnerLabel()->isVisible(), partnerInputs) << c.mode;
        EXPECT_EQ(dialog.ChoosePartnerButton()->isVisible(), partnerInputs) << c.mode;
        EXPECT_EQ(dialog.ClearButton()->isVisible(), partnerInputs) << c.mode;
    }
}

TEST_F(OtherCodesDialogTest, PricesOfAFirmWithoutVatHaveNoVatChoice) {
    exec("DELETE FROM firmdata;");
    exec("INSERT INTO firmdata (firm_name, firm_name_lat, vat_registered) VALUES ('F', 'F', 0);");
    st_firm_data firm;
    // Reloading the firm data confirms the replaced row reads as not VAT-registered before the
    // dialog is built from it.
    doc().LoadFirmData(&firm);
    ASSERT_EQ(firm.vat_registered, 0);
    CAddEditOtherCodesDlg dialog(&doc(), Good(u"A1"_s), 1);
    // isEnabled does not depend on showing the dialog, so this test never shows it.
    EXPECT_FALSE(dialog.VatCheck()->isEnabled());
}

TEST_F(OtherCodesDialogTest, ChoosingAPartnerNeedsItsRight) {
    DenyRights({20});
    CAddEditOtherCodesDlg dialog(&doc(), Good(u"A1"_s), 0);
    dialog.show();
    ASSERT_TRUE(WaitForExposed(&dialog));
    // A code is typed first so the test can show that the refused partner choice leaves the
    // entered code as it was.
    QTest::keyClicks(dialog.CodeEdit(), u"K-1"_s);
    QTest::mouseClick(dialog.ChoosePartnerButton(), Qt::LeftButton);
    // Exactly one message box is recorded for the refusal: the access-denied text with an Ok
    // button and an error icon.
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(
        recorder().last().text,
        u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
    EXPECT_EQ(dialog.CodeEdit()->text(), u"K-1"_s);
}

TEST_F(OtherCodesDialogTest, ClearEmptiesTheChosenPartner) {
    CAddEditOtherCodesDlg dialog(&doc(), Good(u"A1"_s), 0);
    dialog.show();
    ASSERT_TRUE(WaitForExposed(&dialog));
    // With no partner chosen yet, clearing is unavailable.
    EXPECT_FALSE(dialog.ClearButton()->isEnabled());
    dialog.SetPartner(7, u"Фирма ООД"_s);
    EXPECT_EQ(dialog.PartnerLabel()->text(), u" ИЗБРАН КОНТРАГЕНТ: Фирма ООД"_s);
    EXPECT_TRUE(dialog.ClearButton()->isEnabled());
    QTest::mouseClick(dialog.ClearButton(), Qt::LeftButton);
    // Clearing leaves only the label's prefix and disables the button again.
    EXPECT_EQ(dialog.PartnerLabel()->text(), u" ИЗБРАН КОНТРАГЕНТ: "_s);
    EXPECT_FALSE(dialog.ClearButton()->isEnabled());
}
