#pragma once

#include <QString>

// The firm's own data (the `firmdata` row); the loader maps the columns by name.
struct st_firm_data {
    QString firm_name;
    QString city;
    QString address;
    QString mol;
    QString tax_id;
    QString bulstat;
    int vat_registered = 1;
    double vat_value = 20.0; // VAT rate in percent
    QString firm_name_lat;
    QString city_lat;
    QString address_lat;
    QString mol_lat;

    // Gives every field its blank value.
    void Reset() { *this = st_firm_data(); }
};
