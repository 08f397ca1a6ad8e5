#include "app/purchasing/OfferSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentNumbering.h"
#include "app/data/ItemCopy.h"
#include "app/data/OptionKeys.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"

namespace {

constexpr int QuantityDecimals = 5;

QByteArray Text(const QString& value) {
    return ToAnsi(value);
}

QString HeaderRow(const QByteArray& id, const QByteArray& day, const st_offer_header& h) {
    return FromAnsi(SqlGateway::Format(
        "INSERT INTO offers VALUES('%s', '%s', '%q', '%q', '%q', '%q', '%q', '%d', '%.2f', '%d', '%q');",
        id.constData(), day.constData(), Text(h.toPerson).constData(), Text(h.subtitle).constData(),
        Text(h.note).constData(), Text(h.ValidityText()).constData(), Text(h.signedBy).constData(), h.vatUsed,
        h.discount, h.customerId, Text(h.customerName).constData()));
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

} // namespace

QList<CountedStatement> OfferSave::Statements(const st_offer_header& header,
                                              const QList<st_offer_line>& lines, bool replaceStored,
                                              int pricePrecision) {
    const QByteArray id = GetDocIDAsString(header.number, 1).toLatin1();
    const QByteArray day = GetDateAsSQLString(header.date).toLatin1();
    QList<CountedStatement> statements;
    // The customer the offer names must still be there when the statements run.
    RequiredPartner::AppendStillExist(header.customerId, &statements);
    if (replaceStored) {
        statements.append(RewrittenRecord::Header(
            RewrittenRecord::Kind::Offer,
            FromAnsi(SqlGateway::Format("DELETE FROM offers WHERE doc_id = '%s';", id.constData()))));
        statements.append(CountedStatement::Any(
            FromAnsi(SqlGateway::Format("DELETE FROM offers_cmp WHERE doc_id = '%s';", id.constData()))));
    }
    // The items of its lines must still be there when the statements run.
    RequiredItem::BegunLines begunWith;
    for (const st_offer_line& line : lines)
        if (!line[st_offer_line::Code].isEmpty())
            begunWith.append({line[st_offer_line::Code], line.itemName});
    RequiredItem::AppendStillTheOnes(begunWith, &statements);
    statements.append(CountedStatement::Any(HeaderRow(id, day, header)));
    for (const st_offer_line& line : lines)
        statements.append(CountedStatement::Any(LineRow(id, day, line, pricePrecision)));
    return statements;
}

bool OfferSave::Store(CBrinvastelDoc& doc, st_offer_header* header, const QList<st_offer_line>& lines,
                      bool isNew, int pricePrecision) {
    if (header == nullptr || !CheckValues(*header, lines))
        return false;
    st_offer_header stored = *header;
    const bool done = RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* statements) {
        if (isNew && !DocumentNumbering::ResolveNewNumber(doc, Table, &stored.number))
            return false;
        statements->append(Statements(stored, lines, !isNew, pricePrecision));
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
