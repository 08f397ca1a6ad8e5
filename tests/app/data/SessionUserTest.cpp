/*
 * Tests the user side of a CBrinvastelDoc session on a test database. It covers loading user rows,
 * logging in against stored password digests, and replacing older digests with the salted form at
 * the first good login. It also covers the rights text read by HasPermission and its helpers,
 * store access, the active store and the user-name lists. addUser writes rows straight into the
 * users table, and the fixture's recorder collects every message the code would show. Tests of
 * success expect no message at all.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/PasswordDigest.h"
#include "app/data/SqlGateway.h"
#include "app/data/UserRight.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/support/DatabaseFixture.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>

using namespace Qt::StringLiterals;

namespace {

// The start of each digest the program stores: algorithm and round count. The salt and key follow,
// each after a '$', as the hand-built digest and the split further down show.
const QByteArray kSaltedPrefix = QByteArrayLiteral("pbkdf2-sha256$120000$");

class SessionUserTest : public DatabaseFixture {
protected:
    // A `users` row as the users dialog leaves it; the password column holds `stored` as given.
    void addUser(const QString& name, const QByteArray& stored, int isAdmin, const QString& permissions,
                 int deactivated = 0) {
        // Names and texts go through ToAnsi before being formatted into the SQL. Each row gets
        // signing code S1 and last_store_id 0.
        exec(SqlGateway::Format("INSERT INTO users (username, password, realname, is_admin, permissions, "
                                "signing_code, is_deactivated, last_store_id) "
                                "VALUES ('%q', '%q', '%q', '%d', '%q', 'S1', '%d', '0');",
                                ToAnsi(name).constData(), stored.constData(),
                                ToAnsi(u"Иван Петров"_s).constData(), isAdmin,
                                ToAnsi(permissions).constData(), deactivated));
    }
    // Read back through ToAnsi, so comparisons are made on the stored bytes.
    QByteArray storedPassword(const QString& name) {
        return ToAnsi(value(SqlGateway::Format("SELECT password FROM users WHERE username = '%q';",
                                               ToAnsi(name).constData())));
    }
    // The three users of most tests, each with its password stored by the program itself.
    void addStandardUsers() {
        // The administrator's rights text is 170 zeros, and stoyan is deactivated with an empty
        // rights text.
        addUser(u"админ"_s, {}, 1, QString(170, u'0'));
        addUser(u"maria"_s, {}, 0, u"101"_s);
        addUser(u"stoyan"_s, {}, 0, QString(), 1);
        ASSERT_EQ(doc().StoreUserPassword(u"админ"_s, u"Тайна-1"_s), 1);
        ASSERT_EQ(doc().StoreUserPassword(u"maria"_s, u"m-pass"_s), 1);
        ASSERT_EQ(doc().StoreUserPassword(u"stoyan"_s, u"s-pass"_s), 1);
    }
};

} // namespace

TEST_F(SessionUserTest, LoadUserReadsTheWholeRow) {
    addUser(u"maria"_s, "x", 0, u"101"_s);
    exec("UPDATE users SET last_store_id = 7 WHERE username = 'maria';");
    st_user user;
    ASSERT_EQ(doc().LoadUser(u"maria"_s, &user), 1);
    EXPECT_EQ(user.username, u"maria"_s);
    EXPECT_EQ(user.password, u"x"_s);
    EXPECT_EQ(user.realname, u"Иван Петров"_s);
    EXPECT_EQ(user.is_admin, 0);
    EXPECT_EQ(user.permissions, u"101"_s);
    EXPECT_EQ(user.signing_code, u"S1"_s);
    EXPECT_EQ(user.is_deactivated, 0);
    EXPECT_EQ(user.last_store_id, 7);
    EXPECT_EQ(user.is_loaded, 1);

    st_user untouched;
    untouched.realname = u"стар"_s;
    // An unknown user answers 0 and leaves the struct as it was, without a message.
    EXPECT_EQ(doc().LoadUser(u"nobody"_s, &untouched), 0);
    EXPECT_EQ(untouched.realname, u"стар"_s);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SessionUserTest, LoginChecksPasswordAndDeactivation) {
    addStandardUsers();
    struct Case {
        QString name;
        QString password;
        int expected;
    } const cases[] = {
        {u"админ"_s, u"Тайна-1"_s, -1}, {u"админ"_s, u"тайна-1"_s, 0}, {u"админ"_s, QString(), 0},
        {u"maria"_s, u"m-pass"_s, -1},  {u"maria"_s, u"Тайна-1"_s, 0}, {u"stoyan"_s, u"s-pass"_s, 0},
        {u"nobody"_s, u"m-pass"_s, 0},  {QString(), QString(), 0},
    };
    // LoginUser answers -1 for success and 0 for every refusal: a password differing only in
    // letter case, an empty password, a deactivated user even with the right password, and an
    // unknown or empty name.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + u" / "_s + c.password).toStdString());
        EXPECT_EQ(doc().LoginUser(c.name, c.password), c.expected);
    }
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SessionUserTest, StoredPasswordIsASaltedDigest) {
    addUser(u"maria"_s, {}, 0, u"101"_s);
    addUser(u"petar"_s, {}, 0, u"101"_s);
    ASSERT_EQ(doc().StoreUserPassword(u"maria"_s, u"same"_s), 1);
    ASSERT_EQ(doc().StoreUserPassword(u"petar"_s, u"same"_s), 1);
    const QByteArray maria = storedPassword(u"maria"_s);
    EXPECT_TRUE(maria.startsWith(kSaltedPrefix)) << maria.constData();
    EXPECT_FALSE(maria.contains("same"));
    // A fresh salt for every digest: the same password never gives the same text twice.
    EXPECT_NE(maria, storedPassword(u"petar"_s));
    EXPECT_EQ(PasswordDigest::Verify(u"same"_s, maria), PasswordDigest::Match::Current);
    EXPECT_EQ(PasswordDigest::Verify(u"Same"_s, maria), PasswordDigest::Match::None);
}

TEST_F(SessionUserTest, LegacyDigestIsReplacedAtTheFirstLogin) {
    for (const int scheme : {1, 2}) {
        SCOPED_TRACE(scheme);
        const QString name = u"user%1"_s.arg(scheme);
        const QByteArray legacy = EncodeUserPassword(u"парола"_s, scheme);
        addUser(name, legacy, 0, u"101"_s);
        // A wrong password leaves the older digest untouched.
        EXPECT_EQ(doc().LoginUser(name, u"грешна"_s), 0);
        EXPECT_EQ(storedPassword(name), legacy);

        // The right password answers -1 and replaces the older digest with a salted one. The next
        // login keeps that salted digest instead of salting again.
        EXPECT_EQ(doc().LoginUser(name, u"парола"_s), -1);
        const QByteArray renewed = storedPassword(name);
        EXPECT_NE(renewed, legacy);
        EXPECT_TRUE(renewed.startsWith(kSaltedPrefix)) << renewed.constData();
        EXPECT_EQ(doc().LoginUser(name, u"парола"_s), -1);
        EXPECT_EQ(storedPassword(name), renewed);
        EXPECT_EQ(doc().LoginUser(name, u"грешна"_s), 0);
    }
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SessionUserTest, LegacyDigestTakesOnlyCodePage1251Passwords) {
    // "K?" is what code page 1251 made of "K😀" and "K汉": the older forms cannot tell them apart.
    for (const int scheme : {1, 2}) {
        SCOPED_TRACE(scheme);
        const QString name = u"user%1"_s.arg(scheme);
        const QByteArray legacy = EncodeUserPassword(u"K?"_s, scheme);
        addUser(name, legacy, 0, u"101"_s);
        const QString collidingPasswords[] = {u"K\U0001F600"_s, u"K汉"_s, u"K?"_s + QChar(0)};
        for (const QString& colliding : collidingPasswords) {
            // The numeric form can tell some of these passwords apart by itself, so only those
            // that really collide with the stored digest are tried.
            if (EncodeUserPassword(colliding, scheme) != legacy)
                continue; // the numeric form tells these apart by itself
            EXPECT_EQ(doc().LoginUser(name, colliding), 0);
            EXPECT_EQ(storedPassword(name), legacy);
        }
        // The real password still logs in and upgrades the stored digest.
        EXPECT_EQ(doc().LoginUser(name, u"K?"_s), -1);
        EXPECT_TRUE(storedPassword(name).startsWith(kSaltedPrefix));
    }
    // A password outside the code page whose own older digest is stored is not taken either.
    addUser(u"ivan"_s, EncodeUserPassword(u"K\U0001F600"_s, 1), 0, u"101"_s);
    EXPECT_EQ(doc().LoginUser(u"ivan"_s, u"K\U0001F600"_s), 0);
    // The salted form reads every character: such a password is stored and checked whole.
    ASSERT_EQ(doc().StoreUserPassword(u"ivan"_s, u"K\U0001F600"_s), 1);
    EXPECT_EQ(doc().LoginUser(u"ivan"_s, u"K\U0001F600"_s), -1);
    EXPECT_EQ(doc().LoginUser(u"ivan"_s, u"K汉"_s), 0);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SessionUserTest, LegacyLoginFailsWhenTheNewDigestCannotBeStored) {
    addUser(u"maria"_s, EncodeUserPassword(u"парола"_s, 2), 0, u"101"_s);
    // The trigger aborts every update of users, so the new digest cannot be written. The login is
    // then refused with one message that does not hold the password, and the older digest stays.
    exec("CREATE TRIGGER users_locked BEFORE UPDATE ON users BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    EXPECT_EQ(doc().LoginUser(u"maria"_s, u"парола"_s), 0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_FALSE(recorder().last().text.contains(u"парола"_s));
    EXPECT_EQ(storedPassword(u"maria"_s), EncodeUserPassword(u"парола"_s, 2));
}

TEST_F(SessionUserTest, RightsFollowTheCurrentUser) {
    addStandardUsers();
    addUser(u"ivan"_s, {}, 0, QString());
    // The session starts as an administrator, before anyone logs in.
    EXPECT_EQ(doc().GetCurrentUser().is_admin, 1);
    EXPECT_EQ(doc().HasPermission(QString(), 170), 1);

    // Positions count from 1 into the rights text: "101" grants 1 and 3 and refuses 2. It also
    // refuses 4, which lies past its end. A non-empty first argument makes HasPermission answer 0
    // for every user here, administrators included.
    struct Case {
        QString user;
        int position;
        int expected;
    } const cases[] = {
        // An administrator passes although its rights text is all '0'.
        {u"админ"_s, 1, 1},
        {u"админ"_s, 170, 1},
        {u"админ"_s, 500, 1},
        {u"maria"_s, 1, 1},
        {u"maria"_s, 2, 0},
        {u"maria"_s, 3, 1},
        {u"maria"_s, 4, 0},
        // An empty rights text refuses nothing.
        {u"ivan"_s, 1, 1},
        {u"ivan"_s, 170, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.user + u" at "_s + QString::number(c.position)).toStdString());
        // The cases run in order on one session, each switching user first.
        doc().SetCurrentUser(c.user);
        ASSERT_EQ(doc().GetCurrentUser().username, c.user);
        EXPECT_EQ(doc().HasPermission(QString(), c.position), c.expected);
        EXPECT_EQ(doc().HasPermission(u"x"_s, c.position), 0);
    }

    // A user that cannot be loaded leaves the current one in place.
    doc().SetCurrentUser(u"maria"_s);
    doc().SetCurrentUser(u"nobody"_s);
    EXPECT_EQ(doc().GetCurrentUser().username, u"maria"_s);
    EXPECT_EQ(doc().GetCurrentUser().is_admin, 0);
}

// Every kind of caller reads a rights character the same way: only "1" grants.
TEST_F(SessionUserTest, OnlyTheCharacterOneGrantsARight) {
    struct Case {
        QChar character;
        bool granted;
    } const cases[] = {
        {u'1', true},  {u'0', false}, {u'2', false}, {u'9', false},
        {u'x', false}, {u' ', false}, {u'-', false}, {u'Я', false},
    };
    int user = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.character).toStdString());
        // The character stands at the positions under test; every other position grants.
        QString permissions(st_user::kRightsPositions, u'1');
        for (const UserRight right :
             {UserRight::CostPrices, UserRight::AllStoresReports, UserRight::ChangeItems})
            permissions[static_cast<int>(right) - 1] = c.character;
        const QString name = u"user%1"_s.arg(++user);
        addUser(name, {}, 0, permissions);
        doc().SetCurrentUser(name);
        ASSERT_EQ(doc().GetCurrentUser().permissions, permissions);

        EXPECT_EQ(doc().HasPermission(QString(), 4), c.granted ? 1 : 0);
        EXPECT_EQ(HasRight(doc(), UserRight::CostPrices), c.granted);
        EXPECT_EQ(doc().CanUserUseStore(-1, QString(), QString()), c.granted ? 1 : 0);
        EXPECT_TRUE(HasRight(doc(), UserRight::CreateItems));

        recorder().clear();
        // RefuseWithoutRight answers true when the right is missing and then shows one error
        // message with an Ok button.
        EXPECT_EQ(RefuseWithoutRight(doc(), UserRight::ChangeItems), !c.granted);
        ASSERT_EQ(recorder().count(), c.granted ? 0 : 1);
        if (!c.granted) {
            EXPECT_EQ(recorder().last().text, u"Вашият администратор не Ви е разрешил достъп до тази функция "
                                              u"или до тази част на програмата."_s);
            EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
        }

        // An administrator passes whatever its text holds.
        exec(SqlGateway::Format("UPDATE users SET is_admin = 1 WHERE username = '%q';",
                                ToAnsi(name).constData()));
        // The flag changes only in the table, so SetCurrentUser is called again for the session to
        // read the new row.
        doc().SetCurrentUser(name);
        EXPECT_TRUE(HasRight(doc(), UserRight::CostPrices));
        EXPECT_FALSE(RefuseWithoutRight(doc(), UserRight::ChangeItems));
    }
}

TEST_F(SessionUserTest, CanUserUseStore) {
    addUser(u"maria"_s, {}, 0, u"1111"_s);
    addUser(u"petar"_s, {}, 0, u"11110"_s);
    addUser(u"ivan"_s, {}, 0, u"00001"_s);
    // Store users form a ';'-ended list matched entry by entry. "etar" and "mari" are only parts
    // of names and are refused, while "xmaria;maria;" admits maria through its second entry.
    const QString users = u"petar;maria;"_s;
    struct Case {
        QString current; // empty: the session's first administrator
        int storeId;
        QString storeUsers;
        QString username;
        int expected;
    } const cases[] = {
        {{}, 0, users, u"maria"_s, 1},
        {{}, 0, users, u"anna"_s, 0},
        {{}, 0, users, u"etar"_s, 0},
        {{}, 0, users, u"petar"_s, 1},
        {{}, 0, users, u"mari"_s, 0},
        {{}, 0, u"xmaria;maria;"_s, u"maria"_s, 1},
        {{}, -1, users, u"anna"_s, 1},
        {{}, -1, QString(), u"etar"_s, 1},
        {{}, 3, QString(), QString(), 1},
        {u"maria"_s, 3, users, QString(), 1},
        {u"ivan"_s, 3, users, QString(), 0},
        {u"ivan"_s, 3, users, u"petar"_s, 1},
        // All stores at once need right 5.
        {u"ivan"_s, -1, users, QString(), 1},
        {u"petar"_s, -1, users, QString(), 0},
        {u"maria"_s, -1, users, QString(), 0},
    };
    // The current user carries over between cases, so the first cases run as the starting
    // administrator. An empty username stands for the current user: maria is listed and passes,
    // ivan is not and fails. For store -1, petar's "11110" has 0 at position 5, and maria's "1111"
    // ends before it.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.current + u" / "_s + QString::number(c.storeId) + u" / "_s + c.storeUsers + u" / "_s +
                      c.username)
                         .toStdString());
        if (!c.current.isEmpty())
            doc().SetCurrentUser(c.current);
        EXPECT_EQ(doc().CanUserUseStore(c.storeId, c.storeUsers, c.username), c.expected);
    }
}

TEST_F(SessionUserTest, SetActiveStoreRemembersItForTheCurrentUser) {
    addUser(u"maria"_s, {}, 0, u"101"_s);
    addUser(u"petar"_s, {}, 0, u"101"_s);
    // No store is active before SetActiveStore, which shows as id -1.
    EXPECT_EQ(doc().GetActiveStore().id, -1);
    doc().SetCurrentUser(u"maria"_s);
    st_store store;
    store.id = 4;
    store.description = u"склад Варна"_s;
    store.users = u"maria;"_s;
    store.invoice_from = 5000000000LL;
    ASSERT_EQ(doc().SetActiveStore(store), 1);
    const st_store active = doc().GetActiveStore();
    EXPECT_EQ(active.id, 4);
    EXPECT_EQ(active.description, u"склад Варна"_s);
    EXPECT_EQ(active.users, u"maria;"_s);
    EXPECT_EQ(active.invoice_from, 5000000000LL);
    // Only the current user's last_store_id is written, and petar keeps the 0 from addUser.
    EXPECT_EQ(intValue("SELECT last_store_id FROM users WHERE username = 'maria';"), 4);
    EXPECT_EQ(intValue("SELECT last_store_id FROM users WHERE username = 'petar';"), 0);
}

TEST_F(SessionUserTest, DatabaseFailuresAreReportedAndAnswerZero) {
    addUser(u"maria"_s, {}, 0, u"101"_s);
    doc().SetCurrentUser(u"maria"_s);
    // With the table dropped, each call below fails in the database. Each answers 0 or keeps its
    // state and shows one message, six in all, none of them repeating the password.
    exec("DROP TABLE users;");
    recorder().clear();

    EXPECT_EQ(doc().StoreUserPassword(u"maria"_s, u"таен"_s), 0);
    EXPECT_EQ(doc().SetUserLastStore(u"maria"_s, 2), 0);
    st_user user;
    EXPECT_EQ(doc().LoadUser(u"maria"_s, &user), 0);
    EXPECT_EQ(doc().LoginUser(u"maria"_s, u"таен"_s), 0);
    doc().SetCurrentUser(u"petar"_s);
    EXPECT_EQ(doc().GetCurrentUser().username, u"maria"_s);
    st_store store;
    store.id = 2;
    EXPECT_EQ(doc().SetActiveStore(store), 0);
    EXPECT_EQ(recorder().count(), 6);
    for (const QString& text : recorder().texts())
        EXPECT_FALSE(text.contains(u"таен"_s)) << text.toStdString();
}

TEST(SessionUserEncodingTest, LegacySchemes) {
    struct Case {
        QString password;
        int scheme;
        QByteArray expected;
    } const cases[] = {
        {u"abc"_s, 1, "96050316954"},
        {u"a"_s, 1, "94090103499"}, // one character: first and last alike
        {u"Жx\uffff"_s, 1, "481522510751895"},
        {u"\uffff"_s, 1, "-1310710-1441781"}, // the sums wrap around in 32 bits
        {u"abc"_s, 7, "96050316954"},         // any scheme but 2 is the numeric one
        {QString(), 1, ""},
        {QString(), 2, "d41d8cd98f00b204e9800998ecf8427e"},
        {u"парола"_s, 2, "aec3ad1ec604334531800728317f6326"}, // over the code page 1251 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.password + u" scheme "_s + QString::number(c.scheme)).toStdString());
        // The result is compared byte for byte. Scheme 2 gives a 32-character hex text, and any
        // other scheme gives the numeric form.
        EXPECT_EQ(EncodeUserPassword(c.password, c.scheme), c.expected);
    }
}

TEST(SessionUserEncodingTest, DigestAskingForOverAMillionRoundsMatchesNothing) {
    // Right salt and key for the password: only the number of rounds is out of bounds.
    const auto digest = [](int rounds) {
        const QByteArray salt = QByteArrayLiteral("0123456789abcdef");
        const QByteArray key =
            QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "pw", salt, rounds, 32);
        return "pbkdf2-sha256$" + QByteArray::number(rounds) + '$' + salt.toBase64() + '$' + key.toBase64();
    };
    EXPECT_EQ(PasswordDigest::Verify(u"pw"_s, digest(1000)), PasswordDigest::Match::Current);
    EXPECT_EQ(PasswordDigest::Verify(u"pw"_s, digest(1000001)), PasswordDigest::Match::None);
}

TEST(SessionUserEncodingTest, MalformedSaltedDigestMatchesNothing) {
    const QByteArray good = PasswordDigest::Make(u"pw"_s);
    ASSERT_EQ(PasswordDigest::Verify(u"pw"_s, good), PasswordDigest::Match::Current);
    // The split holds algorithm, rounds, salt and key at indexes 0 to 3. Each case breaks one
    // part: no fields, no key, zero rounds, a count far above a million, an empty salt, a key that
    // is not base64, or a fifth field.
    const QList<QByteArray> parts = good.split('$');
    const QByteArray cases[] = {
        "pbkdf2-sha256$",
        "pbkdf2-sha256$120000$" + parts.at(2),
        "pbkdf2-sha256$0$" + parts.at(2) + '$' + parts.at(3),
        "pbkdf2-sha256$99999999999$" + parts.at(2) + '$' + parts.at(3),
        "pbkdf2-sha256$120000$$" + parts.at(3),
        "pbkdf2-sha256$120000$" + parts.at(2) + "$not*base64",
        good + "$extra",
    };
    for (const QByteArray& stored : cases) {
        SCOPED_TRACE(stored.constData());
        EXPECT_EQ(PasswordDigest::Verify(u"pw"_s, stored), PasswordDigest::Match::None);
    }
}

TEST_F(SessionUserTest, UserNamesOfEachKind) {
    exec("DELETE FROM users;");
    addUser(u"админ"_s, {}, 1, QString(170, u'0'));
    addUser(u"стар админ"_s, {}, 1, QString(170, u'0'), 1);
    addUser(u"maria"_s, {}, 0, u"101"_s);
    addUser(u"stoyan"_s, {}, 0, QString(), 1);
    using UserNames = CBrinvastelDoc::UserNames;
    struct Case {
        UserNames which;
        QString excluded;
        QStringList names;
    } const cases[] = {
        {UserNames::Active, {}, {u"maria"_s, u"админ"_s}},
        {UserNames::ActiveAdministrators, {}, {u"админ"_s}},
        {UserNames::AllBut, {}, {u"maria"_s, u"stoyan"_s, u"админ"_s, u"стар админ"_s}},
        {UserNames::AllBut, u"maria"_s, {u"stoyan"_s, u"админ"_s, u"стар админ"_s}},
    };
    for (const Case& c : cases) {
        // The list starts with a stale entry to show that GetUserNames replaces its contents.
        // Names are sorted because their order is not checked. Active and ActiveAdministrators
        // leave out deactivated users, while AllBut keeps them and drops only the excluded name.
        QStringList names{u"stale"_s};
        ASSERT_TRUE(doc().GetUserNames(c.which, c.excluded, &names));
        names.sort();
        EXPECT_EQ(names, c.names) << int(c.which) << " " << c.excluded.toStdString();
    }
    EXPECT_EQ(recorder().count(), 0);
}
