#include "app/settings/DataPurgeRules.h"

#include <initializer_list>

namespace {

using Choice = DataPurgeChoice;

bool AllTicked(const Choice& choice, std::initializer_list<Choice::Document> kinds) {
    for (const Choice::Document kind : kinds)
        if (!choice.documents[kind])
            return false;
    return true;
}

// The item register may go only with every document that names items (the cash register names
// none), whatever their date.
bool ItemsMayGo(const Choice& choice) {
    return choice.dateMode == Choice::AllDates &&
           AllTicked(choice, {Choice::Supplies, Choice::StockNotes, Choice::Invoices, Choice::Proformas,
                              Choice::SoldMaterials, Choice::Revisions, Choice::Offers, Choice::Production,
                              Choice::Requests, Choice::Warranty, Choice::Transfers});
}

// The partner register may go only with every document that names partners.
bool PartnersMayGo(const Choice& choice) {
    return choice.dateMode == Choice::AllDates &&
           AllTicked(choice,
                     {Choice::Supplies, Choice::StockNotes, Choice::Invoices, Choice::Proformas,
                      Choice::SoldMaterials, Choice::Requests, Choice::CashRegister, Choice::Warranty});
}

bool BanksMayGo(const Choice& choice) {
    return choice.dateMode == Choice::AllDates &&
           AllTicked(choice, {Choice::Supplies, Choice::StockNotes, Choice::Invoices, Choice::Proformas,
                              Choice::SoldMaterials, Choice::CashRegister});
}

// Zeroing the stock fits only a purge of the whole stock history: every stock-moving document,
// whatever its date.
bool StockMayBeZeroed(const Choice& choice) {
    if (choice.registers[Choice::Items] || choice.dateMode != Choice::AllDates)
        return false;
    if (choice.purgeMode == Choice::Full)
        return true;
    return choice.purgeMode == Choice::Selective &&
           AllTicked(choice, {Choice::Supplies, Choice::StockNotes, Choice::SoldMaterials, Choice::Production,
                              Choice::Transfers, Choice::Revisions});
}

} // namespace

namespace DataPurgeRules {

void ApplyModePreset(DataPurgeChoice* choice) {
    switch (choice->purgeMode) {
    case Choice::Full:
        choice->dateMode = Choice::AllDates;
        choice->documents.fill(true);
        choice->registers.fill(false);
        for (const Choice::Register kept :
             {Choice::Partners, Choice::Items, Choice::Groups, Choice::Banks, Choice::Units})
            choice->registers[kept] = true;
        break;
    case Choice::PreviousPeriod:
        choice->dateMode = Choice::UpToDate;
        choice->documents.fill(true);
        choice->registers.fill(false);
        break;
    default:
        choice->dateMode = Choice::AllDates;
        choice->documents.fill(false);
        choice->registers.fill(false);
        break;
    }
    choice->registers[Choice::VirtualStores] = false;
    choice->backupFirst = true;
}

Enabled ApplyControlRules(DataPurgeChoice* choice) {
    auto& registers = choice->registers;
    const bool itemsMayGo = ItemsMayGo(*choice);
    const bool partnersMayGo = PartnersMayGo(*choice);
    if (!itemsMayGo)
        registers[Choice::Items] = false;
    if (!partnersMayGo)
        registers[Choice::Partners] = false;
    if (!BanksMayGo(*choice))
        registers[Choice::Banks] = false;
    if (!registers[Choice::Items]) {
        registers[Choice::Groups] = false;
        registers[Choice::Units] = false;
    }
    registers[Choice::VirtualStores] = false;

    const int mode = choice->purgeMode;
    const bool selective = mode == Choice::Selective;
    Enabled enabled;
    enabled.allDates = mode == Choice::Selective || mode == Choice::Full;
    enabled.upToDate = mode == Choice::Selective || mode == Choice::PreviousPeriod;
    enabled.cutDate = enabled.upToDate && choice->dateMode == Choice::UpToDate;
    enabled.inPeriod = selective;
    enabled.period = selective && choice->dateMode == Choice::InPeriod;
    for (const Choice::Document kind : {Choice::Supplies, Choice::StockNotes, Choice::SoldMaterials,
                                        Choice::Revisions, Choice::Production, Choice::Transfers})
        enabled.documents[kind] = selective;
    for (const Choice::Document kind : {Choice::Invoices, Choice::Proformas, Choice::Offers, Choice::Requests,
                                        Choice::CashRegister, Choice::Warranty})
        enabled.documents[kind] = enabled.upToDate;
    enabled.registers[Choice::Partners] = partnersMayGo;
    enabled.registers[Choice::Items] = mode == Choice::Full || itemsMayGo;
    enabled.registers[Choice::Groups] = registers[Choice::Items];
    enabled.registers[Choice::Units] = registers[Choice::Items];
    // The bank accounts' box opens without the sold materials; the rule above still clears it
    // until they are ticked too.
    enabled.registers[Choice::Banks] =
        choice->dateMode == Choice::AllDates &&
        AllTicked(*choice, {Choice::Invoices, Choice::StockNotes, Choice::Proformas, Choice::CashRegister,
                            Choice::Supplies});
    enabled.registers[Choice::VirtualStores] = false;
    enabled.zeroStock = StockMayBeZeroed(*choice);
    if (!enabled.zeroStock)
        choice->zeroStock = false;
    return enabled;
}

} // namespace DataPurgeRules
