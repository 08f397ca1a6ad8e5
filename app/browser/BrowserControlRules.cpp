/*
 * Derives the enabled state of the browser's controls from a plain State value, and maps mode
 * numbers to a preview kind and to the choice behaviour. Apply gives the same result for the same
 * state, so the dialog can call it after every change.
 */
#include "app/browser/BrowserControlRules.h"

namespace {

// The kinds of the quick preview.
constexpr int StockNotePreview = 0;
constexpr int InvoicePreview = 1;
constexpr int SupplyNotePreview = 2;
constexpr int ProformaPreview = 3;

} // namespace

BrowserControlRules::Controls BrowserControlRules::Apply(const State& state) {
    // While a load runs, every control is disabled; only the visibility of the preview button does
    // not depend on loading.
    const bool idle = !state.loading;
    Controls controls;
    controls.periodControls = state.periodOn && idle;
    controls.previewShown = PreviewKind(state.mode) >= 0;
    controls.preview = state.hasSelection && idle;
    controls.clearSearch = idle;
    controls.print = state.hasRows && idle;
    controls.choose = state.hasSelection && idle;
    return controls;
}

// Modes 0 to 4, 12, 13 and 15 have a preview. For example, mode 13 gives InvoicePreview (1) and
// mode 5 gives -1, which Apply turns into a hidden preview button.
int BrowserControlRules::PreviewKind(int mode) {
    switch (mode) {
    case 0:
        return SupplyNotePreview;
    case 1:
    case 2:
        return StockNotePreview;
    case 3:
    case 12:
    case 13:
    case 15:
        return InvoicePreview;
    case 4:
        return ProformaPreview;
    default:
        return -1;
    }
}

bool BrowserControlRules::DoubleClickChooses(int mode) {
    return mode < 19 || mode > 23;
}

bool BrowserControlRules::StartsWithoutChoice(int mode) {
    return mode >= 19 && mode <= 22;
}
