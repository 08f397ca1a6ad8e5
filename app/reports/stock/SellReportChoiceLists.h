#pragma once

#include <QString>
#include <QStringList>

class CBrinvastelDoc;

// The names the sales report panel offers for the document's author and for the transporter,
// each list headed by the entry that sets no condition.
namespace SellReportChoiceLists {

// The first entry of both lists: no condition on that name.
QString NoFilterEntry();

// The people who may have made out a sale, each name once, in alphabetical order. False after a
// reported failure (no names then).
bool LoadAuthors(CBrinvastelDoc& doc, QStringList* names);
// The transporters in alphabetical order. False after a reported failure (no names then).
bool LoadTransporters(CBrinvastelDoc& doc, QStringList* names);

// The condition a list's shown text sets: the name, or empty (no condition) for the no-filter
// entry or no entry at all.
QString ChosenName(const QString& shownText);

} // namespace SellReportChoiceLists
