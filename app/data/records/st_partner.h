#pragma once

#include <QString>

// One partner (customer or supplier): the columns of `partners` in table order.
struct st_partner {
    int partner_id = 0; // 0 = no partner
    int partner_is_customer = 0;
    int partner_is_supplier = 0;
    QString partner_name;
    QString partner_city;
    QString partner_address;
    QString partner_tax_id;
    QString partner_bulstat;
    QString partner_mol;
    QString partner_phone;
    QString partner_fax;
    QString partner_email;
    QString partner_url;
    QString partner_notes;
    QString partner_bank_name;
    QString partner_bank_branch;
    QString partner_bank_code;
    QString partner_bank_acc;
    int partner_vat_registered = 0;
    int partner_prefer_payment = 0; // 0 cash, 1 bank transfer, 2 cash on delivery, 3 card
    int default_price = 1;          // the sale price the partner's lines start from
    QString partner_name_lat;
    QString partner_city_lat;
    QString partner_address_lat;
    QString partner_mol_lat;
    double default_discount = 0.0;
    int defer_payment = 0;
    QString responsible_person;
    int is_hidden = 0;
    QString transporter;

    // Gives every field its blank value.
    void Reset() { *this = st_partner(); }
};
