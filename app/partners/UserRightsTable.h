#pragma once

#include <QList>
#include <QString>

// One right of the users dialog's rights tree: its position in the permissions text, the
// position of its heading (0 for a right at the root) and its caption.
struct UserRightEntry {
    int position;
    int heading;
    QString caption;
};

// Every right in the order of the tree; a right with a heading follows that heading.
const QList<UserRightEntry>& UserRightsTable();
