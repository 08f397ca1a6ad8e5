#pragma once

// One printed column of a report layout.
struct columninfo {
    int column = -1;
    // 0 or 1.
    int visible = 0;
    int width = 0;
};
