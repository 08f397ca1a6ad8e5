/*
 * Makes existence checks for the records a save names by number. FindFormat gives each Kind's
 * query. StillExists wraps that query in a CountedStatement expecting one row, with the kind's
 * MissingText. AppendStillExist adds one check per distinct positive id, and CheckInside runs one
 * check at once inside a transaction the caller holds.
 */
#include "app/data/RequiredRecord.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"

using namespace Qt::StringLiterals;

namespace {

// Each query selects at most one row by id; the two document kinds compare the id quoted as text,
// while the other three compare it as a number.
const char* FindFormat(RequiredRecord::Kind kind) {
    switch (kind) {
    case RequiredRecord::Kind::Partner:
        return "SELECT partner_id FROM partners WHERE partner_id = %lld LIMIT 1;";
    case RequiredRecord::Kind::Group:
        return "SELECT id FROM groups WHERE id = %lld LIMIT 1;";
    case RequiredRecord::Kind::BankAccount:
        return "SELECT id FROM banks WHERE id = %lld LIMIT 1;";
    case RequiredRecord::Kind::BasedOnStockNote:
        return "SELECT doc_id FROM stokovi_main WHERE doc_id = '%lld' LIMIT 1;";
    case RequiredRecord::Kind::BasedOnDelivery:
        return "SELECT doc_id FROM supplies_main WHERE doc_id = '%lld' LIMIT 1;";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

} // namespace

CountedStatement RequiredRecord::StillExists(Kind kind, qint64 id) {
    return CountedStatement::Finds(
        1, FromAnsi(SqlGateway::Format(FindFormat(kind), static_cast<long long>(id))), MissingText(kind));
}

void RequiredRecord::AppendStillExist(Kind kind, const QList<int>& ids, QList<CountedStatement>* statements) {
    QList<int> once;
    // Ids of 0 or below name no record and are skipped, as are repeats, so {3, 0, 3, 7} gives
    // checks for 3 and 7 in that order.
    for (const int id : ids)
        if (id > 0 && !once.contains(id))
            once.append(id);
    for (const int id : once)
        statements->append(StillExists(kind, id));
}

bool RequiredRecord::CheckInside(TransactionGuard& transaction, sqlite* db, Kind kind, qint64 id) {
    // A non-positive id passes without any query, leaving the transaction as it was.
    return id <= 0 || RunCountedStatement(transaction, db, StillExists(kind, id));
}

QString RequiredRecord::MissingText(Kind kind) {
    // The subject and the ending its gender gives "изтрит-".
    const auto gone = [](const QString& subject, const QString& deleted) {
        return u"%1 вече не съществува в базата данни (%2 е междувременно).\n\nОперацията не е извършена."_s
            .arg(subject, deleted);
    };
    switch (kind) {
    case Kind::Partner:
        return gone(u"Контрагентът на операцията"_s, u"изтрит"_s);
    case Kind::Group:
        return gone(u"Артикулната група"_s, u"изтрита"_s);
    case Kind::BankAccount:
        return gone(u"Банковата сметка на документа"_s, u"изтрита"_s);
    case Kind::BasedOnStockNote:
        return gone(u"Стоковата разписка, на която се основава операцията,"_s, u"изтрита"_s);
    case Kind::BasedOnDelivery:
        return gone(u"Доставката, на която се основава операцията,"_s, u"изтрита"_s);
    }
    // Reached only for a value outside the enumerators.
    return {};
}
