#include "app/data/CBrinvastelDoc.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"

#include <QStringList>
#include <array>

using namespace Qt::StringLiterals;

namespace {

class PartnerDebtsDataTest : public DatabaseFixture {
protected:
    // A cash operation of the partner: type 0 income, 1 expense; the based-on stock note or
    // delivery and the invoice as given.
    void addOperation(int recId, int opType, int partnerId, double amount, qint64 basedOn = 0,
                      qint64 invoiceId = 0) {
        exec(QStringLiteral("INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, "
                            "description, partner_id, amount, based_on_doc_id, invoice_id) VALUES "
                            "(%1, %2, '', '2024-03-01', '2024-03-15', '', %3, %4, %5, %6);")
                 .arg(recId)
                 .arg(opType)
                 .arg(partnerId)
                 .arg(amount, 0, 'f', 2)
                 .arg(basedOn)
                 .arg(invoiceId)
                 .toLatin1());
    }
    void addPayment(int recId, double amount) {
        exec(QStringLiteral("INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES "
                            "(%1, '2024-03-10', %2);")
                 .arg(recId)
                 .arg(amount, 0, 'f', 2)
                 .toLatin1());
    }
    // The three amounts as "owed by the firm | owed to the firm | balance", or "failed".
    QString debts(int partnerId, const QString& operationIds = QString()) {
        double amounts[3] = {-1.0, -1.0, -1.0};
        const int result = doc().GetPartnerDebts(partnerId, amounts, operationIds);
        const QString text = QStringLiteral("%1 | %2 | %3")
                                 .arg(amounts[0], 0, 'f', 2)
                                 .arg(amounts[1], 0, 'f', 2)
                                 .arg(amounts[2], 0, 'f', 2);
        return result == 1 ? text : u"failed: "_s + text;
    }
};

// For each kind of document an operation is based on, the partner's debt is the document's amount
// less what has been paid on it: a stock note and an invoice are owed to the firm, a delivery is
// owed by the firm.
TEST_F(PartnerDebtsDataTest, DebtIsTheDocumentLessItsPaymentsForEachKind) {
    const struct {
        const char* kind;
        int opType;
        qint64 basedOn;
        qint64 invoiceId;
        double amount;
        std::array<double, 2> payments;
        QString expected;
    } cases[] = {
        {"stock note", 0, 101, 0, 250.40, {100.00, 50.20}, u"0.00 | 100.20 | 100.20"_s},
        {"invoice", 0, 102, 7, 1200.00, {1200.00, 0.0}, u"0.00 | 0.00 | 0.00"_s},
        {"delivery", 1, 103, 0, 86.35, {80.00, 0.0}, u"6.35 | 0.00 | -6.35"_s},
        {"credit note", 0, 0, 8, -30.00, {-10.00, 0.0}, u"0.00 | -20.00 | -20.00"_s},
    };
    int partner = 10;
    int recId = 1;
    for (const auto& c : cases) {
        addOperation(recId, c.opType, partner, c.amount, c.basedOn, c.invoiceId);
        for (const double payment : c.payments) {
            if (payment != 0.0)
                addPayment(recId, payment);
        }
        EXPECT_EQ(debts(partner), c.expected) << c.kind;
        ++partner;
        ++recId;
    }
}

// All of a partner's operations add up, of either direction; other partners' operations and
// payments stay out, and a partner without operations owes nothing.
TEST_F(PartnerDebtsDataTest, SumsThePartnersOperationsOnly) {
    addOperation(1, 0, 5, 300.00, 11);    // stock note, 120 paid
    addOperation(2, 0, 5, 480.00, 12, 3); // invoiced stock note, unpaid
    addOperation(3, 1, 5, 200.00, 21);    // delivery, 50 paid
    addOperation(4, 1, 5, 15.50);         // an expense without a document
    addOperation(5, 0, 6, 999.00, 13);    // another partner's
    addPayment(1, 100.00);
    addPayment(1, 20.00);
    addPayment(3, 50.00);
    addPayment(5, 9.00);

    EXPECT_EQ(debts(5), u"165.50 | 660.00 | 494.50"_s);
    EXPECT_EQ(debts(6), u"0.00 | 990.00 | 990.00"_s);
    EXPECT_EQ(debts(7), u"0.00 | 0.00 | 0.00"_s);
}

// A list of operation numbers limits the sums to those operations; a list that holds anything but
// numbers is refused without touching the database.
TEST_F(PartnerDebtsDataTest, OperationListLimitsTheSums) {
    addOperation(1, 0, 5, 300.00, 11);
    addOperation(2, 0, 5, 480.00, 12);
    addOperation(3, 1, 5, 200.00, 21);
    addPayment(2, 80.00);

    EXPECT_EQ(debts(5, u"2, 3"_s), u"200.00 | 400.00 | 200.00"_s);
    EXPECT_EQ(debts(5, u"1"_s), u"0.00 | 300.00 | 300.00"_s);
    EXPECT_EQ(debts(5, u","_s), u"0.00 | 0.00 | 0.00"_s);
    EXPECT_EQ(debts(5, u"  "_s), u"200.00 | 700.00 | 500.00"_s);
    MessageRecorder messages;
    EXPECT_EQ(debts(5, u"1) OR (1=1"_s), u"failed: 0.00 | 0.00 | 0.00"_s);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A failed query is reported and answers 0 with the amounts at 0.
TEST_F(PartnerDebtsDataTest, FailureIsReportedAndAnswersZero) {
    addOperation(1, 0, 5, 300.00, 11);
    exec("DROP TABLE cash_register_cmp;");
    MessageRecorder messages;
    EXPECT_EQ(debts(5), u"failed: 0.00 | 0.00 | 0.00"_s);
    EXPECT_EQ(messages.texts().size(), 1);
}

} // namespace
