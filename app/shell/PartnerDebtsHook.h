#pragma once

#include <functional>

class CBrinvastelDoc;
class QWidget;

// The summary of one partner's debts as the partners lists open it without linking the cash
// module: the cash module installs it (AddCashModule).
using PartnerDebtsSummary = std::function<void(CBrinvastelDoc& doc, int partnerId, QWidget* parent)>;

namespace PartnerDebtsHook {

void Install(PartnerDebtsSummary summary);
// Shows the partner's debts modally; without an installed summary the operator is told that it
// is not available.
void Show(CBrinvastelDoc& doc, int partnerId, QWidget* parent);

} // namespace PartnerDebtsHook
