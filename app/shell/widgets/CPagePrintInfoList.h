#pragma once

#include "app/shell/widgets/CPagePrintInfo.h"

struct PrintInfo;

#include <array>
#include <vector>

// The pages of one print job or preview as they were laid out, so that any page can be drawn
// again from the same row and the next page knows where to begin; with the owning view's print
// counters and the section-page slots in which document prints note where a block went.
class CPagePrintInfoList {
public:
    static constexpr int SectionSlots = 10;

    CPagePrintInfoList() = default;
    ~CPagePrintInfoList();

    // Empties the list and sets the counters and the section slots to 0 (start of every job).
    void Reset();
    // Appends the page unless the list has that page already (then nothing changes).
    void AddPage(const CPagePrintInfo& page);
    // 1 when the list has the page, else 0.
    int HasPage(int page) const;
    // The page's first row, -1 when the list does not have the page.
    int GetFirstRow(int page) const;
    // The page's last row, -1 when the list does not have the page.
    int GetLastRow(int page) const;
    // Sets the page's last row; nothing when the list does not have the page.
    void SetLastRow(int page, int row);
    // Notes the page in slot 0 to 9 and answers the slot; -1 (and nothing noted) for another slot.
    int SetSectionPage(int slot, int page);
    // The page noted in slot 0 to 9; -1 for another slot.
    int GetSectionPage(int slot) const;
    // The pages in the order they were added.
    const std::vector<CPagePrintInfo>& Pages() const { return m_pages; }

    // The view's own counter.
    int Counter() const { return m_counter; }
    void SetCounter(int value) { m_counter = value; }
    // The number of rows to print, set when printing begins.
    int RowsToPrint() const { return m_rowsToPrint; }
    void SetRowsToPrint(int rows) { m_rowsToPrint = rows; }
    // The highest row index printed so far.
    int MaxPrintedRow() const { return m_maxPrintedRow; }
    void SetMaxPrintedRow(int row) { m_maxPrintedRow = row; }
    // Raises the highest row index printed so far to `row` when that is larger.
    void RaiseMaxPrintedRow(int row);

    // ---- A list printout, whose length is found while it prints ----
    // The highest page while rows remain: high enough that the job asks for another page, and
    // not the job's "unknown length" mark.
    static constexpr int OpenEndedMaxPage = 65534;
    // Before the first page: pages 1 to OpenEndedMaxPage, the list emptied, `rows` to print.
    void BeginListPrint(PrintInfo& info, int rows);
    // Before each page: a page not laid out yet starts just after the last row of the page
    // before it; with no row left the job ends with the page before it.
    void PrepareListPage(PrintInfo& info);
    // After page info.curPage was drawn from firstRow to lastRow (firstRow - 1: no row): notes
    // its last row and asks for another page exactly while rows remain.
    void ListPagePrinted(PrintInfo& info, int firstRow, int lastRow);

    // ---- A document printout: rows, then closing blocks on the pages where they fit ----
    // Before the first page: pages 1 to OpenEndedMaxPage, the list emptied, `rows` to print and
    // no row printed yet.
    void BeginDocumentPrint(PrintInfo& info, int rows);
    // After `row` was drawn on `page`: notes it as the page's last row, the highest row printed so
    // far (when it is) and the row's page.
    void DocumentRowPrinted(int page, int row);
    // The page the row was last drawn on in this job; -1 when it was not drawn.
    int PageOfRow(int row) const;
    // Before each page: a page not laid out yet starts just after the last row of the page before
    // it; once the document's last page has been printed (`finished`) the job ends before this page.
    void PrepareDocumentPage(PrintInfo& info, bool finished);
    // Before each page of a printout whose pages end themselves: a page not laid out yet starts just
    // after the last row of the page before it, while that page was laid out; otherwise the job ends
    // with the page before it.
    void PrepareContinuedPage(PrintInfo& info);

private:
    // Position of the page's entry, -1 when the list does not have the page.
    int IndexOf(int page) const;

    std::vector<CPagePrintInfo> m_pages;
    int m_counter = 0;
    int m_rowsToPrint = 0;
    int m_maxPrintedRow = 0;
    std::array<int, SectionSlots> m_sectionPages{};
    std::vector<int> m_rowPages; // a document printout's page of each row, -1 until drawn
};
