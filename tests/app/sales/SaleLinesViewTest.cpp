// The sale view's line commands driven by keys as an operator drives them: the item picker, the
// barcode prompt, the free-text line, changes, deletions, moves, the header sort and the totals.
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/app/sales/SaleLineTestRows.h"
#include "tests/app/sales/SaleViewFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <QHeaderView>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using Cell = st_sell_line_cells;

namespace {

class SaleLinesViewTest : public SaleViewFixture {
protected:
    void SetUp() override {
        SaleViewFixture::SetUp();
        exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
             "bulstat, vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1, "
             "20);");
        TestItem(u"1001"_s)
            .Name(u"Болт М8"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Price1(99.99)
            .Barcode(u"3800001"_s)
            .Quantity(50)
            .Insert(doc());
        TestItem(u"1002"_s)
            .Name(u"Гайка М8"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Price1(0.5)
            .Barcode(u"3800002"_s)
            .Quantity(50)
            .Insert(doc());
        UseStore();
        SetDefaultSellOp(0);
    }

    CSortedListCtrl* lines() { return m_view->LineList(); }
    QStringList column(int cell) { return SaleLineTestRows::Column(m_view->m_lines, cell); }
    QStringList panel() {
        QStringList texts;
        for (int row = 0; row < 5; ++row)
            texts << m_view->TotalsList()->GetItemText(row, 1);
        return texts;
    }
    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(lines(), Qt::Key(keyCode), modifiers);
    }
    // Lines put straight into the store, shown as a loaded document shows them.
    void putLines(const QList<SaleLineTestRows::Row>& rows) {
        SaleLineTestRows::Fill(m_view->m_lines, rows);
        lines()->SetItemCount(m_view->m_lines.LineCount());
        m_view->UpdateControlStates(1, 0);
    }
    void select(const QList<int>& rows) {
        lines()->clearSelection();
        for (const int row : rows)
            lines()->selectionModel()->select(lines()->Model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    MessageRecorder recorder;
};

TEST_F(SaleLinesViewTest, DeleteTwoOfFiveKeepsTheOtherNumbers) {
    Open();
    putLines({{u"a"_s, 1, 1}, {u"b"_s, 1, 2}, {u"c"_s, 1, 3}, {u"d"_s, 1, 4}, {u"e"_s, 1, 5}});
    EXPECT_EQ(panel()[4], u"18.00"_s);
    select({1, 3});
    recorder.pushAnswer(mb::IdYes);
    key(Qt::Key_Delete);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text, u"Изтриване на избраните редове от документа?"_s);
    EXPECT_EQ(column(Cell::Code), (QStringList{u"a"_s, u"c"_s, u"e"_s}));
    EXPECT_EQ(column(Cell::LineNumber), (QStringList{u"1"_s, u"3"_s, u"5"_s}));
    EXPECT_EQ(lines()->GetItemCount(), 3);
    EXPECT_EQ(panel()[0], u"9.00"_s);

    select({0});
    recorder.pushAnswer(mb::IdNo);
    key(Qt::Key_Delete);
    EXPECT_EQ(recorder.last().text, u"Изтриване на избрания ред от документа?"_s);
    EXPECT_EQ(lines()->GetItemCount(), 3);
}

TEST_F(SaleLinesViewTest, CtrlArrowsMoveTheSelectedLinesAndRenumber) {
    Open();
    putLines({{u"a"_s}, {u"b"_s}, {u"c"_s}, {u"d"_s}});
    select({0, 1});
    key(Qt::Key_Up, Qt::ControlModifier); // the first line cannot go up
    EXPECT_EQ(column(Cell::Code).join(QString()), u"abcd"_s);
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(column(Cell::Code).join(QString()), u"cabd"_s);
    EXPECT_EQ(column(Cell::LineNumber), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_TRUE(lines()->selectionModel()->isRowSelected(1, {}));
    EXPECT_TRUE(lines()->selectionModel()->isRowSelected(2, {}));
    EXPECT_FALSE(lines()->selectionModel()->isRowSelected(0, {}));
    EXPECT_EQ(lines()->currentIndex().row(), 0);
    EXPECT_EQ(lines()->GetItemText(1, 0), u"a"_s);
}

TEST_F(SaleLinesViewTest, HeaderClicksSortTheQuantitiesAsNumbers) {
    Open();
    putLines({{u"a"_s, 10, 1}, {u"b"_s, 2, 1}, {u"c"_s, 1.5, 1}});
    QHeaderView* header = lines()->horizontalHeader();
    const QPoint quantity(header->sectionViewportPosition(3) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, quantity);
    EXPECT_EQ(column(Cell::Code).join(QString()), u"cba"_s);
    EXPECT_EQ(lines()->GetItemText(0, 3), u"1.5"_s);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, quantity);
    EXPECT_EQ(column(Cell::Code).join(QString()), u"abc"_s);
    EXPECT_EQ(column(Cell::LineNumber), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

TEST_F(SaleLinesViewTest, TotalsPanelsFollowTheLinesAndTheDocumentDiscount) {
    Open();
    Retype(control<QLineEdit>(CSellDlg::IdcDiscount), u"15"_s);
    putLines({{u"a"_s, 1, 99.99}});
    EXPECT_EQ(panel(), (QStringList{u"99.99"_s, u"15.00"_s, u"84.99"_s, u"17.00"_s, u"101.99"_s}));
    EXPECT_EQ(m_view->TotalsList()->GetItemText(3, 0), u"ДДС 20%:"_s);
    EXPECT_EQ(m_view->StatsList()->GetItemText(0, 1), u"1 "_s);
    EXPECT_EQ(m_view->StatsList()->GetItemText(1, 1), u"1 "_s);
    EXPECT_EQ(m_view->StatsList()->GetItemText(2, 1), u"0.000 "_s);
    EXPECT_DOUBLE_EQ(m_view->GetTotal(), 101.99);
    EXPECT_FALSE(m_view->m_amountInWords.isEmpty());

    // A credit note's negative line: each figure with its sign.
    m_view->m_lines.ClearRows();
    putLines({{u"a"_s, -1, 99.99}});
    EXPECT_EQ(lines()->GetItemText(0, 6), u"-99.99"_s);
    EXPECT_EQ(panel(), (QStringList{u"-99.99"_s, u"-15.00"_s, u"-84.99"_s, u"-17.00"_s, u"-101.99"_s}));
}

} // namespace
