/*
 * Records the row range of each laid-out page for a print job or preview that finds its length
 * while it prints, so that any page can be drawn again and the next page starts after it. A job
 * calls one Begin method first. Before each page it calls a Prepare method, which adds an entry
 * for a page not laid out yet, or ends the job by lowering the PrintInfo's maximum page and
 * clearing continuePrinting. After drawing it calls ListPagePrinted or DocumentRowPrinted, which
 * fix the page's last row. Entries are found by a linear search on the page number.
 */
#include "app/shell/widgets/CPagePrintInfoList.h"

#include "platform/PrintInfo.h"

#include <algorithm>

CPagePrintInfoList::~CPagePrintInfoList() {
    Reset();
}

void CPagePrintInfoList::Reset() {
    m_pages.clear();
    m_counter = 0;
    m_rowsToPrint = 0;
    m_maxPrintedRow = 0;
    m_sectionPages.fill(0);
    m_rowPages.clear();
}

int CPagePrintInfoList::IndexOf(int page) const {
    // From the head, the first entry of the page: a page occurs at most once anyway.
    const auto found = std::find_if(m_pages.begin(), m_pages.end(),
                                    [page](const CPagePrintInfo& entry) { return entry.m_page == page; });
    return found == m_pages.end() ? -1 : int(found - m_pages.begin());
}

void CPagePrintInfoList::AddPage(const CPagePrintInfo& page) {
    if (IndexOf(page.m_page) < 0)
        m_pages.push_back(CPagePrintInfo(page.m_page, 0, page.m_firstRow, page.m_lastRow));
}

int CPagePrintInfoList::HasPage(int page) const {
    return IndexOf(page) >= 0 ? 1 : 0;
}

int CPagePrintInfoList::GetFirstRow(int page) const {
    const int index = IndexOf(page);
    return index >= 0 ? m_pages[index].m_firstRow : -1;
}

int CPagePrintInfoList::GetLastRow(int page) const {
    const int index = IndexOf(page);
    return index >= 0 ? m_pages[index].m_lastRow : -1;
}

void CPagePrintInfoList::SetLastRow(int page, int row) {
    const int index = IndexOf(page);
    if (index >= 0)
        m_pages[index].m_lastRow = row;
}

int CPagePrintInfoList::SetSectionPage(int slot, int page) {
    if (slot < 0 || slot >= SectionSlots)
        return -1;
    m_sectionPages[slot] = page;
    return slot;
}

int CPagePrintInfoList::GetSectionPage(int slot) const {
    return slot >= 0 && slot < SectionSlots ? m_sectionPages[slot] : -1;
}

void CPagePrintInfoList::RaiseMaxPrintedRow(int row) {
    m_maxPrintedRow = std::max(m_maxPrintedRow, row);
}

void CPagePrintInfoList::BeginListPrint(PrintInfo& info, int rows) {
    info.SetMinPage(1);
    info.SetMaxPage(OpenEndedMaxPage);
    Reset();
    SetRowsToPrint(rows);
}

void CPagePrintInfoList::PrepareListPage(PrintInfo& info) {
    if (!info.continuePrinting || HasPage(info.curPage))
        return;
    // A page before it that is missing from the list gives -1, which ends the job below instead of
    // starting over at row 0.
    const int previousLast = info.curPage > 1 ? GetLastRow(info.curPage - 1) : -1;
    const int firstRow = previousLast + 1;
    if ((info.curPage == 1 || previousLast >= 0) && firstRow < m_rowsToPrint) {
        // The row count stands in as the last row until ListPagePrinted sets it. With 25 rows and
        // page 1 ending at row 19, page 2 becomes rows 20 to 25; after it prints 20 to 24 no row
        // is left, and the maximum page becomes 2.
        AddPage(CPagePrintInfo(info.curPage, 0, firstRow, m_rowsToPrint));
        return;
    }
    // Never below the minimum page: with no rows at all, page 1 finds 0 not below 0 and the
    // maximum page becomes 1.
    info.SetMaxPage(std::max(info.curPage - 1, info.GetMinPage()));
    info.continuePrinting = false;
}

void CPagePrintInfoList::ListPagePrinted(PrintInfo& info, int firstRow, int lastRow) {
    if (lastRow >= firstRow && firstRow >= 0) {
        RaiseMaxPrintedRow(lastRow);
        SetLastRow(info.curPage, lastRow);
    }
    // A page with no row (firstRow -1), or one reaching the last row, fixes the maximum at this
    // page, so the job ends after it.
    const bool rowsLeft = firstRow >= 0 && lastRow + 1 < m_rowsToPrint;
    info.SetMaxPage(rowsLeft ? OpenEndedMaxPage : info.curPage);
}

void CPagePrintInfoList::BeginDocumentPrint(PrintInfo& info, int rows) {
    BeginListPrint(info, rows);
    // Reset leaves 0, which would already count row 0 as printed; with -1 the first printed row, 0
    // included, raises it.
    SetMaxPrintedRow(-1);
    m_rowPages.assign(size_t(std::max(rows, 0)), -1);
}

void CPagePrintInfoList::DocumentRowPrinted(int page, int row) {
    RaiseMaxPrintedRow(row);
    SetLastRow(page, row);
    if (row >= 0 && size_t(row) < m_rowPages.size())
        m_rowPages[size_t(row)] = page;
}

int CPagePrintInfoList::PageOfRow(int row) const {
    return row >= 0 && size_t(row) < m_rowPages.size() ? m_rowPages[size_t(row)] : -1;
}

void CPagePrintInfoList::PrepareDocumentPage(PrintInfo& info, bool finished) {
    if (!info.continuePrinting || HasPage(info.curPage))
        return;
    if (finished) {
        info.SetMaxPage(std::max(info.curPage - 1, info.GetMinPage()));
        info.continuePrinting = false;
        return;
    }
    // A missing page before gives -1 and so row 0; the entry's last row is first - 1 until a row
    // is printed on it.
    const int first = info.curPage > 1 ? GetLastRow(info.curPage - 1) + 1 : 0;
    AddPage(CPagePrintInfo(info.curPage, 0, first, first - 1));
}

void CPagePrintInfoList::PrepareContinuedPage(PrintInfo& info) {
    if (!info.continuePrinting || HasPage(info.curPage))
        return;
    const int firstRow = info.curPage == 1 ? 0 : GetLastRow(info.curPage - 1) + 1;
    if (info.curPage == 1 || HasPage(info.curPage - 1)) {
        AddPage(CPagePrintInfo(info.curPage, 0, firstRow, firstRow - 1));
        return;
    }
    info.SetMaxPage(std::max(info.curPage - 1, 1));
    info.continuePrinting = false;
}
