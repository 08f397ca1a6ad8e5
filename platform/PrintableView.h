#pragma once

#include "platform/PlatformExport.h"
#include "platform/PrintDC.h"
#include "platform/PrintInfo.h"

// The page callbacks a printing view gives a PrintJob. The job calls OnBeginPrinting once,
// then for each page OnPrepareDC and, unless that ended the job, OnPrint; OnEndPrinting last.
// Pages follow one another while the current page does not pass info.maxPage, which the view
// may raise again while rows remain.
class BVPLATFORM_EXPORT PrintableView {
public:
    virtual ~PrintableView() = default;

    // Before the first page: set the page range, reset the pagination, make fonts.
    virtual void OnBeginPrinting(PrintDC&, PrintInfo&) {}
    // Before each page: lay the page out; clear info.continuePrinting to end before it.
    virtual void OnPrepareDC(PrintDC&, PrintInfo&) {}
    // Draws page info.curPage.
    virtual void OnPrint(PrintDC& dc, PrintInfo& info) = 0;
    // After the last page, also when the job failed part way.
    virtual void OnEndPrinting(PrintDC&, PrintInfo&) {}
};
