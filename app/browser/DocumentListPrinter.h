#pragma once

#include "app/browser/DocumentListPrintData.h"
#include "platform/PrintableView.h"

#include <optional>

class CBrinvastelDoc;
class CPagePrintInfoList;
class QPrinter;
class QWidget;
enum class UserRight : int;

// The browser's list as a print job: pages are laid out while they print, each starting just
// after the last row of the page before it, until every row is on paper.
class DocumentListPrinter : public PrintableView {
public:
    // `pages` is the browser's page list, reset when the job begins.
    DocumentListPrinter(DocumentListPrintData data, CPagePrintInfoList& pages);

    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;

    // The print command of the browser: refuses a mode without a printout and a user without the
    // mode's right (each with its message), lets the operator choose the printer, then prints.
    // Answers true when the list was printed.
    static bool Run(CBrinvastelDoc& doc, DocumentListPrintData data, CPagePrintInfoList& pages,
                    QWidget* parent);
    // False for the quick reports, whose lists are not printed.
    static bool IsPrintable(int mode);
    // The right printing the mode's list asks for; none for the modes printed by everyone.
    static std::optional<UserRight> RequiredRight(int mode);

private:
    DocumentListPrintData m_data;
    CPagePrintInfoList& m_pages;
};
