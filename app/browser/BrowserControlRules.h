#pragma once

// What the browser's controls may do in its present state: the enable rule of its buttons and the
// mode's preview and choice. Plain values, so that the rule is the same after every change that
// refreshes it.
class BrowserControlRules {
public:
    // The browser's state the rule looks at.
    struct State {
        int mode = 0;
        bool loading = false;
        bool periodOn = false;
        bool hasRows = false;
        bool hasSelection = false;
    };
    // Which controls are enabled (and whether the preview button is shown at all).
    struct Controls {
        bool periodControls = false; // the two date pickers and the period button
        bool previewShown = false;
        bool preview = false;
        bool clearSearch = false;
        bool print = false;
        bool choose = false;
    };

    static Controls Apply(const State& state);

    // The preview's kind of the mode's documents (0 stock note, 1 invoice, 2 delivery, 3 proforma), -1 when
    // the mode has no preview.
    static int PreviewKind(int mode);
    // True when a double click on a row chooses it (not in the quick reports).
    static bool DoubleClickChooses(int mode);
    // True in the quick reports, which open with the choose and print buttons disabled.
    static bool StartsWithoutChoice(int mode);
};
