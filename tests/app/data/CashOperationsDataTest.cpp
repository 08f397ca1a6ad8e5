/*
 * Checks how the document reads cash register operations: the highest operation number, and one
 * operation loaded with its payments. The fixture's helpers write rows straight into cash_register
 * and cash_register_cmp. Each test then calls the document's lookup and checks both its answer and
 * the fixture's message recorder. A lookup whose statement fails is expected to answer zero and
 * leave exactly one message in the recorder.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/st_cash_operation.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"

#include <QDate>
#include <QList>

using namespace Qt::StringLiterals;

namespace {

class CashOperationsDataTest : public DatabaseFixture {
protected:
    // Inserts one operation with fixed fields (type 1, partner 4, based on document 120, invoice
    // 130, bank payment 3, store 2), so each test varies only the number and the amount. The
    // Bulgarian texts go through ToAnsi so they are stored in the database's code page and must
    // come back equal after loading.
    void addOperation(int recId, double amount) {
        exec(QByteArray("INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, "
                        "description, partner_id, amount, based_on_doc_id, invoice_id, bank_payment, "
                        "store_id) VALUES (") +
             QByteArray::number(recId) + ", 1, '" + ToAnsi(u"по договор №7"_s) +
             "', '2026-03-05', '2026-03-20', '" + ToAnsi(u"Наем за март"_s) + "', 4, " +
             QByteArray::number(amount) + ", 120, 130, 3, 2);");
    }
    // Adds one payment of operation recId; the payment's own id is left for the table to assign.
    void addPayment(int recId, const char* date, double amount) {
        exec(QByteArray("INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES (") +
             QByteArray::number(recId) + ", '" + date + "', " + QByteArray::number(amount) + ");");
    }
};

} // namespace

TEST_F(CashOperationsDataTest, LastOperationIsTheLargestNumber) {
    bool ok = false;
    // An empty register answers 0 with ok set, so ok is what tells an empty table from a failed
    // lookup.
    EXPECT_EQ(doc().GetLastCashOperationID(&ok), 0);
    EXPECT_TRUE(ok);
    addOperation(7, 10.0);
    // Inserted after 7, so the answer must be the largest number and not the last row written.
    addOperation(3, 10.0);
    EXPECT_EQ(doc().GetLastCashOperationID(&ok), 7);
    EXPECT_TRUE(ok);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(CashOperationsDataTest, LoadsTheOperationWithItsPaymentsByDate) {
    addOperation(5, 250.5);
    addPayment(5, "2026-03-18", 100.25);
    addPayment(5, "2026-03-06", 50.0);
    // Bound to operation 6, so it must count neither in operation 5's sums nor in its list.
    addPayment(6, "2026-03-07", 999.0); // another operation's
    st_cash_operation operation;
    QList<CDBCaseRecordEntry> payments;
    ASSERT_EQ(doc().LoadCashOperation(&operation, 5, &payments), 1);

    EXPECT_EQ(operation.rec_id, 5);
    EXPECT_EQ(operation.op_type, 1);
    EXPECT_EQ(operation.osnovanie, u"по договор №7"_s);
    EXPECT_EQ(operation.doc_dt.date(), QDate(2026, 3, 5));
    EXPECT_EQ(operation.pay_to_dt.date(), QDate(2026, 3, 20));
    EXPECT_EQ(operation.description, u"Наем за март"_s);
    EXPECT_EQ(operation.partner_id, 4);
    EXPECT_DOUBLE_EQ(operation.amount, 250.5);
    EXPECT_EQ(operation.based_on_doc_id, 120);
    EXPECT_EQ(operation.invoice_id, 130);
    EXPECT_EQ(operation.bank_payment, 3);
    EXPECT_EQ(operation.store_id, 2);
    // Paid is the sum of the two payments, 100.25 + 50.0 = 150.25; remaining is the amount less
    // that, 250.5 − 150.25 = 100.25.
    EXPECT_DOUBLE_EQ(operation.paid_amount, 150.25);
    EXPECT_DOUBLE_EQ(operation.remaining_amount, 100.25);
    EXPECT_EQ(operation.payment_count, 2);

    ASSERT_EQ(payments.size(), 2);
    // Payments come back ordered by pay date, so the 6 March payment, inserted second, comes
    // first.
    EXPECT_EQ(payments[0].GetPayDate().date(), QDate(2026, 3, 6));
    EXPECT_DOUBLE_EQ(payments[0].GetAmount(), 50.0);
    EXPECT_EQ(payments[1].GetPayDate().date(), QDate(2026, 3, 18));
    EXPECT_DOUBLE_EQ(payments[1].GetAmount(), 100.25);
    // The ids are the payments' own rows, so that a payment can be changed or removed by them.
    EXPECT_EQ(value("SELECT amount FROM cash_register_cmp WHERE id = " +
                    QByteArray::number(payments[1].GetID()) + ";"),
              u"100.25"_s);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(CashOperationsDataTest, AnOperationWithoutPaymentsIsUnpaid) {
    addOperation(2, 80.0);
    st_cash_operation operation;
    // The payments list is optional, and the sums are filled without it.
    ASSERT_EQ(doc().LoadCashOperation(&operation, 2), 1);
    EXPECT_DOUBLE_EQ(operation.paid_amount, 0.0);
    EXPECT_DOUBLE_EQ(operation.remaining_amount, 80.0);
    EXPECT_EQ(operation.payment_count, 0);
}

TEST_F(CashOperationsDataTest, AMissingOperationIsNotLoaded) {
    addOperation(2, 80.0);
    st_cash_operation operation;
    // A marker value shows that the structure and the list are left as they were when no operation
    // matches.
    operation.description = u"непроменено"_s;
    QList<CDBCaseRecordEntry> payments{CDBCaseRecordEntry(9, QDateTime::currentDateTime(), 1.0)};
    EXPECT_EQ(doc().LoadCashOperation(&operation, 3, &payments), 0);
    EXPECT_EQ(operation.description, u"непроменено"_s);
    EXPECT_EQ(payments.size(), 1);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(CashOperationsDataTest, AFailedLookupAnswersZeroAndIsReported) {
    addOperation(2, 80.0);
    // Dropping the payment table makes the load fail even though the operation exists. Dropping
    // cash_register then makes the last-id lookup fail too, so each failure adds one message.
    exec("DROP TABLE cash_register_cmp;");
    st_cash_operation operation;
    EXPECT_EQ(doc().LoadCashOperation(&operation, 2), 0);
    EXPECT_EQ(recorder().count(), 1);
    exec("DROP TABLE cash_register;");
    bool ok = true;
    EXPECT_EQ(doc().GetLastCashOperationID(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(recorder().count(), 2);
}
