#pragma once

#include "app/purchasing/st_offer_header.h"
#include "app/purchasing/st_offer_line.h"

#include <QList>
#include <QString>
#include <array>

// The options an offer printout follows, read when printing starts.
struct OfferPrintOptions {
    bool supplierName = true;            // the supplier line at the top of page 1
    bool pictures = false;               // each line with a picture file prints it
    bool grossPricesInPricelists = true; // price lists show the discount and the price before it
    bool offersWithoutCodes = true;      // offers print no code column
    bool pricelistsWithoutCodes = false; // price lists print no code column
    bool leftMargin = true;              // the text starts 20 mm from the sheet's edge
    bool economic = false;               // no grey fills
    bool condensed = false;              // no inner cell margins
    int itemsFontSize = 1;               // 0 small, 1 normal, 2 large
    int codeColumnMax = 235;             // the widest the code column gets

    // The options kept in the profile; `supplierName` and `pictures` start from their settings
    // and the offer view puts its own choices in.
    static OfferPrintOptions FromProfile();
};

// An offer as it prints, taken from the offer view when printing starts: as an offer, or as a
// price list with or without quantities. Printing reads it and writes nothing back.
struct OfferPrintDocument {
    enum Mode : int {
        AsOffer = 0,
        PriceListWithoutQuantities = 1,
        PriceListWithQuantities = 2,
    };
    static constexpr int TotalRows = 5; // sum, discount, tax base, VAT, total

    int mode = AsOffer;
    st_offer_header header;
    QList<st_offer_line> lines;
    // The texts of the totals list's values, in its row order.
    std::array<QString, TotalRows> totals;
    double vatAmount = 0.0; // the VAT of the totals
    double vatRate = 20.0;  // the firm's rate
    QString firmName;
    int pricePrecision = 2;
    QString picturesFolder; // where item pictures are read from (OfferPicturePath)
    OfferPrintOptions options;
};
