/*
 * Each field is kept with its loaded and edited value and three SQL fragments: the stored value as
 * the window sees it, a condition that it equals the loaded or the edited value, and the value to
 * write. Statements() turns the record into a check that the row still exists, then one check per
 * changed field, then a single UPDATE of only the changed fields. StoreInside runs that list in
 * order inside the caller's transaction and stops at the first statement that does not pass. The
 * builder methods return the record itself, so fields are added as one chain before the save.
 */
#include "app/data/EditedRecord.h"

#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

using namespace Qt::StringLiterals;

namespace {

// The record a field belongs to, as the refusal names it: "на артикула".
const char16_t* OfRecord(RewrittenRecord::Kind kind) {
    using Kind = RewrittenRecord::Kind;
    // Any kind not listed, including every document kind, falls to the default wording.
    switch (kind) {
    case Kind::Item:
        return u"на артикула";
    case Kind::Group:
        return u"на групата";
    case Kind::Partner:
        return u"на контрагента";
    case Kind::Unit:
        return u"на мерната единица";
    case Kind::PartnerCode:
        return u"на специалния код";
    case Kind::PartnerDiscount:
        return u"на специалната отстъпка";
    case Kind::PartnerPrice:
        return u"на специалната цена";
    case Kind::Store:
        return u"на обекта";
    case Kind::BankAccount:
        return u"на банковата сметка";
    case Kind::FirmData:
        return u"от данните на фирмата";
    default:
        return u"на документа";
    }
}

QByteArray Quoted(const QString& text) {
    // The text is turned into the stored ANSI bytes and put in single quotes through the %q
    // format.
    return SqlGateway::Format("'%q'", ToAnsi(text).constData());
}

} // namespace

EditedRecord::EditedRecord(RewrittenRecord::Kind kind, const char* table, const QByteArray& key)
    : m_kind(kind), m_table(table), m_key(key) {}

EditedRecord& EditedRecord::Text(const char* column, const QString& caption, const QString& loaded,
                                 const QString& edited) {
    // IFNULL makes a NULL column compare as an empty text. Example: loaded "Sofia" and edited
    // "Plovdiv" give the condition IFNULL(city, '') IN ('Sofia', 'Plovdiv') and the written value
    // 'Plovdiv'.
    return Shown(column, caption, "IFNULL(" + QByteArray(column) + ", '')", loaded, edited, Quoted(edited));
}

EditedRecord& EditedRecord::Shown(const char* column, const QString& caption, const QByteArray& shown,
                                  const QString& loaded, const QString& edited, const QByteArray& written) {
    // Compared as the bytes stored: a text with a character outside the code page is refused
    // before any save.
    const bool changed = ToAnsi(loaded) != ToAnsi(edited);
    // The condition also accepts the edited value, so a row that already holds what the operator
    // typed is not refused.
    m_fields.append({column, caption, shown, shown + " IN (" + Quoted(loaded) + ", " + Quoted(edited) + ")",
                     written, changed});
    return *this;
}

EditedRecord& EditedRecord::Number(const char* column, const QString& caption, double loaded, double edited,
                                   int decimals) {
    // Both the stored value and the two literals are rounded at the window's decimals, so
    // differences the window cannot show are not counted as changes.
    const QByteArray shown = SqlGateway::Format("ROUND(IFNULL(%s, 0), %d)", column, decimals);
    // Example: with 2 decimals, a loaded 20.0 and an edited 20.001 should both round to 20.00,
    // which leaves the field unchanged and unwritten.
    const double was = RoundNumber(loaded, decimals);
    const double is = RoundNumber(edited, decimals);
    // The written value is the edited number itself at five decimals, not its rounded form. The
    // comparison literals are printed at five decimals and rounded again in SQL.
    m_fields.append(
        {column, caption, shown,
         shown + SqlGateway::Format(" IN (ROUND(%.5f, %d), ROUND(%.5f, %d))", was, decimals, is, decimals),
         SqlGateway::Format("'%.5f'", edited), was != is});
    return *this;
}

EditedRecord& EditedRecord::Integer(const char* column, const QString& caption, qint64 loaded,
                                    qint64 edited) {
    // CAST makes a stored text such as '9' compare as the number 9, and a NULL compare as 0.
    const QByteArray shown = SqlGateway::Format("CAST(IFNULL(%s, 0) AS INTEGER)", column);
    m_fields.append({column, caption, shown, shown + SqlGateway::Format(" IN (%lld, %lld)", loaded, edited),
                     SqlGateway::Format("'%lld'", edited), loaded != edited});
    return *this;
}

bool EditedRecord::Changed(const char* column) const {
    // The first field with the column decides. A column that was never added answers false.
    for (const Field& field : m_fields)
        if (field.column == column)
            return field.changed;
    return false;
}

bool EditedRecord::AnyChanged() const {
    for (const Field& field : m_fields)
        if (field.changed)
            return true;
    return false;
}

QString EditedRecord::ChangedText(RewrittenRecord::Kind kind, const QString& caption) {
    // Worded as the documents' refusal of a field changed meanwhile, with the record named.
    return u"Полето \"%1\" %2 е променено междувременно (в друг прозорец или на друго работно място).\n\n"
           u"Заредете данните отново. Операцията не е извършена."_s.arg(caption,
                                                                        QString::fromUtf16(OfRecord(kind)));
}

QList<CountedStatement> EditedRecord::Statements() const {
    // m_key is used exactly as given, as the WHERE condition that names the row.
    const QByteArray from = " FROM " + m_table + " WHERE " + m_key;
    // The existence check comes first, so a deleted record gets the "gone" refusal and not a
    // field-changed refusal.
    QList<CountedStatement> statements{
        CountedStatement::Finds(1, FromAnsi("SELECT 1" + from + ";"), RewrittenRecord::GoneText(m_kind))};
    QByteArray set;
    for (const Field& field : m_fields) {
        // An unchanged field is neither checked nor written, so a value stored meanwhile elsewhere
        // stays.
        if (!field.changed)
            continue;
        statements.append(CountedStatement::Finds(1,
                                                  FromAnsi("SELECT 1" + from + " AND " + field.matches + ";"),
                                                  ChangedText(m_kind, field.caption)));
        // Fields are joined with commas, for example "city = 'Plovdiv', vat_value = '20.00000'".
        set += (set.isEmpty() ? "" : ", ") + field.column + " = " + field.written;
    }
    // When nothing changed, the list holds only the existence check and no UPDATE.
    if (!set.isEmpty())
        statements.append(RewrittenRecord::Header(
            m_kind, FromAnsi("UPDATE " + m_table + " SET " + set + " WHERE " + m_key + ";")));
    return statements;
}

bool EditedRecord::StoreInside(TransactionGuard& transaction, sqlite* db) const {
    // The list is ordered so that every check runs before the UPDATE. A refusal or failure returns
    // false before any write.
    for (const CountedStatement& statement : Statements())
        if (!RunCountedStatement(transaction, db, statement))
            return false;
    return true;
}
