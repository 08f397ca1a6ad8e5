#pragma once

#include "app/sales/SaleSaveStatements.h"

#include <QByteArray>
#include <QList>

class CBrinvastelDoc;

// Builds the statements that save a document that is already stored: its header values, partner
// and firm copies and the dates of its rows are rewritten; its lines, amounts, discount and stock
// stay as the first save left them (the view keeps them locked on a saved document). A saved
// invoice's companion stock note keeps its own date and client: its stock left on that day.
class SaleUpdateStatements {
public:
    // The whole list, common tail included. A cancelled invoice with stock note, and a document of
    // the invoice family whose lines cannot be told apart from those of the other kinds of its
    // number, are refused (shown) and answered with ok false; so is a failed read (reported).
    static SaleSaveStatementList Build(CBrinvastelDoc& doc, const SaleSaveInput& input);
};
