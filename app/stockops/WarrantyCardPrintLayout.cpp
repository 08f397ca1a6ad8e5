/*
 * Prints a warranty card as a sequence of blocks paged by CPagePrintInfoList: one block per
 * condition paragraph, one per card line, and the signatures. The constructor fixes the block
 * order once, and the page list counts those blocks as its rows. On each page, OnPrint takes the
 * page size, fits the body font and the quantity column, and draws the head. It then measures each
 * block before drawing it, stops at the first block that does not fit, and reports the printed
 * range back to m_pages. Columns are recomputed from m_width and m_qtyWidth on every call, so
 * FitColumns has to run before any line is measured or drawn.
 */
#include "app/stockops/WarrantyCardPrintLayout.h"

#include "app/shell/widgets/PrintPageFrame.h"
#include "app/shell/widgets/PrintoutName.h"
#include "app/stockops/WarrantyCardLines.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "platform/PrintDC.h"
#include "platform/PrintInfo.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Font weights for MakeFont; Margin and TextInset are in the layout's tenths of a millimetre.
constexpr int Bold = 700;
constexpr int Normal = 400;
constexpr int Margin = 50;
constexpr int TextInset = 10;

} // namespace

WarrantyCardPrintLayout::WarrantyCardPrintLayout(WarrantyCardPrintDocument document)
    : m_doc(std::move(document)) {
    // Empty conditions give no paragraphs. Otherwise each newline starts a paragraph, and empty
    // paragraphs are kept and print as one blank line.
    if (!m_doc.card.conditions.text.isEmpty())
        m_paragraphs = m_doc.card.conditions.text.split(u'\n');
    QList<Block> conditions;
    for (int i = 0; i < m_paragraphs.size(); ++i)
        conditions.append({Block::Conditions, i});
    // Placement 0 puts the conditions above the lines; any other value puts them under.
    const bool above = m_doc.card.conditions.placement == 0;
    if (above)
        m_blocks += conditions;
    for (int i = 0; i < m_doc.card.lines.size(); ++i)
        m_blocks.append({Block::Line, i});
    if (!above)
        m_blocks += conditions;
    // The signatures block is always last; its index is unused.
    m_blocks.append({Block::Signatures, 0});
}

QString WarrantyCardPrintLayout::PrintoutName(qint64 number) {
    return DocumentPrintoutName(u"Гаранционна карта"_s, number);
}

void WarrantyCardPrintLayout::OnBeginPrinting(PrintDC&, PrintInfo& info) {
    // Rows here are blocks, not card lines.
    m_pages.BeginListPrint(info, static_cast<int>(m_blocks.size()));
}

void WarrantyCardPrintLayout::OnPrepareDC(PrintDC&, PrintInfo& info) {
    m_pages.PrepareListPage(info);
}

// With m_width 2100, codes shown and m_qtyWidth 150: right is 2050, expiry 1850, term 1700, serial
// 1400, quantity 1250 and unit 1130. The columns are then № 50–130, code 130–350 and name
// 350–1130.
QList<WarrantyCardPrintLayout::Column> WarrantyCardPrintLayout::Columns() const {
    const int right = m_width - Margin;
    const int code = m_doc.withCodes ? 220 : 0;
    // From the right: expiry, term, serial number, quantity, unit; the name takes what is left.
    const int expiry = right - 200;
    const int term = expiry - 150;
    const int serial = term - 300;
    const int quantity = serial - m_qtyWidth;
    const int unit = quantity - 120;
    QList<Column> columns{{Margin, Margin + 80, u"№"_s}};
    if (m_doc.withCodes)
        columns.append({Margin + 80, Margin + 80 + code, u"код"_s});
    columns += QList<Column>{{Margin + 80 + code, unit, u"наименование"_s},
                             {unit, quantity, u"мярка"_s},
                             {quantity, serial, u"к-во"_s},
                             {serial, term, m_doc.commercial ? u"партида"_s : u"сериен номер"_s},
                             {term, expiry, u"срок (м.)"_s},
                             {expiry, right, u"изтича на"_s}};
    return columns;
}

QStringList WarrantyCardPrintLayout::LineTexts(int index) const {
    const WarrantyCardLine& line = m_doc.card.lines[index];
    const int defaultTerm = m_doc.card.termMonths;
    // No months prints as 0 in the term column, while the expiry cell stays empty.
    const int months = line.validFor == WarrantyTerm::CardTerm   ? defaultTerm
                       : line.validFor == WarrantyTerm::NoMonths ? 0
                                                                 : line.validFor;
    // The № column is the line's 1-based position.
    QStringList texts{QString::number(index + 1)};
    if (m_doc.withCodes)
        texts.append(line.code);
    texts += QStringList{line.name,
                         line.units,
                         RoundNumberAsStr(line.quantity, 5, 0),
                         line.serial,
                         QString::number(months),
                         WarrantyCardLines::ExpiryCell(line, m_doc.card.date.date(), defaultTerm)};
    return texts;
}

// The lambda sets m_bodyFont and m_qtyWidth for a font step, then answers the name column's width
// that results. PrintFontSteps::Fitting weighs that width against NameRoom of the printable width.
// Both fields keep whatever the lambda set last.
void WarrantyCardPrintLayout::FitColumns(PrintDC& dc) {
    QStringList quantities;
    for (const WarrantyCardLine& line : m_doc.card.lines)
        quantities.append(RoundNumberAsStr(line.quantity, 5, 0));
    const int nameColumn = m_doc.withCodes ? 2 : 1;
    const QFont previous = dc.GetFont();
    PrintFontSteps::Fitting(
        [&](int step) {
            m_bodyFont = PrintDC::MakeFont(PrintFontSteps::Scaled(32, step), Normal);
            dc.SelectFont(m_bodyFont);
            m_qtyWidth = MeasureFigureColumn(dc, quantities, 2 * TextInset, 150);
            const QList<Column> columns = Columns();
            return columns[nameColumn].right - columns[nameColumn].left;
        },
        PrintFontSteps::NameRoom(m_width - 2 * Margin));
    // Restores the caller's font after the trial selections.
    dc.SelectFont(previous);
}

void WarrantyCardPrintLayout::DrawHeaderRow(PrintDC& dc, int top, int height) {
    dc.SelectFont(m_boldFont);
    for (const Column& column : Columns()) {
        QRect rect = PrintDC::Edges(column.left, top, column.right, top - height);
        dc.Rectangle(rect);
        dc.DrawText(column.caption, rect, dt::Center | dt::VCenter | dt::SingleLine);
    }
}

// Every block is measured first with CalcRect, and its height is never less than one line. Calling
// with draw false gives the same height without drawing anything.
int WarrantyCardPrintLayout::DrawBlock(PrintDC& dc, const Block& block, int top, bool draw) {
    const int right = m_width - Margin;
    dc.SelectFont(m_bodyFont);
    const int lineHeight = dc.GetLineHeight();
    if (block.kind == Block::Conditions) {
        const QString& text = m_paragraphs[block.index];
        QRect measure = PrintDC::Edges(Margin, top, right, top);
        // An empty paragraph is measured as a space so it still takes a line's height.
        dc.DrawText(text.isEmpty() ? u" "_s : text, measure, dt::WordBreak | dt::CalcRect);
        // The height is taken as an absolute value because y runs negative down the page.
        const int height = std::max(std::abs(measure.height()), lineHeight);
        if (draw) {
            QRect rect = PrintDC::Edges(Margin, top, right, top - height);
            dc.DrawText(text, rect, dt::WordBreak);
        }
        return height;
    }
    // The two signatures share the width in halves, each ending 20 short of its half. The block is
    // five lines tall plus whatever the longer wrapped name adds. With lineHeight 40 and a name
    // wrapping to two lines, namesHeight is 80, extra is 40 and the height is 240.
    if (block.kind == Block::Signatures) {
        const int half = (right - Margin) / 2;
        const QString signatures[] = {u"Приел: "_s + m_doc.card.receivedBy,
                                      u"Съставил: "_s + m_doc.card.compiledBy};
        // Long names wrap within their halves and push the signature lines down.
        int namesHeight = lineHeight;
        for (int i = 0; i < 2; ++i)
            namesHeight = std::max(namesHeight, DrawNameWithin(dc, signatures[i], Margin + i * half,
                                                               Margin + (i + 1) * half - 20, 0, false));
        const int extra = namesHeight - lineHeight;
        const int height = 5 * lineHeight + extra;
        if (!draw)
            return height;
        // A name of one line stands centred in its line, as before.
        const int nameTop = top - 2 * lineHeight + (lineHeight - dc.GetTextMetrics().tmHeight) / 2;
        for (int i = 0; i < 2; ++i) {
            const int left = Margin + i * half;
            DrawNameWithin(dc, signatures[i], left, left + half - 20, nameTop);
            // The signature line takes the fifth line, pushed down by the extra wrap height.
            QRect sign = PrintDC::Edges(left, top - 4 * lineHeight - extra, left + half - 20,
                                        top - 5 * lineHeight - extra);
            dc.DrawText(u"подпис: ......................"_s, sign, dt::Left | dt::VCenter | dt::SingleLine);
        }
        return height;
    }
    // A line row is as tall as its wrapped name plus TextInset; all other cells print on a single
    // line.
    const QList<Column> columns = Columns();
    const QStringList texts = LineTexts(block.index);
    const int nameColumn = m_doc.withCodes ? 2 : 1;
    QRect measure =
        PrintDC::Edges(columns[nameColumn].left + TextInset, top, columns[nameColumn].right - TextInset, top);
    dc.DrawText(texts[nameColumn], measure, dt::WordBreak | dt::CalcRect);
    const int height = std::max(std::abs(measure.height()), lineHeight) + TextInset;
    if (!draw)
        return height;
    const int bottom = top - height;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        QRect cell = PrintDC::Edges(columns[i].left, top, columns[i].right, bottom);
        dc.Rectangle(cell);
        QRect text =
            PrintDC::Edges(columns[i].left + TextInset, top - 5, columns[i].right - TextInset, bottom);
        if (i == nameColumn)
            dc.DrawText(texts[i], text, dt::WordBreak);
        else
            dc.DrawText(texts[i], text,
                        (i == nameColumn + 2 ? dt::Right : dt::Center) | dt::VCenter | dt::SingleLine);
    }
    return height;
}

// Draws the title band and the info lines, then answers the top at which blocks start, half a line
// below the last info line.
int WarrantyCardPrintLayout::DrawHead(PrintDC& dc, int page) {
    const int right = m_width - Margin;
    const QFont titleFont = PrintDC::MakeFont(72, Bold);
    const int titleHeight = SelectFontLineHeight(dc, titleFont);
    const int lineHeight = SelectFontLineHeight(dc, m_bodyFont);
    const WarrantyCard& card = m_doc.card;

    QRect block = PrintDC::Edges(Margin, -Margin, right, -Margin - titleHeight);
    dc.Rectangle(block);
    dc.SelectFont(titleFont);
    QRect titleText = PrintDC::Edges(Margin + 20, -Margin, right - 20, -Margin - titleHeight);
    dc.DrawText(m_doc.commercial ? u"ТЪРГОВСКИ ДОКУМЕНТ"_s : u"ГАРАНЦИОННА КАРТА"_s, titleText,
                dt::Left | dt::VCenter | dt::SingleLine);
    dc.SelectFont(PrintDC::MakeFont(42, Bold));
    // The number and date are drawn right-aligned into the same rectangle as the title.
    dc.DrawText(u"№ "_s + GetDocIDAsString(card.number, 0) + u"  /  "_s +
                    GetDateStringWithZeros(card.date, 0),
                titleText, dt::Right | dt::VCenter | dt::SingleLine);

    int top = -Margin - titleHeight - lineHeight / 2;
    dc.SelectFont(m_bodyFont);
    QStringList lines;
    // Page 1 lists the issuer, customer, base and term, left-aligned; later pages show only the
    // page number, right-aligned.
    if (page == 1) {
        if (!m_doc.firmName.isEmpty())
            lines.append(u"Издател: "_s + m_doc.firmName);
        lines.append(u"Клиент: "_s + card.customerName);
        // A card with a base names it as an invoice or, for any other base kind, as a stock note.
        if (card.baseKind != WarrantyBase::None)
            lines.append((card.baseKind == WarrantyBase::Invoice ? u"Към фактура № "_s
                                                                 : u"Към стокова разписка № "_s) +
                         GetDocIDAsString(card.baseNumber, 0));
        lines.append(u"Общ гаранционен срок: %1 мес."_s.arg(card.termMonths));
    } else {
        lines.append(u"СТРАНИЦА "_s + QString::number(page));
    }
    for (const QString& text : lines) {
        QRect rect = PrintDC::Edges(Margin, top, right, top - lineHeight);
        dc.DrawText(text, rect, (page == 1 ? dt::Left : dt::Right) | dt::VCenter | dt::SingleLine);
        top -= lineHeight;
    }
    return top - lineHeight / 2;
}

void WarrantyCardPrintLayout::OnPrint(PrintDC& dc, PrintInfo& info) {
    dc.SetBkMode(PrintDC::BkMode::Transparent);
    // The page width in the layout's tenths of a millimetre; Columns and every block width derive
    // from it.
    m_width = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    // Leaves a bottom margin below the last block.
    const int usableHeight = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10 - Margin;
    m_boldFont = PrintDC::MakeFont(32, Bold);
    FitColumns(dc);
    const int headerHeight = SelectFontLineHeight(dc, PrintDC::MakeFont(42, Normal));
    const int gap = SelectFontLineHeight(dc, m_bodyFont) / 2;
    int top = DrawHead(dc, info.curPage);

    const int count = static_cast<int>(m_blocks.size());
    // The page's first block comes from the page list, clamped to at least 0.
    const int firstRow = std::max(m_pages.GetFirstRow(info.curPage), 0);
    int row = firstRow;
    bool tableOpen = false;
    for (; row < count; ++row) {
        const Block& block = m_blocks[row];
        const bool opensTable = block.kind == Block::Line && !tableOpen;
        // The block's measured height, plus the header row when this block opens the table, plus a
        // gap.
        const int needed = DrawBlock(dc, block, top, false) + (opensTable ? headerHeight : 0) + gap;
        // A page takes at least one block, so that a block taller than a page still prints.
        if (row > firstRow && usableHeight + top < needed)
            break;
        if (opensTable) {
            DrawHeaderRow(dc, top, headerHeight);
            top -= headerHeight;
        }
        // A gap closes the table before the conditions or the signatures that follow it.
        if (tableOpen && block.kind != Block::Line)
            top -= gap; // the table ends
        tableOpen = block.kind == Block::Line;
        top -= DrawBlock(dc, block, top, true);
    }
    // Records that blocks firstRow to row - 1 are on this page, so the next page starts at row.
    m_pages.ListPagePrinted(info, firstRow, row - 1);
}
