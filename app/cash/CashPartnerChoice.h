#pragma once

#include "app/shell/widgets/PartnerChoice.h"

#include <QByteArray>

class SqlTable;

// The partners of the cash register's filter panel: every partner, each told apart as a customer,
// a supplier or both, and which of them the panel's kind tabs list.
class CashPartnerChoice {
public:
    // The kind of a partner, as the panel's tabs tell them apart.
    enum Kind { Both = 0, CustomerOnly = 1, SupplierOnly = 2 };
    // The panel's tabs: every partner, customers, suppliers.
    enum Tab { AllPartners = 0, Customers = 1, Suppliers = 2 };

    // The partners by name with their kind columns (hidden ones only when showHidden).
    static QByteArray Statement(bool showHidden);
    // The kind of a row of that statement.
    static int KindOf(const SqlTable& table, int row);
    // Customers leave suppliers-only out, suppliers customers-only; every partner is on AllPartners.
    static bool IsOnTab(int tab, const PartnerChoice::Partner& partner);
};
