#pragma once

#include <QStringList>
#include <functional>

class CBrinvastelDoc;

// Hiding partners and showing them again, as every partners list does it: the change is stored
// first, and a list takes its rows off only once the database has taken it.
namespace PartnerHiding {

// From this many selected rows on, a list reloads after a hide instead of taking rows off one by one.
constexpr int ReloadFromRows = 50;

// The whole command on the partners with these ids (hidden 1 hides, 0 shows again): nothing
// without an id; the right to change partners; the operator's confirmation; one statement for
// all of them under the wait cursor. A failure is told and nothing else happens. After a stored
// change `stored` runs (a list takes the hidden rows off there), then the closing message; after
// a hide while the settings list hidden partners, it offers to stop listing them. Answers true
// when the change was stored.
bool Run(CBrinvastelDoc& doc, const QStringList& partnerIds, int hidden, const std::function<void()>& stored);

} // namespace PartnerHiding
