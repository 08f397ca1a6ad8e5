/*
 * Builds the rows of the partners list, either from a database query run by a background worker or
 * from one partner record in memory. Statement adds the kind and hidden filters. LoadBody pairs
 * that statement with PartnerRowFormat in a job that ListLoad runs. The formatter turns each
 * result row into the list's seventeen cells and skips rows that miss the search text.
 * PartnerListRow gives the same cell order from an st_partner, so a row built in memory lines up
 * with a loaded one.
 */
#include "app/partners/PartnerListRows.h"

#include "app/data/ListLoad.h"
#include "app/data/SqlClauseList.h"
#include "app/data/records/st_partner.h"
#include "helperfunc/SmallHelpers.h"
#include "helperfunc/TextConversion.h"

using namespace Qt::StringLiterals;

namespace {

// The statement's columns.
enum Column {
    // The order must follow the SELECT list in Statement; a column added to one must go in at the
    // same place in the other.
    ColId,
    ColCustomer,
    ColSupplier,
    ColName,
    ColCity,
    ColAddress,
    ColTaxId,
    ColVatNumber,
    ColMol,
    ColPhone,
    ColFax,
    ColEmail,
    ColUrl,
    ColNotes,
    ColVatRegistered,
    ColPayment,
    ColPriceLevel,
    ColContact
};

const QString CheckMark = u"✔"_s;

class PartnerRowFormat {
public:
    explicit PartnerRowFormat(const QString& search) : m_search(search) {}

    // Keeps the row's cells and count for the helpers below, then either skips the row or appends
    // it.
    ListRowPlace operator()(int columnCount, const sqlite_cell* cells, ListRow* row) {
        m_cells = cells;
        m_columnCount = columnCount;
        // With a search text, the searchable text columns are joined into one token string. The
        // row is kept only when FindStringMatch answers 1. ColContact is searched but never shown.
        if (!m_search.isEmpty()) {
            QString joined;
            for (int column : {ColName, ColCity, ColAddress, ColTaxId, ColVatNumber, ColMol, ColPhone, ColFax,
                               ColEmail, ColUrl, ColNotes, ColContact})
                joined += AddSearchToken(Text(column));
            if (FindStringMatch(m_search, joined, 0) != 1)
                return ListRowPlace::Skip;
        }
        row->Add(Text(ColName));
        row->Add(Mark(ColCustomer));
        row->Add(Mark(ColSupplier));
        row->Add(Text(ColCity));
        row->Add(Text(ColAddress));
        row->Add(Text(ColTaxId));
        row->Add(Mark(ColVatRegistered));
        row->Add(Text(ColVatNumber));
        row->Add(Text(ColMol));
        row->Add(Text(ColPhone));
        row->Add(Text(ColFax));
        row->Add(Text(ColEmail));
        row->Add(Text(ColUrl));
        row->Add(PartnerListLoader::PaymentText(int(Whole(ColPayment))));
        row->Add(PartnerListLoader::PriceLevelText(int(Whole(ColPriceLevel))));
        row->Add(Text(ColNotes));
        // The id goes last, as text; it is also the load's key column (ColId).
        row->Add(QString::number(Whole(ColId)));
        return ListRowPlace::Append;
    }

private:
    // A column beyond those the statement returned reads as empty text here and as 0 in Whole, so
    // a shorter result still fills every cell.
    QString Text(int column) {
        if (column >= m_columnCount)
            return {};
        // m_room is handed to ListCell::Bytes as scratch space, and the bytes are then converted
        // as ANSI text.
        const std::string_view bytes = ListCell::Bytes(m_cells[column], m_room);
        return FromAnsi(QByteArray(bytes.data(), qsizetype(bytes.size())));
    }
    long long Whole(int column) const {
        return column < m_columnCount ? ListCell::Whole(m_cells[column]) : 0;
    }
    // Only the value 1 shows the check mark; 0 or any other value leaves the cell empty.
    QString Mark(int column) const { return Whole(column) == 1 ? CheckMark : QString(); }

    const QString m_search;
    const sqlite_cell* m_cells = nullptr;
    int m_columnCount = 0;
    char m_room[32];
};

} // namespace

PartnerListLoader::PartnerListLoader(const st_partner_list_load& block, std::function<void()> notify)
    : BackgroundWorker(std::move(notify)), m_block(block) {}

QByteArray PartnerListLoader::Statement(const st_partner_list_load& block) {
    QByteArray sql =
        "SELECT partner_id, partner_is_customer, partner_is_supplier, partner_name, partner_city, "
        "partner_address, partner_tax_id, partner_bulstat, partner_mol, partner_phone, partner_fax, "
        "partner_email, partner_url, partner_notes, partner_vat_registered, partner_prefer_payment, "
        "default_price, responsible_person FROM partners";
    SqlClauseList where(&sql);
    const QByteArray current = QByteArray::number(block.currentPartnerId);
    // When a current partner is set, each filter is widened by an OR on its id, so the partner
    // already chosen stays listed even when hidden or of the other kind. For example, id 7 with
    // kind 1 gives (partner_is_customer = '1' OR partner_id = '7').
    auto add = [&](const QByteArray& condition) {
        where.Add(block.currentPartnerId != 0 ? "(" + condition + " OR partner_id = '" + current + "')"
                                              : condition);
    };
    // Kind 1 lists customers and 2 suppliers; any other value adds no kind filter.
    if (block.kind == 1)
        add("partner_is_customer = '1'");
    else if (block.kind == 2)
        add("partner_is_supplier = '1'");
    // Hidden partners are left out unless showHidden is exactly 1.
    if (block.showHidden != 1)
        add("is_hidden = '0'");
    sql.append(" ORDER BY partner_name ASC;");
    return sql;
}

QString PartnerListLoader::PaymentText(int code) {
    static const QString texts[] = {u"в брой"_s, u"с платежно"_s, u"НП с ППП"_s, u"с карта"_s};
    // Codes outside 0 to 3 give empty text.
    return code >= 0 && code < 4 ? texts[code] : QString();
}

QString PartnerListLoader::PriceLevelText(int code) {
    static const QString texts[] = {
        u"себестойност"_s,      u"прод. цена #1"_s,       u"прод. цена #2"_s,
        u"ръчно въведена"_s,    u"посл. доставна"_s,      u"специална | ПЦ #1"_s,
        u"специална | ПЦ #2"_s, u"посл. прод. | ПЦ #1"_s, u"посл. прод. | ПЦ #2"_s};
    // Codes outside 0 to 8 give empty text.
    return code >= 0 && code < 9 ? texts[code] : QString();
}

PartnerListLoader::Body PartnerListLoader::LoadBody(const st_partner_list_load& block) {
    // The block is captured by value, so the job keeps its own copy after the caller's block
    // changes or goes away.
    return [block](Job& job) {
        ListLoadInput input;
        input.databasePath = block.databasePath;
        input.statement = Statement(block);
        input.keyColumn = ColId;
        // Each run gets a fresh formatter holding the block's search text.
        return ListLoad<ListRow>::Run(job, input, PartnerRowFormat(block.searchText));
    };
}

void PartnerListLoader::Start() {
    BackgroundWorker::Start(LoadBody(m_block));
}

// Shares LoadBody with Start, so rows taken through RunHere come from the same statement and
// formatter as the background load.
int PartnerListLoader::LoadAll(const st_partner_list_load& block, std::vector<ListRow>* out) {
    return RunHere(LoadBody(block), out);
}

// Builds the row from a partner in memory, in PartnerRowFormat's cell order but without the search
// filter. partner_bulstat fills the VAT number cell, as it does in the statement.
ListRow PartnerListRow(const st_partner& partner) {
    const auto mark = [](int value) { return value == 1 ? CheckMark : QString(); };
    ListRow row;
    row.Add(partner.partner_name);
    row.Add(mark(partner.partner_is_customer));
    row.Add(mark(partner.partner_is_supplier));
    row.Add(partner.partner_city);
    row.Add(partner.partner_address);
    row.Add(partner.partner_tax_id);
    row.Add(mark(partner.partner_vat_registered));
    row.Add(partner.partner_bulstat);
    row.Add(partner.partner_mol);
    row.Add(partner.partner_phone);
    row.Add(partner.partner_fax);
    row.Add(partner.partner_email);
    row.Add(partner.partner_url);
    row.Add(PartnerListLoader::PaymentText(partner.partner_prefer_payment));
    row.Add(PartnerListLoader::PriceLevelText(partner.default_price));
    row.Add(partner.partner_notes);
    row.Add(QString::number(partner.partner_id));
    return row;
}
