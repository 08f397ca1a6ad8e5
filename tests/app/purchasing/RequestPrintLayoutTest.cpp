// The printed request read back from PDF: title, the supplier and recipient blocks, the rows with
// the supplier's code where there is one, the totals by the VAT option, the signature block, and
// the pages of a long request.
#include "app/purchasing/RequestPrintLayout.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/purchasing/RequestPrintOptions.h"
#include "platform/Profile.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WholeOnPaper.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

RequestPrintLine Line(int number, bool withPrices) {
    return {u"K%1"_s.arg(number, 3, 10, QChar(u'0')),
            QString(),
            u"Стока %1"_s.arg(number, 2, 10, QChar(u'0')),
            u"кг"_s,
            u"20"_s,
            withPrices ? u"2.50"_s : QString(),
            withPrices ? u"50.00"_s : QString(),
            withPrices ? QString() : u"спешно %1"_s.arg(number)};
}

RequestPrintDocument Request(int lineCount, bool withPrices) {
    RequestPrintDocument doc;
    doc.number = 12;
    doc.date = QDateTime(QDate(2026, 12, 15), QTime(9, 30));
    doc.hasPrices = withPrices;
    doc.supplier.partner_name = u"Доставчик АД"_s;
    doc.supplier.partner_city = u"Пловдив"_s;
    doc.supplier.partner_address = u"ул. Роза 5"_s;
    doc.supplier.partner_tax_id = u"111222333"_s;
    doc.supplier.partner_bulstat = u"BG111222333"_s;
    doc.supplier.partner_mol = u"Иван Петров"_s;
    doc.firm.firm_name = u"Моята фирма ООД"_s;
    doc.firm.city = u"Русе"_s;
    doc.firm.mol = u"Мария Колева"_s;
    doc.firm.vat_value = 20;
    doc.preparedBy = u"Петър Димов"_s;
    doc.carrier = u"Транс ЕООД"_s;
    doc.currency = u"BGN"_s;
    for (int number = 1; number <= lineCount; ++number)
        doc.lines.append(Line(number, withPrices));
    if (withPrices) {
        doc.net = 50.0 * lineCount;
        doc.vat = doc.net * 0.2;
        doc.total = doc.net + doc.vat;
    }
    return doc;
}

QString Squeezed(QString text) {
    return text.replace(QRegularExpression(u"[ \\t]+"_s), u" "_s);
}

bool Has(const QString& page, const QString& text) {
    return Squeezed(page).contains(Squeezed(text));
}

class RequestPrintLayoutTest : public TestEnvironment {
protected:
    QStringList print(const RequestPrintDocument& doc) {
        RequestPrintLayout layout(doc);
        return PdfText::PrintAndRead(layout, tempPath() + u"/request%1.pdf"_s.arg(++m_jobs));
    }
    int m_jobs = 0;
};

TEST_F(RequestPrintLayoutTest, ARequestWithoutPricesPrintsItsBlocksRowsNotesAndSignatures) {
    RequestPrintDocument doc = Request(2, false);
    doc.lines[1].supplierCode = u"SUP-9"_s;
    const QStringList pages = print(doc);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const QString& text :
         {u"ЗАЯВКА"_s, u"№ 0000000012 / 15.12.2026"_s, u"ДОСТАВЧИК"_s, u"ПОЛУЧАТЕЛ"_s, u"Име: Доставчик АД"_s,
          u"Населено място: Пловдив"_s, u"М.О.Л.: Иван Петров"_s, u"Име: Моята фирма ООД"_s,
          u"М.О.Л.: Мария Колева"_s, u"# ном. код наименование на артикула мярка к-во забележки"_s,
          u"1 K001 Стока 01 кг 20 спешно 1"_s, u"2 SUP-9 Стока 02 кг 20 спешно 2"_s,
          u"Изготвил: Петър Димов"_s, u"Превозвач: Транс ЕООД"_s, u"(подпис)"_s,
          RequestPrintLayout::FooterText()})
        EXPECT_TRUE(Has(page, text)) << text.toStdString() << "\n" << page.toStdString();
    for (const QString& text : {u"ед. цена"_s, u"СУМА"_s, u"K002"_s})
        EXPECT_FALSE(Has(page, text)) << text.toStdString();
}

TEST_F(RequestPrintLayoutTest, TotalsFollowTheVatOption) {
    struct Case {
        int printVat;
        double vat;
        QStringList shown;
        QStringList absent;
    };
    const QList<Case> cases{
        {0, 20, {u"СУМА (BGN): 100.00"_s}, {u"ДДС 20"_s, u"ВСИЧКО"_s}},
        {1, 0, {u"СУМА (BGN): 100.00"_s}, {u"ДДС 20"_s, u"ВСИЧКО"_s}},
        {1, 20, {u"СУМА: 100.00"_s, u"ДДС 20.00%: 20.00"_s, u"ВСИЧКО (BGN): 120.00"_s}, {u"СУМА (BGN)"_s}},
    };
    for (const Case& c : cases) {
        Profile::WriteInt(Profile::Settings, OptionKeys::kOrdersIsPrintingVAT.key, c.printVat);
        RequestPrintDocument doc = Request(2, true);
        doc.vat = c.vat;
        doc.total = doc.net + c.vat;
        const QStringList pages = print(doc);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(Has(pages[0], u"# ном. код наименование на артикула мярка к-во ед. цена общо"_s));
        EXPECT_TRUE(Has(pages[0], u"1 K001 Стока 01 кг 20 2.50 50.00"_s)) << pages[0].toStdString();
        for (const QString& text : c.shown)
            EXPECT_TRUE(Has(pages[0], text)) << c.printVat << " " << text.toStdString() << "\n"
                                             << pages[0].toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(Has(pages[0], text)) << c.printVat << " " << text.toStdString();
    }
}

TEST_F(RequestPrintLayoutTest, ALongRequestPrintsEveryRowOnceAndTheClosingBlocksOnTheLastPage) {
    const int lines = 90;
    RequestPrintLayout layout(Request(lines, true));
    const QStringList pages = PdfText::PrintAndRead(layout, tempPath() + u"/long.pdf"_s);
    ASSERT_GE(pages.size(), 2);
    QString all;
    for (const QString& page : pages)
        all += page;
    for (int number = 1; number <= lines; ++number)
        EXPECT_EQ(Squeezed(all).count(u" K%1 "_s.arg(number, 3, 10, QChar(u'0'))), 1) << number;
    for (int page = 0; page < pages.size(); ++page) {
        EXPECT_TRUE(Has(pages[page], u"№ 0000000012 / 15.12.2026"_s)) << page;
        EXPECT_EQ(Has(pages[page], u"ПОЛУЧАТЕЛ"_s), page == 0) << page;
        EXPECT_EQ(Has(pages[page], RequestPrintLayout::FooterText()), page == pages.size() - 1) << page;
    }
    EXPECT_EQ(layout.ClosingPage(), pages.size());
    EXPECT_EQ(layout.PageOfLine(0), 1);
    // The last row is on the closing page or on the one before it, when the closing blocks moved on.
    EXPECT_GE(layout.PageOfLine(lines - 1), layout.ClosingPage() - 1);
    EXPECT_LE(layout.PageOfLine(lines - 1), layout.ClosingPage());
}

TEST_F(RequestPrintLayoutTest, HiddenPricesPrintHiddenTotals) {
    RequestPrintDocument doc = Request(1, true);
    doc.lines[0].price = doc.lines[0].amount = u"скрито"_s;
    doc.pricesHidden = true;
    const QStringList pages = print(doc);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(Has(pages[0], u"1 K001 Стока 01 кг 20 скрито скрито"_s)) << pages[0].toStdString();
    EXPECT_TRUE(Has(pages[0], u"СУМА (BGN): скрито"_s)) << pages[0].toStdString();
}

TEST_F(RequestPrintLayoutTest, ARequestWithoutLinesStillPrintsItsBlocksAndZeroTotals) {
    const QStringList pages = print(Request(0, true));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(Has(pages[0], u"СУМА (BGN): 0.00"_s)) << pages[0].toStdString();
    EXPECT_TRUE(Has(pages[0], u"Изготвил: Петър Димов"_s));
}

TEST_F(RequestPrintLayoutTest, FiguresAtTheirLargestAndTheLongestNamesPrintWhole) {
    // The largest a request line's quantity (2 decimals), price and amount (5 decimals) hold, and
    // totals as large as a document's.
    const QString quantity = u"99999999999.99"_s;
    const QString price = u"99999999.99999"_s;
    const QString total = u"99999999999.98"_s;
    Profile::WriteInt(Profile::Settings, OptionKeys::kOrdersIsPrintingVAT.key, 1);
    for (const int fontSize : {0, 2}) {
        SCOPED_TRACE(fontSize);
        CBrinvastelDoc::SetItemsFontSize(fontSize);
        RequestPrintDocument doc = Request(3, true);
        for (RequestPrintLine& line : doc.lines) {
            line.quantity = quantity;
            line.price = price;
            line.amount = price;
        }
        doc.net = doc.vat = doc.total = 99999999999.98;
        doc.preparedBy = WholeOnPaper::LongName(u"Изготвителкова"_s);
        doc.carrier = WholeOnPaper::LongName(u"Превозвачкова"_s);

        const QString pdf = tempPath() + u"/largest%1.pdf"_s.arg(fontSize);
        RequestPrintLayout layout(doc);
        ASSERT_EQ(PdfText::PrintAndRead(layout, pdf).size(), 1);
        const WholeOnPaper paper(pdf, 1);
        for (const QString& figure : {quantity, price, total})
            EXPECT_EQ(paper.Figure(figure), "") << figure.toStdString();
        EXPECT_EQ(paper.Text(u"Изготвил: "_s + doc.preparedBy, u"Превозвач:"_s), "");
        EXPECT_EQ(paper.Text(u"Превозвач: "_s + doc.carrier), "");
    }
}

} // namespace
