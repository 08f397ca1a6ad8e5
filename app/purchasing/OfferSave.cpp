#include "app/purchasing/OfferSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentNumbering.h"
#include "app/data/ItemCopy.h"
#include "app/data/KeptLastId.h"
#include "app/data/OptionKeys.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "app/purchasing/OfferReader.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"

namespace {

constexpr int QuantityDecimals = 5;

QByteArray Text(const QString& value) {
    return ToAnsi(value);
}

// The header row takes a rowid never given before: a save again tells it from a newcomer under its
// number by it.
QString HeaderRow(const QByteArray& id, const QByteArray& day, const st_offer_header& h) {
    const QByteArray rowid = KeptLastId::NextIdExpression(KeptLastId::kOfferRows, {{"offers", "rowid"}});
    return FromAnsi(SqlGateway::Format(
        "INSERT INTO offers (rowid, doc_id, doc_dt, to_person, subtitle, note, validity, signed_by, "
        "vat_used, discount, customer_id, customer_name) "
        "VALUES(%s, '%s', '%s', '%q', '%q', '%q', '%q', '%q', '%d', '%.2f', '%d', '%q');",
        rowid.constData(), id.constData(), day.constData(), Text(h.toPerson).constData(),
        Text(h.subtitle).constData(), Text(h.note).constData(), Text(h.ValidityText()).constData(),
        Text(h.signedBy).constData(), h.vatUsed, h.discount, h.customerId, Text(h.customerName).constData()));
}

// A line of an item keeps its own name (the operator may change it for the offer) and the item's
// unit as it stands when the line is stored; a free-text line (no code) keeps what was typed.
QString LineRow(const QByteArray& id, const QByteArray& day, const st_offer_line& line, int precision) {
    using Cell = st_offer_line;
    const QString& code = line[Cell::Code];
    const QByteArray units = code.isEmpty() ? SqlGateway::Format("'%q'", Text(line[Cell::Unit]).constData())
                                            : ItemCopy::Of(code, ItemCopy::Field::Units);
    return FromAnsi(SqlGateway::Format(
        "INSERT INTO offers_cmp VALUES('%s', '%s', NULL, '%q', '%q', %s, '%.5f', '%.5f', '%.2f', '%q');",
        id.constData(), day.constData(), Text(code).constData(), Text(line[Cell::Name]).constData(),
        units.constData(), RoundNumber(line.Number(Cell::Quantity), QuantityDecimals),
        RoundNumber(line.Number(Cell::Price), precision), RoundNumber(line.Number(Cell::Discount), precision),
        Text(line[Cell::Description]).constData()));
}

// Every text and number the save writes, checked before anything is stored.
bool CheckValues(const st_offer_header& h, const QList<st_offer_line>& lines) {
    using Cell = st_offer_line;
    StorableValues values;
    values.Texts({h.toPerson, h.subtitle, h.note, h.ValidityText(), h.signedBy, h.customerName})
        .Column(2, {h.discount});
    for (const st_offer_line& line : lines)
        values.Texts({line[Cell::Code], line[Cell::Name], line[Cell::Unit], line[Cell::Description]})
            .Column(2, {line.Number(Cell::Quantity), line.Number(Cell::Price), line.Number(Cell::Discount)});
    return values.Check();
}

// The offer's lines as stored, in one value: what a save again compares with the lines loaded
// (read back as loaded where an item's card carried its new code into them).
QByteArray LinesOf(const QByteArray& id, const RequiredItem::CodesAsLoaded& asLoaded = {}) {
    return SqlGateway::Format(
        "(SELECT group_concat(quote(%s) || quote(item_name) || quote(item_units) || quote(quantity) "
        "|| "
        "quote(price) || quote(discount) || quote(item_description), ',') FROM (SELECT * FROM offers_cmp "
        "WHERE doc_id = '%s' ORDER BY rec_id))",
        asLoaded.Code("item_code").constData(), id.constData());
}

// Whether the view's lines are those it loaded, as its list shows them, in the same order.
bool SameLines(const QList<st_offer_line>& a, const QList<st_offer_line>& b, int precision) {
    using Cell = st_offer_line;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        for (const int cell : {Cell::Code, Cell::Name, Cell::Unit, Cell::Description, Cell::Quantity,
                               Cell::Price, Cell::Discount}) {
            const int decimals = cell == Cell::Quantity ? QuantityDecimals : precision;
            const bool same =
                cell == Cell::Quantity || cell == Cell::Price || cell == Cell::Discount
                    ? RoundNumber(a[i].Number(cell), decimals) == RoundNumber(b[i].Number(cell), decimals)
                    : a[i][cell] == b[i][cell];
            if (!same)
                return false;
        }
    return true;
}

constexpr auto Literal = &RecordChange::TextLiteral;
constexpr auto Number = &RecordChange::IntegerLiteral;
constexpr auto Day = &RecordChange::DayLiteral;

// The header fields a save again writes where its operator changed them: the window's values as
// loaded and now (nothing loaded: every field written over what is stored).
RecordChange HeaderChange(const OfferLoaded& loaded, const st_offer_header& h) {
    const st_offer_header& was = loaded.header;
    const bool kept = loaded.kept;
    const auto at = [kept](const QByteArray& literal) { return kept ? literal : QByteArray(); };
    const auto percent = [](double value) { return SqlGateway::Format("'%.2f'", value); };
    const QString customer = QStringLiteral("Клиент");
    RecordChange header(loaded.row);
    header.Field("doc_dt", QStringLiteral("Дата"), at(Day(was.date)), Day(h.date))
        .Field("to_person", QStringLiteral("На вниманието на"), at(Literal(was.toPerson)),
               Literal(h.toPerson))
        .Field("subtitle", QStringLiteral("Текст в началото на офертата"), at(Literal(was.subtitle)),
               Literal(h.subtitle))
        .Field("note", QStringLiteral("Забележка"), at(Literal(was.note)), Literal(h.note))
        .Field("validity", QStringLiteral("Валидност"), at(Literal(was.ValidityText())),
               Literal(h.ValidityText()))
        .Field("signed_by", QStringLiteral("Съставил"), at(Literal(was.signedBy)), Literal(h.signedBy))
        .Field("vat_used", QStringLiteral("ДДС"), at(Number(was.vatUsed)), Number(h.vatUsed))
        .Field("discount", QStringLiteral("Търговска отстъпка (%)"), at(percent(was.discount)),
               percent(h.discount))
        .Field("customer_id", customer, at(Number(was.customerId)), Number(h.customerId))
        .Field("customer_name", customer, at(Literal(was.customerName)), Literal(h.customerName));
    return header;
}

} // namespace

LoadedRecord OfferLoaded::StoredRow(qint64 number) {
    const QByteArray id = GetDocIDAsString(number, 1).toLatin1();
    return LoadedRecord(RewrittenRecord::Kind::Offer, "offers",
                        SqlGateway::Format("doc_id = '%s'", id.constData()), {"rowid"},
                        {"doc_dt", "to_person", "subtitle", "note", "validity", "signed_by", "vat_used",
                         "discount", "customer_id", "customer_name", LinesOf(id)});
}

bool OfferLoaded::Keep(CBrinvastelDoc& doc, const st_offer_header& shown,
                       const QList<st_offer_line>& shownLines) {
    header = shown;
    lines = shownLines;
    kept = true;
    row = StoredRow(shown.number);
    return row.Read(doc.GetDB(1));
}

bool OfferLoaded::KeepSaved(CBrinvastelDoc& doc, const st_offer_header& shown,
                            const QList<st_offer_line>& shownLines, int pricePrecision) {
    if (!kept || !row.IsStored() || header.number != shown.number)
        return Keep(doc, shown, shownLines);
    QList<QByteArray> changed = HeaderChange(*this, shown).ChangedColumns();
    if (!SameLines(shownLines, lines, pricePrecision))
        changed.append(LinesOf(GetDocIDAsString(shown.number, 1).toLatin1()));
    header = shown;
    lines = shownLines;
    return row.ReadSaved(doc.GetDB(1), changed);
}

bool OfferLoaded::ReadNow(CBrinvastelDoc& doc, qint64 number) {
    header = st_offer_header();
    header.number = number;
    lines.clear();
    kept = false;
    row = StoredRow(number);
    return row.Read(doc.GetDB(1));
}

QList<CountedStatement> OfferSave::Statements(const st_offer_header& header,
                                              const QList<st_offer_line>& lines, const OfferLoaded* loaded,
                                              int pricePrecision) {
    const QByteArray id = GetDocIDAsString(header.number, 1).toLatin1();
    const QByteArray day = GetDateAsSQLString(header.date).toLatin1();
    QList<CountedStatement> statements;
    // The customer the offer names must still be there when the statements run.
    RequiredPartner::AppendStillExist(header.customerId, &statements);
    bool linesWritten = true;
    if (loaded != nullptr) {
        if (!loaded->row.IsStored()) { // gone when the view loaded it, or never read
            statements.append(LoadedRecord::NeverFound(RewrittenRecord::Kind::Offer));
            return statements;
        }
        const RecordChange change = HeaderChange(*loaded, header);
        change.AppendChecks(&statements);
        linesWritten = !loaded->kept || !SameLines(lines, loaded->lines, pricePrecision);
        if (linesWritten && loaded->kept) {
            statements.append(loaded->row.Unchanged(LinesOf(id), QStringLiteral("Артикули")));
            // Lines written again carry the offer's day: a day changed meanwhile elsewhere is
            // refused, never left apart from the lines.
            if (!change.Changed("doc_dt"))
                statements.append(loaded->row.Unchanged("doc_dt", QStringLiteral("Дата")));
        }
        if (change.Changed())
            statements.append(
                RewrittenRecord::Header(RewrittenRecord::Kind::Offer, FromAnsi(change.Update() + ";")));
        if (linesWritten)
            statements.append(CountedStatement::Any(
                FromAnsi(SqlGateway::Format("DELETE FROM offers_cmp WHERE doc_id = '%s';", id.constData()))));
        else if (change.Changed("doc_dt")) // the lines kept follow the offer's day
            statements.append(CountedStatement::Any(
                FromAnsi(SqlGateway::Format("UPDATE offers_cmp SET doc_dt = '%s' WHERE doc_id = '%s';",
                                            day.constData(), id.constData()))));
    }
    // The items of the lines it writes must still be there when the statements run.
    RequiredItem::BegunLines begunWith;
    for (const st_offer_line& line : linesWritten ? lines : QList<st_offer_line>())
        if (!line[st_offer_line::Code].isEmpty())
            begunWith.append({line[st_offer_line::Code], line.itemName, line.itemRow});
    RequiredItem::AppendStillTheOnes(begunWith, &statements);
    if (loaded == nullptr) {
        statements.append(CountedStatement::Any(HeaderRow(id, day, header)));
        statements.append(CountedStatement::Any(
            FromAnsi(KeptLastId::KeepLargestStatement(KeptLastId::kOfferRows, {"offers", "rowid"}))));
    }
    if (linesWritten)
        for (const st_offer_line& line : lines)
            statements.append(CountedStatement::Any(LineRow(id, day, line, pricePrecision)));
    return statements;
}

namespace {

// Whether the operator changed the lines and they are stored exactly so now (read inside the save's
// transaction): another window or copy stored the same change meanwhile.
bool LinesStoredAsShown(CBrinvastelDoc& doc, const OfferLoaded& loaded, const st_offer_header& header,
                        const QList<st_offer_line>& lines, int pricePrecision) {
    if (!loaded.kept || SameLines(lines, loaded.lines, pricePrecision))
        return false;
    StoredOffer now;
    return OfferReader::Read(doc, header.number, header.date, pricePrecision, &now) &&
           SameLines(lines, now.lines, pricePrecision);
}

// Each line of the lists taken from an item follows the item's row to the code it has now; false
// after a reported failure.
bool FollowItemRows(CBrinvastelDoc& doc, const QList<QList<st_offer_line>*>& lists) {
    QList<qint64> rows;
    for (const QList<st_offer_line>* lines : lists)
        for (const st_offer_line& line : *lines)
            rows.append(line.itemRow);
    RequiredItem::PresentCodes codes;
    if (!codes.Read(doc.GetDB(1), rows))
        return false;
    for (QList<st_offer_line>* lines : lists)
        for (st_offer_line& line : *lines)
            line[st_offer_line::Code] = codes.Of(line[st_offer_line::Code], line.itemRow);
    return true;
}

} // namespace

bool OfferSave::Store(CBrinvastelDoc& doc, st_offer_header* header, const QList<st_offer_line>& lines,
                      bool isNew, int pricePrecision, const OfferLoaded* loaded) {
    if (header == nullptr || !CheckValues(*header, lines))
        return false;
    st_offer_header stored = *header;
    QList<st_offer_line> followed;
    const bool done = RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* statements) {
        // Each line follows its item's row to the code the row has now, and so do the lines as
        // loaded, which the stored lines (carried to the new code by the item's card) are compared with.
        followed = lines;
        OfferLoaded followedLoad;
        if (loaded != nullptr)
            followedLoad = *loaded;
        if (!FollowItemRows(doc, {&followed, &followedLoad.lines}))
            return false;
        if (loaded != nullptr && loaded->kept) {
            RequiredItem::CodesAsLoaded asLoaded;
            for (qsizetype i = 0; i < loaded->lines.size(); ++i)
                asLoaded.Add(loaded->lines[i][st_offer_line::Code],
                             followedLoad.lines[i][st_offer_line::Code]);
            const QByteArray id = GetDocIDAsString(stored.number, 1).toLatin1();
            followedLoad.row.ReadAs(LinesOf(id), LinesOf(id, asLoaded));
        }
        const QList<st_offer_line>& lines = followed;
        if (isNew) {
            if (!DocumentNumbering::ResolveNewNumber(doc, Table, &stored.number))
                return false;
            statements->append(Statements(stored, lines, nullptr, pricePrecision));
            return true;
        }
        // Without a load kept, the row as it stands now is the one written over.
        OfferLoaded readNow;
        if (loaded == nullptr && !readNow.ReadNow(doc, stored.number))
            return false;
        // Lines the operator changed that another window or copy already stored exactly so are his:
        // the load is taken as holding them, so they are neither refused nor written again.
        OfferLoaded withStoredLines;
        const OfferLoaded* over = loaded != nullptr ? &followedLoad : &readNow;
        if (loaded != nullptr && LinesStoredAsShown(doc, followedLoad, stored, lines, pricePrecision)) {
            withStoredLines = followedLoad;
            withStoredLines.lines = lines;
            over = &withStoredLines;
        }
        statements->append(Statements(stored, lines, over, pricePrecision));
        return true;
    });
    if (!done)
        return false;
    header->number = stored.number;
    return true;
}

void OfferSave::RememberCompiledBy(const QString& name) {
    if (!name.isEmpty())
        Profile::WriteString(Profile::SessionData, OptionKeys::kOffersLastAutoCompleteCompName.key, name);
}
