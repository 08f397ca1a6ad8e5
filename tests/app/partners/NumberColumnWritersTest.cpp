// The writers of number columns that the items and partners modules hold, each given the values its
// column cannot hold: the data routine refuses with the message and stores nothing, and where an
// operator types the number, the window points at its box before anything is written.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CRecipeEditComponentDlg.h"
#include "app/items/CReportItemsAndContragentsDlg.h"
#include "app/items/ItemMassChanges.h"
#include "app/items/PartnerItemData.h"
#include "app/items/RecipeComponents.h"
#include "app/items/RecipeSave.h"
#include "app/partners/CNewContragentDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"
#include "tests/support/Waiting.h"

#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The partner as stored now, as a card opened on it would load it.
[[maybe_unused]] st_partner Reloaded(CBrinvastelDoc& doc, int id) {
    st_partner partner;
    doc.LoadPartner(id, &partner);
    return partner;
}

// The numbers an operator can type that no column of the program can hold, with the number as the
// refusal shows it.
const TypedAmount kTypedTooLarge[] = {{u"100000000000000000000"_s, u"100000000000000000000"_s},
                                      {u"123456789012345"_s, u"123456789012345"_s}};

// SetUp gives every test the same base. It holds partner 1, a plain item A1, a material M1 and a
// recipe R1 that uses 0.5 of M1, plus one discount row and one special-price row for A1 and
// partner 1, which the changing writers find and update.
class NumberColumnWritersTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        TestPartner(1, u"Алфа ООД"_s).Insert(db());
        TestItem(u"A1"_s).Name(u"Болт"_s).Group(1).Insert(db());
        TestItem(u"M1"_s).Name(u"Брашно"_s).Group(1).Material().Insert(db());
        TestItem(u"R1"_s).Name(u"Хляб"_s).Group(1).Recipe().Component(u"M1"_s, 0.5).Insert(db());
        TestRow("stock_discounts")
            .Set("stock_code", "A1")
            .Set("partner_id", 1)
            .Set("discount", 5.0)
            .Insert(db());
        TestRow("stock_prices")
            .Set("stock_code", "A1")
            .Set("partner_id", 1)
            .Set("partner_price", 10.0)
            .Insert(db());
    }

    // Every row of the tables these writers change.
    QStringList snapshot() {
        // Rows are ordered by rowid, so two snapshots are equal only when no row was added,
        // removed or changed in any of the five tables.
        QStringList all;
        for (const char* table : {"stocks", "stocks_cmp", "stock_discounts", "stock_prices", "partners"})
            all << rows(QByteArray("SELECT * FROM ") + table + " ORDER BY rowid;");
        return all;
    }

    // Always loads R1 and then renames it. SaveNew thus receives R1's stored fields under a new
    // code (R9, R8), while SaveEdit, given R1 again, rewrites the stored recipe.
    st_stock_item recipe(const QString& code) {
        st_stock_item record;
        record.Reset();
        EXPECT_EQ(doc().LoadItem(u"R1"_s, &record, 0, 5, 2, -1), 1);
        record.code = code;
        return record;
    }

    // R1 as RecipeSave::Open reads it for editing; SaveEdit takes it alongside the changed record
    // and components.
    RecipeSave::Opened opened() {
        RecipeSave::Opened card;
        EXPECT_TRUE(RecipeSave::Open(doc(), u"R1"_s, &card));
        return card;
    }

    // A single M1 line with quantity and randeman set apart, so each writer can put the tested
    // number in one column and a storable number in the other.
    static QList<st_recipe_component_entry> components(double quantity, double overage) {
        st_recipe_component_entry entry;
        entry.code = u"M1"_s;
        entry.itemName = u"Брашно"_s;
        entry.quantity = quantity;
        entry.randeman = overage;
        return {entry};
    }

    // Id 0 builds an unsaved partner with only a name, and any other id loads the stored one. Both
    // become customers with the tested discount, so the new and edited cases differ only in that
    // column.
    st_partner partner(int id, double discount) {
        st_partner p;
        p.Reset();
        if (id > 0)
            EXPECT_EQ(doc().LoadPartner(id, &p), 1);
        else
            p.partner_name = u"Нов ЕООД"_s;
        p.partner_is_customer = 1;
        p.default_discount = discount;
        return p;
    }

    // The balloon refusing a typed number of a column with `decimals` decimals, once.
    void expectBalloon(const QString& shown, int decimals, const std::string& where) {
        // Exactly one message must have been shown. The failure text lists all messages caught, so
        // an extra or missing one is visible.
        ASSERT_EQ(recorder().count(), 1) << where << ": " << recorder().texts().join(u" / "_s).toStdString();
        EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon) << where;
        EXPECT_EQ(recorder().last().caption, u"Недопустима стойност"_s) << where;
        // The second argument is 13 minus the column's decimals: 10 for a quantity with 3
        // decimals, 11 for a discount with 2, and 8 for a price with 5.
        EXPECT_EQ(recorder().last().text, TooLargeNumberMessage(shown, 13 - decimals)) << where;
        // Cleared so that the caller's later count checks see only what happens next.
        recorder().clear();
    }
};

// One routine that writes a number into a column with `decimals` decimals; true when stored.
struct NumberWriter {
    const char* name;
    // The column's decimals, from which UnstorableColumnNumbers derives the numbers that column
    // cannot hold.
    int decimals;
    std::function<bool(double)> write;
};

TEST_F(NumberColumnWritersTest, EveryWriterRefusesANumberItsColumnCannotHoldAndStoresNothing) {
    using PartnerItemData::Value;
    // One Value serves discounts and prices alike; only its number is set.
    const auto discount = [](double number) {
        Value value;
        value.number = number;
        return value;
    };
    // The record as the list reads it, changed to the value.
    const auto changed = [&](int mode, const Value& value) {
        // Finds the stored A1 row of partner 1 in the given list, so Update changes an existing
        // row.
        PartnerItemData::Row loaded;
        EXPECT_TRUE(PartnerItemData::Find(doc(), mode, u"A1"_s, 1, &loaded));
        return PartnerItemData::Update(doc(), mode, loaded, value);
    };
    // Quantities have 3 decimals, overages and discounts 2, and special prices 5. Each lambda
    // rebuilds its input on every call, so a refused call leaves nothing for the next one.
    const NumberWriter writers[] = {
        {"new recipe, component quantity", 3,
         [&](double x) {
             return RecipeSave::SaveNew(doc(), recipe(u"R9"_s), components(x, 0.0), 0.0) ==
                    RecipeSave::NewResult::Saved;
         }},
        {"new recipe, component overage", 2,
         [&](double x) {
             return RecipeSave::SaveNew(doc(), recipe(u"R8"_s), components(1.0, x), 0.0) ==
                    RecipeSave::NewResult::Saved;
         }},
        {"edited recipe, component quantity", 3,
         [&](double x) {
             return RecipeSave::SaveEdit(doc(), recipe(u"R1"_s), opened(), components(x, 0.0), 5, 2) == 1;
         }},
        {"edited recipe, component overage", 2,
         [&](double x) {
             return RecipeSave::SaveEdit(doc(), recipe(u"R1"_s), opened(), components(1.0, x), 5, 2) == 1;
         }},
        {"partner discount changed", 2,
         [&](double x) { return changed(PartnerItemData::Discounts, discount(x)); }},
        {"partner discount added", 2,
         [&](double x) {
             // SetUp gives M1 no discount or price row for partner 1, so Add has to create one.
             return PartnerItemData::Add(doc(), PartnerItemData::Discounts, u"M1"_s, u"Брашно"_s, 1,
                                         discount(x));
         }},
        {"partner price changed", 5, [&](double x) { return changed(PartnerItemData::Prices, discount(x)); }},
        {"partner price added", 5,
         [&](double x) {
             return PartnerItemData::Add(doc(), PartnerItemData::Prices, u"M1"_s, u"Брашно"_s, 1,
                                         discount(x));
         }},
        {"client discount of selected items", 2,
         [&](double x) {
             // A mass change over two items, one of which already has a discount row for partner
             // 1.
             return ItemMassChanges::SetClientDiscount(doc(), {{u"M1"_s, u"Брашно"_s}, {u"A1"_s, u"Болт"_s}},
                                                       1, x);
         }},
        {"new partner's agreed discount", 2,
         [&](double x) {
             st_partner p = partner(0, x);
             return doc().AddPartner(&p) == 1;
         }},
        {"edited partner's agreed discount", 2,
         [&](double x) {
             const st_partner p = partner(1, x);
             // UpdatePartner is given the record as stored now, freshly reloaded, together with
             // the changed one.
             return doc().UpdatePartner(Reloaded(doc(), p.partner_id), &p) == 1;
         }},
    };
    // For each unstorable number, the routine must return false, show exactly the refusal expected
    // for that number, and leave all five tables as they were.
    for (const NumberWriter& writer : writers) {
        for (const UnstorableValue& value : UnstorableColumnNumbers(writer.decimals)) {
            SCOPED_TRACE(std::string(writer.name) + ", " + value.name);
            const QStringList before = snapshot();
            recorder().clear();
            EXPECT_FALSE(writer.write(value.number));
            ExpectRefusal(recorder(), value.message);
            EXPECT_EQ(snapshot(), before);
        }
        // The same routine stores a number its column holds.
        SCOPED_TRACE(writer.name);
        // 12.5 fits every column here, so the last call must store with no message. It runs after
        // the refusals, so each new recipe code is created only once and every refusal starts from
        // the same tables.
        EXPECT_TRUE(writer.write(12.5));
        EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u" / "_s).toStdString();
    }
}

// The value box's decimals depend on the mode, 2 for a component and 5 for a counted line, while
// the quantity box has 3 in both modes.
TEST_F(NumberColumnWritersTest, TheComponentPromptPointsAtTheBoxOfANumberItsColumnCannotHold) {
    struct Case {
        int mode; // 0 a recipe component, 1 a counted line
        bool valueBox;
        int decimals;
    };
    const Case cases[] = {{0, false, 3}, {0, true, 2}, {1, false, 3}, {1, true, 5}};
    for (const Case& c : cases) {
        for (const TypedAmount& typed : kTypedTooLarge) {
            const std::string where = "mode " + std::to_string(c.mode) +
                                      (c.valueBox ? " value " : " quantity ") + typed.typed.toStdString();
            recorder().clear();
            CRecipeEditComponentDlg prompt(QString(), c.mode, 1.0, 0.0);
            // DoModal blocks, so the typing runs in a handler queued before it. Return must leave
            // the prompt open, with the balloon shown and focus on the box, and Escape then closes
            // it with IdCancel.
            OnNextModal([&](QWidget*) {
                CNumericEdit* box = c.valueBox ? prompt.ValueBox() : prompt.QuantityBox();
                TypeInto(box, typed.typed);
                QTest::keyClick(box, Qt::Key_Return);
                expectBalloon(typed.shown, c.decimals, where);
                EXPECT_TRUE(prompt.isVisible()) << where;
                EXPECT_EQ(prompt.focusWidget(), box) << where;
                QTest::keyClick(box, Qt::Key_Escape);
            });
            EXPECT_EQ(prompt.DoModal(), mb::IdCancel) << where;
        }
    }
}

TEST_F(NumberColumnWritersTest, TheItemDataListPointsAtThePromptOfANumberItsColumnCannotHold) {
    using ItemData = CReportItemsAndContragentsDlg;
    // Both lists are opened for partner 1. F6 on the list must open a prompt holding a numeric
    // box.
    for (const int mode : {int(ItemData::TradeDiscounts), int(ItemData::SpecialPrices)}) {
        for (const TypedAmount& typed : kTypedTooLarge) {
            const std::string where = "mode " + std::to_string(mode) + " " + typed.typed.toStdString();
            recorder().clear();
            const QStringList before = snapshot();
            ItemData dialog(&doc(), mode, 1);
            dialog.show();
            ASSERT_TRUE(WaitForActive(&dialog));
            bool prompted = false;
            OnNextModal([&](QWidget* prompt) {
                prompted = true;
                auto* edit = prompt->findChild<CNumericEdit*>();
                ASSERT_NE(edit, nullptr);
                TypeInto(edit, typed.typed);
                QTest::keyClick(edit, Qt::Key_Return);
                EXPECT_TRUE(prompt->isVisible()) << where;
                // Trade discounts have 2 decimals and special prices 5.
                expectBalloon(typed.shown, mode == ItemData::TradeDiscounts ? 2 : 5, where);
                EXPECT_EQ(prompt->focusWidget(), edit) << where;
                QTest::keyClick(edit, Qt::Key_Escape);
            });
            dialog.List()->setFocus();
            QTest::keyClick(dialog.List(), Qt::Key_F6);
            EXPECT_TRUE(prompted) << where;
            // After Escape closes the prompt, no further message appears and no table changes.
            EXPECT_EQ(recorder().count(), 0) << where;
            EXPECT_EQ(snapshot(), before) << where;
        }
    }
}

// The card refuses on Return in the discount box with one balloon for 2 decimals. The card stays
// open with focus on the box, and the caller's record keeps its 3.0.
TEST_F(NumberColumnWritersTest, ThePartnerCardPointsAtTheDiscountItsColumnCannotHold) {
    for (const TypedAmount& typed : kTypedTooLarge) {
        recorder().clear();
        st_partner p = partner(1, 3.0);
        CNewContragentDlg card(&doc(), &p, 0, 0);
        card.show();
        ASSERT_TRUE(WaitForActive(&card));
        CNumericEdit* box = card.Field(CNewContragentDlg::IdcDiscount);
        TypeInto(box, typed.typed);
        QTest::keyClick(box, Qt::Key_Return);
        expectBalloon(typed.shown, 2, typed.typed.toStdString());
        EXPECT_TRUE(card.isVisible());
        EXPECT_EQ(card.focusWidget(), box);
        EXPECT_DOUBLE_EQ(p.default_discount, 3.0);
    }
}

} // namespace
