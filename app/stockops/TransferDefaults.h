#pragma once

#include <QString>

class CBrinvastelDoc;

// What a new transfer is filled with before the operator types anything.
class TransferDefaults {
public:
    // "Предал:": the source store's materially responsible person; without one, by the Settings
    // value "AutoCompleteNameMode": 1 (the default) the name last given on a sale, 2 the current
    // user's real name, any other value nothing.
    static QString GivenBy(CBrinvastelDoc& doc, const QString& sourceStoreMol);
};
