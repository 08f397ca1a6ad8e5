#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The items a view's loads found damaged (goods without a quantity), told to the operator on the
// user-interface thread after a load, each item once in the view's life: every search loads the list
// again, and the message must not follow each one.
class DamagedItemsReport {
public:
    // Reports the items not reported before (CBrinvastelDoc::ReportDamagedItem), in order.
    void Report(const QStringList& codes);

private:
    QSet<QString> m_reported;
};
