#pragma once

#include <QString>

class CBrinvastelDoc;
class QWidget;

// The quick reports on one partner that the partners lists open.
namespace PartnerReportCommands {

enum class Documents { Deliveries, Sales };

// The summary of the partner's debts (no right needed).
void ShowDebts(CBrinvastelDoc& doc, int partnerId, QWidget* parent);
// The stored deliveries from the partner (right 131) or sales to it (right 135), the partner's
// name as the browser's text; a refused right is told and nothing opens.
void ShowDocuments(CBrinvastelDoc& doc, Documents kind, int partnerId, const QString& partnerName,
                   QWidget* parent);

} // namespace PartnerReportCommands
