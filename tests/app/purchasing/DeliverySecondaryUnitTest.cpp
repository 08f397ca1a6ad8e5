// A delivery line in a secondary unit (boxes of the item): one rule decides it in every routine (a
// unit name and a factor above 0), such a line always has its unit's name and its boxes times its
// factor are its quantity. Through the frame by keys, and a table of cases over the routines.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/data/records/SecondaryUnitLine.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/ItemsModule.h"
#include "app/partners/PartnersModule.h"
#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/CSupplyNewStockDlg.h"
#include "app/purchasing/DeliveryDocumentBuilder.h"
#include "app/purchasing/DeliveryLineAdding.h"
#include "app/purchasing/DeliveryLineCells.h"
#include "app/purchasing/DeliveryLineStore.h"
#include "app/purchasing/DeliveryReader.h"
#include "app/purchasing/PurchasingModule.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "helperfunc/Numbers.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PartnerPickerChoice.h"
#include "tests/support/PickerRowChoice.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Cell = st_supply_line_cells;
using LineDlg = CSupplyNewStockDlg;

namespace {

// The secondary cells of a line: unit, quantity, price, factor.
QStringList SecondaryCells(const st_supply_line_cells& line) {
    return {line[Cell::SecondaryUnit], line[Cell::SecondaryQuantity], line[Cell::SecondaryPrice],
            line[Cell::ConversionFactor]};
}

class DeliveryBoxesByKeysTest : public FrameFixture {
protected:
    void SetUp() override {
        exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
             "bulstat, vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1, "
             "20);");
        TestStore(1, u"Склад"_s).Insert(doc());
        TestPartner(5, u"Доставчик ООД"_s)
            .Set("partner_is_supplier", 1)
            .Set("partner_vat_registered", 1)
            .Insert(doc());
        // No secondary unit at all.
        TestItem(u"MV1"_s)
            .Name(u"Минерална вода 0.5 л"_s)
            .Units(u"бр"_s)
            .LastPrice(0.35)
            .Barcode(u"3800100"_s)
            .InStore(1, 0)
            .Insert(doc());
        // A secondary unit named in the card, not proposed by the line dialog.
        TestItem(u"MV2"_s)
            .Name(u"Минерална вода 1.5 л"_s)
            .Units(u"бр"_s)
            .LastPrice(0.35)
            .Barcode(u"3800200"_s)
            .Set("secondary_unit", u"кашон"_s)
            .Set("unit_conv_coef", 6.0)
            .InStore(1, 0)
            .Insert(doc());
    }
    void TearDown() override { PartnerPickerHook::Install({}); }

    // The frame with the items, partners and purchasing modules, the warehouse chosen in its store
    // list, and Ctrl+F4: the delivery view.
    CDeliveryDlg* OpenDeliveryView() {
        ShellModules modules;
        AddItemsModule(modules);
        AddPartnersModule(modules);
        AddPurchasingModule(modules);
        CMainFrame& main = startFrame(std::move(modules));
        main.resize(1300, 700);
        main.show();
        EXPECT_TRUE(WaitForActive(&main));
        storeCombo()->setFocus();
        for (int step = 0; step < storeCombo()->count() && storeCombo()->currentData().toInt() != 1; ++step)
            QTest::keyClick(storeCombo(), Qt::Key_Down);
        EXPECT_EQ(doc().GetActiveStore().id, 1);
        press(Qt::CTRL | Qt::Key_F4);
        return qobject_cast<CDeliveryDlg*>(frame().ActiveView());
    }
    // F8: the supplier chosen in the picker by the arrows and Enter.
    void ChooseSupplier() {
        ChoosePartnerInPicker(u"Доставчик ООД"_s);
        press(Qt::Key_F8);
    }
    // F2: "Минерална" typed into the picker's search, the item's row reached by the arrows, Enter;
    // then five boxes of twelve in the line dialog (below).
    void AddFiveBoxesOfTwelve(const QString& code, std::function<void(LineDlg*)> after,
                              const QString& unitTyped = QString()) {
        WhenDialog<CNomenclatureSelectionDlg>([code](CNomenclatureSelectionDlg* picker) {
            Retype(picker->SearchBox(), u"Минерална"_s);
            ChooseListedItem(picker, code);
        });
        TypeFiveBoxesOfTwelve(after, unitTyped);
        press(Qt::Key_F2);
    }
    // F1 with the barcode of an item not yet on the delivery: five boxes of twelve in the line
    // dialog the scan opens.
    void ScanFiveBoxesOfTwelve(const QString& barcode, std::function<void(LineDlg*)> after,
                               const QString& unitTyped) {
        TypeFiveBoxesOfTwelve(after, unitTyped);
        Scan(barcode);
    }
    // In the line dialog: Tab×4 Space (the boxes ticked), then, when a unit is to be typed, the
    // unit's text in the unit's box (Shift+Tab into it where the item names a unit already, the
    // keyboard being on the boxes' quantity) and Tab; 5 Tab 4.80 Tab Tab 12 Enter, and
    // `after` (the dialog is cancelled when it is left open).
    void TypeFiveBoxesOfTwelve(std::function<void(LineDlg*)> after, const QString& unitTyped) {
        WhenDialog<LineDlg>([after, unitTyped](LineDlg* d) {
            const auto key = [d](QKeyCombination k) {
                QTest::keyClick(d->focusWidget(), k.key(), k.keyboardModifiers());
            };
            const auto type = [d](const QString& text) { QTest::keyClicks(d->focusWidget(), text); };
            for (int tab = 0; tab < 4; ++tab)
                key(Qt::Key_Tab);
            key(Qt::Key_Space);
            QWidget* unitBox = d->Control(LineDlg::IdSecondaryUnitName);
            const bool onUnit = d->focusWidget() == unitBox || unitBox->isAncestorOf(d->focusWidget());
            if (!unitTyped.isEmpty()) {
                if (!onUnit)
                    key(Qt::SHIFT | Qt::Key_Backtab);
                EXPECT_EQ(d->focusWidget(), unitBox);
                TypeText(d->focusWidget(), unitTyped);
                key(Qt::Key_Tab);
            } else if (onUnit) {
                key(Qt::Key_Tab);
            }
            type(u"5"_s);
            key(Qt::Key_Tab);
            type(u"4.80"_s);
            key(Qt::Key_Tab);
            key(Qt::Key_Tab);
            type(u"12"_s);
            key(Qt::Key_Return);
            after(d);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line dialog was left open";
                d->reject();
            }
        });
    }
    // F1 with the barcode typed into the prompt.
    void Scan(const QString& barcode) {
        WhenDialog<CEditValueDlg>([barcode](CEditValueDlg* prompt) {
            auto* box = prompt->findChild<QLineEdit*>();
            QTest::keyClicks(box, barcode);
            QTest::keyClick(box, Qt::Key_Return);
        });
        press(Qt::Key_F1);
    }
    // F3 on the selected line; `check` looks at the dialog, then Enter.
    void EditLine(std::function<void(LineDlg*)> check) {
        WhenDialog<LineDlg>([check](LineDlg* d) {
            check(d);
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line dialog was left open";
                d->reject();
            }
        });
        press(Qt::Key_F3);
    }
    // F9, the question after the save answered with Cancel (stay); the stored line.
    QString Save() {
        recorder().pushAnswer(mb::IdCancel);
        press(Qt::Key_F9);
        return value(
            "SELECT quantity || '|' || price || '|' || secondary_units || '|' || secondary_units_qtty "
            "|| '|' || secondary_units_conv_coef FROM supplies_items;");
    }
    static QString Text(LineDlg* d, int id) { return qobject_cast<QLineEdit*>(d->Control(id))->text(); }
    // Five boxes of twelve of MV1, which has no secondary unit, on a line added by F2 or by a scan,
    // their unit typed as `typed`; then a scan, F3, the printout and the save.
    void DeliverBoxesOfAnItemWithoutASecondaryUnit(bool scanned, const QString& typed);
    static QString UnitText(LineDlg* d) {
        const auto* box = qobject_cast<QComboBox*>(d->Control(LineDlg::IdSecondaryUnitName));
        return box != nullptr ? box->currentText() : u"(no unit box)"_s;
    }
    static bool Ticked(LineDlg* d) {
        return qobject_cast<QCheckBox*>(d->Control(LineDlg::IdSecondaryUnitFlag))->isChecked();
    }
};

// Boxes whose unit is not named are refused at the unit's box, which takes the keyboard; the
// operator may still clear the check box and take the 60 pieces in the base unit. A scan adds one
// piece, F3 reopens the line in the base unit, and the save and the printout agree.
TEST_F(DeliveryBoxesByKeysTest,
       BoxesWithoutTheirUnitNamedAreRefusedAndWithoutTheBoxesTheLineIsInItsBaseUnit) {
    CDeliveryDlg* view = OpenDeliveryView();
    ASSERT_NE(view, nullptr);
    ChooseSupplier();
    ASSERT_EQ(view->m_supplier.partner_id, 5);
    AddFiveBoxesOfTwelve(u"MV1"_s, [this](LineDlg* d) {
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
        EXPECT_EQ(recorder().last().caption, u"Въведете допълнителната мярка"_s);
        EXPECT_EQ(recorder().last().text,
                  u"Напишете или изберете от списъка мерната единица, в която доставяте артикула (например "
                  u"кашон), или махнете отметката и въведете количеството в основната мярка."_s);
        ASSERT_NE(d->Control(LineDlg::IdSecondaryUnitName), nullptr);
        EXPECT_EQ(d->focusWidget(), d->Control(LineDlg::IdSecondaryUnitName));
        // Shift+Tab goes back to the check box and Space clears it: the 5 × 12 stay as 60 pieces
        // at 0.40.
        QTest::keyClick(d->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(d->focusWidget(), d->Control(LineDlg::IdSecondaryUnitFlag));
        QTest::keyClick(d->focusWidget(), Qt::Key_Space);
        EXPECT_FALSE(Ticked(d));
        EXPECT_FALSE(d->Control(LineDlg::IdSecondaryUnitName)->isEnabled());
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    ASSERT_EQ(view->Lines().LineCount(), 1);
    const auto line = [view] { return view->Lines().Line(0); };
    EXPECT_EQ(line()[Cell::Quantity], u"60"_s);
    EXPECT_EQ(line()[Cell::Price], u"0.40"_s);
    EXPECT_EQ(SecondaryCells(line()), QStringList(4));

    recorder().clear();
    Scan(u"3800100"_s);
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(line()[Cell::Quantity], u"61"_s);
    EXPECT_EQ(SecondaryCells(line()), QStringList(4));

    EditLine([](LineDlg* d) {
        EXPECT_FALSE(Ticked(d));
        EXPECT_EQ(Text(d, LineDlg::IdQuantity), u"61.00"_s);
    });
    EXPECT_EQ(line()[Cell::Quantity], u"61"_s);
    EXPECT_EQ(SecondaryCells(line()), QStringList(4));
    EXPECT_EQ(view->PrintDocument().lines.value(0).quantity, u"61"_s);
    EXPECT_EQ(Save(), u"61.0|0.4||0.0|0.0"_s);
}

// An item without a secondary unit of its own is delivered in boxes all the same: the operator
// names the unit in the line dialog, on a line added by F2 or by a scan. The line is 5 boxes × 12
// = 60 pieces in that unit; a scan adds a box, F3 keeps the unit, and the list, the printout, the
// save and the stock agree. The item's card is left as it was.
void DeliveryBoxesByKeysTest::DeliverBoxesOfAnItemWithoutASecondaryUnit(bool scanned, const QString& typed) {
    doc().AddUnit(u"кашон"_s);
    CDeliveryDlg* view = OpenDeliveryView();
    ASSERT_NE(view, nullptr);
    ChooseSupplier();
    const auto closed = [this](LineDlg* d) {
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u'|').toStdString();
    };
    if (scanned)
        ScanFiveBoxesOfTwelve(u"3800100"_s, closed, typed);
    else
        AddFiveBoxesOfTwelve(u"MV1"_s, closed, typed);
    ASSERT_EQ(view->Lines().LineCount(), 1);
    const auto line = [view] { return view->Lines().Line(0); };
    EXPECT_EQ(line()[Cell::Unit], u"бр"_s);
    EXPECT_EQ(line()[Cell::Quantity], u"60"_s);
    EXPECT_EQ(line()[Cell::Price], u"0.40"_s);
    EXPECT_EQ(line()[Cell::Value], u"24.00"_s);
    EXPECT_EQ(SecondaryCells(line()), (QStringList{u"кашон"_s, u"5"_s, u"4.80"_s, u"12"_s}));
    EXPECT_EQ(view->LineList()->GetItemText(0, Cell::SecondaryUnit), u"кашон"_s);

    Scan(u"3800100"_s);
    EXPECT_EQ(line()[Cell::Quantity], u"72"_s);
    EXPECT_EQ(SecondaryCells(line()), (QStringList{u"кашон"_s, u"6"_s, u"4.80"_s, u"12"_s}));

    EditLine([](LineDlg* d) {
        EXPECT_TRUE(Ticked(d));
        EXPECT_EQ(UnitText(d), u"кашон"_s);
        EXPECT_EQ(Text(d, LineDlg::IdSecondaryQuantity), u"6.00"_s);
        EXPECT_EQ(Text(d, LineDlg::IdConversionFactor), u"12.00"_s);
        EXPECT_EQ(Text(d, LineDlg::IdQuantity), u"72.00"_s);
    });
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(line()[Cell::Quantity], u"72"_s);
    EXPECT_EQ(SecondaryCells(line()), (QStringList{u"кашон"_s, u"6"_s, u"4.80"_s, u"12"_s}));
    const DeliveryPrintLine printed = view->PrintDocument().lines.value(0);
    EXPECT_EQ(QStringList({printed.unit, printed.quantity, printed.value}),
              QStringList({u"бр"_s, u"72"_s, u"28.80"_s}));
    EXPECT_EQ(Save(), u"72.0|0.4|кашон|6.0|12.0"_s);
    EXPECT_EQ(value("SELECT quantity FROM stores_qtty WHERE code = 'MV1' AND store_id = 1;"), u"72"_s);
    EXPECT_EQ(value("SELECT secondary_unit || '|' || use_secondary_unit FROM stocks WHERE code = 'MV1';"),
              u"|0"_s);
}

TEST_F(DeliveryBoxesByKeysTest, AnItemWithoutASecondaryUnitIsDeliveredInTheUnitTypedForTheLine) {
    DeliverBoxesOfAnItemWithoutASecondaryUnit(false, u"кашон"_s);
}

// "ка" is completed to "кашон" from the units list.
TEST_F(DeliveryBoxesByKeysTest, AScannedItemWithoutASecondaryUnitIsDeliveredInAUnitFromTheUnitsList) {
    DeliverBoxesOfAnItemWithoutASecondaryUnit(true, u"ка"_s);
}

// An item whose card names a secondary unit: the line takes the unit's name, a scan adds one box (its
// factor in pieces), F3 reopens the line in boxes and keeps its unit even when the card has lost it
// meanwhile; boxes × factor is the quantity on screen, in the save and on the printout.
TEST_F(DeliveryBoxesByKeysTest, BoxesOfAnItemWithASecondaryUnitKeepTheirNameAndBoxesTimesFactor) {
    CDeliveryDlg* view = OpenDeliveryView();
    ASSERT_NE(view, nullptr);
    ChooseSupplier();
    AddFiveBoxesOfTwelve(u"MV2"_s, [this](LineDlg* d) {
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(recorder().count(), 0);
    });
    ASSERT_EQ(view->Lines().LineCount(), 1);
    const auto line = [view] { return view->Lines().Line(0); };
    EXPECT_EQ(line()[Cell::Quantity], u"60"_s);
    EXPECT_EQ(line()[Cell::Price], u"0.40"_s);
    EXPECT_EQ(SecondaryCells(line()), (QStringList{u"кашон"_s, u"5"_s, u"4.80"_s, u"12"_s}));

    Scan(u"3800200"_s);
    EXPECT_EQ(line()[Cell::Quantity], u"72"_s);
    EXPECT_EQ(line()[Cell::Value], u"28.80"_s);
    EXPECT_EQ(SecondaryCells(line()), (QStringList{u"кашон"_s, u"6"_s, u"4.80"_s, u"12"_s}));

    // The card loses its secondary unit; the line was delivered in boxes and stays so.
    exec("UPDATE stocks SET secondary_unit = '' WHERE code = 'MV2';");
    ASSERT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE code = 'MV2' AND secondary_unit = '';"), 1);
    EditLine([](LineDlg* d) {
        EXPECT_TRUE(Ticked(d));
        EXPECT_EQ(Text(d, LineDlg::IdSecondaryQuantity), u"6.00"_s);
        EXPECT_EQ(Text(d, LineDlg::IdConversionFactor), u"12.00"_s);
        EXPECT_EQ(Text(d, LineDlg::IdQuantity), u"72.00"_s);
    });
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(line()[Cell::Quantity], u"72"_s);
    EXPECT_EQ(SecondaryCells(line()), (QStringList{u"кашон"_s, u"6"_s, u"4.80"_s, u"12"_s}));
    EXPECT_EQ(view->PrintDocument().lines.value(0).quantity, u"72"_s);
    EXPECT_EQ(Save(), u"72.0|0.4|кашон|6.0|12.0"_s);
}

// ---- The one rule, over every routine that asks it ---------------------------------------------

class SecondaryUnitRuleTest : public DatabaseFixture {
protected:
    void SetUp() override {
        TestItem(u"МВ"_s).Name(u"Минерална вода"_s).Units(u"бр"_s).Insert(doc());
        TestRow("supplies_main")
            .Set("doc_id", 9)
            .Set("doc_dt", "2026-12-01")
            .Set("store_id", 0)
            .Insert(doc());
    }
};

TEST_F(SecondaryUnitRuleTest, ALineCountsInItsSecondaryUnitExactlyWhenItNamesItWithAFactorAbove0) {
    const struct Case {
        QString unit;
        double factor;
        bool counts;
    } cases[] = {
        {u"кашон"_s, 12.0, true}, {u"кашон"_s, 1.5, true},  {u""_s, 12.0, false},
        {u"   "_s, 12.0, false},  {u"кашон"_s, 0.0, false}, {u"кашон"_s, -12.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("'%1' x %2").arg(c.unit).arg(c.factor).toStdString());
        EXPECT_EQ(SecondaryUnitLine::Counts(c.unit, c.factor), c.counts);
        const QString factorText = RoundNumberAsStr(c.factor, 5, 0);
        const QStringList counted = {c.unit, u"5"_s, u"4.80"_s, factorText};

        // The line dialog's figures written into a line, and read back for F3.
        st_supply_line_values values;
        values.quantity = c.counts ? 5 * c.factor : 60;
        values.unitPrice = 0.4;
        values.secondaryUnit = 1;
        values.secondaryUnitName = c.unit;
        values.secondaryQuantity = 5;
        values.secondaryUnitPrice = 4.8;
        values.conversionFactor = c.factor;
        EXPECT_EQ(DeliveryLineCells::InSecondaryUnit(values), c.counts);
        st_supply_line_cells line;
        line.Reset();
        line[Cell::Code] = u"МВ"_s;
        line[Cell::Name] = u"Минерална вода"_s;
        line[Cell::Unit] = u"бр"_s;
        DeliveryLineCells::WriteLineValues(line, values, 2);
        EXPECT_EQ(SecondaryCells(line), c.counts ? counted : QStringList(4));
        EXPECT_EQ(DeliveryLineCells::InSecondaryUnit(line), c.counts);
        EXPECT_EQ(DeliveryLineCells::ReadLineValues(line).secondaryUnit, c.counts ? 1 : 0);

        // A scan: one box more (its factor in pieces), or one piece more.
        st_supply_line_cells scanned = line;
        DeliveryLineAdding::StepQuantity(scanned, false, 2);
        EXPECT_EQ(scanned[Cell::Quantity], c.counts ? RoundNumberAsStr(6 * c.factor, 5, 0) : u"61"_s);
        EXPECT_EQ(scanned[Cell::SecondaryQuantity], c.counts ? u"6"_s : QString());

        // The save's document, with equal lines joined: a line in a secondary unit stores it whole,
        // the others store none.
        DeliveryLineStore store;
        store.AppendLine(line);
        store.AppendLine(line);
        CBrinvastelDoc::SetAutoJoinEqualItems(1);
        DeliveryDocumentHeader header;
        const std::unique_ptr<CGenericSellDoc> built = BuildDeliveryDocument(doc(), header, store);
        ASSERT_NE(built, nullptr);
        ASSERT_EQ(built->GetLines().size(), 1);
        const CDBStockSellEntry& entry = built->GetLines().first();
        EXPECT_EQ(QStringList({RoundNumberAsStr(entry.quantity, 5, 0), entry.secondary_units,
                               RoundNumberAsStr(entry.secondary_units_qtty, 5, 0),
                               RoundNumberAsStr(entry.secondary_units_conv_coef, 5, 0)}),
                  c.counts ? QStringList({RoundNumberAsStr(10 * c.factor, 5, 0), c.unit, u"10"_s, factorText})
                           : QStringList({u"120"_s, QString(), u"0"_s, u"0"_s}));

        // A stored line as an older database may hold it, loaded: its secondary quantity and factor
        // only when it counts in its unit (the stored name and price are shown as they are).
        exec("DELETE FROM supplies_items;");
        TestRow("supplies_items")
            .Set("doc_id", 9)
            .Set("seq_id", 1)
            .Set("item_code", "МВ")
            .Set("item_name", "Минерална вода")
            .Set("item_units", "бр")
            .Set("quantity", 61.0)
            .Set("price", 0.4)
            .Set("end_price", 24.4)
            .Set("secondary_units", c.unit)
            .Set("secondary_units_qtty", 5.0)
            .Set("secondary_units_price", 4.8)
            .Set("secondary_units_conv_coef", c.factor)
            .Set("store_id", 0)
            .Insert(doc());
        StoredDelivery stored;
        ASSERT_TRUE(DeliveryReader::Read(doc(), 9, 2, true, &stored));
        ASSERT_EQ(stored.lines.size(), 1);
        EXPECT_EQ(SecondaryCells(stored.lines[0]),
                  c.counts ? counted : QStringList({c.unit, QString(), u"4.80"_s, QString()}));
        EXPECT_EQ(DeliveryLineCells::InSecondaryUnit(stored.lines[0]), c.counts);
    }
}

} // namespace
