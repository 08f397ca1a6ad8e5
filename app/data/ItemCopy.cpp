/*
 * Builds SQL fragments that read an item's name, group or unit from `stocks` by its code, each a
 * subquery that is NULL only when no item has the code. OfOr wraps that subquery in COALESCE with
 * the line's own value, and GroupName feeds the group subquery into a look-up on `groups`.
 */
#include "app/data/ItemCopy.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"

namespace {

const char* Column(ItemCopy::Field field) {
    switch (field) {
    case ItemCopy::Field::Name:
        return "stock_name";
    case ItemCopy::Field::Group:
        return "stock_group";
    case ItemCopy::Field::Units:
        return "units";
    }
    // A Field value outside the three cases reads the `code` column.
    return "code";
}

} // namespace

QByteArray ItemCopy::Of(const QString& code, Field field) {
    // An item's empty field reads as empty, so that only a missing item gives NULL.
    return SqlGateway::Format("(SELECT COALESCE(%s, '') FROM stocks WHERE code = '%q' LIMIT 1)",
                              Column(field), ToAnsi(code).constData());
}

QByteArray ItemCopy::OfOr(const QString& code, Field field, const QString& own) {
    return SqlGateway::Format("COALESCE(%s, '%q')", Of(code, field).constData(), ToAnsi(own).constData());
}

QByteArray ItemCopy::OfOr(const QString& code, Field field, int own) {
    // The own number is written as a quoted text literal, so own 5 gives '5'.
    return SqlGateway::Format("COALESCE(%s, '%d')", Of(code, field).constData(), own);
}

QByteArray ItemCopy::NameGroupUnits(const QString& code) {
    // Each of the three is its own subquery on `stocks`, looked up separately.
    return Of(code, Field::Name) + ", " + Of(code, Field::Group) + ", " + Of(code, Field::Units);
}

QByteArray ItemCopy::GroupName(const QString& code) {
    return SqlGateway::Format("COALESCE((SELECT name FROM groups WHERE id = %s), '')",
                              Of(code, Field::Group).constData());
}
