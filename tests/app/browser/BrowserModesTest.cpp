// The browser's modes on a real database holding a few documents of every kind: each mode's
// statement runs, lists exactly its documents once each, and its rows read as the list shows them.
#include "app/browser/BrowserModes.h"
#include "app/browser/BrowserRowFormat.h"
#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/widgets/ListRow.h"
#include "helperfunc/TextConversion.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What one mode lists: each row's cells joined by "|", the kinds the rows carry, the listed total.
struct Listing {
    QStringList rows;
    QList<int> docTypes;
    double total = 0.0;
    int cellsPerRow = -1; // -1: rows differ in their number of cells
};

class BrowserModesTest : public DatabaseFixture {
protected:
    void SetUp() override {
        for (const char16_t* statement : kDocuments)
            exec(ToAnsi(QString::fromUtf16(statement)));
    }

    static BrowserQueryInput Input(int mode) {
        BrowserQueryInput input;
        input.mode = mode;
        return input;
    }
    static BrowserQueryInput March(int mode) {
        BrowserQueryInput input = Input(mode);
        input.periodTicked = true;
        input.from = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        input.to = QDateTime(QDate(2026, 3, 31), QTime(23, 59));
        return input;
    }

    // Runs the mode's statement and formats its rows as the loader does.
    Listing List(const BrowserQueryInput& input, const QString& search = {}, bool costRights = true) {
        struct Pass {
            BrowserRowContext context;
            QString search;
            Listing listing;
        } pass{{input.mode, costRights, input.amountPrecision, input.firstAmountPrecision}, search, {}};
        const QByteArray statement = BrowserModes::Statement(input);
        char* error = nullptr;
        const int rc = sqlite_exec_cells(
            db(), statement.constData(),
            [](void* arg, int columnCount, const sqlite_cell* cells) {
                Pass& pass = *static_cast<Pass*>(arg);
                const int mode = pass.context.mode;
                if (!BrowserRowFormat::Matches(mode, pass.search, columnCount, cells))
                    return 0;
                ListRow row;
                BrowserRowFormat::Format(pass.context, columnCount, cells, &row);
                QStringList texts;
                for (int cell = 0; cell < row.CellCount(); ++cell)
                    texts.append(row.Cell(cell).toString());
                Listing& listing = pass.listing;
                listing.cellsPerRow =
                    listing.rows.isEmpty() || listing.cellsPerRow == row.CellCount() ? row.CellCount() : -1;
                listing.rows.append(texts.join(u'|'));
                listing.docTypes.append(DocumentPreviewHook::DocTypeOfRowTag(row.tag));
                listing.total += BrowserRowFormat::ListedValue(mode, columnCount, cells);
                return 0;
            },
            &pass, &error);
        EXPECT_EQ(rc, 0) << "mode " << input.mode << ": " << (error != nullptr ? error : "") << "\n"
                         << statement.constData();
        sqlite_freemem(error);
        return pass.listing;
    }

private:
    static constexpr const char16_t* kDocuments[] = {
        u"UPDATE stores SET description = 'Централен' WHERE id = 0;",
        u"INSERT INTO stores (id, description, city, mol) VALUES (1, 'Север', '', '');",
        u"INSERT INTO stores (id, description, city, mol) VALUES (2, 'Юг', '', '');",
        // Deliveries: the second line has no quantity.
        u"INSERT INTO supplies_main (doc_id, doc_dt, partner_id, discount, total_sum, invoice_no, store_id) "
        u"VALUES (1, '2026-03-02', 7, 0, 120.5, 'F-77', 0), (2, '2026-04-10', 8, 0, -10, '', 1);",
        u"INSERT INTO supplies_partners (doc_id, doc_dt, partner_name, partner_vat_registered) "
        u"VALUES (1, '2026-03-02', 'Доставчик АД', 1), (2, '2026-04-10', 'Друг ООД', 0);",
        u"INSERT INTO supplies_firmdata (doc_id, doc_dt, firm_vat_reg, firm_vat_value) "
        u"VALUES (1, '2026-03-02', 1, 20), (2, '2026-04-10', 1, 20);",
        u"INSERT INTO supplies_items (doc_id, doc_dt, seq_id, item_code, item_name, quantity, price, "
        u"discount_sum, end_price, invoice_no, store_id) VALUES "
        u"(1, '2026-03-02', 1, 'A''1', 'Болт', 10, 2.5, 0, 25, 'F-77', 0), "
        u"(1, '2026-03-02', 2, 'B2', 'Гайка', 0, 0, 0, 0, 'F-77', 0);",
        // Stock notes: 10 with two lines not invoiced, 11 invoiced by invoice 5, 12 of last year.
        u"INSERT INTO stokovi_main (doc_id, doc_dt, partner_id, discount, total_sum, invoiced, invoice_id, "
        u"doc_type, store_id, notes) VALUES (10, '2026-03-05', 7, 0, 60, 0, 0, 0, 0, 'бележка'), "
        u"(11, '2026-03-06', 8, 0, 30, 1, 5, 0, 1, ''), (12, '2025-12-31', 7, 0, 5, 0, 0, 0, 0, '');",
        u"INSERT INTO stokovi_partners (doc_id, doc_dt, partner_name) VALUES (10, '2026-03-05', 'Клиент "
        u"Едно'), "
        u"(11, '2026-03-06', 'Клиент Две'), (12, '2025-12-31', 'Стар Клиент');",
        u"INSERT INTO stokovi_firmdata (doc_id, doc_dt, firm_vat_reg, firm_vat_value) VALUES "
        u"(10, '2026-03-05', 1, 20), (11, '2026-03-06', 1, 20), (12, '2025-12-31', 1, 20);",
        u"INSERT INTO stokovi_items (doc_id, doc_dt, seq_id, item_code, item_name, quantity, price, "
        u"discount_sum, end_price, invoiced, invoice_id, store_id, item_description) VALUES "
        u"(10, '2026-03-05', 1, 'A''1', 'Болт', 2, 10, 0, 20, 0, 0, 0, 'M8'), "
        u"(10, '2026-03-05', 2, 'B2', 'Гайка', 4, 10, 0, 40, 0, 0, 0, ''), "
        u"(11, '2026-03-06', 1, 'A''1', 'Болт', 3, 10, 0, 30, 1, 5, 1, '');",
        // Invoice 5 and credit note 5 share the number; 4 is annulled; 6 is a debit note.
        u"INSERT INTO invoices_main (doc_id, doc_dt, partner_id, total_sum, doc_type, to_invoice, canceled, "
        u"store_id, notes) VALUES (5, '2026-03-06', 8, 36, 0, 0, 0, 1, 'ф'), "
        u"(5, '2026-03-20', 8, -12, 2, 5, 0, 1, 'кр'), (6, '2026-03-21', 7, 6, 1, 4, 0, 0, ''), "
        u"(4, '2026-03-01', 7, 100, 0, 0, 1, 0, '');",
        u"INSERT INTO invoices_partners (doc_id, doc_dt, partner_name) VALUES (5, '2026-03-06', 'Клиент "
        u"Две'), "
        u"(5, '2026-03-20', 'Клиент Две Кредит'), (6, '2026-03-21', 'Клиент Едно'), "
        u"(4, '2026-03-01', 'Клиент Едно');",
        u"INSERT INTO proforms_partners (doc_id, doc_dt, partner_name) VALUES (3, '2026-03-07', 'Проформа');",
        u"INSERT INTO proforms_main (doc_id, doc_dt, total_sum, notes) VALUES (3, '2026-03-07', 15.5, 'п');",
        u"INSERT INTO offers (doc_id, doc_dt, to_person, customer_name) VALUES (1, '2026-03-08', 'Иван', "
        u"''), "
        u"(2, '2026-03-09', 'Петър', 'Фирма ЕООД');",
        u"INSERT INTO revisions (doc_id, doc_dt, notes, store_id) VALUES (1, '2026-03-10', 'годишна', 0);",
        u"INSERT INTO production_cmp (doc_id, doc_dt, seq_id, code, stock_name, quantity, cost_price, "
        u"produced_by, store_id) VALUES (1, '2026-03-11', 1, 'A''1', 'Болт', 2, 1.5, 'Цех', 0), "
        u"(1, '2026-03-11', 2, 'B2', 'Гайка', 3, 2, 'Цех', 0);",
        u"INSERT INTO requests_main (doc_id, doc_dt, partner_name, completed, store_id) VALUES "
        u"(1, '2026-03-12', 'Доставчик АД', 1, 0);",
        u"INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, received_by, to_doc_mode, "
        u"to_doc_id) "
        u"VALUES (1, '2026-03-13', 7, 'Клиент Едно', '', 1, 10), (2, '2026-03-14', 8, 'Клиент Две', '', 2, "
        u"5);",
        u"INSERT INTO transfers_items (doc_id, doc_dt, id, item_code, item_name, item_units, item_qtty, "
        u"store_from, store_to) VALUES (12, '2026-03-15', 1, 'A''1', 'Болт', 'бр', 2, 0, 1), "
        u"(12, '2026-03-15', 2, 'B2', 'Гайка', 'бр', 3.5, 0, 1), (13, '2026-03-16', 1, 'B2', 'Гайка', 'бр', "
        u"1, 1, 2);",
    };
};

// Every mode lists its documents with as many cells as it has columns; the documents of the
// invoice family carry their kind, the others none.
TEST_F(BrowserModesTest, EveryModeListsItsDocumentsInItsColumns) {
    const struct {
        int mode;
        int partnerId;
        const char16_t* filter;
        int rows;
    } cases[] = {
        {0, 0, u"", 2},     {1, 0, u"", 3},     {2, 0, u"", 1},  {3, 0, u"", 4},     {4, 0, u"", 1},
        {5, 0, u"", 2},     {6, 0, u"", 1},     {7, 0, u"", 1},  {8, 0, u"", 1},     {11, 0, u"", 2},
        {12, 0, u"", 1},    {13, 0, u"", 1},    {15, 0, u"", 3}, {16, 0, u"", 2},    {19, 7, u"Фирма", 2},
        {20, 0, u"A'1", 2}, {21, 0, u"A'1", 1}, {22, 7, u"", 2}, {23, 0, u"A'1", 1},
    };
    for (const auto& c : cases) {
        BrowserQueryInput input = Input(c.mode);
        input.partnerId = c.partnerId;
        input.filterText = QString::fromUtf16(c.filter);
        const Listing listing = List(input);
        EXPECT_EQ(listing.rows.size(), c.rows)
            << "mode " << c.mode << ": " << listing.rows.join(u'\n').toStdString();
        EXPECT_EQ(listing.cellsPerRow, BrowserModes::Columns(c.mode).size()) << "mode " << c.mode;
        for (const int docType : listing.docTypes)
            EXPECT_EQ(docType >= 0, BrowserModes::IsInvoiceFamily(c.mode)) << "mode " << c.mode;
    }
}

// An invoice and a credit note of one number are both listed once, each with its own client copy and
// kind; the debit and credit notes each show in their own mode only.
TEST_F(BrowserModesTest, InvoiceFamilyListsEachKindOnceUnderASharedNumber) {
    const Listing invoices = List(Input(BrowserMode::Invoices));
    EXPECT_EQ(invoices.rows, (QStringList{
                                 u"0000000004|01.03.2026|Клиент Едно|100.00|✔|Централен|"_s,
                                 u"0000000005|06.03.2026|Клиент Две|36.00|-|Север|ф"_s,
                                 u"0000000005|20.03.2026|Клиент Две Кредит|-12.00|-|Север|кр"_s,
                                 u"0000000006|21.03.2026|Клиент Едно|6.00|-|Централен|"_s,
                             }));
    EXPECT_EQ(invoices.docTypes, (QList<int>{0, 0, 2, 1}));
    EXPECT_DOUBLE_EQ(invoices.total, 130.0);

    const Listing credit = List(Input(BrowserMode::CreditNotes));
    EXPECT_EQ(credit.rows,
              QStringList{u"0000000005|20.03.2026|Клиент Две Кредит|-12.00||0000000005|Север|кр"_s});
    EXPECT_EQ(credit.docTypes, QList<int>{2});
    const Listing debit = List(Input(BrowserMode::DebitNotes));
    EXPECT_EQ(debit.rows, QStringList{u"0000000006|21.03.2026|Клиент Едно|6.00||0000000004|Централен|"_s});
    EXPECT_EQ(debit.docTypes, QList<int>{1});

    // Without the annulled invoice 4; the "annulled" cell stays empty.
    const Listing open = List(Input(BrowserMode::InvoicesNotCanceled));
    EXPECT_EQ(open.rows, (QStringList{
                             u"0000000005|06.03.2026|Клиент Две|36.00||Север|ф"_s,
                             u"0000000005|20.03.2026|Клиент Две Кредит|-12.00||Север|кр"_s,
                             u"0000000006|21.03.2026|Клиент Едно|6.00||Централен|"_s,
                         }));
    // A warranty card's base: the invoices and debit notes, with or without the annulled ones, never
    // a credit note (the listings' kinds).
    for (const int mode : {int(BrowserMode::Invoices), int(BrowserMode::InvoicesNotCanceled)}) {
        BrowserQueryInput input = Input(mode);
        input.withoutCreditNotes = true;
        EXPECT_EQ(List(input).docTypes,
                  mode == BrowserMode::Invoices ? (QList<int>{0, 0, 1}) : (QList<int>{0, 1}))
            << "mode " << mode;
    }
    // Nor a stock note of returned goods (a credit note's, of its kind).
    exec("INSERT INTO stokovi_main (doc_id, doc_dt, partner_id, total_sum, doc_type, store_id, notes) VALUES "
         "(13, '2026-03-22', 8, -12, 2, 1, '');");
    BrowserQueryInput stockNotes = Input(BrowserMode::StockNotes);
    EXPECT_EQ(List(stockNotes).rows.size(), 4);
    stockNotes.withoutCreditNotes = true;
    const Listing sold = List(stockNotes);
    EXPECT_EQ(sold.rows.size(), 3);
    for (const QString& row : sold.rows)
        EXPECT_FALSE(row.startsWith(u"0000000013"_s)) << row.toStdString();
    // The search finds both documents of the number, and a client's name in any letter case.
    EXPECT_EQ(List(Input(BrowserMode::Invoices), u"0005"_s).docTypes, (QList<int>{0, 2}));
    EXPECT_EQ(List(Input(BrowserMode::Invoices), u"две кредит"_s).docTypes, QList<int>{2});
}

// The active store and the period narrow the lists together: the store's condition written after
// the period's still matches its documents.
// Stored on one day, an invoice and a credit note of one number still show each its own client.
TEST_F(BrowserModesTest, ASharedNumberOfOneDayShowsEachDocumentsOwnClient) {
    exec(ToAnsi(
        u"INSERT INTO invoices_main (doc_id, doc_dt, partner_id, total_sum, doc_type, store_id) VALUES "
        u"(9, '2026-03-09', 8, 24, 0, 1); "
        u"INSERT INTO invoices_partners (doc_id, doc_dt, partner_name) VALUES (9, '2026-03-09', 'Първи'); "
        u"INSERT INTO invoices_main (doc_id, doc_dt, partner_id, total_sum, doc_type, store_id) VALUES "
        u"(9, '2026-03-09', 7, -6, 2, 1); "
        u"INSERT INTO invoices_partners (doc_id, doc_dt, partner_name) VALUES (9, '2026-03-09', 'Втори');"_s));
    const Listing invoices = List(Input(BrowserMode::Invoices));
    EXPECT_TRUE(invoices.rows.contains(u"0000000009|09.03.2026|Първи|24.00|-|Север|"_s))
        << invoices.rows.join(u'\n').toStdString();
    EXPECT_TRUE(invoices.rows.contains(u"0000000009|09.03.2026|Втори|-6.00|-|Север|"_s))
        << invoices.rows.join(u'\n').toStdString();
}

TEST_F(BrowserModesTest, PeriodPartnerAndStoreNarrowTogether) {
    BrowserQueryInput notes = March(BrowserMode::StockNotes);
    EXPECT_EQ(List(notes).rows, (QStringList{u"0000000010|05.03.2026|Клиент Едно|60.00|-|Централен|бележка"_s,
                                             u"0000000011|06.03.2026|Клиент Две|30.00|0000000005|Север|"_s}));
    notes.activeStore = 0;
    EXPECT_EQ(List(notes).rows,
              QStringList{u"0000000010|05.03.2026|Клиент Едно|60.00|-|Централен|бележка"_s});
    notes.activeStore = 1;
    notes.partnerId = 8;
    EXPECT_EQ(List(notes).rows.size(), 1);
    notes.partnerId = 7;
    EXPECT_TRUE(List(notes).rows.isEmpty());
    // Searching outside the period lists last year's note too.
    BrowserQueryInput outside = March(BrowserMode::StockNotes);
    outside.searchOutsidePeriod = true;
    EXPECT_EQ(List(outside).rows.size(), 3);

    // Each mode with the store of one of its March documents.
    for (const auto& [mode, store] :
         {std::pair{0, 0}, {3, 1}, {6, 0}, {7, 0}, {8, 0}, {12, 0}, {13, 1}, {15, 0}}) {
        BrowserQueryInput input = March(mode);
        const qsizetype all = List(input).rows.size();
        input.activeStore = store;
        const qsizetype inStore = List(input).rows.size();
        EXPECT_GT(inStore, 0) << "mode " << mode;
        EXPECT_LE(inStore, all) << "mode " << mode;
    }
}

// A stock note with several lines not yet invoiced is listed once; an invoiced one not at all.
TEST_F(BrowserModesTest, StockNotesWithoutInvoiceListEachNoteOnce) {
    for (const BrowserQueryInput& input :
         {Input(BrowserMode::StockNotesNotInvoiced), March(BrowserMode::StockNotesNotInvoiced)}) {
        const Listing listing = List(input);
        EXPECT_EQ(listing.rows, QStringList{u"0000000010|05.03.2026|Клиент Едно|60.00|Централен|бележка"_s});
        EXPECT_DOUBLE_EQ(listing.total, 60.0);
    }
}

// Without the right to see purchase values a delivery's total reads "скрито"; the total still counts.
TEST_F(BrowserModesTest, DeliveriesHideTheirTotalsWithoutTheCostRight) {
    const Listing listing = List(Input(BrowserMode::Deliveries), {}, false);
    EXPECT_EQ(listing.rows, (QStringList{u"0000000001|02.03.2026|Доставчик АД|скрито|F-77|Централен"_s,
                                         u"0000000002|10.04.2026|Друг ООД|скрито||Север"_s}));
    EXPECT_DOUBLE_EQ(listing.total, 110.5);
}

// Transfers: from or to the active store, from it, to it; none from "no store"; the search finds a
// part of the ten-digit number and takes LIKE's wildcards literally.
TEST_F(BrowserModesTest, TransfersFollowTheActiveStoreAndTheNumberSearch) {
    const auto numbers = [this](int mode, int store, const QString& search = {}) {
        BrowserQueryInput input = Input(mode);
        input.activeStore = store;
        input.searchText = search;
        QStringList found;
        for (const QString& row : List(input).rows)
            found.append(row.section(u'|', 0, 0));
        return found.join(u',');
    };
    EXPECT_EQ(numbers(16, -1), u"0000000012,0000000013"_s);
    EXPECT_EQ(numbers(16, 2), u"0000000013"_s);
    EXPECT_EQ(numbers(17, -1), QString());
    EXPECT_EQ(numbers(17, 0), u"0000000012"_s);
    EXPECT_EQ(numbers(18, 1), u"0000000012"_s);
    EXPECT_EQ(numbers(16, -1, u"0012"_s), u"0000000012"_s);
    EXPECT_EQ(numbers(16, -1, u"1_"_s), QString());
    EXPECT_EQ(numbers(16, -1, u"'"_s), QString());

    BrowserQueryInput fromMain = Input(BrowserMode::TransfersFromStore);
    fromMain.activeStore = 0;
    const Listing fromStore = List(fromMain);
    EXPECT_EQ(fromStore.rows, QStringList{u"0000000012|15.03.2026|Централен|5.5|Север"_s});
    EXPECT_DOUBLE_EQ(fromStore.total, 5.5);
}

// The quick reports show a document's lines with their figures; an item code with a quote is
// taken as it is.
TEST_F(BrowserModesTest, QuickReportsShowTheLinesOfAPartnerOrAnItem) {
    BrowserQueryInput sales = Input(BrowserMode::SalesOfItem);
    sales.filterText = u"A'1"_s;
    EXPECT_EQ(
        List(sales).rows,
        (QStringList{u"05.03.2026|0000000010|Клиент Едно|2|10.00|20.00|0.00|20.00|4.00|24.00|"_s,
                     u"06.03.2026|0000000011|Клиент Две|3|10.00|30.00|0.00|30.00|6.00|36.00|0000000005"_s}));

    BrowserQueryInput toPartner = Input(BrowserMode::SalesToPartner);
    toPartner.partnerId = 7;
    EXPECT_EQ(List(toPartner).rows,
              (QStringList{u"05.03.2026|0000000010|A'1|Болт | M8|2|10.00|20.00|0.00|20.00|4.00|24.00|"_s,
                           u"05.03.2026|0000000010|B2|Гайка|4|10.00|40.00|0.00|40.00|8.00|48.00|"_s}));

    BrowserQueryInput deliveries = Input(BrowserMode::DeliveriesOfItem);
    deliveries.filterText = u"A'1"_s;
    EXPECT_EQ(List(deliveries).rows,
              QStringList{u"02.03.2026|0000000001|Доставчик АД|10|2.50|25.00|0.00|25.00|5.00|30.00|F-77"_s});
    EXPECT_EQ(List(deliveries, {}, false).rows,
              QStringList{
                  u"02.03.2026|0000000001|Доставчик АД|10|скрито|скрито|скрито|скрито|скрито|скрито|F-77"_s});

    // A line without quantity has no unit price.
    BrowserQueryInput fromPartner = Input(BrowserMode::DeliveriesFromPartner);
    fromPartner.partnerId = 7;
    EXPECT_EQ(List(fromPartner).rows,
              (QStringList{u"02.03.2026|0000000001|A'1|Болт|10|2.50|25.00|0.00|25.00|5.00|30.00|F-77"_s,
                           u"02.03.2026|0000000001|B2|Гайка|0||0.00|0.00|0.00|0.00|0.00|F-77"_s}));

    BrowserQueryInput production = Input(BrowserMode::ProductionOfItem);
    production.filterText = u"A'1"_s;
    EXPECT_EQ(List(production).rows, QStringList{u"11.03.2026|0000000001|2|1.50|3.00|Цех"_s});
    EXPECT_EQ(List(production, {}, false).rows, QStringList{u"11.03.2026|0000000001|2|скрито|скрито|Цех"_s});
}

// The sales to a partner follow the period only when the list period setting is on; the other
// quick reports whenever the period box is ticked.
TEST_F(BrowserModesTest, SalesToAPartnerIgnoreThePeriodWhenTheSettingIsOff) {
    BrowserQueryInput april = Input(BrowserMode::SalesToPartner);
    april.partnerId = 7;
    april.periodTicked = true;
    april.from = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
    april.to = QDateTime(QDate(2026, 4, 30), QTime(0, 0));
    april.docListShowMode = 0;
    EXPECT_EQ(List(april).rows.size(), 2);
    april.docListShowMode = 1;
    EXPECT_TRUE(List(april).rows.isEmpty());
    april.mode = BrowserMode::DeliveriesFromPartner;
    april.docListShowMode = 0;
    EXPECT_TRUE(List(april).rows.isEmpty());
}

} // namespace

// The quick reports order a document's lines by name, by code, or by code read as a number; an
// active store (store 0 included) keeps the lines of its documents only.
TEST_F(BrowserModesTest, QuickReportsOrderLinesAndFollowTheStore) {
    exec(
        ToAnsi(u"INSERT INTO stokovi_main (doc_id, doc_dt, partner_id, discount, total_sum, store_id) VALUES "
               u"(14, '2026-03-25', 9, 0, 2, 1);"_s));
    exec(ToAnsi(u"INSERT INTO stokovi_firmdata (doc_id, doc_dt, firm_vat_reg, firm_vat_value) VALUES "
                u"(14, '2026-03-25', 0, 20);"_s));
    exec(ToAnsi(u"INSERT INTO stokovi_items (doc_id, doc_dt, seq_id, item_code, item_name, quantity, price, "
                u"discount_sum, end_price, store_id) VALUES (14, '2026-03-25', 1, '10', 'Б', 1, 1, 0, 1, 1), "
                u"(14, '2026-03-25', 2, '9', 'А', 1, 1, 0, 1, 1);"_s));
    const auto codes = [this](int itemSortMode, int itemCodesMode, int store) {
        BrowserQueryInput input = Input(BrowserMode::SalesToPartner);
        input.partnerId = 9;
        input.itemSortMode = itemSortMode;
        input.itemCodesMode = itemCodesMode;
        input.activeStore = store;
        QStringList found;
        for (const QString& row : List(input).rows)
            found.append(row.section(u'|', 2, 2));
        return found.join(u',');
    };
    EXPECT_EQ(codes(0, 0, -1), u"9,10"_s);
    EXPECT_EQ(codes(1, 0, -1), u"10,9"_s);
    EXPECT_EQ(codes(1, 1, -1), u"9,10"_s);
    EXPECT_EQ(codes(0, 0, 1), u"9,10"_s);
    EXPECT_EQ(codes(0, 0, 0), QString());

    BrowserQueryInput fromPartner = Input(BrowserMode::DeliveriesFromPartner);
    fromPartner.partnerId = 7;
    fromPartner.activeStore = 0;
    EXPECT_EQ(List(fromPartner).rows.size(), 2);
    fromPartner.activeStore = 1;
    EXPECT_TRUE(List(fromPartner).rows.isEmpty());
}
