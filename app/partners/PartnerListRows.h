#pragma once

#include "app/data/BackgroundWorker.h"
#include "app/shell/widgets/ListRow.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// What one load of a partners list runs: which partners and the search text that filters them.
struct st_partner_list_load {
    QString databasePath;
    int kind = 0;       // 0 all, 1 customers, 2 suppliers
    int showHidden = 0; // 1 lists hidden partners too
    QString searchText; // empty: every row
    // A picker's current partner (0 none): listed whatever the kind and hidden filters say.
    int currentPartnerId = 0;
};

// The partners list: its statement, its rows' cells and their background load (ListLoad). A row
// holds the sixteen shown cells and the partner id last; the search text is looked for inside the
// name, city, address, identification number, VAT number, MOL, phones, fax, e-mail, URL, notes and
// contact person, never across two of them.
class PartnerListLoader : public BackgroundWorker<ListRow> {
public:
    enum Cell {
        Name,
        Customer,
        Supplier,
        City,
        Address,
        TaxId,
        VatRegistered,
        VatNumber,
        Mol,
        Phone,
        Fax,
        Email,
        Url,
        Payment,
        PriceLevel,
        Notes,
        PartnerId,
        CellCount
    };

    PartnerListLoader(const st_partner_list_load& block, std::function<void()> notify);

    void Start();
    bool TakeRows(std::vector<ListRow>* out, size_t maxRows = size_t(-1)) { return Take(out, maxRows); }

    // The list statement of a load.
    static QByteArray Statement(const st_partner_list_load& block);
    // The text of a payment method and of a price level; empty for an unknown code.
    static QString PaymentText(int code);
    static QString PriceLevelText(int code);
    // The whole load on the calling thread.
    static int LoadAll(const st_partner_list_load& block, std::vector<ListRow>* out);

private:
    static Body LoadBody(const st_partner_list_load& block);

    st_partner_list_load m_block;
};

struct st_partner;

// The list row of a stored partner, with the texts a load gives it.
ListRow PartnerListRow(const st_partner& partner);
