/*
 * Builds the refusals a save shows when the record it rewrites was deleted, replaced or changed
 * meanwhile, and the header statement that detects the deletion. Subject gives each kind's noun
 * with a participle of matching gender for GoneText and ReplacedText. OfRecord gives the "of the
 * record" phrase for ChangedText. Header ties GoneText to a statement that must change one row.
 */
#include "app/data/RewrittenRecord.h"

using namespace Qt::StringLiterals;

namespace {

// The subject of the refusal and the ending its gender gives "изтрит-".
struct GoneSubject {
    // Both point to string literals of static storage, so a GoneSubject can be returned by value
    // and read at any later time.
    const char16_t* subject;
    const char16_t* deleted;
};

GoneSubject Subject(RewrittenRecord::Kind kind) {
    using Kind = RewrittenRecord::Kind;
    // Every enumerator has its own case, and the participle's ending follows the noun's gender:
    // "изтрит", "изтрита", or "изтрито" for "Плащането".
    switch (kind) {
    case Kind::Sale:
        return {u"Документът", u"изтрит"};
    case Kind::Delivery:
        return {u"Доставката", u"изтрита"};
    case Kind::Production:
        return {u"Документът за производство", u"изтрит"};
    case Kind::Request:
        return {u"Заявката", u"изтрита"};
    case Kind::Offer:
        return {u"Офертата", u"изтрита"};
    case Kind::StockCount:
        return {u"Ревизията", u"изтрита"};
    case Kind::WarrantyCard:
        return {u"Гаранционната карта", u"изтрита"};
    case Kind::CashOperation:
        return {u"Операцията", u"изтрита"};
    case Kind::Payment:
        return {u"Плащането", u"изтрито"};
    case Kind::Item:
        return {u"Артикулът", u"изтрит"};
    case Kind::Group:
        return {u"Групата", u"изтрита"};
    case Kind::Partner:
        return {u"Контрагентът", u"изтрит"};
    case Kind::Unit:
        return {u"Мерната единица", u"изтрита"};
    case Kind::PartnerCode:
        return {u"Специалният код", u"изтрит"};
    case Kind::PartnerDiscount:
        return {u"Специалната отстъпка", u"изтрита"};
    case Kind::PartnerPrice:
        return {u"Специалната цена", u"изтрита"};
    case Kind::Store:
        return {u"Обектът", u"изтрит"};
    case Kind::BankAccount:
        return {u"Банковата сметка", u"изтрита"};
    case Kind::Transfer:
        return {u"Трансферът", u"изтрит"};
    case Kind::FirmData:
        return {u"Записът с данните на фирмата", u"изтрит"};
    case Kind::User:
        return {u"Потребителят", u"изтрит"};
    }
    // Reached only for a value outside the enumerators; it falls back to the generic document
    // wording.
    return {u"Документът", u"изтрит"};
}

// The record a changed field belongs to, as the refusal names it: "на артикула".
const char16_t* OfRecord(RewrittenRecord::Kind kind) {
    using Kind = RewrittenRecord::Kind;
    switch (kind) {
    case Kind::CashOperation:
        return u"на операцията";
    case Kind::Payment:
        return u"на плащането";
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
    case Kind::User:
        return u"на потребителя";
    // Sale, Delivery, Production, Request, Offer, StockCount, WarrantyCard and Transfer all land
    // here and are named as a document.
    default:
        return u"на документа";
    }
}

} // namespace

QString RewrittenRecord::GoneText(Kind kind) {
    // For example, Delivery gives "Доставката вече не съществува в базата данни (изтрита е
    // междувременно)." followed by a blank line and the sentence saying the operation was not
    // done.
    const GoneSubject s = Subject(kind);
    return u"%1 вече не съществува в базата данни (%2 е междувременно).\n\nОперацията не е извършена."_s.arg(
        QString::fromUtf16(s.subject), QString::fromUtf16(s.deleted));
}

QString RewrittenRecord::ReplacedText(Kind kind) {
    const GoneSubject s = Subject(kind);
    return u"%1 вече не съществува в базата данни (%2 е междувременно и номерът е "
           u"даден на друг запис).\n\nОперацията не е извършена."_s.arg(QString::fromUtf16(s.subject),
                                                                        QString::fromUtf16(s.deleted));
}

// For example, Item with caption "Цена" gives "Полето "Цена" на артикула е променено междувременно
// ..." followed by the reload request.
QString RewrittenRecord::ChangedText(Kind kind, const QString& caption) {
    return u"Полето \"%1\" %2 е променено междувременно (в друг прозорец или на друго работно място).\n\n"
           u"Заредете данните отново. Операцията не е извършена."_s.arg(caption,
                                                                        QString::fromUtf16(OfRecord(kind)));
}

// The refusal text is built here, before the statement ever runs, and handed to CountedStatement
// together with the required row count of 1.
CountedStatement RewrittenRecord::Header(Kind kind, const QString& sql) {
    return CountedStatement::Exactly(1, sql, GoneText(kind));
}
