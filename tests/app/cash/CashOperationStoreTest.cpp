/*
 * Tests CashOperationStore, whose builders turn a change to an operation or payment into
 * Statements that Run executes on the document's database. A builder returns no value when a text
 * or amount cannot be stored, recording a message before anything is written. Run fails with a
 * message when the operation or payment it refers to no longer exists. SetUp inserts the store and
 * partners that the operations name, and results are read back as '|'-joined rows.
 */
#include "app/cash/CashOperationStore.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/st_cash_operation.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The 10:30 time shows that only the date part is stored, as in '2026-03-05'.
QDateTime Day(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(10, 30));
}

// These are payments of March 2026; stored payments take their ids from the database, as the id
// readbacks show.
CDBCaseRecordEntry Payment(int id, int day, double amount) {
    return CDBCaseRecordEntry(id, Day(2026, 3, day), amount);
}

class CashOperationStoreTest : public DatabaseFixture {
protected:
    // The store the operations are made in.
    void SetUp() override {
        TestStore(2, u"Магазин"_s).Insert(doc());
        // The partners the operations name.
        TestPartner(4, u"Фирма Алфа"_s).Insert(doc());
        TestPartner(5, u"Фирма Бета"_s).Insert(doc());
    }

    // The ground mixes quotes and an apostrophe, which the stored SQL must keep intact; the amount
    // 250.456 is stored rounded to 250.46.
    st_cash_operation Rent() const {
        st_cash_operation operation;
        operation.op_type = 1;
        operation.osnovanie = u"договор „O'Neil“ №7"_s;
        operation.doc_dt = Day(2026, 3, 5);
        operation.pay_to_dt = Day(2026, 3, 20);
        operation.description = u"Наем за март"_s;
        operation.partner_id = 4;
        operation.amount = 250.456;
        operation.bank_payment = 3;
        operation.store_id = 2;
        return operation;
    }
    // Builds and runs the statements of a new operation, then returns the number the document
    // reports as its last cash operation.
    int storeNew(const st_cash_operation& operation, const QList<CDBCaseRecordEntry>& payments) {
        const auto statements = CashOperationStore::NewOperation(operation, payments);
        EXPECT_TRUE(statements.has_value());
        EXPECT_TRUE(statements && CashOperationStore::Run(doc(), *statements));
        return doc().GetLastCashOperationID();
    }
    QStringList operations() {
        return rows(
            "SELECT rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, partner_id, amount, "
            "based_on_doc_id, invoice_id, bank_payment, store_id FROM cash_register ORDER BY rec_id;");
    }
    QStringList payments() {
        return rows("SELECT rec_id, pay_dt, amount FROM cash_register_cmp ORDER BY id;");
    }
};

} // namespace

TEST_F(CashOperationStoreTest, ANewOperationIsStoredWithItsPaymentsUnderItsNewNumber) {
    // A row numbered 8 already exists, so the new operation takes 9, one above it.
    exec("INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, amount) "
         "VALUES (8, 0, '', '2026-01-01', '2026-01-01', 'x', 1);");
    const int number = storeNew(Rent(), {Payment(1, 18, 100.004), Payment(2, 6, 50.5)});
    EXPECT_EQ(number, 9);
    EXPECT_EQ(operations().value(1),
              u"9|1|договор „O'Neil“ №7|2026-03-05|2026-03-20|Наем за март|4|250.46|0|0|3|2"_s);
    // Payments keep the order given, not date order, and 100.004 is stored as 100; the remainder
    // loaded back is 250.46 - 100 - 50.5 = 99.96.
    EXPECT_EQ(payments(), QStringList({u"9|2026-03-18|100"_s, u"9|2026-03-06|50.5"_s}));
    // The operation loads back as it was entered.
    st_cash_operation loaded;
    ASSERT_EQ(doc().LoadCashOperation(&loaded, number), 1);
    EXPECT_EQ(loaded.osnovanie, Rent().osnovanie);
    EXPECT_DOUBLE_EQ(loaded.remaining_amount, 99.96);
    EXPECT_EQ(loaded.payment_count, 2);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(CashOperationStoreTest, AChangeKeepsTheDocumentsAndStoreAndReplacesThePayments) {
    const int first = storeNew(Rent(), {Payment(1, 6, 10.0)});
    const int second = storeNew(Rent(), {Payment(1, 7, 20.0)});
    // Both operations get the same documents, so the check on the second shows that a change
    // touches only its own row.
    exec("UPDATE cash_register SET based_on_doc_id = 120, invoice_id = 130;");
    // The delivery the expense is based on.
    exec(
        "INSERT INTO supplies_main (doc_id, doc_dt, store_id, partner_id) VALUES (120, '2026-03-01', 2, 4);");

    st_cash_operation loaded;
    QList<CDBCaseRecordEntry> loadedPayments;
    ASSERT_EQ(doc().LoadCashOperation(&loaded, first, &loadedPayments), 1);
    st_cash_operation changed = loaded;
    changed.op_type = 0;
    changed.description = u"Наем - коригиран"_s;
    changed.amount = 300.0;
    changed.partner_id = 5;
    changed.bank_payment = 1;
    changed.doc_dt = Day(2026, 3, 2);
    changed.store_id = 7; // a change never moves the operation to another store
    // The builder gets the operation and payments as loaded and the wanted ones; the old payment
    // of 10.0 is replaced by 120 and 80.
    const auto statements = CashOperationStore::ChangedOperation(
        loaded, loadedPayments, changed, {Payment(3, 9, 120.0), Payment(4, 10, 80.0)});
    ASSERT_TRUE(statements.has_value());
    ASSERT_TRUE(CashOperationStore::Run(doc(), *statements));

    // The first operation takes the new type, date, description, partner, amount and method, but
    // keeps documents 120 and 130 and store 2; the second is untouched.
    EXPECT_EQ(operations(),
              QStringList(
                  {u"%1|0|договор „O'Neil“ №7|2026-03-02|2026-03-20|Наем - коригиран|5|300|120|130|1|2"_s.arg(
                       first),
                   u"%1|1|договор „O'Neil“ №7|2026-03-05|2026-03-20|Наем за март|4|250.46|120|130|3|2"_s.arg(
                       second)}));
    EXPECT_EQ(rows("SELECT rec_id, pay_dt, amount FROM cash_register_cmp ORDER BY rec_id, pay_dt;"),
              QStringList({u"%1|2026-03-09|120"_s.arg(first), u"%1|2026-03-10|80"_s.arg(first),
                           u"%1|2026-03-07|20"_s.arg(second)}));
}

TEST_F(CashOperationStoreTest, AChangeOfAnOperationDeletedMeanwhileChangesNothing) {
    // No operation 40 exists, yet the statements still build, because the existence check happens
    // only when Run executes them.
    st_cash_operation gone = Rent();
    gone.rec_id = 40;
    const auto statements = CashOperationStore::ChangedOperation(gone, {}, gone, {Payment(1, 9, 120.0)});
    ASSERT_TRUE(statements.has_value());
    EXPECT_FALSE(CashOperationStore::Run(doc(), *statements));
    EXPECT_TRUE(payments().isEmpty());
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(
        recorder().last().text,
        u"Операцията вече не съществува в базата данни (изтрита е междувременно).\n\nОперацията не е извършена."_s);
}

TEST_F(CashOperationStoreTest, DeletingAnOperationTakesOnlyItsOwnPayments) {
    const int first = storeNew(Rent(), {Payment(1, 6, 10.0), Payment(2, 7, 11.0)});
    const int second = storeNew(Rent(), {Payment(1, 8, 20.0)});
    // Only the first operation's two payments are deleted; the second operation's payment of the
    // 8th stays.
    ASSERT_TRUE(CashOperationStore::Run(doc(), CashOperationStore::DeletedOperation(first)));
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM cash_register;"), 1);
    EXPECT_EQ(payments(), QStringList({u"%1|2026-03-08|20"_s.arg(second)}));
}

TEST_F(CashOperationStoreTest, PaymentsAreAddedChangedAndRemovedOneByOne) {
    const int number = storeNew(Rent(), {});
    // 75.255 is stored as 75.26.
    const auto added = CashOperationStore::AddedPayment(number, Day(2026, 4, 1), 75.255);
    ASSERT_TRUE(added.has_value());
    ASSERT_TRUE(CashOperationStore::Run(doc(), *added));
    EXPECT_EQ(payments(), QStringList({u"%1|2026-04-01|75.26"_s.arg(number)}));

    const int paymentId = intValue("SELECT id FROM cash_register_cmp;");
    // ChangedPayment takes the payment as loaded plus its new date and amount; a negative amount
    // is accepted.
    const auto changed = CashOperationStore::ChangedPayment(
        number, CDBCaseRecordEntry(paymentId, Day(2026, 4, 1), 75.26), Day(2026, 4, 2), -5.0);
    ASSERT_TRUE(changed.has_value());
    ASSERT_TRUE(CashOperationStore::Run(doc(), *changed));
    EXPECT_EQ(payments(), QStringList({u"%1|2026-04-02|-5"_s.arg(number)}));

    ASSERT_TRUE(CashOperationStore::Run(
        doc(),
        CashOperationStore::RemovedPayment(number, CDBCaseRecordEntry(paymentId, Day(2026, 4, 2), -5.0))));
    EXPECT_TRUE(payments().isEmpty());
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(CashOperationStoreTest, NoPaymentIsStoredWithoutItsOperation) {
    const struct {
        std::optional<CashOperationStore::Statements> statements;
        QString message;
    } cases[] = {
        {CashOperationStore::AddedPayment(77, Day(2026, 4, 1), 5.0),
         u"Операцията вече не съществува в базата данни (изтрита е междувременно).\n\nОперацията не е извършена."_s},
        {CashOperationStore::ChangedPayment(1, Payment(77, 1, 5.0), Day(2026, 4, 1), 6.0),
         u"Плащането вече не съществува в базата данни (изтрито е междувременно).\n\nОперацията не е извършена."_s},
    };
    // Both builders succeed and Run refuses both. No operation is stored in this test, yet the
    // changed payment is reported as the missing one.
    for (const auto& c : cases) {
        recorder().clear();
        ASSERT_TRUE(c.statements.has_value());
        EXPECT_FALSE(CashOperationStore::Run(doc(), *c.statements));
        EXPECT_TRUE(payments().isEmpty());
        EXPECT_EQ(recorder().texts(), QStringList{c.message});
    }
}

TEST_F(CashOperationStoreTest, ATextTheDatabaseCannotHoldRefusesTheWrite) {
    st_cash_operation operation = Rent();
    operation.description = u"Наем 😀"_s;
    // The emoji text is refused while building, and so is the infinite payment amount, so
    // operation 1 need not exist and nothing reaches the tables.
    EXPECT_FALSE(CashOperationStore::NewOperation(operation, {}).has_value());
    operation.rec_id = 1;
    EXPECT_FALSE(CashOperationStore::ChangedOperation(Rent(), {}, operation, {}).has_value());
    EXPECT_FALSE(CashOperationStore::AddedPayment(1, Day(2026, 4, 1), qInf()).has_value());
    EXPECT_EQ(recorder().count(), 3);
    EXPECT_TRUE(operations().isEmpty());
}

TEST_F(CashOperationStoreTest, AnAmountItsColumnCannotHoldRefusesEveryWrite) {
    // One operation with a payment of 100.0 is stored first, so the change writes have real rows
    // to target and the tables can be compared afterwards.
    const int stored = storeNew(Rent(), {Payment(0, 6, 100.0)});
    const int paymentId = intValue("SELECT id FROM cash_register_cmp;");
    const QStringList operationsBefore = operations();
    const QStringList paymentsBefore = payments();
    QList<UnstorableValue> values = UnstorableNumbers(2);
    // Twelve digits before the point, one more than the column's eleven.
    values.append({"twelve digits", {}, 123456789012.0, TooLargeNumberMessage(u"123456789012"_s, 11)});
    // Each value is tried in five writes; each write must be refused while building and records
    // that value's message under the database error caption.
    for (const UnstorableValue& value : values) {
        SCOPED_TRACE(value.name);
        st_cash_operation operation = Rent();
        operation.amount = value.number;
        const struct {
            const char* name;
            std::optional<CashOperationStore::Statements> statements;
        } writes[] = {
            {"new operation's amount", CashOperationStore::NewOperation(operation, {})},
            {"new operation's payment",
             CashOperationStore::NewOperation(Rent(), {Payment(0, 7, value.number)})},
            {"changed operation's amount",
             CashOperationStore::ChangedOperation(Rent(), {},
                                                  [&] {
                                                      st_cash_operation changed = operation;
                                                      changed.rec_id = stored;
                                                      return changed;
                                                  }(),
                                                  {})},
            {"added payment", CashOperationStore::AddedPayment(stored, Day(2026, 4, 1), value.number)},
            {"changed payment", CashOperationStore::ChangedPayment(stored, Payment(paymentId, 6, 100.0),
                                                                   Day(2026, 4, 1), value.number)},
        };
        for (const auto& write : writes) {
            SCOPED_TRACE(write.name);
            EXPECT_FALSE(write.statements.has_value());
        }
        ASSERT_EQ(recorder().count(), 5);
        for (const UserMessage& message : recorder().messages()) {
            EXPECT_EQ(message.text, value.message);
            EXPECT_EQ(message.caption, u"Грешка в БД"_s);
        }
        recorder().clear();
    }
    EXPECT_EQ(operations(), operationsBefore);
    EXPECT_EQ(payments(), paymentsBefore);
}

// An operation or a payment deleted as the last one passes its id to nobody, whoever deleted it (the
// cash register, a document's deletion, the purge), also once the database was opened again.
TEST_F(CashOperationStoreTest, ADeletedOperationsOrPaymentsIdIsNeverGivenAgain) {
    // The first operation takes number 1. Its last payment is removed, then the operation, and the
    // document is closed, so the next write opens the database again.
    const int first = storeNew(Rent(), {Payment(0, 6, 10.0), Payment(0, 7, 11.0)});
    ASSERT_EQ(first, 1);
    const int secondPayment = intValue("SELECT MAX(id) FROM cash_register_cmp;");
    ASSERT_TRUE(CashOperationStore::Run(
        doc(),
        CashOperationStore::RemovedPayment(first, CDBCaseRecordEntry(secondPayment, Day(2026, 3, 7), 11.0))));
    ASSERT_TRUE(CashOperationStore::Run(doc(), CashOperationStore::DeletedOperation(first)));
    closeDoc();
    const int second = storeNew(Rent(), {Payment(0, 8, 12.0)});
    // The number 1 is not reused, and the payment id continues after the removed one.
    EXPECT_EQ(second, 2);
    EXPECT_EQ(intValue("SELECT id FROM cash_register_cmp;"), secondPayment + 1);
    // Removed by a deletion that keeps no id of its own.
    exec("DELETE FROM cash_register; DELETE FROM cash_register_cmp;");
    EXPECT_EQ(storeNew(Rent(), {Payment(0, 9, 13.0)}), 3);
    EXPECT_EQ(intValue("SELECT id FROM cash_register_cmp;"), secondPayment + 2);
    EXPECT_EQ(recorder().count(), 0);
}
