/*
 * Builds the partner strip of a document view. The caption and the name share one grey background,
 * so they read as a single band.
 */
#include "app/shell/widgets/DocumentPartyRow.h"

#include "app/shell/widgets/NameLabel.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

DocumentPartyRow DocumentPartyRow::Create(QWidget* parent, int nameId, const QString& captionText,
                                          const QString& captionName) {
    DocumentPartyRow party;
    party.caption = new QLabel(captionText, parent);
    party.caption->setObjectName(captionName);
    party.caption->setStyleSheet(
        u"QLabel { background: rgb(128, 128, 128); color: white; font: bold 10pt Tahoma; }"_s);
    // The id goes into the object name as decimal text. The name label starts empty and is filled
    // by the view later.
    party.name = new NameLabel(parent);
    party.name->setObjectName(QString::number(nameId));
    party.name->setStyleSheet(
        u"QLabel { background: rgb(128, 128, 128); color: rgb(255, 255, 0); font: bold 10pt Tahoma; }"_s);
    party.layout = new QHBoxLayout;
    party.layout->setSpacing(0);
    party.layout->addWidget(party.caption);
    // Only the name stretches, so a long partner name takes the spare width and the caption keeps
    // its own. The 4-pixel gap closes the strip before the view's own controls.
    party.layout->addWidget(party.name, 1);
    party.layout->addSpacing(4);
    return party;
}
