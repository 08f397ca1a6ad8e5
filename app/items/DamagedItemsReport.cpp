/*
 * Passes each code not seen before, once and in order, to CBrinvastelDoc::ReportDamagedItem.
 */
#include "app/items/DamagedItemsReport.h"

#include "app/data/CBrinvastelDoc.h"

void DamagedItemsReport::Report(const QStringList& codes) {
    for (const QString& code : codes) {
        if (m_reported.contains(code))
            continue;
        m_reported.insert(code);
        CBrinvastelDoc::ReportDamagedItem(code, QString(), 0);
    }
}
