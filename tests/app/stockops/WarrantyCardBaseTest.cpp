/*
 * Tests WarrantyCardBase::LoadLines against the database fixture: item rows are put straight into
 * invoices_items or stokovi_items, read back into a list of WarrantyCardLine, and flattened to
 * strings for comparison. The cases cover row order, which document's rows are taken, the document
 * kind where an invoice and a credit note share one number, and a failed read.
 */
#include "app/stockops/WarrantyCardBase.h"
#include "app/data/CBrinvastelDoc.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class WarrantyCardBaseTest : public DatabaseFixture {
protected:
    // Every row gets the same date, the name "Име " plus its code and the unit "бр."; a double
    // quantity is printed by arg, so 3 goes in as 3 and 1.25 as 1.25.
    void addLine(const char* table, int doc, int seq, const QString& code, double quantity) {
        exec(ToAnsi(
            u"INSERT INTO %1 (doc_id, doc_dt, seq_id, item_code, item_name, item_units, quantity) "
            u"VALUES (%2, '2026-03-01', %3, '%4', 'Име %4', 'бр.', %5);"_s.arg(QString::fromLatin1(table))
                .arg(doc)
                .arg(seq)
                .arg(code)
                .arg(quantity)));
    }
    // Joins all seven fields with '|' so one string compares a whole line; an empty serial and
    // notes and a term of 0 give, for example, "A|Име A|бр.|3||0|".
    static QStringList describe(const QList<WarrantyCardLine>& lines) {
        QStringList out;
        for (const WarrantyCardLine& line : lines)
            out.append(QStringList{line.code, line.name, line.units, QString::number(line.quantity),
                                   line.serial, QString::number(line.validFor), line.notes}
                           .join(u'|'));
        return out;
    }
};

TEST_F(WarrantyCardBaseTest, TakesTheLinesOfTheChosenInvoiceOrStockNoteInTheirOrder) {
    addLine("invoices_items", 5, 2, u"B"_s, 1.25);
    addLine("invoices_items", 5, 1, u"A"_s, 3);
    addLine("invoices_items", 6, 1, u"Z"_s, 9);
    addLine("stokovi_items", 5, 1, u"S"_s, 2);
    QList<WarrantyCardLine> lines;
    // Doc 5's rows go in as seq 2 and then seq 1 but come back as A and then B, so the order
    // follows seq_id; doc 6 and the stock note row of the same number are left out.
    ASSERT_TRUE(WarrantyCardBase::LoadLines(doc(), WarrantyBase::Invoice, 5, &lines));
    EXPECT_EQ(describe(lines), (QStringList{u"A|Име A|бр.|3||0|"_s, u"B|Име B|бр.|1.25||0|"_s}));
    // The reused list holds only S afterwards, so a successful load replaces the earlier lines
    // rather than appending to them.
    ASSERT_TRUE(WarrantyCardBase::LoadLines(doc(), WarrantyBase::StockNote, 5, &lines));
    EXPECT_EQ(describe(lines), QStringList{u"S|Име S|бр.|2||0|"_s});
}

// An invoice and a credit note of one number: the card takes the chosen document's lines.
TEST_F(WarrantyCardBaseTest, TakesTheChosenKindsLinesWhereAnInvoiceAndACreditNoteShareTheNumber) {
    exec("INSERT INTO invoices_main (doc_id, doc_dt, doc_type) VALUES (7, '2026-03-01', 0), (7, "
         "'2026-03-02', 2);");
    // Both item rows share doc 7 and seq 1 and differ only in quantity, so the quantity returned
    // shows whose row was matched for each docType.
    addLine("invoices_items", 7, 1, u"A"_s, 3);
    addLine("invoices_items", 7, 1, u"A"_s, -1);
    const struct {
        int docType;
        const char* quantity;
    } cases[] = {{0, "3"}, {2, "-1"}};
    for (const auto& c : cases) {
        QList<WarrantyCardLine> lines;
        ASSERT_TRUE(WarrantyCardBase::LoadLines(doc(), WarrantyBase::Invoice, 7, &lines, c.docType));
        ASSERT_EQ(lines.size(), 1) << c.docType;
        EXPECT_EQ(QString::number(lines[0].quantity), QString::fromLatin1(c.quantity));
    }
}

TEST_F(WarrantyCardBaseTest, AFailedReadIsReportedAndKeepsTheLines) {
    // Dropping the table makes the read fail; the prefilled line shows that the list is left as it
    // was and exactly one message is recorded.
    exec("DROP TABLE stokovi_items;");
    QList<WarrantyCardLine> lines = {{u"K"_s, u"Кеп"_s, u"бр."_s, 1, {}, 0, {}}};
    EXPECT_FALSE(WarrantyCardBase::LoadLines(doc(), WarrantyBase::StockNote, 5, &lines));
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(lines.size(), 1);
}

} // namespace
