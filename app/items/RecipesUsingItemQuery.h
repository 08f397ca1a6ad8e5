#pragma once

#include <QString>
#include <vector>

class CBrinvastelDoc;

// The products and services whose composition holds an item, read as the list of
// RecipesUsingItemDlg shows them.
class RecipesUsingItemQuery {
public:
    // One list row: the owner's code and name, its kind text and the item's quantity in it.
    struct Row {
        QString code;
        QString name;
        QString kind;
        QString quantity;
    };

    // Reads the owners of itemCode in the order of the item sort setting (by name, or by code,
    // numerically with numeric item codes). False after a reported failure (*out then empty).
    static bool Load(CBrinvastelDoc& doc, const QString& itemCode, std::vector<Row>* out);
    // "услуга" for a service, "изделие" for another recipe, else empty.
    static QString KindText(int isRecipe, int isService);
};
