// The quick document preview: the rows it shows of each document kind, read from a real database,
// and the dialog as the operator uses it (rights, double clicks on its rows).
#include "app/browser/CDocPreviewDlg.h"
#include "app/browser/DocPreviewRows.h"
#include "app/browser/DocumentPreview.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/TestRecords.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Partner id inserted by SetUp as "Алфа ООД". Headers that point to it show that name in their
// client or supplier row.
constexpr int Client = 7;

// Each row's cells joined by "|", as the expectations are written.
QStringList Joined(const QList<QStringList>& rows) {
    QStringList joined;
    // Example: a row {"A1", "Болт", "бр."} becomes "A1|Болт|бр.", so a whole preview compares as
    // one QStringList.
    for (const QStringList& row : rows)
        joined.append(row.join(u'|'));
    return joined;
}

// Reads back what the dialog's list shows, in the same joined form as Joined, so dialog contents
// compare with the same row strings. It reads only the first PreviewColumnCount columns of each
// row.
QStringList ListTexts(const CSortedListCtrl& list) {
    QStringList joined;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < DocPreviewRows::PreviewColumnCount; ++column)
            cells.append(list.GetItemText(row, column));
        joined.append(cells.join(u'|'));
    }
    return joined;
}

// The captions row comes before the lines. Its seven cells line up with the seven cells of each
// line row.
const QString CaptionRow = u"код|наименование|мярка|количество|ед. цена|Т.О.%|общо"_s;
// The ruler under the captions. The name column gets 40 dashes, and each other column gets its own
// fixed run of dashes.
const QString RuleRow = u"---------------|"_s + QString(40, u'-') +
                        u"|-------------|---------------|"
                        "---------------|---------------|"
                        "---------------"_s;

// Every line is in "бр." with no discount, and its end price is quantity times price. For example,
// quantity 2 at price 5 gives 10, shown in the last column.
TestDocumentLine Line(int seq, const QString& code, const QString& name, double quantity, double price) {
    return TestDocumentLine(code)
        .Name(name)
        .Set("seq_id", seq)
        .Set("item_units", u"бр."_s)
        .Quantity(quantity)
        .Price(price)
        .Discount(0.0)
        .EndPrice(quantity * price);
}

class DocPreviewTest : public DatabaseFixture {
protected:
    // Every test's headers refer to this partner through Client.
    void SetUp() override { TestPartner(Client, u"Алфа ООД"_s).Insert(db()); }

    // A sale header with every field the preview shows.
    static TestDocument SaleHeader(TestDocument document) {
        // The totals agree with each other: 2.5% of 12.5 is 0.3125, shown as 0.31. 12.5 - 0.31 =
        // 12.19, VAT 2.44 brings the total to 14.63. Pay kind 3 is the card payment text.
        return document.Date(u"2026-11-05"_s)
            .PartnerId(Client)
            .Set("recv_dt", u"2026-11-06"_s)
            .Set("pay_dt", u"2026-11-20"_s)
            .Set("given_by", u"Иван"_s)
            .Set("received_by", u"Петър"_s)
            .Set("osnovanie", u"договор 5"_s)
            .Set("pay_by", 3)
            .Discount(2.5)
            .Set("all_sum", 12.5)
            .Set("discount_sum", 0.31)
            .Set("oblagaema_sum", 12.19)
            .VatSum(2.44)
            .Set("total_sum", 14.63);
    }

    // Defaults are docType 0 (the invoice, not the credit note of the same number) and costs
    // shown. A failed load fails the test, but its rows are still returned.
    QList<QStringList> Load(int kind, qint64 number, int docType = 0, bool showCosts = true) {
        bool ok = false;
        QList<QStringList> rows = DocPreviewRows::Load(doc(), kind, number, docType, showCosts, &ok);
        EXPECT_TRUE(ok);
        return rows;
    }

    // Adds a non-admin user with the given permissions string and makes it the current user, so
    // dialog tests see that user's rights.
    void AddLimitedUser(const QString& permissions) {
        exec(
            u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, '%1');"_s
                .arg(permissions)
                .toLatin1());
        doc().SetCurrentUser(u"limited"_s);
    }
};

// Expected layout: title, partner, a blank row, then five rows pairing a header field with a total
// label and value, then payment kind, basis, a blank row, captions, ruler and the lines. A line's
// description follows it as its own row, with the text in the name column.
TEST_F(DocPreviewTest, StockNoteShowsItsHeaderTotalsAndLinesWithDescriptions) {
    SaleHeader(TestDocument::StockNote(42))
        .Line(Line(1, u"A1"_s, u"Болт"_s, 2, 5).Set("item_description", u"поцинкован"_s))
        .Line(Line(2, u"B2"_s, u"Гайка"_s, 1, 2.5))
        .Insert(db());

    EXPECT_EQ(Joined(Load(DocPreviewKind::StockNote, 42)),
              (QStringList{
                  u"|СТОКОВА РАЗПИСКА № 0000000042 / 05.11.2026|||||"_s,
                  u"|клиент: Алфа ООД|||||"_s,
                  u"||||||"_s,
                  u"|стоките са получени на: 06.11.2026|СУМА:|12.5|||"_s,
                  u"|предал: Иван|ТО 2.50 %|0.31|||"_s,
                  u"|приел: Петър|ОБЛ. СУМА:|12.19|||"_s,
                  u"|срок за плащане: 20.11.2026|ДДС:|2.44|||"_s,
                  u"|начин на плащане: с карта|ВСИЧКО:|14.63|||"_s,
                  u"|основание: договор 5|||||"_s,
                  u"||||||"_s,
                  CaptionRow,
                  RuleRow,
                  u"A1|Болт|бр.|2|5|0|10"_s,
                  u"|поцинкован|||||"_s,
                  u"B2|Гайка|бр.|1|2.5|0|2.5"_s,
              }));
}

// Row 7, cell 1 holds the payment kind. Values 0 to 3 map to fixed texts, and any other stored
// value (7 here) leaves the cell empty.
TEST_F(DocPreviewTest, PaymentKindByStoredValue) {
    const struct {
        int payBy;
        QString text;
    } cases[] = {
        {0, u"начин на плащане: в брой"_s},
        {1, u"начин на плащане: с платежно"_s},
        {2, u"начин на плащане: НП с ППП"_s},
        {3, u"начин на плащане: с карта"_s},
        {7, QString()},
    };
    for (const auto& c : cases) {
        // Each case gets its own number, 100 + payBy, so the invoices inserted in the loop do not
        // collide.
        const qint64 number = 100 + c.payBy;
        SaleHeader(TestDocument::Invoice(number)).Set("pay_by", c.payBy).Insert(db());
        EXPECT_EQ(Load(DocPreviewKind::Invoice, number).value(7).value(1), c.text) << c.payBy;
    }
}

TEST_F(DocPreviewTest, ProformaShowsNeitherPaymentKindNorBasis) {
    SaleHeader(TestDocument::Proforma(9)).Line(Line(1, u"A1"_s, u"Болт"_s, 1, 5)).Insert(db());

    const QList<QStringList> rows = Load(DocPreviewKind::Proforma, 9);
    // Guards the indexes below. A proforma keeps the "ВСИЧКО:" total in row 7 but blanks its
    // payment kind, and the basis row 8 is empty.
    ASSERT_GE(rows.size(), 9);
    EXPECT_EQ(rows[0][1], u"ПРОФОРМА ФАКТУРА № 0000000009 / 05.11.2026"_s);
    EXPECT_EQ(rows[7].join(u'|'), u"||ВСИЧКО:|14.63|||"_s);
    EXPECT_EQ(rows[8].join(u'|'), u"||||||"_s);
}

// A supply note names the partner "доставчик:", and its payment-kind and basis rows stay empty.
TEST_F(DocPreviewTest, SupplyNoteHidesLinePricesWithoutTheCostRight) {
    TestDocument::Delivery(77)
        .Date(u"2026-10-01"_s)
        .PartnerId(Client)
        .Set("pay_dt", u"2026-10-31"_s)
        .Set("given_by", u"Доставчик"_s)
        .Set("received_by", u"Склад"_s)
        .Discount(0.0)
        .Set("all_sum", 30.0)
        .Set("discount_sum", 0.0)
        .Set("oblagaema_sum", 30.0)
        .VatSum(6.0)
        .Set("total_sum", 36.0)
        .Line(Line(1, u"M1"_s, u"Брашно"_s, 3, 10.12345))
        .Insert(db());

    const QStringList header = {
        u"|СКЛАДОВА РАЗПИСКА № 0000000077 / 01.10.2026|||||"_s,
        u"|доставчик: Алфа ООД|||||"_s,
        u"||||||"_s,
        u"|стоките са получени на: 01.10.2026|СУМА:|30|||"_s,
        u"|предал: Доставчик|ТО 0.00 %|0|||"_s,
        u"|приел: Склад|ОБЛ. СУМА:|30|||"_s,
        u"|срок за плащане: 31.10.2026|ДДС:|6|||"_s,
        u"||ВСИЧКО:|36|||"_s,
        u"||||||"_s,
        u"||||||"_s,
        CaptionRow,
        RuleRow,
    };
    // The price is shown unrounded: 3 × 10.12345 = 30.37035.
    EXPECT_EQ(Joined(Load(DocPreviewKind::SupplyNote, 77, 0, true)),
              header + QStringList{u"M1|Брашно|бр.|3|10.12345|0|30.37035"_s});
    // Without the cost right, the price, discount and total cells of each line read "скрито",
    // while the header totals stay the same.
    EXPECT_EQ(Joined(Load(DocPreviewKind::SupplyNote, 77, 0, false)),
              header + QStringList{u"M1|Брашно|бр.|3|скрито|скрито|скрито"_s});
}

TEST_F(DocPreviewTest, CreditNoteNeverShowsTheInvoiceOfTheSameNumber) {
    SaleHeader(TestDocument::Invoice(500)).Line(Line(1, u"A1"_s, u"Болт"_s, 4, 5)).Insert(db());
    // A credit note (type 2) with the same number 500, partner 0 and negative amounts.
    TestDocument::Invoice(500)
        .Type(2)
        .Date(u"2026-11-09"_s)
        .PartnerId(0)
        .Set("total_sum", -6.0)
        .Line(Line(1, u"A1"_s, u"Болт"_s, -1, 5))
        .Insert(db());

    const QList<QStringList> invoice = Load(DocPreviewKind::Invoice, 500, 0);
    const QList<QStringList> credit = Load(DocPreviewKind::Invoice, 500, 2);
    EXPECT_EQ(invoice[0][1], u"ФАКТУРА № 0000000500 / 05.11.2026"_s);
    EXPECT_EQ(invoice[1][1], u"клиент: Алфа ООД"_s);
    EXPECT_EQ(invoice[7][3], u"14.63"_s);
    // mid(12) skips the twelve rows before the lines: the nine header rows, the blank row, the
    // captions and the ruler.
    EXPECT_EQ(Joined(invoice.mid(12)), QStringList{u"A1|Болт|бр.|4|5|0|20"_s});
    EXPECT_EQ(credit[0][1], u"ФАКТУРА № 0000000500 / 09.11.2026"_s);
    // Partner id 0 is shown as "-".
    EXPECT_EQ(credit[1][1], u"клиент: -"_s);
    EXPECT_EQ(credit[7][3], u"-6"_s);
    EXPECT_EQ(Joined(credit.mid(12)), QStringList{u"A1|Болт|бр.|-1|5|0|-5"_s});
}

TEST_F(DocPreviewTest, NumberWithoutHeaderShowsOnlyItsLines) {
    // With only lines stored, the header rows are dropped, leaving a blank row, the captions, the
    // ruler and the lines.
    TestDocument::StockNote(13).WithoutHead().Line(Line(1, u"A1"_s, u"Болт"_s, 1, 5)).Insert(db());

    EXPECT_EQ(Joined(Load(DocPreviewKind::StockNote, 13)),
              (QStringList{u"||||||"_s, CaptionRow, RuleRow, u"A1|Болт|бр.|1|5|0|5"_s}));
}

TEST_F(DocPreviewTest, FailedQueriesAreReportedAndKeepWhatWasRead) {
    SaleHeader(TestDocument::StockNote(5)).Insert(db());
    exec("DROP TABLE stokovi_items;");
    // ok starts as true to prove that Load sets it to false.
    bool ok = true;
    const QList<QStringList> rows = DocPreviewRows::Load(doc(), DocPreviewKind::StockNote, 5, 0, true, &ok);
    EXPECT_FALSE(ok);
    // With the lines table gone, the nine header rows already read are kept, and one message is
    // recorded.
    EXPECT_EQ(rows.size(), 9);
    EXPECT_EQ(recorder().count(), 1);

    exec("DROP TABLE stokovi_main;");
    // With the main table gone too, nothing is read, and a second message is recorded.
    EXPECT_TRUE(DocPreviewRows::Load(doc(), DocPreviewKind::StockNote, 5, 0, true, &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(recorder().count(), 2);
}

TEST_F(DocPreviewTest, DialogShowsTheSupplyNoteAsTheUserMaySeeIt) {
    AddLimitedUser(u"1110"_s);
    TestDocument::Delivery(3).Date(u"2026-10-01"_s).Line(Line(1, u"M1"_s, u"Брашно"_s, 3, 10)).Insert(db());

    QStringList shown;
    // The callback runs once the preview opens. Escape closes it, which lets ShowDocumentPreview
    // return.
    WhenDialog<CDocPreviewDlg>([&shown](CDocPreviewDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Бърз преглед на документ"_s);
        shown = ListTexts(*dialog->List());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Costs are not shown here, so the line's price cells read "скрито".
    ShowDocumentPreview(doc(), DocPreviewKind::SupplyNote, 3, 0, false, nullptr);

    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), u"|СКЛАДОВА РАЗПИСКА № 0000000003 / 01.10.2026|||||"_s);
    EXPECT_EQ(shown.last(), u"M1|Брашно|бр.|3|скрито|скрито|скрито"_s);
}

// Double-clicks a row's first cell in the open preview.
void DoubleClickRow(CDocPreviewDlg* dialog, int row) {
    CSortedListCtrl* list = dialog->List();
    const QModelIndex index = list->model()->index(row, 0);
    // Scrolling first puts the row inside the viewport, so its visualRect gives a point that can
    // actually be clicked.
    list->scrollTo(index);
    const QRect cell = list->visualRect(index);
    // A double click arrives as a click followed by the double-click event.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

// Closes every item or recipe card that opens while it lives, counting them by kind.
class CardCloser {
public:
    CardCloser() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* card = qobject_cast<CNewStockDlg*>(modal)) {
                ++itemCards;
                card->reject();
            } else if (auto* recipe = qobject_cast<CNewRecipe*>(modal)) {
                ++recipeCards;
                recipe->reject();
            }
        });
        m_timer.start();
    }

    int itemCards = 0;
    int recipeCards = 0;

private:
    QTimer m_timer;
};

// Only a line whose code is a known item opens a card: A1 opens the item card and R1, marked as a
// recipe, opens the recipe card. GONE has no item, and header, caption, ruler and description rows
// open nothing.
TEST_F(DocPreviewTest, DoubleClickOpensTheCardOfAnItemLineOnly) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Group(1).Insert(db());
    TestItem(u"R1"_s).Name(u"Шкаф"_s).Group(1).Recipe().Insert(db());
    SaleHeader(TestDocument::StockNote(8))
        .Line(Line(1, u"A1"_s, u"Болт"_s, 1, 5).Set("item_description", u"поцинкован"_s))
        .Line(Line(2, u"R1"_s, u"Шкаф"_s, 1, 50))
        .Line(Line(3, u"GONE"_s, u"Изтрит"_s, 1, 1))
        .Insert(db());
    // Rows: 0-8 header, 9 empty, 10 caption, 11 rule, 12 A1, 13 its description, 14 R1, 15 GONE.
    const struct {
        int row;
        int itemCards;
        int recipeCards;
    } cases[] = {{0, 0, 0},  {9, 0, 0},  {10, 0, 0}, {11, 0, 0},
                 {13, 0, 0}, {15, 0, 0}, {12, 1, 0}, {14, 0, 1}};
    CardCloser closer;
    WhenDialog<CDocPreviewDlg>([&](CDocPreviewDlg* dialog) {
        for (const auto& c : cases) {
            // The counters are reset before each row, so each case counts only the cards opened by
            // its own double click.
            closer.itemCards = 0;
            closer.recipeCards = 0;
            DoubleClickRow(dialog, c.row);
            EXPECT_EQ(closer.itemCards, c.itemCards) << c.row;
            EXPECT_EQ(closer.recipeCards, c.recipeCards) << c.row;
        }
        dialog->reject();
    });
    ShowDocumentPreview(doc(), DocPreviewKind::StockNote, 8, 0, true, nullptr);
}

// A preview opened from a window takes exactly that window's geometry, and its list spans the full
// width.
TEST_F(DocPreviewTest, FittedPreviewCoversTheWindowItOpensFrom) {
    SaleHeader(TestDocument::StockNote(4)).Insert(db());
    QDialog owner;
    owner.setGeometry(120, 80, 640, 420);
    QRect ownerGeometry;
    QRect previewGeometry;
    int listWidth = 0;
    // The owner runs its own modal loop, so the preview is opened from inside it, and a nested
    // WhenDialog catches that preview.
    WhenDialog<QDialog>([&](QDialog* opened) {
        ASSERT_EQ(opened, &owner);
        ownerGeometry = owner.geometry();
        WhenDialog<CDocPreviewDlg>([&](CDocPreviewDlg* preview) {
            previewGeometry = preview->geometry();
            listWidth = preview->List()->width();
            preview->reject();
        });
        ShowDocumentPreview(doc(), DocPreviewKind::StockNote, 4, 0, true, &owner);
        // Rejecting the owner ends its exec so the test can check what was captured.
        owner.reject();
    });
    owner.exec();

    EXPECT_EQ(previewGeometry, ownerGeometry);
    EXPECT_EQ(listWidth, ownerGeometry.width());
}

TEST_F(DocPreviewTest, OtherModulesOpenThePreviewThroughTheShell) {
    // Install routes DocumentPreviewHook::Show to ShowDocumentPreview. Installing an empty
    // function afterwards keeps the route from reaching later tests.
    DocumentPreviewHook::Install(ShowDocumentPreview);
    SaleHeader(TestDocument::Invoice(21)).Type(1).Insert(db());
    QString title;
    WhenDialog<CDocPreviewDlg>([&title](CDocPreviewDlg* dialog) {
        title = dialog->List()->GetItemText(0, 1);
        dialog->reject();
    });
    DocumentPreviewHook::Show(doc(), DocPreviewKind::Invoice, 21, 1, false, nullptr);
    DocumentPreviewHook::Install({});
    EXPECT_EQ(title, u"ФАКТУРА № 0000000021 / 05.11.2026"_s);
}

} // namespace
