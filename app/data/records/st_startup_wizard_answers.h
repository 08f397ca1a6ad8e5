#pragma once

#include <QString>

// What the operator answered in the startup wizard, as the document stores it. An untouched
// record gives the program's own defaults for the options and stores neither firm nor bank data.
struct st_startup_wizard_answers {
    // Firm page.
    int store_firm_data = 0; // 1 = the firm data below are to be stored
    QString firm_name;
    QString city;
    QString address;
    QString mol;     // the responsible person
    QString tax_id;  // the VAT number
    QString bulstat; // the company identifier
    int vat_registered = 1;

    // Payments page.
    int payment_method = 1;     // 0 cash, 1 bank transfer, 2 cash on delivery, 3 card
    int bank_account_given = 0; // 1 = the bank account below is to be stored
    QString bank_name;
    QString bank_acc;          // the account (IBAN)
    QString bank_code;         // the bank code (BIC)
    int existing_bank_id = -1; // the firm's account to update; negative when there is none

    // Sales options page.
    int default_sale_doc = 0; // 0 stock note, 1 invoice with a stock note
    int stock_note_title_mode = 0;
    int no_stock_note_prices = 0; // 1 = stock notes are printed without prices
    int invoice_print_mode = 0;
    // 1 = item codes are printed in that kind of document.
    int print_codes_in_invoices = 1;
    int print_codes_in_stock_notes = 1;
    int print_codes_in_offers = 0;
    int print_codes_in_pricelists = 1;
    int sells_on_zero = 0; // 1 = goods may be sold without sufficient stock
};
