// Stores, the firm's bank accounts, and the statements that remember people and transporters.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_bank_account.h"
#include "tests/app/data/DataOpsFixture.h"
#include "tests/support/TestRecords.h"

using namespace Qt::StringLiterals;

namespace {

// Three fixtures share DataOpsFixture's database, document and message recorder; they differ only
// in the suite name each test reports under.
class StoresDataTest : public DataOpsFixture {};
class StoresDataBanksTest : public DataOpsFixture {};
class PartnersDataPeopleTest : public DataOpsFixture {};

// Flattens every field of an account into one "|"-joined string so a whole record is checked in
// one expectation; the empty record reads "0|||||0|0".
QString Describe(const st_bank_account& a) {
    return QStringList{QString::number(a.id),    a.name, a.branch, a.code, a.acc, QString::number(a.hidden),
                       QString::number(a.defacc)}
        .join(u'|');
}

} // namespace

// A store with every field set is loaded, then an absent one, then store -1 with the table gone,
// to show which calls reach the database and which report an error.
TEST_F(StoresDataTest, LoadStore) {
    TestStore(5, u"Магазин"_s)
        .City(u"Варна"_s)
        .Mol(u"Мария"_s)
        .InvoiceAuto(0)
        .InvoiceRange(3000000000, 3999999999)
        .Users(u"maria;ivan;"_s)
        .Hidden()
        .Insert(db());
    st_store store;
    ASSERT_EQ(doc().LoadStore(5, &store), 1);
    EXPECT_EQ(store.id, 5);
    EXPECT_EQ(store.description, u"Магазин"_s);
    EXPECT_EQ(store.city, u"Варна"_s);
    EXPECT_EQ(store.mol, u"Мария"_s);
    EXPECT_EQ(store.invoice_auto, 0);
    EXPECT_EQ(store.invoice_from, 3000000000LL);
    EXPECT_EQ(store.invoice_to, 3999999999LL);
    EXPECT_EQ(store.users, u"maria;ivan;"_s);
    EXPECT_EQ(store.is_hidden, 1);

    // No such store: the reset record.
    ASSERT_EQ(doc().LoadStore(6, &store), 1);
    EXPECT_EQ(store.id, -1);
    EXPECT_EQ(store.description, QString());
    // The reset record turns automatic invoice numbering on (1), unlike the stored row's 0, so
    // these fields show a reset and not leftovers.
    EXPECT_EQ(store.invoice_auto, 1);
    EXPECT_EQ(recorder().count(), 0);

    // Store -1 is answered without asking the database.
    exec("DROP TABLE stores;");
    // The stale description shows that LoadStore(-1) still clears the record even though it never
    // queries the dropped table.
    store.description = u"старо"_s;
    EXPECT_EQ(doc().LoadStore(-1, &store), 1);
    EXPECT_EQ(store.description, QString());
    EXPECT_EQ(recorder().count(), 0);
    // With the table gone, a real id answers 0 and reports once, and the record is still left
    // reset with id -1.
    EXPECT_EQ(doc().LoadStore(5, &store), 0);
    expectReportedOnce();
    EXPECT_EQ(store.id, -1);
}

TEST_F(StoresDataTest, GetStoreIDsAppendsInTheEnginesOrder) {
    TestStore(7, u"a"_s).Insert(db());
    TestStore(2, u"b"_s).Insert(db());
    QStringList ids{u"първи"_s};
    doc().GetStoreIDs(&ids);
    // The existing entry is kept because ids are appended; "0" is listed though only 2 and 7 were
    // inserted, so the fixture's database already holds store 0.
    EXPECT_EQ(ids, (QStringList{u"първи"_s, u"0"_s, u"2"_s, u"7"_s}));
    EXPECT_EQ(recorder().count(), 0);

    exec("DROP TABLE stores;");
    ids.clear();
    doc().GetStoreIDs(&ids);
    // When the query fails nothing is appended, so the cleared list stays empty.
    EXPECT_TRUE(ids.isEmpty());
    expectReportedOnce();
}

TEST_F(StoresDataBanksTest, LoadBankAccount) {
    // Values go in column order id, name, branch, code, acc, hidden, defacc, the same order
    // Describe joins them in.
    execText(u"INSERT INTO banks VALUES (4, 'Банка', 'Клон', 'BIC', 'IBAN', 1, 0);"_s);
    st_bank_account account;
    doc().LoadBankAccount(4, &account);
    EXPECT_EQ(Describe(account), u"4|Банка|Клон|BIC|IBAN|1|0"_s);
    doc().LoadBankAccount(5, &account);
    // A missing id leaves the all-empty record with id 0, where a missing store leaves id -1.
    EXPECT_EQ(Describe(account), u"0|||||0|0"_s);
    EXPECT_EQ(recorder().count(), 0);

    exec("DROP TABLE banks;");
    // The stale name shows that a failing load clears the record as well.
    account.name = u"старо"_s;
    doc().LoadBankAccount(4, &account);
    EXPECT_EQ(Describe(account), u"0|||||0|0"_s);
    expectReportedOnce();
}

TEST_F(StoresDataBanksTest, LoadDefaultBankAccount) {
    struct Case {
        const char* what;
        // Each entry is the text of the first three values, spliced in front of the name in the
        // insert below.
        QStringList accounts; // id, hidden, defacc
        int expected;
    } const cases[] = {
        {"the default one", {u"1, 0, 0"_s, u"2, 0, 1"_s, u"3, 0, 0"_s}, 2},
        {"a hidden default does not count", {u"1, 0, 0"_s, u"2, 1, 1"_s}, 1},
        {"the only visible one", {u"1, 1, 0"_s, u"2, 0, 0"_s}, 2},
        {"two visible, no default", {u"1, 0, 0"_s, u"2, 0, 0"_s}, 0},
        {"none", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty table so rows from the previous case cannot be picked.
        exec("DELETE FROM banks;");
        for (const QString& account : c.accounts)
            execText(u"INSERT INTO banks (id, hidden, defacc, name) VALUES (%1, 'Банка');"_s.arg(account));
        st_bank_account out;
        // The preset name shows that an answer of 0 also clears the output record.
        out.name = u"старо"_s;
        // The answer is the id of the account loaded: a visible default wins, otherwise a lone
        // visible account, and with two visible and no default, or no rows, it is 0.
        EXPECT_EQ(doc().LoadDefaultBankAccount(&out), c.expected);
        EXPECT_EQ(out.id, c.expected);
        EXPECT_EQ(out.name, c.expected == 0 ? QString() : u"Банка"_s);
    }
    EXPECT_EQ(recorder().count(), 0);

    exec("DROP TABLE banks;");
    st_bank_account out;
    EXPECT_EQ(doc().LoadDefaultBankAccount(&out), 0);
    expectReportedOnce();
}

// Both calls are static and only append statements for the caller to run; an empty name appends
// nothing yet still answers 1.
TEST_F(PartnersDataPeopleTest, NamesBecomeStatementsForTheCallersTransaction) {
    QStringList statements;
    EXPECT_EQ(CBrinvastelDoc::AddPersonnelName(QString(), &statements), 1);
    EXPECT_EQ(CBrinvastelDoc::AppendTransporterInsert(QString(), &statements), 1);
    EXPECT_TRUE(statements.isEmpty());

    EXPECT_EQ(CBrinvastelDoc::AddPersonnelName(u"Иван О'Нийл"_s, &statements), 1);
    EXPECT_EQ(CBrinvastelDoc::AppendTransporterInsert(u"Спиди"_s, &statements), 1);
    EXPECT_EQ(statements, (QStringList{u"REPLACE INTO personnel VALUES ('Иван О''Нийл');"_s,
                                       u"REPLACE INTO transporters VALUES ('Спиди');"_s}));
    // Nothing ran yet; run by the caller, the names are stored in the database's code page.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM personnel;"), 0);
    for (const QString& statement : statements)
        execText(statement);
    // Comparing the raw bytes in hex shows the name is stored in ToAnsi's encoding, which a
    // decoding read would hide.
    EXPECT_EQ(value("SELECT hex(full_name) FROM personnel;").toLatin1(),
              ToAnsi(u"Иван О'Нийл"_s).toHex().toUpper());
    EXPECT_EQ(value("SELECT transporter FROM transporters;"), u"Спиди"_s);
}
