// Storing the startup wizard's answers.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/BankAccountsData.h"
#include "app/data/KeptLastId.h"
#include "app/data/OptionKeys.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_startup_wizard_answers.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"

using namespace Qt::StringLiterals;

namespace {

// The wizard asks for the firm's name, place, address, responsible person, identifiers and VAT
// registration: those columns are rewritten and the rest (the Latin-script forms, the VAT rate) is
// kept. A database without firm data gets its row, with empty Latin forms and a rate of 20 %.
bool StoreFirmData(sqlite* db, const st_startup_wizard_answers& answers) {
    StorableValues values;
    const QByteArray name = values.Ansi(answers.firm_name);
    const QByteArray city = values.Ansi(answers.city);
    const QByteArray address = values.Ansi(answers.address);
    const QByteArray mol = values.Ansi(answers.mol);
    const QByteArray taxId = values.Ansi(answers.tax_id);
    const QByteArray bulstat = values.Ansi(answers.bulstat);
    if (!values.Check())
        return false;
    SqlTable count;
    if (!SqlGateway::Query(db, QByteArrayLiteral("SELECT COUNT(*) FROM firmdata;"), &count))
        return false;
    const QByteArray store =
        count.toInt(1, 0) > 0
            ? SqlGateway::Format(
                  "UPDATE firmdata SET firm_name = '%q', city = '%q', address = '%q', mol = '%q', "
                  "tax_id = '%q', bulstat = '%q', vat_registered = '%d';",
                  name.constData(), city.constData(), address.constData(), mol.constData(), taxId.constData(),
                  bulstat.constData(), answers.vat_registered)
            : SqlGateway::Format(
                  "INSERT INTO firmdata VALUES('%q', '', '%q', '', '%q', '', '%q', '', '%q', '%q', "
                  "'%d', '20.00');",
                  name.constData(), city.constData(), address.constData(), mol.constData(), taxId.constData(),
                  bulstat.constData(), answers.vat_registered);
    TransactionGuard transaction(db);
    return transaction.Exec(store) && transaction.Commit();
}

// The account given becomes the firm's only default one: a new visible account, or the existing
// one rewritten. These statements wait for a busy database only 50 times.
bool StoreBankAccount(sqlite* db, const st_startup_wizard_answers& answers) {
    StorableValues values;
    const QByteArray name = values.Ansi(answers.bank_name);
    const QByteArray code = values.Ansi(answers.bank_code);
    const QByteArray account = values.Ansi(answers.bank_acc);
    if (!values.Check())
        return false;
    TransactionGuard transaction(db, BusyPolicy{50, 100});
    SqlTable next;
    if (answers.existing_bank_id < 0 && !transaction.Query(BankAccountsData::NextIdQuery(), &next))
        return false;
    const int newId = next.toInt(1, 0);
    const QByteArray store =
        answers.existing_bank_id < 0
            ? SqlGateway::Format("INSERT INTO banks VALUES ('%d', '%q', '', '%q', '%q', '0', '%d'); %s",
                                 newId, name.constData(), code.constData(), account.constData(), 1,
                                 KeptLastId::KeepStatement(KeptLastId::kBankAccounts, newId).constData())
            : SqlGateway::Format(
                  "UPDATE banks SET name = '%q', code = '%q', acc = '%q', defacc = '%d' WHERE id = '%d';",
                  name.constData(), code.constData(), account.constData(), 1, answers.existing_bank_id);
    return transaction.Exec(QByteArrayLiteral("UPDATE banks SET defacc = '0';")) && transaction.Exec(store) &&
           transaction.Commit();
}

// The setting that allows a kind of document without item codes is the wizard's answer reversed.
int WithoutCodes(int printCodes) {
    return printCodes == 0 ? 1 : 0;
}

} // namespace

int CBrinvastelDoc::SaveStartupWizardData(const st_startup_wizard_answers& answers) {
    if (answers.store_firm_data == 1 && !StoreFirmData(GetDB(1), answers))
        return 0;
    SetDefaultPaymentMethod(answers.payment_method);
    if (answers.bank_account_given == 1 && !answers.bank_name.isEmpty() && !answers.bank_acc.isEmpty() &&
        !answers.bank_code.isEmpty() && !StoreBankAccount(GetDB(1), answers))
        return 0;
    SetDefaultSellOp(answers.default_sale_doc);
    const bool administrator = m_currentUser.is_admin != 0;
    // No title chosen (or none that exists) keeps the stored one.
    if (administrator && (answers.stock_note_title_mode == 0 || answers.stock_note_title_mode == 1))
        SetSaleDocTitleMode(answers.stock_note_title_mode);
    SetNoStockNotePrices(answers.no_stock_note_prices);
    Profile::WriteInt(Profile::SessionData, OptionKeys::kSellsPrintMode.key, answers.invoice_print_mode);
    SetAllowInvoicesWithoutCodes(WithoutCodes(answers.print_codes_in_invoices));
    SetAllowStockNotesWithoutCodes(WithoutCodes(answers.print_codes_in_stock_notes));
    SetAllowOffersWithoutCodes(WithoutCodes(answers.print_codes_in_offers));
    SetAllowPricelistsWithoutCodes(WithoutCodes(answers.print_codes_in_pricelists));
    if (administrator)
        SetSellsOnZero(answers.sells_on_zero);
    return 1;
}
