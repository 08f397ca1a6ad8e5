#pragma once

#include "app/shell/widgets/CColumnInfoList.h"

#include <QList>
#include <QString>

class QWidget;

// A register's printed-columns layout as it is kept in section "Settings": read with its version
// check, and changed by the operator through the column chooser.
class PrintedColumnsSetting {
public:
    // A list column the chooser offers.
    struct Offered {
        int column;
        QString caption;   // the list's header text
        int fallbackWidth; // the width it prints with when the layout has no entry for it yet
    };

    // Reads the layout under `key`; a missing one, or one of another version (column 99), is
    // replaced by the default text for good.
    static void Read(CColumnInfoList* layout, const QString& key, const QString& defaultText, int version);
    // The column chooser: "№ по ред" first, then the offered columns with their captions (up to
    // 128 characters), ticked as the layout prints them. On OK each tick becomes the column's
    // visible flag (the widths stay) and the layout is stored under `key`; false on Cancel.
    static bool Choose(CColumnInfoList* layout, const QString& key, const QList<Offered>& columns,
                       QWidget* parent);
};
