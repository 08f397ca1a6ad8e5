#pragma once

#include "legacy/LegacyExport.h"
#include "legacy/UpgradeStatement.h"

#include <QDateTime>
#include <QString>

// The quantity of an item at a date, as the data fix before schema 22 computes it from the
// movements dated after the date. Store -1 is the whole firm: its current quantity with the later
// movements undone. For one store, mode 1 sums that store's movements after the date starting from
// zero; any other mode undoes them from the store's current quantity. A service and a code without
// an items row give 0. Rounded half up to 5 decimals. The result says whether the reading succeeded.
UpgradeStatementResult ItemQuantityAtDate(sqlite* db, const QByteArray& code, const QDateTime& date,
                                          int store, int mode, double* quantity);

// The same, for callers that take a failure as 0: the failure is shown, and the quantity is 0.
LEGACY_EXPORT double GetItemQttyAtDateUpgradeProc(sqlite* db, const QString& code, const QDateTime& date,
                                                  int store, int mode);

// Repairs the stock data before the step 21 to 22, in one transaction: every duplicated item code
// is merged into one items row (the first one the engine returns) and every item and store without
// exactly one per-store quantity row gets one, computed from the movements after 1 January 2000.
// 1 when committed; 0 after a failure (shown, rolled back).
LEGACY_EXPORT int FixDataBeforeUpgrade21_TO_22(sqlite* db);
