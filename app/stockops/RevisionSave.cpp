#include "app/stockops/RevisionSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ItemCopy.h"
#include "app/data/RequiredDocumentState.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredStore.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StatementTransaction.h"
#include "app/data/StockStatements.h"
#include "app/data/StorableValues.h"
#include "app/data/records/CDBRevisionEntry.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/stockops/RevisionLineStatements.h"
#include "app/stockops/RevisionLookups.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <optional>

namespace {

QString Statement(const QByteArray& sql) {
    return FromAnsi(sql);
}

// Every text and number the save writes, checked before anything is looked up or stored.
bool CheckValues(const CDBRevisionEntry& entry, const RevisionSaveInput& input) {
    StorableValues values;
    values.Texts({input.notes});
    for (const CDBRevisionComponent& line : entry.components)
        values.Texts({line.item_code, line.item_name, line.group_name, line.item_units})
            .Column(3, {line.projected_quantity, line.actual_quantity})
            .Column(5, {line.GetCostPrice()});
    return values.Check();
}

// What each line of the count has already posted to the stock, line by line. A stored count's
// postings are the counted quantities its last save stored, read where the statements are collected,
// inside the save's transaction: another window or workstation may have saved the count since this one
// loaded it, and its corrections stand. Each stored line is the posting of the line holding its item
// (by the item's row: two lines never share one posting, whatever codes they show). A line the stored
// count does not hold (a new count, a line added since) has posted what the view holds. Nothing after a
// reported failure.
std::optional<QList<double>> Postings(CBrinvastelDoc& doc, const CDBRevisionEntry& entry,
                                      const RevisionSaveInput& input) {
    QList<double> posted;
    for (const CDBRevisionComponent& line : entry.components)
        posted.append(line.GetAppliedQuantity());
    if (input.isNew || !input.applyCorrections)
        return posted;
    SqlTable stored;
    if (!SqlGateway::Query(doc.GetDB(1), RevisionLineStatements::PostedQuantities(entry.doc_id), &stored))
        return std::nullopt;
    QList<bool> taken(entry.components.size(), false);
    for (int row = 1; row <= stored.rows(); ++row) {
        for (int from = 0;;) {
            const int line = FindLineOfItem(entry.components, &CDBRevisionComponent::item_code,
                                            &CDBRevisionComponent::begun_row, stored.text(row, 0),
                                            stored.toInt64(row, 2), from);
            if (line < 0)
                break;
            if (!taken[line]) {
                taken[line] = true;
                posted[line] = stored.toDouble(row, 1);
                break;
            }
            from = line + 1;
        }
    }
    return posted;
}

constexpr auto Literal = &RecordChange::TextLiteral;
constexpr auto Day = &RecordChange::DayLiteral;

// The count's lines as one stored value, in the order they were written (read back as loaded where
// an item's card carried its new code into them).
QByteArray LinesOf(const QByteArray& number, const RequiredItem::CodesAsLoaded& asLoaded = {}) {
    return SqlGateway::Format(
        "(SELECT group_concat(line, ';') FROM (SELECT quote(%s) || '|' || quote(projected_quantity) "
        "|| "
        "'|' || quote(actual_quantity) || '|' || quote(cost_price) AS line FROM revisions_cmp WHERE doc_id = "
        "'%s' ORDER BY rowid))",
        asLoaded.Code("item_code").constData(), number.constData());
}

LoadedRecord StoredRow(qint64 number) {
    const QByteArray id = QByteArray::number(number);
    return LoadedRecord(RewrittenRecord::Kind::StockCount, "revisions",
                        SqlGateway::Format("doc_id = '%s'", id.constData()), {"store_id"},
                        {"doc_dt", "notes", LinesOf(id)});
}

bool SameLines(const QList<CDBRevisionComponent>& a, const QList<CDBRevisionComponent>& b,
               int costPrecision) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].item_code != b[i].item_code ||
            RoundNumber(a[i].projected_quantity, 5) != RoundNumber(b[i].projected_quantity, 5) ||
            RoundNumber(a[i].actual_quantity, 5) != RoundNumber(b[i].actual_quantity, 5) ||
            RoundNumber(a[i].GetCostPrice(), costPrecision) !=
                RoundNumber(b[i].GetCostPrice(), costPrecision))
            return false;
    return true;
}

// Whether the count's lines as stored now are `lines` (read inside the save's transaction); nullopt
// after a reported failure.
std::optional<bool> StoredLinesAre(CBrinvastelDoc& doc, const QByteArray& number,
                                   const QList<CDBRevisionComponent>& lines, int costPrecision) {
    SqlTable stored;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT item_code, projected_quantity, actual_quantity, cost_price "
                               "FROM revisions_cmp WHERE doc_id = '%s' ORDER BY rowid;",
                               number.constData()),
            &stored))
        return std::nullopt;
    if (stored.rows() != lines.size())
        return false;
    for (int row = 1; row <= stored.rows(); ++row) {
        const CDBRevisionComponent& line = lines[row - 1];
        if (stored.text(row, 0) != line.item_code ||
            RoundNumber(stored.toDouble(row, 1), 5) != RoundNumber(line.projected_quantity, 5) ||
            RoundNumber(stored.toDouble(row, 2), 5) != RoundNumber(line.actual_quantity, 5) ||
            RoundNumber(stored.toDouble(row, 3), costPrecision) !=
                RoundNumber(line.GetCostPrice(), costPrecision))
            return false;
    }
    return true;
}

// The header fields a save again writes where its operator changed them (nothing kept: every field
// written over what is stored).
RecordChange HeaderChange(const RevisionLoaded& was, bool kept, const QDateTime& date, const QString& notes) {
    RecordChange header(was.row);
    header.Field("doc_dt", QStringLiteral("Дата"), kept ? Day(was.date) : QByteArray(), Day(date))
        .Field("notes", QStringLiteral("Пояснение"), kept ? Literal(was.notes) : QByteArray(),
               Literal(notes));
    return header;
}

} // namespace

bool RevisionLoaded::KeepSaved(CBrinvastelDoc& doc, const CDBRevisionEntry& entry, const QString& countNotes,
                               int costPrecision) {
    if (!row.IsStored() || StoredRow(entry.doc_id).key() != row.key())
        return Keep(doc, entry, countNotes);
    QList<QByteArray> changed = HeaderChange(*this, true, entry.doc_dt, countNotes).ChangedColumns();
    if (!SameLines(entry.components, lines, costPrecision))
        changed.append(LinesOf(QByteArray::number(entry.doc_id)));
    date = entry.doc_dt;
    notes = countNotes;
    lines = entry.components;
    return row.ReadSaved(doc.GetDB(1), changed);
}

bool RevisionLoaded::Keep(CBrinvastelDoc& doc, const CDBRevisionEntry& entry, const QString& countNotes) {
    date = entry.doc_dt;
    notes = countNotes;
    lines = entry.components;
    row = StoredRow(entry.doc_id);
    return row.Read(doc.GetDB(1));
}

double RevisionSave::Correction(double counted, double expected, double posted, bool isNew) {
    return RoundNumber(counted - (isNew ? expected : posted), 5);
}

bool RevisionSave::BuildStatements(CBrinvastelDoc& doc, const CDBRevisionEntry& entry,
                                   const RevisionSaveInput& input, QList<CountedStatement>* out) {
    const QByteArray number = QByteArray::number(entry.doc_id);
    const QByteArray day = GetDateAsSQLString(entry.doc_dt).toLatin1();
    // The counted store must still be there when the statements run, and so must every counted
    // item, still the one its line was read with: its line keeps the item's name, group and unit as
    // they stand then.
    RequiredStore::AppendStillExist({input.storeId}, out);
    bool linesWritten = true;
    bool headerWritten = true;
    if (!input.isNew) {
        // Without a load kept, the row as it stands now is the one written over, every field.
        RevisionLoaded readNow;
        if (input.loaded == nullptr && !readNow.Keep(doc, entry, input.notes))
            return false;
        const bool kept = input.loaded != nullptr;
        const RevisionLoaded& was = kept ? *input.loaded : readNow;
        if (!was.row.IsStored()) { // gone when the view loaded it, or never read
            out->append(LoadedRecord::NeverFound(RewrittenRecord::Kind::StockCount));
            return true;
        }
        const RecordChange header = HeaderChange(was, kept, entry.doc_dt, input.notes);
        header.AppendChecks(out);
        linesWritten = !kept || !SameLines(entry.components, was.lines, input.costPrecision);
        if (linesWritten && kept) {
            // Lines another window or copy already stored as this operator counted them, with their
            // corrections posted, are his: they are not written or posted again.
            const std::optional<bool> already =
                StoredLinesAre(doc, number, entry.components, input.costPrecision);
            if (!already)
                return false;
            linesWritten = !*already;
        }
        if (linesWritten) {
            out->append(was.row.Unchanged(LinesOf(number), QStringLiteral("Артикули")));
            // Lines written again carry the count's day, and their corrections are reckoned at it:
            // a day changed meanwhile elsewhere is refused, never left apart from the lines.
            if (kept && !header.Changed("doc_dt"))
                out->append(was.row.Unchanged("doc_dt", QStringLiteral("Дата")));
        }
        if (!header.Update().isEmpty())
            out->append(CountedStatement::Any(Statement(header.Update())));
        headerWritten = false;
        if (linesWritten)
            out->append(CountedStatement::Any(Statement(
                SqlGateway::Format("DELETE FROM revisions_cmp WHERE doc_id = '%s';", number.constData()))));
        else if (header.Changed("doc_dt"))
            out->append(CountedStatement::Any(
                Statement(SqlGateway::Format("UPDATE revisions_cmp SET doc_dt = '%s' WHERE doc_id = '%s';",
                                             day.constData(), number.constData()))));
    }
    if (linesWritten) { // a save that writes no line does not look at their items
        RequiredItem::BegunLines begunWith;
        for (const CDBRevisionComponent& line : entry.components)
            begunWith.append({line.item_code, line.begun_name, line.begun_row});
        RequiredItem::AppendStillTheOnes(begunWith, out);
    }
    const std::optional<QList<double>> posted = Postings(doc, entry, input);
    if (!posted)
        return false;
    if (input.applyCorrections && linesWritten) {
        // An item counted meanwhile in a later count of the store (another window, another
        // workstation) may no longer change here: each line the save posts for is checked again.
        for (qsizetype i = 0; i < entry.components.size(); ++i) {
            const CDBRevisionComponent& line = entry.components[i];
            const double correction =
                Correction(line.actual_quantity, line.projected_quantity, (*posted)[i], input.isNew);
            if (correction == 0.0 && line.IsChanged() != 1)
                continue;
            out->append(RequiredDocumentState::Refuses(
                RevisionLineStatements::LockingLines(ToAnsi(line.item_code), day, entry.doc_id,
                                                     input.storeId),
                RevisionLookups::LockedItemText(input.isNew), RevisionLookups::LockedItemCaption()));
        }
    }
    // The rows and stock moves, collected as the stock routines hand them back.
    QStringList collected;
    if (headerWritten)
        collected.append(Statement(SqlGateway::Format("INSERT INTO revisions VALUES('%s', '%s', '%q', '%d');",
                                                      number.constData(), day.constData(),
                                                      ToAnsi(input.notes).constData(), input.storeId)));
    for (qsizetype i = 0; linesWritten && i < entry.components.size(); ++i) {
        const CDBRevisionComponent& line = entry.components[i];
        const QByteArray code = ToAnsi(line.item_code);
        if (input.applyCorrections) {
            const double correction =
                Correction(line.actual_quantity, line.projected_quantity, (*posted)[i], input.isNew);
            if (correction != 0.0 &&
                doc.AddStockQuantity(line.item_code, &correction, input.storeId, 0, 1, &collected) != 1)
                return false;
            if (line.IsChanged() == 1) {
                collected.append(Statement(StockStatements::SetCostPrice(code, line.GetCostPrice())));
                collected.append(Statement(StockStatements::MarkDependentRecipes(code)));
            }
        }
        collected.append(Statement(SqlGateway::Format(
            "INSERT INTO revisions_cmp VALUES('%s', '%s', '%q', %s, %s, %s, %s, '%.5f', '%.5f', "
            "'%.5f', "
            "'%d');",
            number.constData(), day.constData(), code.constData(),
            ItemCopy::Of(line.item_code, ItemCopy::Field::Name).constData(),
            ItemCopy::Of(line.item_code, ItemCopy::Field::Group).constData(),
            ItemCopy::GroupName(line.item_code).constData(),
            ItemCopy::Of(line.item_code, ItemCopy::Field::Units).constData(),
            RoundNumber(line.projected_quantity, 5), RoundNumber(line.actual_quantity, 5),
            RoundNumber(line.GetCostPrice(), input.costPrecision), input.storeId)));
    }
    for (const QString& sql : collected)
        out->append(CountedStatement::Any(sql));
    return true;
}

bool RevisionSave::Store(CBrinvastelDoc& doc, CDBRevisionEntry* entry, const RevisionSaveInput& input) {
    if (!CheckValues(*entry, input))
        return false;
    CDBRevisionEntry saved = *entry;
    // A new count's number is resolved inside the save's transaction: a number another workstation
    // stored meanwhile is seen there as taken, never met at the insert.
    const bool stored =
        RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* statements) {
            // Each line follows its item's row to the code the row has now, and so do the lines as
            // loaded, which the stored lines (carried to the new code by the item's card) are
            // compared with.
            saved.components = entry->components;
            RevisionLoaded followedLoad;
            RevisionSaveInput in = input;
            if (input.loaded != nullptr) {
                followedLoad = *input.loaded;
                in.loaded = &followedLoad;
            }
            QList<qint64> rows;
            for (const QList<CDBRevisionComponent>* lines : {&saved.components, &followedLoad.lines})
                for (const CDBRevisionComponent& line : *lines)
                    rows.append(line.begun_row);
            RequiredItem::PresentCodes codes;
            if (!codes.Read(doc.GetDB(1), rows))
                return false;
            for (QList<CDBRevisionComponent>* lines : {&saved.components, &followedLoad.lines})
                for (CDBRevisionComponent& line : *lines)
                    line.item_code = codes.Of(line.item_code, line.begun_row);
            if (input.loaded != nullptr) {
                RequiredItem::CodesAsLoaded asLoaded;
                for (const CDBRevisionComponent& line : input.loaded->lines)
                    asLoaded.Add(line.item_code, codes.Of(line.item_code, line.begun_row));
                const QByteArray number = QByteArray::number(saved.doc_id);
                followedLoad.row.ReadAs(LinesOf(number), LinesOf(number, asLoaded));
            }
            if (input.isNew) {
                const std::optional<qint64> number = RevisionLookups::FreeNumber(doc, saved.doc_id);
                if (!number.has_value())
                    return false;
                saved.doc_id = *number;
            }
            return BuildStatements(doc, saved, in, statements);
        });
    if (!stored)
        return false;
    if (input.applyCorrections) {
        for (CDBRevisionComponent& line : saved.components)
            line.SetAppliedQuantity(line.actual_quantity);
    }
    *entry = saved;
    return true;
}
