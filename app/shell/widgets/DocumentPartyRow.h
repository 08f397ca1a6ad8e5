#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

// The partner strip of a document view: a white caption (" ДОСТАВЧИК: ", " КЛИЕНТ: ") followed by
// the partner's name in bold yellow, both on grey. The view appends its own controls to `layout`.
struct DocumentPartyRow {
    QLabel* caption = nullptr; // named by the caller, "partyCaption" unless told
    QLabel* name = nullptr;    // carries the id as its object name; a long name is cut (NameLabel)
    QHBoxLayout* layout = nullptr;

    static DocumentPartyRow Create(QWidget* parent, int nameId, const QString& captionText,
                                   const QString& captionName = QStringLiteral("partyCaption"));
};
