#pragma once

#include "app/data/records/st_partner.h"
#include "app/purchasing/st_request_line.h"

#include <QDateTime>
#include <QList>
#include <QString>

// A request to a supplier as it is stored: the header of `requests_main` and its lines.
struct RequestDocument {
    qint64 number = 0;
    QDateTime date;
    st_partner supplier; // partner_id 0 = none; partner_name is the name stored with the request
    QString preparedBy;
    QString carrier;
    QString notes;
    int completed = 0;
    int hasPrices = 0;
    double total = 0.0; // 0 without prices
    QString currency = QStringLiteral("BGN");
    int storeId = 0; // the store the request was first stored in
    QList<st_request_line> lines;
};
