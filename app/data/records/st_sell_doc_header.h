#pragma once

#include "app/data/records/OleZeroDate.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"

#include <QDateTime>
#include <QString>

// The header of a sale or delivery document, handed by value to CGenericSellDoc's constructor.
// The members mean what the members of the same name in CGenericSellDoc mean.
struct st_sell_doc_header {
    long long doc_id = 0;
    QDateTime doc_dt = QDateTime::currentDateTime();
    st_partner partner;
    QString given_by;
    QString received_by;
    QString compiled_by;
    QString transported_by;
    double discount = 0.0;
    QDateTime recv_dt = QDateTime::currentDateTime();
    QString place;
    QString object;
    int pay_by = 0;
    QString slovom;
    int invoiced = 0;
    long long invoice_id = 0;
    QDateTime pay_dt = QDateTime::currentDateTime();
    QString osnovanie;
    QDateTime tax_event_dt = OleZeroDate();
    QString osnovanie_vat;
    QString new_vehicle;
    int doc_type = 0;
    int spare_1 = 0;
    int spare_2 = 0;
    QDateTime spare_dt = OleZeroDate();
    st_firm_data firm;
    int precision = 2;
};
