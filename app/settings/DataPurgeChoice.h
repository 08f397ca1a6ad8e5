#pragma once

#include <QDate>
#include <array>

// What the operator chose in the data purge dialog: which documents and registers go, for which
// days, and what happens around the deletion.
struct DataPurgeChoice {
    enum PurgeMode {
        Selective = 0,      // chosen kinds of documents and registers
        Full = 1,           // every document kind, and registers on request
        PreviousPeriod = 2, // documents up to a day, replaced by opening stock counts on that day
    };
    enum DateMode {
        AllDates = 0, // whatever their date
        UpToDate = 1, // dated up to and including cutDate
        InPeriod = 2, // dated from periodFrom to periodTo, both days included
    };
    // The kinds of documents and operations, in the order their statements run.
    enum Document {
        StockNotes,
        Supplies,
        Invoices,
        Revisions,
        Production,
        SoldMaterials,
        Proformas,
        Offers,
        Requests,
        CashRegister,
        Warranty,
        Transfers,
        DocumentCount
    };
    // The registers, in the order their statements run.
    enum Register { Partners, Items, Groups, Banks, Units, VirtualStores, RegisterCount };

    int purgeMode = Selective;
    int dateMode = AllDates;
    QDate cutDate = QDate::currentDate();
    QDate periodFrom = QDate::currentDate();
    QDate periodTo = QDate::currentDate();
    std::array<bool, DocumentCount> documents{};
    std::array<bool, RegisterCount> registers{};
    bool backupFirst = true; // archive the database before anything is deleted
    bool zeroStock = false;  // every stock quantity becomes 0

    bool HasDocumentKind() const {
        for (const bool on : documents)
            if (on)
                return true;
        return false;
    }
};
