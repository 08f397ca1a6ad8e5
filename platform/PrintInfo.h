#pragma once

#include <QRect>

// What a print job tells a printing view about the job and what the view tells it back: the
// page range, the page being printed and whether printing goes on.
struct PrintInfo {
    // The highest page of a document whose length is not known: the job stops after page 1
    // unless the view sets another highest page.
    static constexpr int UnknownMaxPage = 0xFFFF;

    int minPage = 1;
    int maxPage = UnknownMaxPage;
    // The page being prepared or printed, 1 for the first.
    int curPage = 1;
    // Cleared by the view's page preparation to end the job before the current page.
    bool continuePrinting = true;
    // The printable area in tenths of a millimetre: top left (0, 0), y negative down the page.
    QRect drawRect;

    void SetMinPage(int page) { minPage = page; }
    void SetMaxPage(int page) { maxPage = page; }
    int GetMinPage() const { return minPage; }
    int GetMaxPage() const { return maxPage; }
};
