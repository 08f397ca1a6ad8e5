/*
 * Holds the one installed document browser in a static function. ChooseOne and Show both run
 * through a shared helper, which tells the operator when no browser is installed and then answers
 * empty.
 */
#include "app/shell/DocumentBrowserHook.h"

#include "app/shell/ModuleNotAvailable.h"

using namespace Qt::StringLiterals;

namespace {

DocumentBrowser& InstalledBrowser() {
    static DocumentBrowser browser;
    return browser;
}

// An empty answer means either cancelled or not installed; callers cannot tell these apart.
QList<ChosenDocument> Run(CBrinvastelDoc& doc, const DocumentBrowserRequest& request, QWidget* parent) {
    if (!InstalledBrowser()) {
        ShowModuleNotAvailable(u"Преглед на документи"_s);
        return {};
    }
    return InstalledBrowser()(doc, request, parent);
}

} // namespace

namespace DocumentBrowserHook {

void Install(DocumentBrowser browser) {
    InstalledBrowser() = std::move(browser);
}

bool IsInstalled() {
    return bool(InstalledBrowser());
}

std::optional<ChosenDocument> ChooseOne(CBrinvastelDoc& doc, const DocumentBrowserRequest& request,
                                        QWidget* parent) {
    const QList<ChosenDocument> chosen = Run(doc, request, parent);
    if (chosen.isEmpty())
        return std::nullopt;
    // In multiple choice, only the first document is kept.
    return chosen.first();
}

void Show(CBrinvastelDoc& doc, const DocumentBrowserRequest& request, QWidget* parent) {
    Run(doc, request, parent);
}

} // namespace DocumentBrowserHook
