#pragma once

#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One printed row of a request: the line list's texts as the view shows them.
struct RequestPrintLine {
    QString code;
    QString supplierCode;
    QString name;
    QString unit;
    QString quantity;
    QString price;
    QString amount;
    QString note;
};

// A request to a supplier as its printout shows it, taken from the request view when printing
// starts. Printing reads it and writes nothing back.
struct RequestPrintDocument {
    qint64 number = 0;
    QDateTime date;
    bool hasPrices = false;
    bool pricesHidden = false; // the user may not see prices: the totals print "скрито"
    st_partner supplier;
    st_firm_data firm;
    QString preparedBy;
    QString carrier;
    QString currency;
    double net = 0.0;
    double vat = 0.0;
    double total = 0.0;
    QList<RequestPrintLine> lines;
};
