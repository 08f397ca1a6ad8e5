#pragma once

#include <QString>

// One item group (a `groups` row); the groups form a tree by parent id.
struct st_group {
    int id = 0;
    QString name;
    int parent_id = 0; // 0 = top level
};
