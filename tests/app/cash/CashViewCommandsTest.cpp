#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/DocumentRemoval.h"
#include "tests/app/cash/CashMonthData.h"
#include "tests/support/TestRecords.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

class CashViewCommandsTest : public CashMonthFixture {
protected:
    ~CashViewCommandsTest() override { DocumentPreviewHook::Install(nullptr); }

    // The entries of a menu: "-" for a separator, "(x)" around a disabled one.
    static QStringList Entries(QMenu* menu) {
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                entries.append(u"-"_s);
            else
                entries.append(action->isEnabled() ? action->text() : u"(%1)"_s.arg(action->text()));
        }
        return entries;
    }
};

TEST_F(CashViewCommandsTest, ThePreviewsOpenTheDocumentsTheOperationIsBasedOn) {
    AddMonth();
    AddOperation({.recId = 9, .type = 1, .date = "2026-11-28", .amount = 7.0, .partnerId = 2, .basedOn = 21});
    QList<std::tuple<int, qint64, bool>> previews;
    DocumentPreviewHook::Install([&](CBrinvastelDoc&, int kind, qint64 number, int, bool fit, QWidget*) {
        previews.append({kind, number, fit});
    });
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // Operation 2: an income on stock note 15 with invoice 7.
    select({0});
    view().HandleCommand(CCaseDlg::IdPreviewBasedOn);
    view().HandleCommand(CCaseDlg::IdPreviewInvoice);
    // Operation 9: an expense on delivery note 21.
    select({int(column(0).indexOf(u"9"_s))});
    view().HandleCommand(CCaseDlg::IdPreviewBasedOn);
    // Operation 3 has none: the command is not offered.
    select({1});
    view().HandleCommand(CCaseDlg::IdPreviewBasedOn);
    EXPECT_EQ(previews,
              (QList<std::tuple<int, qint64, bool>>{{0, 15, false}, {1, 7, false}, {2, 21, false}}));
}

// An income paid for a debit note keeps pointing at it when the debit note is annulled and lets its
// stock note go to be invoiced again: the preview opens the annulled debit note, not the invoice that
// shares its number.
TEST_F(CashViewCommandsTest, TheInvoicePreviewOpensTheDocumentPaidWhateverBecameOfItsStockNote) {
    AddMonth();
    // The invoice 7 (F2 x 3 at 2.00, F4 x 2 at 3.00) and the debit note 7 (G1 x 2 at 5.00), stored as
    // their saves store them: the lines in runs of rising sequence numbers, the sums beside them.
    TestDocument::Invoice(7)
        .Type(0)
        .Store(1)
        .Date(u"2026-11-02"_s)
        .Set("all_sum", 12)
        .Set("total_sum", 12)
        .PartnerName(u"Алфа ООД"_s)
        .Line(TestDocumentLine(u"F2"_s).Set("seq_id", 1).Quantity(3).Price(2).EndPrice(6))
        .Line(TestDocumentLine(u"F4"_s).Set("seq_id", 2).Quantity(2).Price(3).EndPrice(6))
        .Insert(db());
    TestDocument::Invoice(7)
        .Type(1)
        .Store(1)
        .Date(u"2026-11-03"_s)
        .Set("all_sum", 10)
        .Set("total_sum", 10)
        .PartnerName(u"Алфа ООД"_s)
        .Line(TestDocumentLine(u"G1"_s).Set("seq_id", 1).Quantity(2).Price(5).EndPrice(10))
        .Insert(db());
    TestDocument::StockNote(15)
        .Type(1)
        .Store(1)
        .Date(u"2026-11-03"_s)
        .Set("invoiced", 1)
        .Set("invoice_id", 7)
        .Line(TestDocumentLine(u"G1"_s).Set("seq_id", 1).Quantity(2).Price(5).EndPrice(10))
        .Insert(db());
    // The invoice's own note.
    TestDocument::StockNote(31)
        .Type(0)
        .Store(1)
        .Date(u"2026-11-02"_s)
        .Set("invoiced", 1)
        .Set("invoice_id", 7)
        .Line(TestDocumentLine(u"F2"_s).Set("seq_id", 1).Quantity(3).Price(2).EndPrice(6))
        .Insert(db());
    ASSERT_EQ(DocumentRemoval::AnnulInvoice(doc(), 7, 1, 15, DocumentRemoval::NoteAfterAnnulment::Release),
              DocumentRemoval::AnnulmentResult::Done);
    ASSERT_EQ(value("SELECT invoiced || '/' || invoice_id FROM stokovi_main WHERE doc_id = 15;"), u"0/0"_s);
    QList<std::tuple<int, qint64, int>> previews;
    DocumentPreviewHook::Install([&](CBrinvastelDoc&, int kind, qint64 number, int docType, bool, QWidget*) {
        previews.append({kind, number, docType});
    });
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // Operation 2: the income on stock note 15 naming number 7.
    select({0});
    view().HandleCommand(CCaseDlg::IdPreviewInvoice);
    EXPECT_EQ(previews, (QList<std::tuple<int, qint64, int>>{{1, 7, 1}}));

    // The released note is then invoiced anew under another number: the operation still paid the
    // debit note 7, never the invoice 7 that has a note of its own.
    exec("UPDATE stokovi_main SET invoiced = '1', invoice_id = '8', doc_type = '0' WHERE doc_id = 15;");
    previews.clear();
    view().HandleCommand(CCaseDlg::IdPreviewInvoice);
    EXPECT_EQ(previews, (QList<std::tuple<int, qint64, int>>{{1, 7, 1}}));
}

TEST_F(CashViewCommandsTest, TheMenusOfferTheirCommandsAsTheSelectionAllows) {
    AddMonth();
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    select({1});
    QMenu* more = view().BuildOperationsMenu(true);
    EXPECT_EQ(
        Entries(more),
        QStringList({u"Бързо закриване на задълженията по избраните операции"_s,
                     u"Бързо закриване на задълженията по избраните операции чрез разпределяне на въведена "
                     u"сума..."_s,
                     u"Бързо въвеждане на плащане..."_s, u"-"_s,
                     u"Калкулирай задълженията на (и към) контрагента по избраните операции"_s, u"-"_s,
                     u"(Преглед на стоковата / складовата разписка...)"_s, u"(Преглед на фактурата...)"_s,
                     u"-"_s, u"Печат...\tF9"_s}));
    delete more;
    QMenu* full = view().BuildOperationsMenu(false);
    const QStringList entries = Entries(full);
    EXPECT_EQ(entries.size(), 18);
    EXPECT_EQ(entries.mid(6, 7),
              QStringList({u"Филтър...\tF2"_s, u"Търсене\tF3"_s, u"Опресни\tF4"_s, u"-"_s,
                           u"Нова операция...\tF5"_s, u"Промяна...\tF6"_s, u"Изтрий\tDel"_s}));
    delete full;
}

} // namespace
