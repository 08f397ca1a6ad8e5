// The quantity an item had at the end of a past day: only the current quantity is kept, so every
// stock movement dated after the day is undone.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StockStatements.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <array>

namespace {} // namespace

double CBrinvastelDoc::GetItemQttyAtDate(const QString& code, const QDateTime& day, int storeId,
                                         int movementOnly, int skipServiceTest, int /*unused*/) {
    if (skipServiceTest == 0 && IsService(code) == 1)
        return 0.0;
    SqlTable table;
    const QByteArray sql =
        StockStatements::QuantityAtDate(ToAnsi(code), ToAnsi(GetDateAsSQLString(day)), storeId);
    if (!SqlGateway::Query(GetDB(1), sql, &table))
        return 0.0;

    std::array<double, StockStatements::MovementKinds + 1> sums{};
    for (int row = 1; row <= table.rows(); ++row) {
        const int type = table.toInt(row, 0);
        if (type < 0 || type >= static_cast<int>(sums.size()) || table.isNull(row, 0) || table.isNull(row, 1))
            continue;
        sums[static_cast<size_t>(type)] = table.toDouble(row, 1);
    }

    // The movements after the day, added up as they changed the quantity.
    double movedSince = 0.0;
    for (size_t type = 1; type < sums.size(); ++type)
        movedSince += StockStatements::MovementSign(static_cast<int>(type)) * sums[type];
    if (storeId != kWholeFirm && movementOnly == 1)
        return RoundNumber(movedSince, 5);
    return RoundNumber(sums[0] - movedSince, 5);
}
