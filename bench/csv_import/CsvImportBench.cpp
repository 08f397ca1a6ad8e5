// The import of 100,000 new items from a CSV file (UTF-8, ";") into a new database, as the items
// register runs it after the import dialog: the file read and split, the chosen lines handed over,
// the items and their store rows stored in one transaction. Beside it the sqlite3 shell's `.import`
// of the same items into `stocks` on the same new database. Aim: within 2 times the shell.
// Counters: the items stored (100,000) and those in the database afterwards.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/items/ItemsCsvImport.h"
#include "app/settings/CsvTable.h"
#include "app/settings/CsvTextFile.h"
#include "bench/data_ops/BenchDataFolder.h"
#include "bench/data_ops/ShellTiming.h"
#include "helperfunc/TextConversion.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int ItemCount = 100000;

// The new database made once, the operator's file and the shell's file of the same items.
struct ImportSession {
    QString databasePath;
    QByteArray newDatabase;
    QString operatorFile;
    QString shellFile;
    bool ready = false;

    static ImportSession& Get() {
        static ImportSession session = Make();
        return session;
    }

    // Puts the new database back in place.
    bool Reset(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(newDatabase) == newDatabase.size();
    }

private:
    static ImportSession Make() {
        ImportSession made;
        made.databasePath = UseBenchDataFolder(u"csv_import"_s);
        QFile::remove(made.databasePath);
        {
            CBrinvastelDoc creator;
            if (creator.CreateNewDatabase() != 1 || creator.GetDB(1) == nullptr)
                return made;
            creator.CreateDefaultGroupsAndUnits();
        }
        QFile database(made.databasePath);
        if (!database.open(QIODevice::ReadOnly))
            return made;
        made.newDatabase = database.readAll();
        const QString folder = made.databasePath.section(u'/', 0, -2);
        made.operatorFile = folder + u"/стоки.csv"_s;
        made.shellFile = folder + u"/stocks-shell.csv"_s;
        // The operator's file: a caption line, then code, name, unit, cost, two prices, barcode and
        // location of each item.
        QByteArray operatorText = "\xEF\xBB\xBF";
        operatorText += u"код;наименование;мярка;себестойност;цена 1;цена 2;баркод;локация\r\n"_s.toUtf8();
        // The shell's file: the same items as whole `stocks` rows, as the table stores them.
        QByteArray shellText;
        for (int item = 1; item <= ItemCount; ++item) {
            const QString code = u"И%1"_s.arg(item, 6, 10, QChar(u'0'));
            const QString name = u"Стока номер %1 от доставчик %2"_s.arg(item).arg(item % 97);
            const QString unit = item % 3 == 0 ? u"кг"_s : u"бр."_s;
            const double cost = (item % 1000) / 4.0;
            const QString barcode = u"380%1"_s.arg(item, 10, 10, QChar(u'0'));
            const QString location = u"Рафт %1"_s.arg(item % 40);
            operatorText += u"%1;%2;%3;%4;%5;%6;%7;%8\r\n"_s.arg(code, name, unit)
                                .arg(cost, 0, 'f', 2)
                                .arg(cost * 1.3, 0, 'f', 2)
                                .arg(cost * 1.2, 0, 'f', 2)
                                .arg(barcode, location)
                                .toUtf8();
            shellText +=
                ToAnsi(u"%1;%2;0;%3;0;0;%4;%5;%6;0;0;0;0;0;0;0;%7;%8;0;;1;0;0;\n"_s.arg(code, name, unit)
                           .arg(cost, 0, 'f', 5)
                           .arg(cost * 1.3, 0, 'f', 5)
                           .arg(cost * 1.2, 0, 'f', 5)
                           .arg(location, barcode));
        }
        for (const auto& [path, bytes] :
             {std::pair{made.operatorFile, operatorText}, {made.shellFile, shellText}}) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
                return made;
        }
        made.ready = true;
        return made;
    }
};

// The shell's script: the items' file imported into `stocks`.
QByteArray ShellScript(const ImportSession& session) {
    return ".mode csv\n.separator ;\n.import '" + QFile::encodeName(session.shellFile) + "' stocks\n";
}

int StoredItems(CBrinvastelDoc& doc) {
    SqlTable table;
    return SqlGateway::TryQuery(doc.GetDB(1), "SELECT COUNT(*) FROM stocks;", &table).ok() ? table.toInt(1, 0)
                                                                                           : -1;
}

// The whole import as the register runs it on the file the dialog read: file to committed rows.
void BM_ImportNewItems(benchmark::State& state) {
    const ImportSession& session = ImportSession::Get();
    if (!session.ready) {
        state.SkipWithError("the benchmark files could not be made");
        return;
    }
    QList<CCsvField> fields = ItemsCsvImport::Fields(ItemsCsvImport::Kind::NewItems);
    // Code, name, unit, cost, price 1, price 2, barcode, location: file columns 1 to 8.
    const std::pair<int, int> associations[] = {{0, 1}, {1, 2}, {2, 3},  {4, 4},
                                                {5, 5}, {7, 6}, {10, 7}, {11, 8}};
    for (const auto& [id, column] : associations) {
        for (CCsvField& field : fields) {
            if (field.id == id)
                field.column = column;
        }
    }
    ItemsCsvImport::Outcome outcome;
    int stored = 0;
    const double baseline = ShellTiming::RunShell(session.databasePath + u".shell"_s, "SELECT 1;\n");
    std::vector<double> ratios;
    for (auto _ : state) {
        if (!session.Reset(session.databasePath)) {
            state.SkipWithError("the new database could not be put back");
            return;
        }
        auto doc = std::make_unique<CBrinvastelDoc>();
        if (doc->GetDB(1) == nullptr) {
            state.SkipWithError("the database could not be opened");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        CsvLines fileLines;
        CsvTextFile::ReadLines(session.operatorFile, CsvTextFile::Utf8, &fileLines);
        CsvTable table;
        table.Build(fileLines, CsvTable::SeparatorChar(u";"_s));
        // The lines from the second on, as the register takes them from the dialog's list.
        QList<ItemsCsvImport::Line> lines;
        lines.reserve(table.RowCount());
        for (int row = 1; row < table.RowCount(); ++row) {
            QStringList line;
            for (int column = 0; column <= table.ColumnCount(); ++column)
                line << table.Cell(row, column);
            lines << line;
        }
        outcome = ItemsCsvImport::Run(*doc, ItemsCsvImport::Kind::NewItems, fields, lines);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        stored = StoredItems(*doc);
        // The shell on the same items right after, so that both meet the same load of the machine.
        const QString shellPath = session.databasePath + u".shell"_s;
        const double shellSeconds =
            session.Reset(shellPath) ? ShellTiming::RunShell(shellPath, ShellScript(session)) - baseline : -1;
        if (shellSeconds > 0)
            ratios.push_back(seconds / shellSeconds);
    }
    state.counters["items_imported"] = outcome.written;
    state.counters["items_in_database"] = stored;
    // The import's time over the shell's, iteration by iteration: the median.
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        state.counters["times_the_shell"] = ratios[ratios.size() / 2];
    }
}

// The sqlite3 shell's `.import` of the same items into `stocks` on the new database.
void BM_ShellImport(benchmark::State& state) {
    const ImportSession& session = ImportSession::Get();
    if (!session.ready) {
        state.SkipWithError("the benchmark files could not be made");
        return;
    }
    const QString path = session.databasePath + u".shell"_s;
    ShellTiming::MeasureScripts(state, path, [&session, &path] {
        if (!session.Reset(path))
            return QByteArray();
        return ShellScript(session);
    });
}

} // namespace

BENCHMARK(BM_ImportNewItems)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShellImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
