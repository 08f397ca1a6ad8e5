/*
 * Builds the stock card's printed layout for each tab and sets the figure columns' widths. For
 * picks a builder by tab number. Each builder lists ColumnSpecs, which Columns turns into
 * ListPrintTable columns; a Stretch column gets the page width that the fixed columns leave free.
 * TotalsRun places the captions of the totals block over the printed columns. Widen runs later
 * with measured figure widths: it grows the right-aligned columns and takes the added width from
 * the widest text column.
 */
#include "app/reports/stock/StockCardPrintColumns.h"

#include "app/shell/widgets/CColumnInfoList.h"
#include "platform/PrintDC.h"

#include <algorithm>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

using Column = ListPrintTable::Column;
using TotalsCell = StockCardPrintColumns::TotalsCell;

// The widths of the width set the print-font size chooses.
struct Widths {
    // Base widths of the column sizes the builders use, each already raised by the font size's
    // extra width.
    int A, B, C, D, E, F, G;
};

// Every base width gets the same extra; if ExtraWidthOf gives 10, A becomes 100 and G becomes 310.
Widths WidthsOf(int fontSize) {
    const int extra = ListPrintTable::ExtraWidthOf(fontSize);
    return {90 + extra, 170 + extra, 180 + extra, 200 + extra, 140 + extra, 220 + extra, 300 + extra};
}

// Centred and Right give single-line cells; Wrapped gives a left-aligned cell with
// ListPrintTable's wrapping flags.
enum class Text { Centred, Right, Wrapped };

// The width a stretching column takes until the widths are known.
constexpr int Stretch = -1;
// The column index that prints ListPrintTable's row number; Widen never takes width from this
// column.
constexpr int RowNumber = CColumnInfoList::RowNumberColumn;
// The fixed width of the production layout's store column.
constexpr int StoreColumnWidth = 400;

// caption is the header text, width is a fixed width or Stretch, cardColumn is the card-list cell
// index the column prints, and text sets the alignment.
struct ColumnSpec {
    QString caption;
    int width;
    int cardColumn;
    Text text;
};

Column ColumnOf(const ColumnSpec& spec, int width) {
    switch (spec.text) {
    case Text::Centred:
        return {spec.cardColumn, spec.caption, width, dt::Center, 0};
    case Text::Right:
        return {spec.cardColumn, spec.caption, width, dt::Right, 0};
    case Text::Wrapped:
        break;
    }
    // Only wrapped columns carry flags; the other two kinds pass 0.
    return {spec.cardColumn, spec.caption, width, dt::Left,
            ListPrintTable::Wrapped | ListPrintTable::SizesRow | ListPrintTable::Broken};
}

// The width the fixed columns leave between the page's margins, never below the minimum.
int StretchWidth(int pageWidth, int fixedWidth) {
    // If the page is 2000 wide, the margins take 200 and the fixed columns take 1800, nothing is
    // left, so the stretching column still gets 100.
    return std::max(pageWidth - 2 * ListPrintTable::Margin - fixedWidth,
                    StockCardPrintColumns::MinStretchWidth);
}

// The columns with the stretching one (if any) taking what the others leave.
QList<Column> Columns(const QList<ColumnSpec>& specs, int pageWidth) {
    // Only fixed widths are summed, so the stretch width is whatever is left after all of them.
    int fixedWidth = 0;
    for (const ColumnSpec& spec : specs)
        if (spec.width != Stretch)
            fixedWidth += spec.width;
    QList<Column> columns;
    for (const ColumnSpec& spec : specs)
        columns.append(
            ColumnOf(spec, spec.width == Stretch ? StretchWidth(pageWidth, fixedWidth) : spec.width));
    return columns;
}

// Totals cells over one printed column each, from `first` on, with balance columns from `balance` on.
QList<TotalsCell> TotalsRun(int first, int balance, std::initializer_list<QString> captions) {
    // For example, TotalsRun(2, 1, {a, b}) gives a over printed column 2 with balance column 1,
    // then b over column 3 with balance column 2.
    QList<TotalsCell> cells;
    for (const QString& caption : captions) {
        cells.append({first, first, caption, balance});
        ++first;
        ++balance;
    }
    return cells;
}

// The full card has eleven printed columns: the row number at 0, then card columns 0 to 8 at
// positions 1 to 9, and the partner as card column 10 stretching at position 10.
StockCardPrintColumns::Layout FullLayout(const Widths& w, int pageWidth) {
    StockCardPrintColumns::Layout layout;
    layout.titleWord = u"ПЪЛЕН ОТЧЕТ "_s;
    layout.columns = Columns({{u"№"_s, w.A, RowNumber, Text::Centred},
                              {u"дата"_s, w.B, 0, Text::Centred},
                              {u"документ №"_s, w.C, 1, Text::Centred},
                              {u"тип операция"_s, w.G, 2, Text::Centred},
                              {u"приход"_s, w.C, 3, Text::Right},
                              {u"ед. цена"_s, w.C, 4, Text::Right},
                              {u"стойност"_s, w.D, 5, Text::Right},
                              {u"разход"_s, w.C, 6, Text::Right},
                              {u"ед. цена"_s, w.C, 7, Text::Right},
                              {u"стойност"_s, w.D, 8, Text::Right},
                              {u"контрагент / към обект"_s, Stretch, 10, Text::Wrapped}},
                             pageWidth);
    layout.labelColumns = 2;
    // There are nine cells over positions 2 to 10, so each figure caption sits over its own column
    // 4 to 9. The opening balance sits over the document number, the period balance over the
    // operation type and the closing balance over the partner column. Their values come from
    // balance columns 1 to 9.
    layout.totals =
        TotalsRun(2, 1,
                  {u"нач. наличн."_s, u"баланс за периода"_s, u"приход"_s, u"ед. цена"_s, u"стойност"_s,
                   u"разход"_s, u"ед. цена"_s, u"стойност"_s, u"крайна наличност"_s});
    return layout;
}

// Tab 2 titles its inflow as production and any other tab given here as deliveries. In this layout
// the date column stretches.
StockCardPrintColumns::Layout InflowAndSalesLayout(int mode, const Widths& w, int pageWidth) {
    const bool produced = mode == 2;
    const QString inflow = produced ? u"произведени"_s : u"доставени"_s;
    const QString inflowPrice = produced ? u"произв. цена"_s : u"дост. цена"_s;
    StockCardPrintColumns::Layout layout;
    layout.titleWord = produced ? u"ПРОИЗВОДСТВО И ПРОДАЖБИ "_s : u"ДОСТАВКИ И ПРОДАЖБИ "_s;
    layout.columns = Columns({{u"№"_s, w.A, RowNumber, Text::Centred},
                              {u"дата"_s, Stretch, 0, Text::Centred},
                              {u"документ №"_s, w.C, 1, Text::Centred},
                              {inflow, w.C, 2, Text::Right},
                              {inflowPrice, w.C, 3, Text::Right},
                              {u"стойност"_s, w.D, 4, Text::Right},
                              {u"продадени"_s, w.C, 5, Text::Right},
                              {u"прод. цена"_s, w.C, 6, Text::Right},
                              {u"стойност"_s, w.D, 7, Text::Right},
                              {u"отчетна цена"_s, w.C, 8, Text::Right},
                              {u"сума"_s, w.D, 9, Text::Right},
                              {u"печалба/бр."_s, w.C, 10, Text::Right},
                              {u"сума"_s, w.D, 11, Text::Right}},
                             pageWidth);
    layout.labelColumns = 2;
    // There are eleven cells over positions 2 to 12: the balance over the document number, then
    // one cell per figure column, with balance columns 1 to 11.
    layout.totals =
        TotalsRun(2, 1,
                  {u"баланс"_s, inflow, inflowPrice, u"стойност"_s, u"продадени"_s, u"прод. цена"_s,
                   u"стойност"_s, u"отчетна цена"_s, u"сума"_s, u"печалба/бр."_s, u"сума"_s});
    return layout;
}

// Fourteen printed columns, with the supplier stretching at position 13.
StockCardPrintColumns::Layout DeliveriesLayout(const Widths& w, int pageWidth) {
    StockCardPrintColumns::Layout layout;
    layout.titleWord = u"ДОСТАВКИ "_s;
    layout.columns = Columns({{u"№"_s, w.A, RowNumber, Text::Centred},
                              {u"дата"_s, w.B, 0, Text::Centred},
                              {u"документ №"_s, w.C, 1, Text::Centred},
                              {u"количество"_s, w.B, 2, Text::Right},
                              {u"ед. цена"_s, w.C, 3, Text::Right},
                              {u"стойност"_s, w.D, 4, Text::Right},
                              {u"Т.О."_s, w.E, 5, Text::Right},
                              {u"дан. основа"_s, w.C, 6, Text::Right},
                              {u"ДДС"_s, w.E, 7, Text::Right},
                              {u"всичко"_s, w.C, 8, Text::Right},
                              {u"транспорт"_s, w.C, 9, Text::Right},
                              {u"ед. себест."_s, w.C, 10, Text::Right},
                              {u"сума"_s, w.D, 11, Text::Right},
                              {u"доставчик"_s, Stretch, 12, Text::Wrapped}},
                             pageWidth);
    // The label cells cover the row number, the date and the document number. The ten figure
    // captions sit over positions 3 to 12 and read balance columns 2 to 11.
    layout.labelColumns = 3;
    layout.totals = TotalsRun(3, 2,
                              {u"доставени"_s, u"ед. цена"_s, u"стойност"_s, u"Т.О."_s, u"дан. основа"_s,
                               u"ДДС"_s, u"всичко"_s, u"транспорт"_s, u"ед. себест."_s, u"сума"_s});
    // The supplier column gets a captionless cell with no values, so the ruled block reaches the
    // table's right edge.
    layout.totals.append({13, 13, QString(), -1});
    return layout;
}

// Fifteen printed columns, with the customer stretching at position 14.
StockCardPrintColumns::Layout SalesLayout(const Widths& w, int pageWidth) {
    StockCardPrintColumns::Layout layout;
    layout.titleWord = u"ПРОДАЖБИ "_s;
    layout.columns = Columns({{u"№"_s, w.A, RowNumber, Text::Centred},
                              {u"дата"_s, w.B, 0, Text::Centred},
                              {u"документ №"_s, w.C, 1, Text::Centred},
                              {u"количество"_s, w.B, 2, Text::Right},
                              {u"ед. цена"_s, w.C, 3, Text::Right},
                              {u"стойност"_s, w.D, 4, Text::Right},
                              {u"Т.О."_s, w.E, 5, Text::Right},
                              {u"дан. основа"_s, w.C, 6, Text::Right},
                              {u"ДДС"_s, w.E, 7, Text::Right},
                              {u"всичко"_s, w.C, 8, Text::Right},
                              {u"ед. себест."_s, w.C, 9, Text::Right},
                              {u"сума"_s, w.D, 10, Text::Right},
                              {u"печалба/бр."_s, w.C, 11, Text::Right},
                              {u"сума"_s, w.D, 12, Text::Right},
                              {u"клиент"_s, Stretch, 13, Text::Wrapped}},
                             pageWidth);
    layout.labelColumns = 3;
    layout.totals =
        TotalsRun(3, 2,
                  {u"продадени"_s, u"ед. цена"_s, u"стойност"_s, u"Т.О."_s, u"дан. основа"_s, u"ДДС"_s,
                   u"всичко"_s, u"ед. себест."_s, u"сума"_s, u"печалба/бр."_s, u"сума"_s});
    // As with deliveries, the trailing customer column gets an empty ruled cell.
    layout.totals.append({14, 14, QString(), -1});
    return layout;
}

// Tab 5 keeps the production captions, tab 6 renames them for materials used, and tab 7 (through
// For only when no store is active) renames them for transfers.
StockCardPrintColumns::Layout ProductionLayout(int mode, bool storeActive, const Widths& w, int pageWidth) {
    QString titleWord = u"ПРОИЗВОДСТВО "_s;
    QString description = u"произведено от"_s;
    QString store = u"обект"_s;
    QString quantity = u"произведени"_s;
    if (mode == 6) {
        titleWord = u"ВЛОЖЕНИ МАТЕРИАЛИ "_s;
        description = u"за изделие / услуга"_s;
        quantity = u"вложени"_s;
    } else if (mode == 7) {
        titleWord = u"ТРАНСФЕРИ "_s;
        description = u"от обект"_s;
        store = u"към обект"_s;
        quantity = u"прехвърлени"_s;
    }
    StockCardPrintColumns::Layout layout;
    layout.titleWord = titleWord;
    QList<ColumnSpec> specs = {
        {u"№"_s, w.A, RowNumber, Text::Centred},  {u"дата"_s, w.B, 0, Text::Centred},
        {u"документ №"_s, w.C, 1, Text::Centred}, {u"количество"_s, w.C, 2, Text::Right},
        {u"ед. цена"_s, w.D, 3, Text::Right},     {u"стойност"_s, w.D, 4, Text::Right},
        {description, Stretch, 5, Text::Wrapped}};
    // Without an active store each row names its store in a column of its own.
    if (!storeActive)
        specs.append({store, StoreColumnWidth, 6, Text::Wrapped});
    layout.columns = Columns(specs, pageWidth);
    layout.labelColumns = 3;
    // Only quantity, unit price and value (positions 3 to 5) get totals cells; the description and
    // store columns stay outside the block.
    layout.totals = TotalsRun(3, 2, {quantity, u"ед. цена"_s, u"стойност"_s});
    return layout;
}

// Lays out transfers (tab 7) and stock counts (tab 8) with nine columns of fixed width, where the
// date column takes the slack. A place column is added only if room is left.
StockCardPrintColumns::Layout InOutLayout(int mode, bool storeActive, const Widths& w, int pageWidth) {
    const bool transfers = mode == 7;
    // Transfers always want the place column; stock counts want it only when the card is not
    // limited to one store.
    const bool placeWanted = transfers || !storeActive;
    // leftOver is what remains after every column except the date and the place.
    const int leftOver = pageWidth - 2 * ListPrintTable::Margin - (w.A + w.C + 4 * w.D + 2 * w.F);
    const int placeWidth = leftOver - w.B;
    // With leftOver 250 and B 170, the place column prints 80 wide. With leftOver 150 its width
    // would be -20, so it is left out, but the date still keeps B.
    const bool placePrinted = placeWanted && placeWidth > 0;
    // Only when no place is wanted does the date take all of leftOver, down to MinStretchWidth.
    const int dateWidth = placeWanted ? w.B : std::max(leftOver, StockCardPrintColumns::MinStretchWidth);

    StockCardPrintColumns::Layout layout;
    layout.titleWord = transfers ? u"ТРАНСФЕРИ "_s : u"РЕВИЗИИ "_s;
    // Picks the transfer or stock-count caption for the same position, so both tabs share one
    // column list.
    const auto caption = [transfers](const char16_t* onTransfers, const char16_t* onRevisions) {
        return QString::fromUtf16(transfers ? onTransfers : onRevisions);
    };
    layout.columns = Columns({{u"№"_s, w.A, RowNumber, Text::Centred},
                              {u"дата"_s, dateWidth, 0, Text::Centred},
                              {u"документ №"_s, w.C, 1, Text::Centred},
                              {caption(u"приход", u"количество"), w.D, 2, Text::Right},
                              {caption(u"ед. цена", u"намерено к-во"), w.D, 3, Text::Right},
                              {caption(u"стойност", u"разлика к-во"), w.F, 4, Text::Right},
                              {caption(u"разход", u"ед. цена"), w.D, 5, Text::Right},
                              {caption(u"ед. цена", u"стойност"), w.D, 6, Text::Right},
                              {caption(u"стойност", u"разлика ст-ст"), w.F, 7, Text::Right}},
                             pageWidth);
    // Appended after Columns because its width is already final; it prints card column 8.
    if (placePrinted)
        layout.columns.append(
            ColumnOf({caption(u"от/към обект", u"обект"), placeWidth, 8, Text::Wrapped}, placeWidth));
    if (transfers) {
        layout.labelColumns = 2;
        // Transfers: the balance sits over the document number, then six figure cells over
        // positions 3 to 8, using balance columns 1 to 7.
        layout.totals = TotalsRun(2, 1,
                                  {u"баланс"_s, u"приход"_s, u"ед. цена"_s, u"стойност"_s, u"разход"_s,
                                   u"ед. цена"_s, u"стойност"_s});
    } else {
        // Stock counts: the labels span the row number, date, document, expected and found
        // columns. The quantity difference and unit price sit at positions 5 and 6. The value
        // difference spans positions 7 and 8 and reads balance column 4.
        layout.labelColumns = 5;
        layout.totals = TotalsRun(5, 2, {u"разлика к-во"_s, u"ед. цена"_s});
        layout.totals.append({7, 8, u"разлика стойност"_s, 4});
    }
    return layout;
}

} // namespace

// Each right-aligned column grows to its measured figure width and never shrinks; a column missing
// from figureWidths stays as it is. The growth is taken from the widest column that is neither
// right-aligned nor the row number; on a tie the first one wins. If that column is 600 wide and
// the growth is 150, it keeps 450. If the growth is 550, it keeps 100. A column already 80 wide
// stays 80. Answers 0 when no such column exists.
int StockCardPrintColumns::Widen(Layout* layout, const QHash<int, int>& figureWidths) {
    int growth = 0;
    Column* widest = nullptr;
    for (Column& column : layout->columns) {
        if ((column.align & dt::Right) != 0) {
            const int width = figureWidths.value(column.printColumn, 0);
            growth += std::max(width - column.width, 0);
            column.width = std::max(column.width, width);
        } else if (column.printColumn != RowNumber && (widest == nullptr || column.width > widest->width)) {
            widest = &column;
        }
    }
    if (widest == nullptr)
        return 0;
    widest->width = std::max(widest->width - growth, std::min(widest->width, MinStretchWidth));
    return widest->width;
}

int StockCardPrintColumns::TableFontHeight(int fontSize) {
    return ListPrintTable::RowFontHeight(fontSize);
}

// Tab 7 without an active store prints like production, with a store column. Any tab number not
// listed here gets the full card.
StockCardPrintColumns::Layout StockCardPrintColumns::For(int mode, bool storeActive, int pageWidth,
                                                         int fontSize) {
    const Widths widths = WidthsOf(fontSize);
    switch (mode) {
    case 1:
    case 2:
        return InflowAndSalesLayout(mode, widths, pageWidth);
    case 3:
        return DeliveriesLayout(widths, pageWidth);
    case 4:
        return SalesLayout(widths, pageWidth);
    case 5:
    case 6:
        return ProductionLayout(mode, storeActive, widths, pageWidth);
    case 7:
        if (!storeActive)
            return ProductionLayout(mode, storeActive, widths, pageWidth);
        return InOutLayout(mode, storeActive, widths, pageWidth);
    case 8:
        return InOutLayout(mode, storeActive, widths, pageWidth);
    default:
        return FullLayout(widths, pageWidth);
    }
}

// Tabs 5 and 6 print portrait. Transfers print landscape only with an active store, and stock
// counts only without one. Every other tab prints landscape.
QPageLayout::Orientation StockCardPrintColumns::Orientation(int mode, bool storeActive) {
    switch (mode) {
    case 5:
    case 6:
        return QPageLayout::Portrait;
    case 7:
        return storeActive ? QPageLayout::Landscape : QPageLayout::Portrait;
    case 8:
        return storeActive ? QPageLayout::Portrait : QPageLayout::Landscape;
    default:
        return QPageLayout::Landscape;
    }
}
