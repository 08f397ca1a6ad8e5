#pragma once

// What an item or recipe card is opened for: to create a new item, to change a stored one, or to
// create a new item as a copy of a stored one.
enum class CardMode { New = 0, Edit = 1, Copy = 2 };
