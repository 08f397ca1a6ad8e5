/*
 * Sets a purge mode's starting choices and keeps the choices consistent. ApplyModePreset gives a
 * mode its date mode and ticks. ApplyControlRules then unticks the item, partner and bank
 * registers unless all dates are purged together with every document kind that depends on them.
 * Groups and units follow the item register, and virtual stores are always unticked. It answers
 * which controls the operator may change.
 */
#include "app/settings/DataPurgeRules.h"

#include <initializer_list>

namespace {

using Purge = DataPurgeChoice;

// True when every listed kind is ticked; an empty list yields true.
bool AllKindsTicked(const Purge& choice, std::initializer_list<Purge::Document> kinds) {
    for (const Purge::Document kind : kinds)
        if (!choice.documents[kind])
            return false;
    return true;
}

// The item register may go only with every document that names items (the cash register names
// none), whatever their date.
bool ItemsMayGo(const Purge& choice) {
    return choice.dateMode == Purge::AllDates &&
           AllKindsTicked(choice, {Purge::Supplies, Purge::StockNotes, Purge::Invoices, Purge::Proformas,
                                   Purge::SoldMaterials, Purge::Revisions, Purge::Offers, Purge::Production,
                                   Purge::Requests, Purge::Warranty, Purge::Transfers});
}

// The partner register may go only with every document that names partners.
bool PartnersMayGo(const Purge& choice) {
    return choice.dateMode == Purge::AllDates &&
           AllKindsTicked(choice,
                          {Purge::Supplies, Purge::StockNotes, Purge::Invoices, Purge::Proformas,
                           Purge::SoldMaterials, Purge::Requests, Purge::CashRegister, Purge::Warranty});
}

// Checked by ApplyControlRules to untick the box, while its own enabling test leaves out sold
// materials.
bool BanksMayGo(const Purge& choice) {
    return choice.dateMode == Purge::AllDates &&
           AllKindsTicked(choice, {Purge::Supplies, Purge::StockNotes, Purge::Invoices, Purge::Proformas,
                                   Purge::SoldMaterials, Purge::CashRegister});
}

// Zeroing the stock fits only a purge of the whole stock history: every stock-moving document,
// whatever its date.
bool StockMayBeZeroed(const Purge& choice) {
    // The item register's statements already empty stocks and stores_qtty, and a dated purge never
    // covers the whole history.
    if (choice.registers[Purge::Items] || choice.dateMode != Purge::AllDates)
        return false;
    // Full mode's preset ticks every kind and ApplyControlRules keeps those boxes disabled, so no
    // kind check is needed.
    if (choice.purgeMode == Purge::Full)
        return true;
    // Previous-period mode never allows zeroing; in selective mode, for example, unticking
    // transfers alone disallows it.
    return choice.purgeMode == Purge::Selective &&
           AllKindsTicked(choice, {Purge::Supplies, Purge::StockNotes, Purge::SoldMaterials,
                                   Purge::Production, Purge::Transfers, Purge::Revisions});
}

} // namespace

namespace DataPurgeRules {

void ApplyModePreset(DataPurgeChoice* choice) {
    switch (choice->purgeMode) {
    case Purge::Full:
        choice->dateMode = Purge::AllDates;
        choice->documents.fill(true);
        choice->registers.fill(false);
        // With every kind ticked and all dates, ApplyControlRules leaves all five of these ticked.
        for (const Purge::Register kept :
             {Purge::Partners, Purge::Items, Purge::Groups, Purge::Banks, Purge::Units})
            choice->registers[kept] = true;
        break;
    // A previous-period purge ticks no register, and none could stay ticked, since each needs all
    // dates.
    case Purge::PreviousPeriod:
        choice->dateMode = Purge::UpToDate;
        choice->documents.fill(true);
        choice->registers.fill(false);
        break;
    // Any mode value other than Full or PreviousPeriod gets the selective preset.
    default:
        choice->dateMode = Purge::AllDates;
        choice->documents.fill(false);
        choice->registers.fill(false);
        break;
    }
    choice->registers[Purge::VirtualStores] = false;
    choice->backupFirst = true;
}

Enabled ApplyControlRules(DataPurgeChoice* choice) {
    auto& registers = choice->registers;
    const bool itemsMayGo = ItemsMayGo(*choice);
    const bool partnersMayGo = PartnersMayGo(*choice);
    // Items and partners are tested before anything is cleared, so their enabled flags below
    // follow the documents and dates, not the current ticks.
    if (!itemsMayGo)
        registers[Purge::Items] = false;
    if (!partnersMayGo)
        registers[Purge::Partners] = false;
    if (!BanksMayGo(*choice))
        registers[Purge::Banks] = false;
    // Unticking one item document clears items here and then groups and units in the same pass.
    if (!registers[Purge::Items]) {
        registers[Purge::Groups] = false;
        registers[Purge::Units] = false;
    }
    registers[Purge::VirtualStores] = false;

    const int mode = choice->purgeMode;
    const bool selective = mode == Purge::Selective;
    Enabled enabled;
    // Full mode allows only all dates, previous period only up to a day, and selective mode any of
    // the three.
    enabled.allDates = mode == Purge::Selective || mode == Purge::Full;
    enabled.upToDate = mode == Purge::Selective || mode == Purge::PreviousPeriod;
    enabled.cutDate = enabled.upToDate && choice->dateMode == Purge::UpToDate;
    enabled.inPeriod = selective;
    enabled.period = selective && choice->dateMode == Purge::InPeriod;
    // Stock-moving kinds can change only in selective mode, the others also in previous-period
    // mode; in Full mode every kind box is disabled.
    for (const Purge::Document kind : {Purge::Supplies, Purge::StockNotes, Purge::SoldMaterials,
                                       Purge::Revisions, Purge::Production, Purge::Transfers})
        enabled.documents[kind] = selective;
    for (const Purge::Document kind : {Purge::Invoices, Purge::Proformas, Purge::Offers, Purge::Requests,
                                       Purge::CashRegister, Purge::Warranty})
        enabled.documents[kind] = enabled.upToDate;
    enabled.registers[Purge::Partners] = partnersMayGo;
    // In Full mode the item box stays enabled whatever ItemsMayGo answers.
    enabled.registers[Purge::Items] = mode == Purge::Full || itemsMayGo;
    // Read after the clearing above, so groups and units are disabled as soon as items were
    // unticked.
    enabled.registers[Purge::Groups] = registers[Purge::Items];
    enabled.registers[Purge::Units] = registers[Purge::Items];
    // The bank accounts' box opens without the sold materials; the rule above still clears it
    // until they are ticked too.
    enabled.registers[Purge::Banks] =
        choice->dateMode == Purge::AllDates &&
        AllKindsTicked(*choice, {Purge::Invoices, Purge::StockNotes, Purge::Proformas, Purge::CashRegister,
                                 Purge::Supplies});
    enabled.registers[Purge::VirtualStores] = false;
    // Tested after the registers were cleared, so clearing the item register can allow zeroing
    // again.
    enabled.zeroStock = StockMayBeZeroed(*choice);
    // A disallowed zeroing is unticked, not only disabled, so the statements never include it.
    if (!enabled.zeroStock)
        choice->zeroStock = false;
    return enabled;
}

} // namespace DataPurgeRules
