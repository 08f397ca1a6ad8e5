/*
 * Holds the installed quick preview in a static function. Show forwards its arguments unchanged,
 * or reports the preview as unavailable when none is installed.
 */
#include "app/shell/DocumentPreviewHook.h"

#include "app/shell/ModuleNotAvailable.h"

using namespace Qt::StringLiterals;

namespace {

DocumentPreview& InstalledPreview() {
    static DocumentPreview preview;
    return preview;
}

} // namespace

namespace DocumentPreviewHook {

void Install(DocumentPreview preview) {
    InstalledPreview() = std::move(preview);
}

void Show(CBrinvastelDoc& doc, int kind, qint64 number, int docType, bool fitToParent, QWidget* parent) {
    if (!InstalledPreview()) {
        ShowModuleNotAvailable(u"Бърз преглед на документ"_s);
        return;
    }
    InstalledPreview()(doc, kind, number, docType, fitToParent, parent);
}

} // namespace DocumentPreviewHook
