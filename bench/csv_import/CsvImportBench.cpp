// The import of new items from a CSV file (UTF-8, ";") into a new database, as the items register
// runs it after the import dialog: the file read and split, the chosen lines handed over, the items
// and their store rows stored in one transaction. Beside it the sqlite3 shell's `.import` of the
// same items into `stocks` on the same new database. Two files: 100,000 items of eight columns, and
// a million items of five columns (about 48 MB). Aims: within 2 times the shell; the million
// grows the process by at most twice its file; after the import the process keeps at most 4 MB of
// free heap (the job gives back what it took).
// Counters: the items stored and those in the database afterwards, the ratio to the shell, the
// process's growth over the file's size and the free heap kept after the import.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/LargeJob.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/items/ItemsCsvImport.h"
#include "app/settings/CsvTable.h"
#include "app/settings/CsvTextFile.h"
#include "bench/data_ops/BenchDataFolder.h"
#include "bench/data_ops/ShellTiming.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/PeakMemory.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int ItemCount = 100000;
constexpr int MillionItems = 1000000;

// The new database made once, the operator's file and the shell's file of the same items.
struct ImportSession {
    QString databasePath;
    QByteArray newDatabase;
    QString operatorFile;
    QString shellFile;
    qint64 operatorFileSize = 0;
    bool ready = false;

    // The files of `items` items: eight columns up to 100,000 items, five beyond.
    static ImportSession& Get(int items) {
        static std::map<int, ImportSession> sessions;
        auto found = sessions.find(items);
        if (found == sessions.end())
            found = sessions.emplace(items, Make(items)).first;
        return found->second;
    }

    // Puts the new database back in place.
    bool Reset(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(newDatabase) == newDatabase.size();
    }

    // The file columns of the import fields: code, name, unit, cost, price 1 and, in the wide file,
    // price 2, barcode and location.
    QList<CCsvField> Fields() const {
        QList<CCsvField> fields = ItemsCsvImport::Fields(ItemsCsvImport::Kind::NewItems);
        const std::pair<int, int> associations[] = {{0, 1}, {1, 2}, {2, 3},  {4, 4},
                                                    {5, 5}, {7, 6}, {10, 7}, {11, 8}};
        for (const auto& [id, column] : associations) {
            for (CCsvField& field : fields) {
                if (field.id == id && (wide || column <= 5))
                    field.column = column;
            }
        }
        return fields;
    }

    bool wide = true;

private:
    static ImportSession Make(int items) {
        ImportSession made;
        made.wide = items <= ItemCount;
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
        made.operatorFile = folder + u"/стоки-%1.csv"_s.arg(items);
        made.shellFile = folder + u"/stocks-shell-%1.csv"_s.arg(items);
        // The operator's file: a caption line, then code, name, unit, cost, price 1 and, in the wide
        // file, price 2, barcode and location of each item.
        QFile operatorFile(made.operatorFile);
        QFile shellFile(made.shellFile);
        if (!operatorFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !shellFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return made;
        QByteArray operatorText = "\xEF\xBB\xBF";
        operatorText +=
            made.wide ? u"код;наименование;мярка;себестойност;цена 1;цена 2;баркод;локация\r\n"_s.toUtf8()
                      : u"код;наименование;мярка;себестойност;цена\r\n"_s.toUtf8();
        // The shell's file: the same items as whole `stocks` rows, as the table stores them.
        QByteArray shellText;
        for (int item = 1; item <= items; ++item) {
            const QString code = u"И%1"_s.arg(item, made.wide ? 6 : 7, 10, QChar(u'0'));
            const QString name = made.wide ? u"Стока номер %1 от доставчик %2"_s.arg(item).arg(item % 97)
                                           : u"Стока %1"_s.arg(item);
            const QString unit = item % 3 == 0 ? u"кг"_s : u"бр."_s;
            const double cost = (item % 1000) / 4.0;
            const QString barcode = made.wide ? u"380%1"_s.arg(item, 10, 10, QChar(u'0')) : QString();
            const QString location = made.wide ? u"Рафт %1"_s.arg(item % 40) : QString();
            const double price2 = made.wide ? cost * 1.2 : 0;
            if (made.wide)
                operatorText += u"%1;%2;%3;%4;%5;%6;%7;%8\r\n"_s.arg(code, name, unit)
                                    .arg(cost, 0, 'f', 2)
                                    .arg(cost * 1.3, 0, 'f', 2)
                                    .arg(price2, 0, 'f', 2)
                                    .arg(barcode, location)
                                    .toUtf8();
            else
                operatorText += u"%1;%2;%3;%4;%5\r\n"_s.arg(code, name, unit)
                                    .arg(cost, 0, 'f', 2)
                                    .arg(cost * 1.3, 0, 'f', 2)
                                    .toUtf8();
            shellText +=
                ToAnsi(u"%1;%2;0;%3;0;0;%4;%5;%6;0;0;0;0;0;0;0;%7;%8;0;;1;0;0;\n"_s.arg(code, name, unit)
                           .arg(cost, 0, 'f', 5)
                           .arg(cost * 1.3, 0, 'f', 5)
                           .arg(price2, 0, 'f', 5)
                           .arg(location, barcode));
            if (operatorText.size() > (1 << 20) || item == items) {
                made.operatorFileSize += operatorText.size();
                if (operatorFile.write(operatorText) != operatorText.size() ||
                    shellFile.write(shellText) != shellText.size())
                    return made;
                operatorText.clear();
                shellText.clear();
            }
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
void ImportNewItems(benchmark::State& state, int items) {
    const ImportSession& session = ImportSession::Get(items);
    if (!session.ready) {
        state.SkipWithError("the benchmark files could not be made");
        return;
    }
    const QList<CCsvField> fields = session.Fields();
    ItemsCsvImport::Outcome outcome;
    int stored = 0;
    const double baseline = ShellTiming::RunShell(session.databasePath + u".shell"_s, "SELECT 1;\n");
    std::vector<double> ratios;
    std::vector<double> growths;
    std::vector<double> keptBytes;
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
        const bool measured = PeakMemory::Reset();
        const qint64 before = PeakMemory::Kib();
        QElapsedTimer clock;
        clock.start();
        {
            // One job from the file's reading to the stored items, as the register's command holds
            // it: its memory goes back when it ends (inside the measured time).
            const LargeJob job;
            CsvLines fileLines;
            CsvTextFile::ReadLines(session.operatorFile, CsvTextFile::Utf8, CsvTable::SeparatorChar(u";"_s),
                                   &fileLines);
            CsvTable table;
            table.Build(fileLines, CsvTable::SeparatorChar(u";"_s));
            fileLines.Clear();
            // The lines from the second on, read from the table as the register reads them from
            // the dialog's list.
            const CsvChosenLines lines([&table](int row, int column) { return table.Cell(row, column); },
                                       table.RowCount(), table.ColumnCount() + 1,
                                       CsvRowRange{2, -1, [&table](int row) { return table.Fits(row); }});
            outcome = ItemsCsvImport::Run(*doc, ItemsCsvImport::Kind::NewItems, fields, lines);
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        if (measured && before >= 0)
            growths.push_back(double(PeakMemory::Kib() - before) * 1024 / double(session.operatorFileSize));
        const qint64 keptKib = PeakMemory::FreeHeapKeptKib();
        if (keptKib >= 0)
            keptBytes.push_back(double(keptKib) * 1024);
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
    // The process's growth during the import over the file's size: the largest.
    if (!growths.empty())
        state.counters["grown_times_file"] = *std::max_element(growths.begin(), growths.end());
    // The free heap the process kept after the import (what it would give back if asked): the largest.
    if (!keptBytes.empty())
        state.counters["free_heap_kept"] = *std::max_element(keptBytes.begin(), keptBytes.end());
}

void BM_ImportNewItems(benchmark::State& state) {
    ImportNewItems(state, ItemCount);
}

void BM_ImportMillionLines(benchmark::State& state) {
    ImportNewItems(state, MillionItems);
}

// The sqlite3 shell's `.import` of the same items into `stocks` on the new database.
void ShellImport(benchmark::State& state, int items) {
    const ImportSession& session = ImportSession::Get(items);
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

void BM_ShellImport(benchmark::State& state) {
    ShellImport(state, ItemCount);
}

void BM_ShellImportMillionLines(benchmark::State& state) {
    ShellImport(state, MillionItems);
}

} // namespace

BENCHMARK(BM_ImportNewItems)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShellImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportMillionLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShellImportMillionLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
