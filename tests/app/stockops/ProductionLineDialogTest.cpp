/*
 * Tests the dialog that edits one production line's materials, working on a test database with one
 * store, a product "T1" whose recipe uses two materials, and those two materials. `Open` shows the
 * dialog on `m_line` in recipe mode (1) or line mode (0). `rows` reads the material list as joined
 * cell texts, and `m_workingLine` holds the dialog's copy of the line. Message boxes go through
 * the recorder, which logs each message and answers with the queued replies.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CNewProduction.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int DialogStore = 1;

class ProductionLineDialogTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // The store must exist and be active before the items placed in it are inserted.
        TestStore(DialogStore, u"Цех"_s).Insert(doc());
        st_store store;
        store.id = DialogStore;
        doc().SetActiveStore(store);
        TestItem(u"T1"_s)
            .Name(u"Маса"_s)
            .Recipe()
            .WorkCosts(1)
            .Quantity(1)
            .InStore(DialogStore, 1)
            .Component(u"B1"_s, 2, 10)
            .Component(u"G1"_s, 0.5)
            .Insert(doc());
        TestItem(u"B1"_s)
            .Name(u"Дъска"_s)
            .Material()
            .Quantity(5)
            .CostPrice(3)
            .InStore(DialogStore, 5)
            .Insert(doc());
        TestItem(u"G1"_s)
            .Name(u"Лепило"_s)
            .Material()
            .Quantity(5)
            .CostPrice(4)
            .InStore(DialogStore, 5)
            .Insert(doc());
        // A line of 2 of "T1" at own price 1, with 2 decimals.
        m_line = CProductionItem(1, u"T1"_s, u"Маса"_s, 0, u"бр."_s, 2, 1, 0, 2);
    }
    // The dialog on the line, shown; mode 1 reads the recipe, 0 takes the line's materials.
    CNewProduction& Open(int mode) {
        // A new dialog replaces the previous one, so a case can reopen the same line in another
        // mode.
        m_dialog = std::make_unique<CNewProduction>(&doc(), 2, &m_line, mode);
        m_dialog->show();
        EXPECT_TRUE(WaitForActive(m_dialog.get()));
        return *m_dialog;
    }
    QStringList rows() {
        QStringList out;
        CSortedListCtrl* list = m_dialog->MaterialList();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->GetColumnCount(); ++column)
                cells.append(list->GetItemText(row, column));
            // Cells are joined with '|', so each expected row lists code, name, unit, quantity,
            // price and value.
            out.append(cells.join(u'|'));
        }
        return out;
    }
    void selectRows(const QList<int>& selected) {
        CSortedListCtrl* list = m_dialog->MaterialList();
        list->clearSelection();
        for (const int row : selected)
            list->selectionModel()->select(list->Model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QPushButton* button(int id) { return m_dialog->findChild<QPushButton*>(QString::number(id)); }

    CProductionItem m_line;
    std::unique_ptr<CNewProduction> m_dialog;
};

TEST_F(ProductionLineDialogTest, NewLineShowsTheRecipeWithItsOverageAndChangeModeTheLineItself) {
    Open(1);
    EXPECT_EQ(rows(), (QStringList{u"B1|Дъска|бр.|2.2|3.00|6.60"_s, u"G1|Лепило|бр.|0.5|4.00|2.00"_s}));
    // The unit cost equals the two row values, 6.60 + 2.00.
    EXPECT_DOUBLE_EQ(m_dialog->m_workingLine.GetUnitCost(), 8.6);

    m_line.AddMaterial(CProductionMaterial(u"B1"_s, u"Дъска"_s, 0, u"м"_s, 1.5, 3, 2));
    Open(0);
    // Line mode shows the line's own material with its unit "м" and quantity 1.5, not the recipe.
    EXPECT_EQ(rows(), QStringList{u"B1|Дъска|м|1.5|3.00|4.50"_s});
}

// The keyboard starts in the produced quantity, its text selected: the operator types the quantity
// and Enter takes it.
TEST_F(ProductionLineDialogTest, TheQuantityTypedOnOpeningIsTakenByEnter) {
    Open(1);
    ASSERT_EQ(m_dialog->focusWidget(), m_dialog->QuantityEdit());
    // The quantity box has focus with its text selected, so the typed "3" replaces the old 2.
    QTest::keyClicks(m_dialog->QuantityEdit(), u"3"_s);
    QTest::keyClick(m_dialog->QuantityEdit(), Qt::Key_Return);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(m_dialog->m_quantity, 3);
}

TEST_F(ProductionLineDialogTest, AddingAListedMaterialAsksAndKeepsOneRow) {
    Open(1);
    ChooseItemInPicker(u"G1"_s);
    // The quantity prompt only opens inside `OnAddMaterial`, so its handler is armed from a
    // zero-delay timer that runs in the prompt's event loop.
    QTimer::singleShot(0, [] {
        WhenDialog<CEditValueDlg>([](CEditValueDlg* prompt) {
            QLineEdit* box = prompt->findChild<QLineEdit*>();
            Retype(box, u"-0.123456"_s);
            QTest::keyClick(box, Qt::Key_Return);
        });
    });
    // Queues the Yes answer for the question about changing the quantity of a material that is
    // already listed.
    recorder().pushAnswer(mb::IdYes);
    m_dialog->OnAddMaterial();
    EXPECT_EQ(recorder().last().text,
              u"Сигурни ли сте, че желаете да промените количеството за този компонент?"_s);
    // The typed quantity is rounded to five decimals, -0.12346, and its value is -0.12346 × 4 =
    // -0.49384, shown as -0.49. The material keeps its one row.
    EXPECT_EQ(rows(), (QStringList{u"B1|Дъска|бр.|2.2|3.00|6.60"_s, u"G1|Лепило|бр.|-0.12346|4.00|-0.49"_s}));
    ASSERT_EQ(m_dialog->m_workingLine.materials.size(), 2);
    EXPECT_DOUBLE_EQ(m_dialog->m_workingLine.materials[1].quantity, -0.12346);
}

TEST_F(ProductionLineDialogTest, RemovingTakesEverySelectedRowAndTwoSelectedRowsDisableChangeAndRemove) {
    Open(1);
    selectRows({0, 1});
    EXPECT_FALSE(button(CNewProduction::IdEditMaterial)->isEnabled());
    EXPECT_FALSE(button(CNewProduction::IdRemoveMaterials)->isEnabled());
    recorder().pushAnswer(mb::IdYes);
    // Called directly, because the remove button is disabled while two rows are selected, yet
    // every selected row is removed.
    m_dialog->OnRemoveMaterials();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(m_dialog->m_workingLine.materials.isEmpty());
    // Ctrl+S reports the sum of the material quantities, which is zero with no rows left.
    QTest::keyClick(m_dialog.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(recorder().last().text, u"Сумата на количествата на материалите е 0.00000"_s);
}

TEST_F(ProductionLineDialogTest, CycleCheckThatCannotBeMadeRefusesTheMaterial) {
    Open(0);
    // With the component table renamed, the check for a recipe cycle cannot read its data, so the
    // material is refused.
    exec("ALTER TABLE stocks_cmp RENAME TO stocks_cmp_gone;");
    ChooseItemInPicker(u"G1"_s);
    m_dialog->OnAddMaterial();
    EXPECT_EQ(recorder().last().caption, u"Невалиден избор"_s);
    EXPECT_GE(recorder().count(), 2); // the failed reading was reported first
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(m_dialog->m_workingLine.materials.isEmpty());
}

TEST_F(ProductionLineDialogTest, NoPositiveQuantityNoOk) {
    Open(1);
    Retype(m_dialog->QuantityEdit(), u"0"_s);
    EXPECT_FALSE(button(CNewProduction::IdOk)->isEnabled());
    // Called directly, because the OK button is disabled. The check inside still refuses and keeps
    // the dialog open.
    m_dialog->accept();
    EXPECT_EQ(recorder().last().text, u"Количеството трябва да бъде положителна стойност, различна от 0."_s);
    EXPECT_TRUE(m_dialog->isVisible());
}

} // namespace
