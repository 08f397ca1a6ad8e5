#pragma once

// Hands a field of a page's values to its setter when it differs from the value the page showed at
// first: the options kept in the database, and those a page stores only when the operator changed
// them. Every other option is stored as shown, changed or not.
template <typename Values, typename Field, typename Setter>
void StoreChanged(const Values& loaded, const Values& now, Field Values::*field, Setter&& set) {
    if (now.*field != loaded.*field)
        set(now.*field);
}

// The value of a box that shows the negation of its option ("print the codes" over "without
// codes"), and back.
inline int NegatedOption(int value) {
    return value == 0 ? 1 : 0;
}
