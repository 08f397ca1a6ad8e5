/*
 * Builds the two labels of a partner strip with parent as their Qt parent, which owns them; the
 * caller lays them out. The name label starts with no text and carries nameId as its object name,
 * so it can be found by that id. Every caption gets the same fixed object name.
 */
#include "app/purchasing/DocumentPartyLabel.h"

#include <QLabel>

using namespace Qt::StringLiterals;

DocumentPartyLabel DocumentPartyLabel::Create(QWidget* parent, int nameId, const QString& captionText) {
    DocumentPartyLabel party;
    party.caption = new QLabel(captionText, parent);
    party.caption->setObjectName(u"partyCaption"_s);
    party.caption->setStyleSheet(
        u"QLabel { background: rgb(128, 128, 128); color: white; font: bold 10pt Tahoma; }"_s);
    party.name = new QLabel(parent);
    party.name->setObjectName(QString::number(nameId));
    party.name->setStyleSheet(
        u"QLabel { background: rgb(128, 128, 128); color: rgb(255, 255, 0); font: bold 10pt Tahoma; }"_s);
    return party;
}
