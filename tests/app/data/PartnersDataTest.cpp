// Partners: loading every column, storing new and changed partners with their transporter, the
// duplicate test, single lookups and hiding.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_partner.h"
#include "sqlite2/sqlite.h"
#include "tests/app/data/DataOpsFixture.h"
#include "tests/support/TestRecords.h"

#include <QFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The exact wording AddPartner is expected to put to the operator when a partner with the same
// name or tax number already exists. ADuplicateIsAskedAbout compares the recorded message text
// against it character for character.
const QString kDuplicateQuestion =
    u"Вече съществува контрагент с това наименование или ЕИК. Желаете ли да продължите въпреки това?"_s;

// Every field of the record, named, so that a difference shows which field it is.
QStringList Fields(const st_partner& p) {
    // Numbers print in 'g' form with 12 significant digits, so an id of 1 shows as "1" and a
    // discount of 5.5 as "5.5"; a value that came back rounded or truncated shows as a differing
    // entry.
    const auto n = [](double value) { return QString::number(value, 'g', 12); };
    // The lists are compared whole, so on a mismatch gtest prints both, and the entry that differs
    // carries its field's name. The order is set here only and need not match the table's column
    // order.
    return {u"partner_id="_s + n(p.partner_id),
            u"is_customer="_s + n(p.partner_is_customer),
            u"is_supplier="_s + n(p.partner_is_supplier),
            u"name="_s + p.partner_name,
            u"city="_s + p.partner_city,
            u"address="_s + p.partner_address,
            u"tax_id="_s + p.partner_tax_id,
            u"bulstat="_s + p.partner_bulstat,
            u"mol="_s + p.partner_mol,
            u"phone="_s + p.partner_phone,
            u"fax="_s + p.partner_fax,
            u"email="_s + p.partner_email,
            u"url="_s + p.partner_url,
            u"notes="_s + p.partner_notes,
            u"bank_name="_s + p.partner_bank_name,
            u"bank_branch="_s + p.partner_bank_branch,
            u"bank_code="_s + p.partner_bank_code,
            u"bank_acc="_s + p.partner_bank_acc,
            u"vat_registered="_s + n(p.partner_vat_registered),
            u"prefer_payment="_s + n(p.partner_prefer_payment),
            u"default_price="_s + n(p.default_price),
            u"name_lat="_s + p.partner_name_lat,
            u"city_lat="_s + p.partner_city_lat,
            u"address_lat="_s + p.partner_address_lat,
            u"mol_lat="_s + p.partner_mol_lat,
            u"default_discount="_s + n(p.default_discount),
            u"defer_payment="_s + n(p.defer_payment),
            u"responsible_person="_s + p.responsible_person,
            u"is_hidden="_s + n(p.is_hidden),
            u"transporter="_s + p.transporter};
}

// A partner with every field away from its reset value.
st_partner FullPartner(const QString& name) {
    // Starts from a default-constructed record, the same reset state that LoadPartner is expected
    // to leave for a partner that does not exist.
    st_partner p;
    p.partner_is_customer = 1;
    p.partner_is_supplier = 1;
    p.partner_name = name;
    p.partner_city = u"Варна"_s;
    // The double quotes here and the apostrophes in the notes send quoting characters through
    // storing and loading, so the round trip checks that they come back unchanged.
    p.partner_address = u"ул. \"Шипка\" 5"_s;
    p.partner_tax_id = u"BG123456789"_s;
    p.partner_bulstat = u"123456789"_s;
    p.partner_mol = u"Иван Иванов"_s;
    p.partner_phone = u"052 600 600"_s;
    p.partner_fax = u"052 600 601"_s;
    p.partner_email = u"office@example.bg"_s;
    p.partner_url = u"example.bg"_s;
    p.partner_notes = u"Бележка с 'кавички'"_s;
    p.partner_bank_name = u"Банка"_s;
    p.partner_bank_branch = u"Клон"_s;
    p.partner_bank_code = u"BANKBGSF"_s;
    p.partner_bank_acc = u"BG80BNBG96611020345678"_s;
    // Every number below differs from its reset value, so a column that is not written or not read
    // shows up in Fields as a changed value.
    p.partner_vat_registered = 1;
    p.partner_prefer_payment = 2;
    p.default_price = 2;
    p.partner_name_lat = u"Firma"_s;
    p.partner_city_lat = u"Varna"_s;
    p.partner_address_lat = u"Shipka 5"_s;
    p.partner_mol_lat = u"Ivan Ivanov"_s;
    p.default_discount = 5.5;
    p.defer_payment = 30;
    p.responsible_person = u"Петър"_s;
    // With is_hidden set, the round trip also checks that AddPartner stores hiding, not only
    // SetPartnerHidden.
    p.is_hidden = 1;
    // The transporter goes into the separate transporters table; the code-page test reads it
    // there, and AFailedStoreKeepsNothing drops that table to make a store fail.
    p.transporter = u"Спиди"_s;
    return p;
}

class PartnersDataTest : public DataOpsFixture {
protected:
    // Writes the row through the test builder straight into the database, not through doc(), so no
    // duplicate question is asked and the row keeps the given id. An empty taxId leaves the
    // partner without a tax number, which the lookup tests rely on.
    void addPartnerRow(int id, const QString& name, const QString& taxId = QString()) {
        TestPartner(id, name).TaxId(taxId).Insert(db());
    }
    // Each call loads afresh from the database. If LoadPartner does not answer 1, the EXPECT
    // records a failure, but the record is still returned so the test goes on.
    st_partner loaded(int id) {
        st_partner partner;
        EXPECT_EQ(doc().LoadPartner(id, &partner), 1);
        return partner;
    }
};

} // namespace

TEST_F(PartnersDataTest, APartnerStoredLoadedAndStoredAgainKeepsEveryColumn) {
    st_partner partner = FullPartner(u"Фирма ООД"_s);
    // In an empty table AddPartner gives id 1, one above the 0 that GetNextPartnerID answers
    // there.
    ASSERT_EQ(doc().AddPartner(&partner), 1);
    EXPECT_EQ(partner.partner_id, 1);
    st_partner copy = loaded(1);
    EXPECT_EQ(Fields(copy), Fields(partner));

    // One field changed and stored: the price rule, discount and payment term stay.
    copy.partner_phone = u"088 111"_s;
    // UpdatePartner takes the partner as it stands in the database first and the edited record
    // second; loaded(1) here is still the state before the phone change.
    ASSERT_EQ(doc().UpdatePartner(loaded(1), &copy), 1);
    EXPECT_EQ(Fields(loaded(1)), Fields(copy));
    // rows joins the columns with '|'. This reads the raw columns, so the values are checked in
    // the table itself and not only after LoadPartner has turned them into the record.
    EXPECT_EQ(rows("SELECT default_price, default_discount, defer_payment FROM partners;"),
              QStringList{u"2|5.5|30"_s});
    EXPECT_EQ(doc().GetPartnerDefaultPrice(1), 2);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(PartnersDataTest, UpdatePartnerStoresOnlyTheLatinTextsThatWereGiven) {
    addPartnerRow(3, u"Търговец"_s);
    // Sets the native city and mol and only the Latin address, leaving the other three Latin
    // columns empty in the table.
    execText(
        u"UPDATE partners SET partner_city = 'Русе', partner_mol = 'Мария', partner_address_lat = 'Lat';"_s);
    const QByteArray latin =
        "SELECT partner_name_lat, partner_city_lat, partner_address_lat, partner_mol_lat FROM partners;";
    // Stored again as loaded: the native texts shown in place of the empty Latin ones stay unstored.
    st_partner partner = loaded(3);
    // The old record passed in is also a fresh load, so the Latin texts that LoadPartner filled in
    // match it. The expected "||Lat|" shows that those filled-in texts are not written back; only
    // the address_lat that already held text is in the table.
    ASSERT_EQ(doc().UpdatePartner(loaded(partner.partner_id), &partner), 1);
    EXPECT_EQ(rows(latin), QStringList{u"||Lat|"_s});
    // A typed Latin text is stored; an untouched one keeps following its native text.
    partner.partner_name = u"Търговец 2"_s;
    partner.partner_mol_lat = u"Maria"_s;
    // The renamed native name leaves name_lat empty in the table. "Maria" differs from the "Мария"
    // that LoadPartner supplied, so it is stored.
    ASSERT_EQ(doc().UpdatePartner(loaded(partner.partner_id), &partner), 1);
    EXPECT_EQ(rows(latin), QStringList{u"||Lat|Maria"_s});
    // The empty name_lat is read back as the new native name.
    EXPECT_EQ(loaded(3).partner_name_lat, u"Търговец 2"_s);
}

TEST_F(PartnersDataTest, LoadPartnerFillsEmptyLatinTextsAndResetsForNoPartner) {
    addPartnerRow(3, u"Търговец"_s);
    execText(
        u"UPDATE partners SET partner_city = 'Русе', partner_mol = 'Мария', partner_address_lat = 'Lat';"_s);
    const st_partner partner = loaded(3);
    EXPECT_EQ(partner.partner_name_lat, u"Търговец"_s);
    EXPECT_EQ(partner.partner_city_lat, u"Русе"_s);
    EXPECT_EQ(partner.partner_address_lat, u"Lat"_s);
    EXPECT_EQ(partner.partner_mol_lat, u"Мария"_s);

    // A record full of values is passed for an id that does not exist. LoadPartner answers 0,
    // resets every field to the default record and reports nothing.
    st_partner missing = FullPartner(u"x"_s);
    EXPECT_EQ(doc().LoadPartner(4, &missing), 0);
    EXPECT_EQ(Fields(missing), Fields(st_partner()));
    EXPECT_EQ(recorder().count(), 0);

    exec("DROP TABLE partners;");
    // Once the table is gone, the query fails: LoadPartner answers 0 and one message is reported.
    EXPECT_EQ(doc().LoadPartner(3, &missing), 0);
    expectReportedOnce();
}

TEST_F(PartnersDataTest, NewPartnerIdFollowsTheLargest) {
    EXPECT_EQ(doc().GetNextPartnerID(), 0);
    for (int id : {1, 2, 9})
        addPartnerRow(id, u"P"_s + QString::number(id));
    // With ids 1, 2 and 9, the answer is the largest id, 9, not the count of 3; AddPartner then
    // stores the partner as 10.
    EXPECT_EQ(doc().GetNextPartnerID(), 9);
    st_partner partner = FullPartner(u"Нов"_s);
    partner.partner_tax_id.clear();
    ASSERT_EQ(doc().AddPartner(&partner), 1);
    EXPECT_EQ(partner.partner_id, 10);
    EXPECT_EQ(doc().GetPartnerName(10), u"Нов"_s);
}

TEST_F(PartnersDataTest, AnIdGivenElsewhereMeanwhileIsNotGivenAgain) {
    addPartnerRow(1, u"P1"_s);
    // Another copy of the program stores partner 2 in its own transaction and commits while this
    // one waits to write.
    sqlite* other = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, nullptr);
    // A second connection, opened through the sqlite library on the same database file, plays the
    // other copy of the program.
    ASSERT_NE(other, nullptr);
    // BEGIN with an insert keeps the other connection's write transaction open, so this program
    // cannot write until it commits.
    ASSERT_EQ(
        sqlite_exec(other,
                    "BEGIN; INSERT INTO partners (partner_id, partner_is_customer, partner_is_supplier, "
                    "partner_name) VALUES (2, 1, 0, 'other');",
                    nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The commit is queued on the event loop, so it can run only if events are processed while
    // AddPartner waits for the database. If they were not, AddPartner would not get the added == 1
    // this test expects.
    QTimer::singleShot(0, [other] { sqlite_exec(other, "COMMIT;", nullptr, nullptr, nullptr); });
    st_partner partner = FullPartner(u"Нов"_s);
    partner.partner_tax_id.clear();
    const int added = doc().AddPartner(&partner);
    sqlite_close(other);

    // On failure, the messages that were reported are printed, joined by " / ".
    ASSERT_EQ(added, 1) << recorder().texts().join(u" / ").toStdString();
    EXPECT_EQ(recorder().count(), 0);
    // Id 3 shows that the next id was taken after the other copy's partner 2 had become visible,
    // not from the largest id, 1, that existed when the add began.
    EXPECT_EQ(partner.partner_id, 3);
    EXPECT_EQ(rows("SELECT partner_id, partner_name FROM partners ORDER BY partner_id;"),
              (QStringList{u"1|P1"_s, u"2|other"_s, u"3|Нов"_s}));
}

TEST_F(PartnersDataTest, ADuplicateIsAskedAbout) {
    addPartnerRow(1, u"Фирма ООД"_s, u"BG1"_s);
    struct Case {
        const char* what;
        QString name, taxId;
        int answer, result, partners;
    } const cases[] = {
        {"same name, declined", u"Фирма ООД"_s, QString(), mb::IdNo, 0, 1},
        {"same tax number, declined", u"Друга"_s, u"BG1"_s, mb::IdNo, 0, 1},
        {"same name, accepted", u"Фирма ООД"_s, u"BG2"_s, mb::IdYes, 1, 2},
    };
    // The cases share one table. The two declined adds leave partner 1 alone, and the accepted one
    // adds a second partner.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder().clear();
        // Queues the answer that the recorded message box returns to AddPartner.
        recorder().pushAnswer(c.answer);
        st_partner partner = FullPartner(c.name);
        partner.partner_tax_id = c.taxId;
        // Id 77 is set beforehand, so a declined add shows the id untouched and an accepted add
        // shows it replaced by the next id, 2.
        partner.partner_id = 77;
        EXPECT_EQ(doc().AddPartner(&partner), c.result);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, kDuplicateQuestion);
        // Only the button and icon bits are compared, so a Yes/No question with a warning icon
        // passes whatever other flags are set.
        EXPECT_EQ(recorder().last().flags & (mb::ButtonsMask | mb::IconMask),
                  unsigned(mb::YesNo | mb::IconWarning));
        EXPECT_EQ(partner.partner_id, c.result == 1 ? 2 : 77);
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM partners;"), c.partners);
    }
}

TEST_F(PartnersDataTest, FindPartnerByNameOrTaxID) {
    addPartnerRow(1, u"Фирма ООД"_s, u"BG1"_s);
    addPartnerRow(2, u"Без номер"_s);
    struct Case {
        QString name, taxId;
        int expected;
    } const cases[] = {
        {u"Фирма ООД"_s, QString(), 1},
        {u"Друга"_s, u"BG1"_s, 1},
        {u"Друга"_s, u"BG9"_s, 0},
        // Without a tax number only the name is compared: the empty number of partner 2 does not count.
        {u"Друга"_s, QString(), 0},
        {QString(), u"BG1"_s, 0},
        {u"фирма ООД"_s, QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + u" / "_s + c.taxId).toStdString());
        // A name matches exactly and case-sensitively ("фирма ООД" finds nothing). A tax number
        // matches only when it is given, and an empty name answers 0 even when the tax number
        // matches. The answer is 1 for found and 0 otherwise.
        EXPECT_EQ(doc().FindPartnerByNameOrTaxID(c.name, c.taxId), c.expected);
    }
    EXPECT_EQ(recorder().count(), 0);
    exec("DROP TABLE partners;");
    // A failed lookup answers 1, as if a duplicate were found, and is reported once. AddPartner
    // then stops without asking, as AFailedStoreKeepsNothing checks.
    EXPECT_EQ(doc().FindPartnerByNameOrTaxID(u"Друга"_s, QString()), 1);
    expectReportedOnce();
}

TEST_F(PartnersDataTest, TheTransporterIsStoredInTheDatabaseCodePage) {
    st_partner partner = FullPartner(u"Фирма"_s);
    partner.transporter = u"Транспорт Ёж"_s;
    ASSERT_EQ(doc().AddPartner(&partner), 1);
    // The bytes stored are compared as hex with the name converted by ToAnsi, so the name must be
    // stored in that code page and not as UTF-8.
    EXPECT_EQ(value("SELECT hex(transporter) FROM transporters;").toLatin1(),
              ToAnsi(u"Транспорт Ёж"_s).toHex().toUpper());
    // A partner without a transporter adds no name.
    partner.transporter.clear();
    ASSERT_EQ(doc().UpdatePartner(loaded(partner.partner_id), &partner), 1);
    // Clearing the transporter and updating leaves the one name already stored; no row is added
    // for the empty name.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM transporters;"), 1);
}

TEST_F(PartnersDataTest, AFailedStoreKeepsNothing) {
    addPartnerRow(1, u"Стар"_s);
    exec("DROP TABLE transporters;");
    st_partner partner = FullPartner(u"Нов"_s);
    // The failure lies in the transporters table, yet the partner row is not kept either: the
    // partner count stays 1 and the record's id stays 0.
    EXPECT_EQ(doc().AddPartner(&partner), 0);
    expectReportedOnce();
    EXPECT_EQ(partner.partner_id, 0);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM partners;"), 1);

    st_partner changed = FullPartner(u"Променен"_s);
    changed.partner_id = 1;
    // A failed update also leaves the stored partner unchanged, so the old name is still read
    // back.
    EXPECT_EQ(doc().UpdatePartner(loaded(1), &changed), 0);
    expectReportedOnce();
    EXPECT_EQ(doc().GetPartnerName(1), u"Стар"_s);

    // Without the partners table the duplicate test fails: nothing is asked and nothing stored.
    exec("DROP TABLE partners;");
    EXPECT_EQ(doc().AddPartner(&partner), 0);
    expectReportedOnce();
}

TEST_F(PartnersDataTest, NameAndPriceRuleLookups) {
    addPartnerRow(1, u"Фирма"_s);
    exec("UPDATE partners SET default_price = 2;");
    EXPECT_EQ(doc().GetPartnerName(1), u"Фирма"_s);
    // An unknown id answers "-" for the name and 1 for the price rule, and neither reports
    // anything.
    EXPECT_EQ(doc().GetPartnerName(2), u"-"_s);
    EXPECT_EQ(doc().GetPartnerDefaultPrice(1), 2);
    EXPECT_EQ(doc().GetPartnerDefaultPrice(2), 1);
    EXPECT_EQ(doc().CountPartners(), 1);
    EXPECT_EQ(recorder().count(), 0);
    exec("DROP TABLE partners;");
    // After a failure, each lookup answers its fallback ("-", 1, 0) and reports exactly one
    // message.
    EXPECT_EQ(doc().GetPartnerName(1), u"-"_s);
    expectReportedOnce();
    EXPECT_EQ(doc().GetPartnerDefaultPrice(1), 1);
    expectReportedOnce();
    EXPECT_EQ(doc().GetNextPartnerID(), 0);
    expectReportedOnce();
}

TEST_F(PartnersDataTest, HidingPartners) {
    for (int id : {3, 7, 12, 13})
        addPartnerRow(id, u"P"_s);
    EXPECT_EQ(doc().SetPartnerHidden(3, 1), 1);
    // SetPartnersHidden takes a comma-separated list of ids; spaces after the commas are accepted,
    // and so is "3,7" without them.
    EXPECT_EQ(doc().SetPartnersHidden(u"7, 12"_s, 1), 1);
    EXPECT_EQ(rows("SELECT partner_id FROM partners WHERE is_hidden = 1 ORDER BY partner_id;"),
              (QStringList{u"3"_s, u"7"_s, u"12"_s}));
    // A list that holds anything but ids never reaches the statement.
    for (const QString& list : {u"13) OR (1=1"_s, u"13; DELETE FROM partners"_s, u"x"_s}) {
        SCOPED_TRACE(list.toStdString());
        // Each refused list answers 0 and changes nothing, as the unchanged count of 3 hidden
        // partners shows.
        EXPECT_EQ(doc().SetPartnersHidden(list, 0), 0);
    }
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM partners WHERE is_hidden = 1;"), 3);
    EXPECT_EQ(doc().SetPartnersHidden(u"3,7"_s, 0), 1);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM partners WHERE is_hidden = 1;"), 1);
    EXPECT_EQ(recorder().count(), 0);

    exec("DROP TABLE partners;");
    // Without the table, the single and the list forms each answer 0 and report once.
    EXPECT_EQ(doc().SetPartnerHidden(3, 1), 0);
    expectReportedOnce();
    EXPECT_EQ(doc().SetPartnersHidden(u"3"_s, 1), 0);
    expectReportedOnce();
}
