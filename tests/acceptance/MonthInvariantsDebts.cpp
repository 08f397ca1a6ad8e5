// The month's debt invariant: each partner's debts, computed by the test's own SQL from the cash
// register's operations (the debts of the documents and other dealings) and their payments, are
// what the program answers for that partner.
#include "app/data/CBrinvastelDoc.h"
#include "tests/acceptance/MonthFixture.h"

#include <cmath>

namespace {

// Per partner: what the firm still owes him (his expense operations less their payments), what he
// still owes the firm (his income operations less their payments), both rounded to the cent.
QByteArray PartnerDebtsSql(const QByteArray& partnerCondition) {
    return "SELECT p.partner_id, "
           "ROUND(COALESCE(SUM(CASE WHEN c.op_type = 1 THEN c.amount - COALESCE(k.paid, 0) END), 0), 2), "
           "ROUND(COALESCE(SUM(CASE WHEN c.op_type = 0 THEN c.amount - COALESCE(k.paid, 0) END), 0), 2) "
           "FROM partners AS p LEFT JOIN cash_register AS c ON c.partner_id = p.partner_id "
           "LEFT JOIN (SELECT rec_id, SUM(amount) AS paid FROM cash_register_cmp GROUP BY rec_id) AS k "
           "ON k.rec_id = c.rec_id WHERE " +
           partnerCondition + " GROUP BY p.partner_id ORDER BY p.partner_id;";
}

// An amount to the cent, without a minus sign on a zero.
QString Cents(double amount) {
    double cents = std::round(amount * 100.0) / 100.0;
    if (cents == 0.0)
        cents = 0.0;
    return QString::asprintf("%.2f", cents);
}

// "owed by the firm|owed to the firm|balance" from a row of PartnerDebtsSql.
QString DebtsOfRow(const QString& row) {
    const QStringList cells = row.split(u'|');
    const double byFirm = cells.value(1).toDouble();
    const double toFirm = cells.value(2).toDouble();
    return Cents(byFirm) + u'|' + Cents(toFirm) + u'|' + Cents(toFirm - byFirm);
}

} // namespace

std::string MonthFixture::expectedDebts(int partnerId) {
    const QStringList found = rows(PartnerDebtsSql("p.partner_id = " + QByteArray::number(partnerId)));
    return found.size() == 1 ? DebtsOfRow(found.first()).toStdString() : std::string("no such partner");
}

void MonthFixture::CheckPartnerDebts() {
    QStringList expected;
    QStringList answered;
    for (const QString& row : rows(PartnerDebtsSql("1"))) {
        const int partnerId = row.section(u'|', 0, 0).toInt();
        expected << QString::number(partnerId) + u'|' + DebtsOfRow(row);
        double amounts[3] = {};
        const int done = doc().GetPartnerDebts(partnerId, amounts, QString());
        answered << QString::number(partnerId) + u'|' +
                        (done == 1 ? Cents(amounts[0]) + u'|' + Cents(amounts[1]) + u'|' + Cents(amounts[2])
                                   : QStringLiteral("failed"));
    }
    EXPECT_EQ(answered.join(u'\n').toStdString(), expected.join(u'\n').toStdString())
        << "partner, owed by the firm, owed to the firm, balance";
    // A payment never outlives its operation, and an operation names a partner the firm has.
    EXPECT_EQ(table("SELECT id, rec_id FROM cash_register_cmp WHERE rec_id NOT IN (SELECT rec_id FROM "
                    "cash_register);"),
              "")
        << "payments without their operation";
    EXPECT_EQ(table("SELECT rec_id, partner_id FROM cash_register WHERE partner_id NOT IN (SELECT partner_id "
                    "FROM partners);"),
              "")
        << "operations of a partner the firm does not have";
}
