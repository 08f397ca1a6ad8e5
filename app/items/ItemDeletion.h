#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class CBrinvastelDoc;

// Removing items from the register for good or from sight: the check that an item is used by a
// recipe, a document or a stock count, the deletion of an unused item with every row that hangs on
// it, and hiding or showing items again. Database failures are reported (shown and logged) here.
class ItemDeletion {
public:
    // What the use check found.
    enum class Use { NotUsed, Used, CheckFailed };
    // What a deletion came to: the item is gone; it is used, so nothing was deleted; or a database
    // failure (reported) left everything as it was.
    enum class Result { Deleted, Used, Failed };

    // Asks, in order, whether a recipe, a document line or a stock count other than the opening
    // quantity refers to the item. A sale line with the item's code counts whatever its group (an
    // item without a group is an item). Stops at the first hit; a failed query is reported and
    // answers CheckFailed.
    static Use CheckUse(CBrinvastelDoc& doc, const QString& code);
    // Deletes an item that nothing uses: its row, recipe, store quantities, discounts, prices,
    // other codes, substitutes, extended data and opening-quantity lines, all in one transaction.
    static Result Delete(CBrinvastelDoc& doc, const QString& code);

    // The codes in code page 1251, each quoted as an SQL text, separated by commas.
    static QByteArray QuotedCodeList(const QStringList& codes);
    // Hides (hidden 1) or shows again (hidden 0) the items in one statement; items already so are
    // left alone. 1 done (also for no codes), 0 after a reported failure.
    static int SetHidden(CBrinvastelDoc& doc, const QStringList& codes, int hidden);
};
