/*
 * Tests the sort popup that chooses a first column, its direction and a second column. `Open`
 * builds the popup at a given anchor with four columns, where ids 1 and 5 share a caption, then
 * finds the two combo boxes and the direction check box by their object names. `Choice` reads back
 * the popup's result through `GetSortChoice` after the popup has closed. Columns are identified by
 * id and not by position or caption.
 */
#include "app/shell/widgets/SortOptionsDlg.h"

#include "app/shell/widgets/TypedComparer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SortOptionsDlgTest : public TestEnvironment {
protected:
    // The popup as the sales-by-partner report opens it, with two columns of the same caption.
    void Open(int primary, int ascending, int secondary) {
        // The last two arguments place the popup: its right edge lands on x 700 and its top on y
        // 120.
        m_dialog = std::make_unique<SortOptionsDlg>(primary, ascending, secondary, 700, 120);
        m_dialog->Columns().append({0, u"контрагент"_s, SortType::Text});
        m_dialog->Columns().append({1, u"оборот"_s, SortType::Decimal});
        m_dialog->Columns().append({2, u"дата"_s, SortType::Date});
        m_dialog->Columns().append({5, u"оборот"_s, SortType::Decimal});
        m_dialog->show();
        ASSERT_TRUE(WaitForExposed(m_dialog.get()));
        // The controls are looked up by object name. A missing one stops the case through the
        // assertion below.
        m_primary = m_dialog->findChild<QComboBox*>(u"1468"_s);
        m_secondary = m_dialog->findChild<QComboBox*>(u"1469"_s);
        m_ascending = m_dialog->findChild<QCheckBox*>(u"1731"_s);
        ASSERT_TRUE(m_primary && m_secondary && m_ascending);
    }
    void Press(const QString& button) {
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    std::tuple<int, int, int> Choice() const {
        // Starting from -9 makes any output left unwritten visible in the comparison.
        int primary = -9, ascending = -9, secondary = -9;
        m_dialog->GetSortChoice(&primary, &ascending, &secondary);
        return {primary, ascending, secondary};
    }

    std::unique_ptr<SortOptionsDlg> m_dialog;
    QComboBox* m_primary = nullptr;
    QComboBox* m_secondary = nullptr;
    QCheckBox* m_ascending = nullptr;
};

TEST_F(SortOptionsDlgTest, OpensBelowTheButtonWithItsTextsAndChoices) {
    Open(1, 1, 2);
    EXPECT_TRUE(m_dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(m_dialog->x() + m_dialog->width(), 700);
    EXPECT_EQ(m_dialog->y(), 120);
    QStringList labels;
    for (const QLabel* label : m_dialog->findChildren<QLabel*>())
        labels.append(label->text());
    EXPECT_EQ(labels, (QStringList{u"подреди данните по:"_s, u"после подреди по:"_s}));
    EXPECT_EQ(m_ascending->text(), u"възходящо"_s);
    EXPECT_EQ(m_dialog->findChild<QPushButton*>(u"1"_s)->text(), u"Подреди"_s);
    EXPECT_EQ(m_dialog->findChild<QPushButton*>(u"2"_s)->text(), u"Отказ"_s);
    for (const QComboBox* box : {m_primary, m_secondary}) {
        ASSERT_EQ(box->count(), 4);
        EXPECT_EQ(box->itemText(3), u"оборот"_s);
        // The fourth entry carries the id 5, not its position 3, which keeps the two "оборот"
        // columns apart.
        EXPECT_EQ(box->itemData(3).toInt(), 5);
    }
    EXPECT_EQ(m_primary->currentText(), u"оборот"_s);
    // The opening primary value 1 selects the column with id 1, the first of the two "оборот"
    // entries.
    EXPECT_EQ(m_primary->currentData().toInt(), 1);
    EXPECT_EQ(m_secondary->currentText(), u"дата"_s);
    EXPECT_TRUE(m_ascending->isChecked());
    EXPECT_TRUE(m_ascending->isEnabled());
    EXPECT_TRUE(m_secondary->isEnabled());
}

TEST_F(SortOptionsDlgTest, WithoutAPrimaryColumnNothingIsChosenAndTheRestIsDisabled) {
    // -1 means no first column, so both combo boxes start with no selection.
    Open(-1, 1, -1);
    EXPECT_EQ(m_primary->currentIndex(), -1);
    EXPECT_EQ(m_secondary->currentIndex(), -1);
    EXPECT_FALSE(m_ascending->isEnabled());
    EXPECT_FALSE(m_secondary->isEnabled());
    // Choosing a first column does not enable the rest while the popup is open.
    m_primary->setFocus();
    QTest::keyClick(m_primary, Qt::Key_Down);
    EXPECT_FALSE(m_secondary->isEnabled());
    Press(u"1"_s);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    // Down from no selection picks index 0, which is id 0. The second column stays -1 because its
    // combo box was disabled.
    EXPECT_EQ(Choice(), std::make_tuple(0, 1, -1));
}

// The operator chooses the second "оборот" (id 5) as the first column, descending, and
// "контрагент" after it.
TEST_F(SortOptionsDlgTest, ChoicesAreReadByIdAfterSort) {
    Open(0, 1, -1);
    m_primary->setFocus();
    // End jumps to the last entry, index 3, which carries the id 5.
    QTest::keyClick(m_primary, Qt::Key_End);
    EXPECT_EQ(m_primary->currentIndex(), 3);
    m_ascending->setFocus();
    // Space clears the direction box, which started checked, so the direction becomes descending
    // (0).
    QTest::keyClick(m_ascending, Qt::Key_Space);
    m_secondary->setFocus();
    // The second combo box started with no selection, so Down selects its first entry,
    // "контрагент" with id 0.
    QTest::keyClick(m_secondary, Qt::Key_Down);
    EXPECT_EQ(m_secondary->currentText(), u"контрагент"_s);
    // Return in the combo box accepts the popup just as the sort button does.
    QTest::keyClick(m_secondary, Qt::Key_Return);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Choice(), std::make_tuple(5, 0, 0));
}

TEST_F(SortOptionsDlgTest, CancelClosesWithoutAChoice) {
    Open(2, 0, 1);
    m_ascending->setFocus();
    QTest::keyClick(m_ascending, Qt::Key_Space);
    Press(u"2"_s);
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(m_dialog->isVisible());
    // The direction was toggled to checked before the cancel, yet the choice still reports the
    // opening 0.
    EXPECT_EQ(std::get<1>(Choice()), 0);
}

} // namespace
