#pragma once

// The kinds of an item's extra parameters in `stocks_extended` (one row per item and kind):
// a number in `param_value_n` or a text in `param_value_t`.
namespace ItemExtendedParam {

enum Type : int {
    WeightKg = 1,     // number: the item's weight in kilograms
    DataFileName = 2, // text: the name of its file of additional data, in the files folder
    ImageFileName = 3 // text: the name of its picture, in the files folder
};

} // namespace ItemExtendedParam
