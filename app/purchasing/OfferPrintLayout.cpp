/*
 * Prints an OfferPrintDocument as an offer or a price list, one page per call. OnBeginPrinting
 * measures the page frame, builds the fonts, loads the pictures and fits the column widths once.
 * OnPrepareDC and OnPrint then run for each page, and m_pages records which rows and which closing
 * blocks landed on which page. Each page draws a top band, then the title and introduction on page
 * 1 only, then as many item rows as fit; after the last row come the totals, note and signature
 * blocks in that order. The max page stays open until the signature is down, and then it is set to
 * the current page.
 */
#include "app/purchasing/OfferPrintLayout.h"

#include "app/purchasing/DocumentPrintParts.h"
#include "app/purchasing/OfferPicturePath.h"
#include "app/shell/widgets/ListPrintTable.h"
#include "app/shell/widgets/PrintoutName.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/SmallHelpers.h"
#include "platform/PrintDC.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Cell = st_offer_line;

constexpr int Bold = 700;
constexpr int OpenEndedMaxPage = CPagePrintInfoList::OpenEndedMaxPage;
constexpr int PictureBox = 400; // pictures fit a 40 mm square
constexpr int RuleGap = 30;     // from the title band to its rule
constexpr int SignatureExtra = 20;
constexpr qsizetype IntroductionLimit = 2000;
constexpr qsizetype ValidityLimit = 50;
// The introduction, validity and note texts print cut to at most these many characters.
constexpr qsizetype NoteLimit = 500;

// The height of the text's lines (broken only where it holds line breaks) in the selected font.
int LinesHeight(PrintDC& dc, const QString& text, int left, int right, int top) {
    QRect rect = PrintDC::Edges(left, top, right, top);
    // Without dt::WordBreak, the text breaks only at its own line breaks, unlike WrappedHeight.
    return dc.DrawText(text, rect, dt::CalcRect);
}

QString WithBlank(const QString& text) {
    // Right-aligned figures get one trailing blank, which leaves a space between them and the
    // cell's right rule.
    return text + u' ';
}

} // namespace

OfferPrintLayout::OfferPrintLayout(OfferPrintDocument document) : m_doc(std::move(document)) {}

QString OfferPrintLayout::PrintoutName(const OfferPrintDocument& document) {
    // Every price-list mode gets the same name; only offers carry their number.
    if (document.mode != OfferPrintDocument::AsOffer)
        return u"Ценова листа"_s;
    return DocumentPrintoutName(u"Оферта"_s, document.header.number);
}

QString OfferPrintLayout::FooterText() {
    return u"Документът е изготвен с програмата Бринвастел"_s;
}

QString OfferPrintLayout::NetPrice(const st_offer_line& line, double documentDiscount, int precision) {
    const double price = line.Number(Cell::Price);
    // A document discount above 0 replaces each line's own. For example, a price of 12.50 at 10%
    // gives 12.50 - 1.25 = 11.25.
    const double discount = documentDiscount > 0 ? documentDiscount : line.Number(Cell::Discount);
    const double net = RoundNumber(price - RoundNumber(discount * price / 100.0, precision), precision);
    return RoundNumberAsStr(net, precision, 2);
}

int OfferPrintLayout::PageOfLine(int line) const {
    return m_pages.PageOfRow(line);
}

bool OfferPrintLayout::PrintedPicture(int line) const {
    // A line outside the tracked range counts as not having printed a picture.
    return line >= 0 && line < m_picturePrinted.size() && m_picturePrinted[line];
}

bool OfferPrintLayout::PricesAfterDiscount() const {
    // Only price lists that have some discount and show gross prices get the after-discount
    // column; offers never do.
    return !IsOffer() && AnyDiscount() && m_doc.options.grossPricesInPricelists;
}

bool OfferPrintLayout::PrintsCodes() const {
    return IsOffer() ? !m_doc.options.offersWithoutCodes : !m_doc.options.pricelistsWithoutCodes;
}

// ---- Job set-up ----------------------------------------------------------------------------------

void OfferPrintLayout::MakeFonts(PrintDC& dc) {
    // Normal is size 100 with 15 extra units added to the unit column's cap. Option 0 is 90 with
    // no extra, option 2 is 110 with 30 extra, and any other value gets normal.
    m_itemsSize = 100;
    m_rowExtra = 15;
    switch (m_doc.options.itemsFontSize) {
    case 0:
        m_itemsSize = 90;
        m_rowExtra = 0;
        break;
    case 2:
        m_itemsSize = 110;
        m_rowExtra = 30;
        break;
    default:
        break;
    }
    m_fonts.base = PrintDC::MakePointFont(120);
    m_fonts.title = PrintDC::MakePointFont(175, Bold);
    m_fonts.heading = PrintDC::MakePointFont(90, Bold);
    m_fonts.signature = PrintDC::MakePointFont(90);
    m_fonts.footer = PrintDC::MakePointFont(80);
    const QFont previous = dc.SelectFont(m_fonts.base);
    // m_line is the base font's line height, which sets the gaps, header row height and block
    // sizes across the page.
    m_line = dc.GetLineHeight();
    dc.SelectFont(previous);
}

void OfferPrintLayout::LoadPictures() {
    // There is one null image per line even when pictures are off, so lookups by line stay in step
    // with m_doc.lines.
    m_pictures = QList<QImage>(m_doc.lines.size());
    if (!m_doc.options.pictures)
        return;
    for (int line = 0; line < m_doc.lines.size(); ++line) {
        const QString path = OfferPicturePath::Resolve(m_doc.picturesFolder, m_doc.lines[line][Cell::Code]);
        // A missing or unreadable picture leaves the row without one.
        if (!path.isEmpty())
            m_pictures[line] = QImage(path);
    }
}

void OfferPrintLayout::MeasureColumns(PrintDC& dc) {
    const QFont previous = dc.GetFont();
    // Fitting retries at smaller font steps while the name column left over is narrower than
    // NameRoom of the printable width.
    PrintFontSteps::Fitting([&](int step) { return MeasureColumnsAt(dc, step); },
                            PrintFontSteps::NameRoom(R() - L()));
    dc.SelectFont(previous);
}

int OfferPrintLayout::MeasureColumnsAt(PrintDC& dc, int step) {
    const int size = PrintFontSteps::Scaled(m_itemsSize, step);
    // The regular and bold item fonts both follow the step, so the top band and the totals scale
    // with the rows.
    m_fonts.items = PrintDC::MakePointFont(size);
    m_fonts.itemsBold = PrintDC::MakePointFont(size, Bold);
    dc.SelectFont(m_fonts.items);
    const auto cells = [this](int cell, const QString& caption) {
        QStringList texts{caption};
        for (const st_offer_line& line : m_doc.lines)
            texts.append(line[cell]);
        return texts;
    };
    // Figures as the rows print them: never narrower than the widest.
    const auto figures = [this](int column, const QString& caption) {
        QStringList texts{caption};
        for (int line = 0; line < m_doc.lines.size(); ++line)
            texts.append(RowTexts(line)[size_t(column)].first);
        return texts;
    };
    QStringList totals;
    for (const QString& total : m_doc.totals)
        totals.append(WithBlank(total));
    // Figure columns keep m_margin free on each side of their text.
    const int insets = 2 * m_margin;

    // Columns go back to their defaults on each step, so no width measured at a larger font
    // carries over.
    m_cols = Columns();
    if (PrintsCodes())
        m_cols.code = MeasurePrintColumn(dc, cells(Cell::Code, u"Код"_s), m_doc.options.codeColumnMax);
    // The unit column is capped at 150 plus the row extra for the items font size.
    m_cols.unit = MeasurePrintColumn(dc, cells(Cell::Unit, u"Мярка"_s), 150 + m_rowExtra);
    if (m_doc.mode != OfferPrintDocument::PriceListWithoutQuantities)
        m_cols.qty = MeasureFigureColumn(dc, figures(QtyColumn, u"Кол-во"_s), insets);
    m_cols.price = MeasureFigureColumn(dc, figures(PriceColumn, u"Ед. цена"_s), insets);
    // Offers show a discount column only when some line has a discount. Price lists show one for
    // line or document discounts, but only when gross prices are shown.
    const bool discountColumn =
        IsOffer() ? m_lineDiscounts
                  : (m_lineDiscounts || m_doc.header.discount != 0) && m_doc.options.grossPricesInPricelists;
    if (discountColumn)
        m_cols.discount = MeasureFigureColumn(dc, figures(DiscountColumn, u"Т.О.%"_s), insets);
    if (IsOffer())
        m_cols.last = MeasureFigureColumn(dc, figures(LastColumn, u"Стойност"_s) + totals, insets);
    else if (PricesAfterDiscount())
        m_cols.last = MeasureFigureColumn(dc, figures(LastColumn, u"Цена с Т.О."_s) + totals, insets);
    // The name column takes whatever is left. With a printable width of 1700 and the other columns
    // summing to 1100, it gets 600, and this is the width Fitting judges.
    m_cols.name = R() - L() - m_cols.number - m_cols.code - m_cols.unit - m_cols.qty - m_cols.price -
                  m_cols.discount - m_cols.last;
    return m_cols.name;
}

void OfferPrintLayout::OnBeginPrinting(PrintDC& dc, PrintInfo& info) {
    m_frame = PrintPageFrame::Measure(dc, m_doc.options.leftMargin);
    // Condensed printing drops the inner cell margin to 0; otherwise texts sit 8 units inside
    // their rules.
    m_margin = m_doc.options.condensed ? 0 : 8;
    MakeFonts(dc);
    // Any non-zero line discount counts here, negative ones included, unlike the positive-only
    // test in OfferLineStore.
    m_lineDiscounts = std::any_of(m_doc.lines.begin(), m_doc.lines.end(),
                                  [](const st_offer_line& line) { return line.Number(Cell::Discount) != 0; });
    LoadPictures();
    // Measuring the columns needs the margin, the fonts and m_lineDiscounts set above, so these
    // calls must stay in this order.
    MeasureColumns(dc);

    // m_pages learns the row count before any page prints, and the picture flags are reset for
    // each job.
    m_pages.BeginDocumentPrint(info, int(m_doc.lines.size()));
    m_picturePrinted = QList<bool>(m_doc.lines.size(), false);
    // m_done stays false until the signature block prints; OnPrepareDC passes it to m_pages for
    // every page.
    m_done = false;
}

void OfferPrintLayout::OnPrepareDC(PrintDC&, PrintInfo& info) {
    m_pages.PrepareDocumentPage(info, m_done);
}

void OfferPrintLayout::OnEndPrinting(PrintDC&, PrintInfo&) {
    // The pictures are released when the job ends.
    m_pictures.clear();
}

// ---- One page ------------------------------------------------------------------------------------

void OfferPrintLayout::OnPrint(PrintDC& dc, PrintInfo& info) {
    const int page = info.curPage;
    const ListPrintTable::PageScope scope(dc);

    int y = DrawTopBand(dc, page);
    if (page == 1) {
        // Only page 1 carries the title band and the introduction, followed by one blank line.
        y = DrawIntroduction(dc, DrawTitleBand(dc, y));
        y -= m_line;
    }

    const int rows = m_pages.RowsToPrint();
    // A negative first row is read as row 0.
    const int first = std::max(0, m_pages.GetFirstRow(page));
    int line = first;
    bool pageEmpty = true;
    if (line < rows) {
        y = DrawTableHeader(dc, y);
        for (; line < rows; ++line) {
            // The row is first measured with draw set to false, and is drawn by the second call
            // only when it fits.
            const int height = DrawRow(dc, line, y, false);
            // A row goes on only while a line remains under it; a row taller than a page is drawn
            // cut off on a page of its own rather than moved on for ever.
            if (y - height - RowAreaBottom() < m_line && !(line == first && page > 1))
                break;
            DrawRow(dc, line, y, true);
            y -= height;
            pageEmpty = false;
            // Each printed row is recorded against this page, so later pages know where to resume.
            m_pages.DocumentRowPrinted(page, line);
        }
    }

    bool signed_ = false;
    // Closing blocks start only after every row has printed, and they may share the page with the
    // last rows.
    if (line >= rows) {
        for (int section = 0; section < SectionCount; ++section) {
            const int placed = m_pages.GetSectionPage(section);
            // A block recorded on another page is skipped. If that block is the signature, this
            // page is still marked as signed.
            if (placed > 0 && placed != page) {
                signed_ = section == SignatureSection;
                continue; // drawn on an earlier page
            }
            // A room of 0 means the block does not print in this document: there are no totals for
            // price lists and no note without text.
            const int room = SectionRoom(dc, section);
            if (room == 0)
                continue; // the block does not print in this document
            // A block that does not fit waits for the next page, and the later blocks wait with it
            // because the loop stops. It prints anyway on a page that is still empty, or on a page
            // where it was placed before.
            if (placed != page && y - room < RowAreaBottom() && !pageEmpty)
                break;
            y = DrawSection(dc, section, y);
            m_pages.SetSectionPage(section, page);
            pageEmpty = false;
            signed_ = section == SignatureSection;
        }
    }
    // The job learns its last page only once the signature is down. Otherwise the max page stays
    // open, so another page is asked for.
    if (signed_) {
        m_done = true;
        info.SetMaxPage(page);
    } else {
        info.SetMaxPage(OpenEndedMaxPage);
    }
}

int OfferPrintLayout::DrawTopBand(PrintDC& dc, int page) {
    // The top band uses the bold items font on every page.
    dc.SelectFont(m_fonts.itemsBold);
    const int top = m_frame.Top();
    QString left;
    QString right;
    if (page == 1) {
        if (m_doc.options.supplierName)
            left = u"Доставчик: "_s + m_doc.firmName;
        const st_offer_header& h = m_doc.header;
        // The contact person gets a leading blank so it follows the caption after a space. When
        // there is a customer name, the name goes on a second line.
        const QString person = h.toPerson.isEmpty() ? QString() : u' ' + h.toPerson;
        if (!h.customerName.isEmpty())
            right = u"На вниманието на:%1\r\n%2"_s.arg(person, h.customerName);
        else if (!person.isEmpty())
            right = u"На вниманието на:"_s + person;
    } else {
        // Later pages show only the page number, at the right.
        right = u"страница: %1"_s.arg(page);
    }
    // The band is as tall as the taller of the two texts, and never less than one line.
    const int height = std::max(
        {dc.GetLineHeight(), LinesHeight(dc, left, L(), R(), top), LinesHeight(dc, right, L(), R(), top)});
    QRect band = PrintDC::Edges(L(), top, R(), top - height);
    dc.DrawText(left, band, dt::Left);
    band = PrintDC::Edges(L(), top, R(), top - height);
    dc.DrawText(right, band, dt::Right);
    // A gap as tall as the band follows, so the next content starts two band heights below the
    // top.
    return top - 2 * height;
}

int OfferPrintLayout::DrawTitleBand(PrintDC& dc, int top) {
    const st_offer_header& h = m_doc.header;
    const QString date = GetDateStringWithZeros(h.date, 0);
    QString dateBlock;
    if (!IsOffer()) {
        // Price lists show only the as-of date; offers add a validity line unless they have no
        // term.
        dateBlock = u"Към дата: %1 г."_s.arg(date);
    } else if (h.validity == st_offer_header::NoTerm) {
        dateBlock = u"Дата на съставяне: %1"_s.arg(date);
    } else {
        // The validity is either the until-date or a free text cut to 50 characters.
        const QString validity = h.validity == st_offer_header::UntilDate
                                     ? GetDateStringWithZeros(h.validUntil, 0)
                                     : h.otherValidity.left(ValidityLimit);
        dateBlock = u"Дата на съставяне: %1\r\nВалидна до: %2"_s.arg(date, validity);
    }
    const QString title = IsOffer() ? u"ОФЕРТА № %1"_s.arg(GetDocIDAsString(h.number, 0)) : u"ЦЕНОВА ЛИСТА"_s;

    dc.SelectFont(m_fonts.title);
    const int titleHeight = dc.GetLineHeight();
    dc.SelectFont(m_fonts.items);
    const int dateHeight = LinesHeight(dc, dateBlock, L(), R(), top);
    // The band fits the taller of the title line and the date block, and the date block is centred
    // in it: a band of 90 and a date block of 60 put the date's top 15 below the band's top.
    const int band = std::max(titleHeight, dateHeight);
    const int bottom = top - band;

    const int dateTop = top - (band - dateHeight) / 2;
    QRect dateRect = PrintDC::Edges(L(), dateTop, R(), dateTop - dateHeight);
    dc.DrawText(dateBlock, dateRect, dt::Right);
    dc.SelectFont(m_fonts.title);
    QRect titleRect = PrintDC::Edges(L(), top, R(), bottom);
    dc.DrawText(title, titleRect, dt::Left | dt::VCenter | dt::SingleLine);

    const int rule = bottom - RuleGap;
    dc.MoveTo(L(), rule);
    dc.LineTo(R(), rule);
    // The answer is the rule's y, which is where the introduction starts.
    return rule;
}

int OfferPrintLayout::DrawIntroduction(PrintDC& dc, int top) {
    // An empty subtitle adds nothing, not even the line of space above it.
    if (m_doc.header.subtitle.isEmpty())
        return top;
    dc.SelectFont(m_fonts.items);
    // One line of space separates the rule from the introduction.
    const int y = top - dc.GetLineHeight();
    const QString text = m_doc.header.subtitle.left(IntroductionLimit);
    const int height = DocumentPrintParts::WrappedHeight(dc, text, L(), R(), y);
    QRect rect = PrintDC::Edges(L(), y, R(), y - height);
    dc.DrawText(text, rect, dt::Left | dt::WordBreak);
    return y - height;
}

QList<OfferPrintLayout::PrintCell>
OfferPrintLayout::Cells(const std::array<std::pair<QString, unsigned>, 8>& texts) const {
    const int widths[] = {m_cols.number, m_cols.code,  m_cols.name,     m_cols.unit,
                          m_cols.qty,    m_cols.price, m_cols.discount, m_cols.last};
    QList<PrintCell> cells;
    int x = L();
    for (int column = NumberColumn; column <= LastColumn; ++column) {
        // A zero-width column makes no cell and moves x by nothing, so the cells after it close
        // up. Each cell keeps its column index so that callers can find the code and name cells.
        if (widths[column] > 0)
            cells.append(
                {texts[size_t(column)].first, x, x + widths[column], texts[size_t(column)].second, column});
        x += widths[column];
    }
    return cells;
}

QList<OfferPrintLayout::PrintCell> OfferPrintLayout::HeaderCells() const {
    constexpr unsigned centred = dt::Center | dt::VCenter | dt::SingleLine;
    // All captions are centred on one line, and the last caption depends on the mode. Captions of
    // columns with no width are dropped by Cells.
    return Cells({{{u"#"_s, centred},
                   {u"Код"_s, centred},
                   {u"Наименование"_s, centred},
                   {u"Мярка"_s, centred},
                   {u"Кол-во"_s, centred},
                   {u"Ед. цена"_s, centred},
                   {u"Т.О.%"_s, centred},
                   {IsOffer() ? u"Стойност"_s : u"Ед. цена с Т.О."_s, centred}}});
}

int OfferPrintLayout::DrawTableHeader(PrintDC& dc, int top) {
    // The header row is one base line plus one margin tall, and it is shaded unless economic mode
    // is on.
    const int bottom = top - (m_line + m_margin);
    dc.SelectFont(m_fonts.heading);
    for (const PrintCell& cell : HeaderCells()) {
        const QRect rect = PrintDC::Edges(cell.left, top, cell.right, bottom);
        dc.Rectangle(rect);
        DocumentPrintParts::Shade(dc, rect, m_doc.options.economic);
        QRect text = rect;
        dc.DrawText(cell.text, text, cell.flags);
    }
    return bottom;
}

QString OfferPrintLayout::NameText(int line) const {
    const st_offer_line& row = m_doc.lines[line];
    // The description goes on its own line under the name, and the name cell's word break keeps
    // both inside the cell.
    return row[Cell::Description].isEmpty() ? row[Cell::Name]
                                            : row[Cell::Name] + u"\r\n"_s + row[Cell::Description];
}

QList<OfferPrintLayout::PrintCell> OfferPrintLayout::RowCells(int line) const {
    return Cells(RowTexts(line));
}

std::array<std::pair<QString, unsigned>, 8> OfferPrintLayout::RowTexts(int line) const {
    const st_offer_line& row = m_doc.lines[line];
    const double documentDiscount = m_doc.header.discount;
    const int n = m_doc.pricePrecision;
    constexpr unsigned single = dt::VCenter | dt::SingleLine;

    QString price = WithBlank(row[Cell::Price]);
    // Price lists that hide gross prices print the net price in the price column instead.
    if (!IsOffer() && AnyDiscount() && !m_doc.options.grossPricesInPricelists)
        price = WithBlank(NetPrice(row, documentDiscount, n));
    QString discount = WithBlank(row[Cell::Discount]);
    // A price list without line discounts shows the document discount on every line; for example,
    // 7.5 prints as "7.50 ".
    if (!IsOffer() && !m_lineDiscounts && documentDiscount > 0)
        discount = QString::asprintf("%.2f ", documentDiscount);
    // Offers end each row with the line value, and price lists with the net price.
    const QString last =
        IsOffer() ? WithBlank(row[Cell::Value]) : WithBlank(NetPrice(row, documentDiscount, n));

    return {{{QString::number(line + 1), dt::Center | single},
             {row[Cell::Code], dt::Left | dt::WordBreak},
             {NameText(line), dt::Left | dt::WordBreak},
             {row[Cell::Unit], dt::Center | single},
             {WithBlank(RoundNumberAsStr(row.Number(Cell::Quantity), 5, 0)), dt::Right | single},
             {price, dt::Right | single},
             {discount, dt::Right | single},
             {last, dt::Right | single}}};
}

QRect OfferPrintLayout::PictureRect(int line, int top) const {
    // value() gives a null image for a line with no slot, so the checks below also cover lines out
    // of range.
    const QImage& picture = m_pictures.value(line);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return {};
    const int nameRight = L() + m_cols.number + m_cols.code + m_cols.name;
    // The picture box is at most 40 mm and never wider than the name column minus its two margins.
    const int box = std::min(PictureBox, m_cols.name - 2 * m_margin);
    if (box <= 0)
        return {};
    const int longer = std::max(picture.width(), picture.height());
    // The longer side fills the box, so an 800 by 400 image in a 400 box becomes 400 by 200. The
    // qint64 keeps box times width from overflowing an int.
    const int width = int(qint64(box) * picture.width() / longer);
    const int height = int(qint64(box) * picture.height() / longer);
    const int right = nameRight - m_margin;
    const int pictureTop = top - m_margin;
    // The picture sits at the right of the name cell, one margin in from its right rule and from
    // its top.
    return PrintDC::Edges(right - width, pictureTop, right, pictureTop - height);
}

int OfferPrintLayout::DrawRow(PrintDC& dc, int line, int top, bool draw) {
    dc.SelectFont(m_fonts.items);
    const QList<PrintCell> frames = RowCells(line);
    // frames keep the full cell edges for the rules, while texts are narrowed by the margins and
    // changed to fit.
    QList<PrintCell> texts = frames;
    const QRect picture = PictureRect(line, top);
    // Rectangles run downwards: a picture's height is its top less its bottom.
    int tallest = std::max(dc.GetLineHeight(), picture.isNull() ? 0 : picture.top() - picture.bottom());
    for (PrintCell& cell : texts) {
        cell.left += m_margin;
        cell.right -= m_margin;
        if (cell.column == CodeColumn) {
            QRect fit = PrintDC::Edges(cell.left, top, cell.right, top);
            // A long code is broken to fit its cell before it is measured and drawn.
            cell.text = BreakLongString(cell.text, &dc, fit);
        }
        // The name's text ends before the picture.
        if (cell.column == NameColumn && !picture.isNull())
            cell.right = picture.left() - m_margin;
        // Only word-breaking cells (code and name) can make the row taller than one line or the
        // picture.
        if (cell.flags & dt::WordBreak)
            tallest = std::max(tallest, DocumentPrintParts::WrappedHeight(dc, cell.text, cell.left,
                                                                          cell.right, top - m_margin));
    }
    // The height includes one margin above and one below: a tallest text of 60 with margin 8 gives
    // 76.
    const int height = tallest + 2 * m_margin;
    // In measuring mode nothing is drawn; OnPrint uses this to test whether the row fits.
    if (!draw)
        return height;

    const int bottom = top - height;
    for (const PrintCell& cell : frames)
        dc.Rectangle(PrintDC::Edges(cell.left, top, cell.right, bottom));
    for (const PrintCell& cell : texts) {
        QRect box = PrintDC::Edges(cell.left, top - m_margin, cell.right, bottom + m_margin);
        dc.DrawText(cell.text, box, cell.flags);
    }
    if (!picture.isNull()) {
        dc.DrawImage(picture, m_pictures[line]);
        // The flag records that this line's picture has printed, which PrintedPicture reports.
        m_picturePrinted[line] = true;
    }
    return height;
}

// ---- Closing blocks ------------------------------------------------------------------------------

QString OfferPrintLayout::NoteText() const {
    QString note = m_doc.header.note.left(NoteLimit);
    // Tabs become four blanks. The same text is both measured for the room and drawn, so the two
    // agree.
    return note.replace(u'\t', u"    "_s);
}

int OfferPrintLayout::SectionRoom(PrintDC& dc, int section) const {
    switch (section) {
    case TotalsSection:
        // Offers reserve four total rows, or six when a discount applies, each one line plus two
        // margins tall. That is at least as many rows as DrawTotals draws, which is at most five.
        // Price lists print no totals.
        return IsOffer() ? (4 + (AnyDiscount() ? 2 : 0)) * (m_line + 2 * m_margin) : 0;
    case NoteSection: {
        if (m_doc.header.note.isEmpty())
            return 0;
        const QFont previous = dc.SelectFont(m_fonts.items);
        // The note is measured at y 0, since only its height matters here.
        const int height = DocumentPrintParts::WrappedHeight(dc, NoteText(), L(), R(), 0);
        dc.SelectFont(previous);
        // One more line covers the gap DrawNote leaves above the note.
        return height + m_line;
    }
    case SignatureSection:
        // The room is six lines plus a fixed extra, plus whatever a long signer name needs beyond
        // its two lines.
        return 6 * m_line + SignatureExtra + SignerExtra(dc);
    default:
        return 0;
    }
}

int OfferPrintLayout::DrawSection(PrintDC& dc, int section, int top) {
    switch (section) {
    case TotalsSection:
        return DrawTotals(dc, top);
    case NoteSection:
        return DrawNote(dc, top);
    case SignatureSection:
        return DrawSignature(dc, top);
    default:
        return top;
    }
}

int OfferPrintLayout::DrawTotals(PrintDC& dc, int top) {
    const st_offer_header& h = m_doc.header;
    // VAT rows appear only when the VAT amount is above 0.
    const bool vat = m_doc.vatAmount > 0;
    QList<std::pair<QString, int>> rows;
    if (AnyDiscount()) {
        rows.append({u"СУМА:"_s, 0});
        // With line discounts the label shows no percent; a document discount shows its percent to
        // 2 decimals.
        rows.append({m_lineDiscounts ? u"ТЪРГОВСКА ОТСТЪПКА:"_s
                                     : u"ТЪРГОВСКА ОТСТЪПКА %1%:"_s.arg(RoundNumberAsStr(h.discount, 2, 0)),
                     1});
    }
    if (AnyDiscount() || vat)
        rows.append({u"ДАНЪЧНА ОСНОВА:"_s, 2});
    if (vat)
        rows.append({QString::asprintf("ДДС %.2f%%:", m_doc.vatRate), 3});
    // Each row's number indexes the totals array from 0 for the sum to 4 for the total, so with no
    // discount and no VAT only the total prints.
    rows.append({u"ВСИЧКО:"_s, 4});

    // Labels end where the last column starts and values fill the last column. The rule under each
    // row runs from the unit column to the right edge.
    const int lastLeft = R() - m_cols.last;
    const int unitLeft = L() + m_cols.number + m_cols.code + m_cols.name;
    const int height = m_line + 2 * m_margin;
    int y = top;
    for (const auto& [label, total] : rows) {
        const int bottom = y - height;
        dc.SelectFont(m_fonts.itemsBold);
        QRect labelRect = PrintDC::Edges(L(), y, lastLeft - m_margin, bottom);
        dc.DrawText(label, labelRect, dt::Right | dt::VCenter | dt::SingleLine);
        dc.SelectFont(m_fonts.items);
        QRect valueRect = PrintDC::Edges(lastLeft, y, R() - m_margin, bottom);
        dc.DrawText(WithBlank(m_doc.totals[size_t(total)]), valueRect,
                    dt::Right | dt::VCenter | dt::SingleLine);
        dc.MoveTo(unitLeft, bottom);
        dc.LineTo(R(), bottom);
        y = bottom;
    }
    return y;
}

int OfferPrintLayout::DrawNote(PrintDC& dc, int top) {
    dc.SelectFont(m_fonts.items);
    const int y = top - m_line;
    const QString text = NoteText();
    const int height = DocumentPrintParts::WrappedHeight(dc, text, L(), R(), y);
    QRect rect = PrintDC::Edges(L(), y, R(), y - height);
    dc.DrawText(text, rect, dt::Left | dt::WordBreak);
    return y - height;
}

int OfferPrintLayout::SignerHeight(PrintDC& dc, int top, bool draw) const {
    const QFont previous = dc.SelectFont(m_fonts.signature);
    // The signer's name wraps within the right third of the width, centred.
    const int height =
        DrawNameWithin(dc, m_doc.header.signedBy, L() + 2 * (R() - L()) / 3, R(), top, draw, dt::Center);
    dc.SelectFont(previous);
    return height;
}

int OfferPrintLayout::SignerExtra(PrintDC& dc) const {
    // Only offers print a signer. The extra is the room the name needs beyond two lines, and it is
    // never negative.
    return IsOffer() ? std::max(0, SignerHeight(dc, 0, false) - 2 * m_line) : 0;
}

int OfferPrintLayout::DrawSignature(PrintDC& dc, int top) {
    dc.SelectFont(m_fonts.signature);
    const int U = m_line;
    // A long name wraps within its third and pushes the rule down.
    const int extra = SignerExtra(dc);
    if (IsOffer()) {
        QRect label = PrintDC::Edges((L() + R()) / 2, top, R(), top - 2 * U);
        dc.DrawText(u"Съставил:"_s, label, dt::Left | dt::Bottom | dt::SingleLine);
        // A name of one line stands on the bottom of its two lines' room.
        const int height = SignerHeight(dc, 0, false);
        // A wrapping name starts two lines below the top. A one-line name is placed so that it
        // ends four lines down: with U at 50 and a name 50 high, it runs from top - 150 to top -
        // 200.
        const int nameTop = extra > 0 ? top - 2 * U : top - 4 * U + height;
        SignerHeight(dc, nameTop, true);
    }
    // Offers put the rule five lines down and price lists three, each pushed further down by the
    // extra.
    const int rule = top - (IsOffer() ? 5 : 3) * U - extra;
    dc.MoveTo(L(), rule);
    dc.LineTo(R(), rule);
    dc.SelectFont(m_fonts.footer);
    QRect footer = PrintDC::Edges(L(), rule, R(), rule - U);
    dc.DrawText(FooterText(), footer, dt::Left | dt::VCenter | dt::SingleLine);
    // The block ends one line below the rule, under the footer text.
    return rule - U;
}
