#pragma once

// One laid-out page of a list printout: which rows it starts and ends with.
struct CPagePrintInfo {
    // The second value is not kept: the reserved field is always 0.
    CPagePrintInfo(int page, int /*ignored*/, int firstRow, int lastRow)
        : m_page(page), m_firstRow(firstRow), m_lastRow(lastRow) {}

    int m_page; // 1 for the first page
    int m_reserved = 0;
    int m_firstRow; // index of the first row printed on the page
    int m_lastRow;  // index of the last row printed on the page
};
