#include "app/stockops/RevisionLineBuilder.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/IWaitIndicator.h"
#include "app/data/ProgressPumpGuard.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/CDBRevisionComponent.h"
#include "app/stockops/RevisionLineStatements.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

namespace {

constexpr int PumpPeriod = 200;

// The wait box of one query: shown while it lives.
class WaitText {
public:
    WaitText(IWaitIndicator* wait, const QString& text) : m_wait(wait) {
        if (m_wait != nullptr)
            m_wait->Show(text);
    }
    ~WaitText() {
        if (m_wait != nullptr)
            m_wait->Close();
    }
    WaitText(const WaitText&) = delete;
    WaitText& operator=(const WaitText&) = delete;

private:
    IWaitIndicator* m_wait;
};

struct Prices {
    bool vatRegistered = false;
    double vatRate = 20.0;
    int precision = 2;

    // A sale price as the count values stock: without VAT when the firm charges VAT and the price
    // includes it; NULL gives 0.
    double Read(const SqlTable& table, int row, int priceColumn, int vatColumn) const {
        if (table.isNull(row, priceColumn))
            return 0.0;
        double price = table.toDouble(row, priceColumn);
        if (vatRegistered && table.toInt(row, vatColumn) == 1)
            price /= 1.0 + vatRate / 100.0;
        return RoundNumber(price, precision);
    }
};

bool RunQuery(CBrinvastelDoc& doc, const QByteArray& sql, SqlTable* table) {
    sqlite* db = doc.GetDB(1);
    const ProgressPumpGuard pump(db, PumpPeriod);
    return SqlGateway::Query(db, sql, table);
}

// The store's items with their expected quantities.
bool BuildNew(CBrinvastelDoc& doc, const RevisionBuildInput& input, const Prices& prices,
              QList<CDBRevisionComponent>* lines, IWaitIndicator* wait) {
    RevisionLineQuery query;
    query.storeId = input.storeId;
    query.day = GetDateAsSQLString(input.date).toLatin1();
    query.groupIds = input.groupIds;
    query.skipSameDate = input.skipSameDate;
    query.orderByName = CBrinvastelDoc::GetItemSortMode() == 0;
    query.numericCodes = doc.GetItemCodesMode() == 1;

    const bool later = RevisionLineBuilder::HasLaterDocuments(doc, input.date, input.storeId);
    SqlTable table;
    {
        const WaitText box(wait,
                           later ? QStringLiteral("Програмата генерира списък с артикулите и изчислява "
                                                  "началните салда към избраната дата. Моля, почакайте...")
                                 : QStringLiteral("Програмата генерира списък с артикулите. Моля, "
                                                  "почакайте..."));
        if (!RunQuery(doc,
                      later ? RevisionLineStatements::ExpectedQuantities(query)
                            : RevisionLineStatements::CurrentQuantities(query),
                      &table))
            return false;
    }
    lines->reserve(table.rows());
    for (int row = 1; row <= table.rows(); ++row) {
        double expected = 0.0;
        if (!later) {
            expected = RoundNumber(table.toDouble(row, 4), 5);
        } else {
            if (table.isNull(row, 4))
                CBrinvastelDoc::ReportDamagedItem(table.text(row, 0), QString(), 0);
            double movements[8];
            for (int kind = 0; kind < 8; ++kind)
                movements[kind] = table.toDouble(row, 12 + kind);
            expected = RevisionLineStatements::ExpectedQuantity(table.toDouble(row, 4), movements);
        }
        lines->append(CDBRevisionComponent(table.text(row, 0), table.text(row, 1), table.toInt(row, 2),
                                           table.text(row, 11), table.text(row, 3), expected, expected,
                                           RoundNumber(table.toDouble(row, 5), input.costPrecision),
                                           prices.Read(table, row, 7, 9), prices.Read(table, row, 8, 10)));
    }
    return true;
}

// A stored count's lines; each counts as posted as it was stored.
bool BuildStored(CBrinvastelDoc& doc, const RevisionBuildInput& input, const Prices& prices,
                 QList<CDBRevisionComponent>* lines, IWaitIndicator* wait) {
    SqlTable table;
    {
        const WaitText box(wait,
                           QStringLiteral("Програмата зарежда данните от документа. Моля, почакайте..."));
        if (!RunQuery(doc,
                      RevisionLineStatements::StoredLines(
                          input.number, CBrinvastelDoc::GetItemSortMode() == 0, doc.GetItemCodesMode() == 1),
                      &table))
            return false;
    }
    lines->reserve(table.rows());
    for (int row = 1; row <= table.rows(); ++row) {
        CDBRevisionComponent line(table.text(row, 0), table.text(row, 1), table.toInt(row, 2),
                                  table.text(row, 3), table.text(row, 4), table.toDouble(row, 5),
                                  table.toDouble(row, 6), table.toDouble(row, 7),
                                  prices.Read(table, row, 8, 10), prices.Read(table, row, 9, 11));
        line.SetAppliedQuantity(line.actual_quantity);
        lines->append(line);
    }
    return true;
}

} // namespace

bool RevisionLineBuilder::Build(CBrinvastelDoc& doc, const RevisionBuildInput& input,
                                QList<CDBRevisionComponent>* lines, IWaitIndicator* wait) {
    lines->clear();
    Prices prices;
    prices.vatRegistered = doc.IsVATRegistered() == 1;
    prices.vatRate = doc.GetVATRate();
    prices.precision = input.pricePrecision;
    const bool built = input.isNew ? BuildNew(doc, input, prices, lines, wait)
                                   : BuildStored(doc, input, prices, lines, wait);
    if (!built)
        lines->clear();
    return built;
}

bool RevisionLineBuilder::HasLaterDocuments(CBrinvastelDoc& doc, const QDateTime& date, int storeId) {
    const QByteArray day = GetDateAsSQLString(date).toLatin1();
    for (const QByteArray& sql : RevisionLineStatements::LaterDocuments(day, storeId)) {
        SqlTable table;
        if (!SqlGateway::Query(doc.GetDB(1), sql, &table) || table.rows() > 0)
            return true;
    }
    return false;
}
