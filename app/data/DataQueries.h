#pragma once

#include "app/data/records/st_firm_data.h"

#include <QString>
#include <QStringList>
#include <optional>

struct sqlite;

// Lookups that tell a failed query apart from an empty answer. The document's public routines
// answer a fixed value after a failure; the routines that go on to change data use these instead,
// so that a lookup that failed is never taken for "none" or "free". A failure is reported (shown
// and logged) and answered as no value.
namespace DataQueries {

// The id of every store, as text, in the engine's order.
std::optional<QStringList> StoreIds(sqlite* db);
// The largest partner id; 0 when there is no partner.
std::optional<int> MaxPartnerId(sqlite* db);
// Whether a partner has the name, or the tax number when one is given; false for an empty name,
// which is not looked up.
std::optional<bool> PartnerExists(sqlite* db, const QString& name, const QString& taxId);
// The firm's VAT rate in percent; 20.0 when none is stored.
std::optional<double> VatRate(sqlite* db);
// The firm's own data; the reset record (VAT-registered, rate 20) when none are stored.
std::optional<st_firm_data> FirmData(sqlite* db);

} // namespace DataQueries
