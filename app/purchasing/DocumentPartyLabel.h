#pragma once

#include <QString>

class QLabel;
class QWidget;

// The partner strip of a purchasing document view: a white caption (" ДОСТАВЧИК: ") followed by
// the partner's name in bold yellow, both on grey.
struct DocumentPartyLabel {
    QLabel* caption = nullptr;
    QLabel* name = nullptr; // carries the id as its object name

    static DocumentPartyLabel Create(QWidget* parent, int nameId, const QString& captionText);
};
