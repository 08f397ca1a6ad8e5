// The save of a 200-line invoice with its stock note on a copy of the generated database (see
// DataOpsDatabase): its statements built (the stock statements read each item) and run in one
// transaction by the save's runner, beside the sqlite3 shell running the same statements in one
// transaction. Aim: the save within 1.5 times the shell.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/CDBStockSellEntry.h"
#include "app/data/records/st_store.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleNumbering.h"
#include "app/sales/SaleSaveStatements.h"
#include "app/sales/SaleStockStatements.h"
#include "app/sales/SaleTransaction.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/ShellTiming.h"
#include "platform/MessageBox.h"

#include <QList>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int InvoiceLines = 200;
constexpr int StoreId = 1;

// Goods (no services, no recipes) of the store with their cost prices, as the line list holds them.
QList<CDBStockSellEntry> InvoiceLinesOf(CBrinvastelDoc& doc) {
    SqlTable items;
    SqlGateway::Query(doc.GetDB(),
                      SqlGateway::Format("SELECT code, stock_name, stock_group, units, price_1, cost_price "
                                         "FROM stocks WHERE is_service = 0 AND is_recipe = 0 "
                                         "AND stock_group > 0 LIMIT %d;",
                                         InvoiceLines),
                      &items);
    QList<CDBStockSellEntry> lines;
    for (int row = 1; row <= items.rows(); ++row) {
        CDBStockSellEntry line;
        line.seq_id = row;
        line.sel_price = 1;
        line.item_code = items.text(row, 0);
        line.item_name = items.text(row, 1);
        line.item_group = items.toInt(row, 2);
        line.item_units = items.text(row, 3);
        line.quantity = 1 + row % 3;
        line.price = items.toDouble(row, 4);
        line.discount = row % 4 == 0 ? 5 : 0;
        line.discount_sum = line.quantity * line.price * line.discount / 100.0;
        line.cost_price = items.toDouble(row, 5);
        lines.append(line);
    }
    return lines;
}

SaleSaveInput InvoiceInput(CBrinvastelDoc& doc, const QList<CDBStockSellEntry>& lines) {
    SaleSaveInput in;
    in.docType = SaleKind::Invoice;
    in.docId = SaleNumbering::NextNumberOfKind(doc, SaleKind::Invoice);
    in.docDate = QDateTime::currentDateTime();
    in.recvDate = in.docDate;
    in.payDate = in.docDate;
    in.taxEventDate = in.docDate;
    in.givenBy = u"Иван Петров"_s;
    in.compiledBy = u"Мария Иванова"_s;
    in.partner.partner_id = 1;
    in.partner.partner_name = u"Клиент"_s;
    in.firm.firm_name = u"Фирма"_s;
    in.storeId = StoreId;
    in.lines = lines;
    double sum = 0;
    for (const CDBStockSellEntry& line : lines)
        sum += line.quantity * line.price - line.discount_sum;
    in.sums = {sum, 0.0, sum, sum * 0.2, sum * 1.2};
    return in;
}

// The statements of a new 200-line invoice; an empty list when they could not be built.
SaleSaveStatementList BuildInvoice(CBrinvastelDoc& doc, const QList<CDBStockSellEntry>& lines) {
    SaleStockStatements stock(doc, 2);
    return SaleSaveStatements::BuildNew(doc, InvoiceInput(doc, lines),
                                        SaleSaveStatements::StockBuilder(doc, stock));
}

bool Prepare(BenchSession& session, benchmark::State& state) {
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return false;
    }
    // Nobody answers questions here: each takes its default button.
    SetUserMessageHook([](const UserMessage& message) { return DefaultAnswer(message.flags); });
    st_store store;
    store.id = StoreId;
    store.invoice_auto = 1;
    session.doc->SetActiveStore(store);
    return true;
}

// The program's save: statements built (stock read per item), then run by the save's runner.
void BM_SaveInvoice200Lines(benchmark::State& state) {
    BenchSession& session = BenchSession::OwnCopy("sale_save_bench");
    if (!Prepare(session, state))
        return;
    const QList<CDBStockSellEntry> lines = InvoiceLinesOf(*session.doc);
    int statements = 0;
    for (auto _ : state) {
        const SaleSaveStatementList list = BuildInvoice(*session.doc, lines);
        if (!list.ok || !RunSaleTransaction(session.doc->GetDB(), SaleSaveStatements::ForTransaction(list))) {
            state.SkipWithError("the save failed");
            break;
        }
        statements = int(list.statements.size());
    }
    state.counters["lines"] = double(lines.size());
    state.counters["statements"] = statements;
    SetUserMessageHook({});
}
BENCHMARK(BM_SaveInvoice200Lines)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same statements (for the next free numbers) in one transaction in the sqlite3 shell.
void BM_ShellInvoice200Lines(benchmark::State& state) {
    BenchSession& session = BenchSession::OwnCopy("sale_save_bench");
    if (!Prepare(session, state))
        return;
    const QList<CDBStockSellEntry> lines = InvoiceLinesOf(*session.doc);
    ShellTiming::MeasureScripts(state, session.path, [&session, &lines] {
        const SaleSaveStatementList list = BuildInvoice(*session.doc, lines);
        if (!list.ok)
            return QByteArray();
        QByteArray script = "BEGIN;\n";
        for (const QByteArray& statement : list.statements)
            script += statement + '\n';
        return script + "COMMIT;";
    });
    SetUserMessageHook({});
}
BENCHMARK(BM_ShellInvoice200Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
