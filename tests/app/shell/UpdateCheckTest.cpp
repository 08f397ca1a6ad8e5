/*
 * Tests UpdateCheck against LocalWebServer, a small HTTP server on the loopback interface whose
 * address is written to the UpdateBaseUrl setting. The start-up check fetches "/tanvex-ver.txt" in
 * the background and stores only a version number in the session's LatestVersion. The menu command
 * fetches "/tanvex-latest-ver.txt", reports through a message box and writes nothing. The button
 * and notice follow LatestVersion and SkipVersion, and the new version dialog either opens the
 * maker's site or records the skipped version. m_opener captures every URL the code would open in
 * m_opened.
 */
#include "app/shell/UpdateCheck.h"
#include "app/shell/VersionFetch.h"
#include "platform/Profile.h"
#include "platform/TaskDialog.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// These are the texts the program shows, and the assertions compare them whole.
const QString CannotCheck = u"Операцията не може да бъде извършена в този момент."_s;
const QString NewerOut = u"Издадена е по-нова версия на продукта. Изтегляне?"_s;
const QString UpToDate = u"Вие работите с най-новата версия на продукта."_s;
// Each test writes this to MakerSiteUrl, so an opened site can be recognised in m_opened.
const QString MakerSite = u"https://maker.example/"_s;

// A web server on the loopback interface serving fixed files: the update server of the tests.
class LocalWebServer : public QObject {
public:
    struct File {
        int status = 200;
        QByteArray body;
    };

    LocalWebServer() {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
        });
    }
    QString baseUrl() const { return u"http://127.0.0.1:%1/"_s.arg(m_server.serverPort()); }
    void serve(const QString& path, File file) { m_files[path] = std::move(file); }
    int answered() const { return m_answered; }

private:
    // Bytes are collected per socket until the blank line that ends the headers, so a request
    // split over several reads is answered once it is whole. The path is the second
    // space-separated word, e.g. "GET /tanvex-ver.txt HTTP/1.1" gives "/tanvex-ver.txt". A path
    // that is not served gets a 404. m_answered counts replies.
    void Answer(QTcpSocket* socket) {
        QByteArray& request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        const auto found = m_files.find(path);
        const File file = found != m_files.end() ? found->second : File{404, "<html>Not Found</html>"};
        socket->write("HTTP/1.1 " + QByteArray::number(file.status) +
                      " X\r\nContent-Type: text/plain\r\n"
                      "Content-Length: " +
                      QByteArray::number(file.body.size()) + "\r\nConnection: close\r\n\r\n");
        socket->write(file.body);
        socket->disconnectFromHost();
        m_requests.remove(socket);
        ++m_answered;
    }

    QTcpServer m_server;
    std::map<QString, File> m_files;
    QHash<QTcpSocket*, QByteArray> m_requests;
    int m_answered = 0;
};

class UpdateCheckTest : public DatabaseFixture {
protected:
    UpdateCheckTest() {
        // Every test starts with the update base pointing at its own server and a known maker
        // site.
        Profile::WriteString(Profile::Settings, u"UpdateBaseUrl"_s, m_server.baseUrl());
        Profile::WriteString(Profile::Settings, u"MakerSiteUrl"_s, MakerSite);
    }

    static QString session(const QString& key) {
        return Profile::GetString(Profile::SessionData, key, u"<none>"_s);
    }
    // Runs the start-up check and waits until the server has answered and the answer is taken in.
    void runStartupCheck() {
        const int before = m_server.answered();
        UpdateCheck::Start(doc());
        EXPECT_TRUE(WaitUntil([&] { return m_server.answered() > before; }));
        // The reply reaching the socket does not mean it has been taken in. The second wait lets
        // the fetch finish and store its result.
        EXPECT_TRUE(WaitUntil([] { return VersionFetch::PendingFetches() == 0; }));
    }

    LocalWebServer m_server;
    QStringList m_opened;
    ScopedHook m_opener{UpdateCheck::SetUrlOpener,
                        [this](const QUrl& url) { m_opened.append(url.toString()); }};
};

TEST_F(UpdateCheckTest, StartupCheckRemembersOnlyAVersionNumberOfASuccessfulAnswer) {
    // This is "10.2" followed by 500 sevens and a newline, longer than what is kept: only its
    // first VersionFetch::MaxBytes bytes are stored.
    const QByteArray longFile = "10.2" + QByteArray(500, '7') + "\n";
    struct Case {
        LocalWebServer::File file;
        QString stored; // "LatestVersion" after the check; it was "9.5" before
    } const cases[] = {
        {{200, "10.000524"}, u"10.000524"_s},
        {{200, "10.1\r\n"}, u"10.1"_s},
        {{200, " 11.25 beta"}, u"11.25"_s},
        {{200, longFile}, QString::fromLatin1(longFile.left(VersionFetch::MaxBytes))},
        {{200, QByteArray(2 << 20, '8')}, QString(VersionFetch::MaxBytes, u'8')},
        {{404, "10.9"}, u"9.5"_s},
        {{500, "<html>Internal error</html>"}, u"9.5"_s},
        {{200, "<html>maintenance</html>"}, u"9.5"_s},
        {{200, ""}, u"9.5"_s},
    };
    // Each case first resets LatestVersion to "9.5". A good answer is trimmed, e.g. " 11.25 beta"
    // is stored as "11.25", and a 2 MiB body (2 << 20 bytes) is cut to MaxBytes characters. A
    // non-200 status, markup or an empty body leaves "9.5". No message is shown and SkipVersion is
    // never written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.body.left(40).toStdString());
        Profile::WriteString(Profile::SessionData, u"LatestVersion"_s, u"9.5"_s);
        m_server.serve(u"/tanvex-ver.txt"_s, c.file);
        runStartupCheck();
        EXPECT_EQ(session(u"LatestVersion"_s), c.stored);
        EXPECT_EQ(session(u"SkipVersion"_s), u"<none>"_s);
    }
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(UpdateCheckTest, StartupCheckDoesNothingWhenOffOrWithoutServer) {
    m_server.serve(u"/tanvex-ver.txt"_s, {200, "10.1"});
    // The first Start runs with AutoUpdateCheck at 0 and the second with an empty base URL.
    // Neither starts a fetch, so the served file is never requested.
    Profile::WriteInt(Profile::Settings, u"AutoUpdateCheck"_s, 0);
    UpdateCheck::Start(doc());
    Profile::WriteInt(Profile::Settings, u"AutoUpdateCheck"_s, 1);
    Profile::WriteString(Profile::Settings, u"UpdateBaseUrl"_s, QString());
    UpdateCheck::Start(doc());
    EXPECT_EQ(VersionFetch::PendingFetches(), 0) << "no fetch was started";
    EXPECT_EQ(m_server.answered(), 0);
    EXPECT_EQ(session(u"LatestVersion"_s), u"<none>"_s);
}

TEST_F(UpdateCheckTest, StartupCheckNeverBlocksTheWindow) {
    // A server that accepts and never answers: Start returns at once all the same.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    Profile::WriteString(Profile::Settings, u"UpdateBaseUrl"_s,
                         u"http://127.0.0.1:%1"_s.arg(silent.serverPort()));
    const int before = VersionFetch::PendingFetches();
    UpdateCheck::Start(doc());
    EXPECT_EQ(VersionFetch::PendingFetches(), before + 1) << "Start returned before the answer";
}

TEST_F(UpdateCheckTest, CommandComparesTheLatestFileAndWritesNothing) {
    struct Case {
        bool serverUp;
        LocalWebServer::File file;
        int answer; // to the download question
        QString message;
        QString caption;
        unsigned flags;
        bool opensSite;
    } const cases[] = {
        {true, {200, "10.1"}, mb::IdYes, NewerOut, u"Изтегляне?"_s, mb::YesNo | mb::IconQuestion, true},
        {true, {200, "10.0006\n"}, mb::IdNo, NewerOut, u"Изтегляне?"_s, mb::YesNo | mb::IconQuestion, false},
        {true, {200, "10.000524"}, mb::IdOk, UpToDate, u"Brinvastel"_s, mb::IconInformation, false},
        {true, {200, "garbage 99"}, mb::IdOk, UpToDate, u"Brinvastel"_s, mb::IconInformation, false},
        {true, {404, "10.5"}, mb::IdOk, CannotCheck, u"Brinvastel"_s, mb::Ok, false},
        {false, {200, "10.5"}, mb::IdOk, CannotCheck, u"Brinvastel"_s, mb::Ok, false},
    };
    // "10.1" and "10.0006" count as newer and ask whether to download, and Yes opens the site.
    // "10.000524" and text with no leading number count as up to date. A 404 or an empty base URL
    // gives CannotCheck with only an Ok button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.body.toStdString());
        recorder().clear();
        m_opened.clear();
        m_server.serve(u"/tanvex-latest-ver.txt"_s, c.file);
        Profile::WriteString(Profile::Settings, u"UpdateBaseUrl"_s,
                             c.serverUp ? m_server.baseUrl() : QString());
        recorder().pushAnswer(c.answer);
        UpdateCheck::CheckForNewerVersion(nullptr);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, c.message);
        EXPECT_EQ(recorder().last().caption, c.caption);
        EXPECT_EQ(recorder().last().flags, c.flags);
        EXPECT_EQ(m_opened, c.opensSite ? QStringList{MakerSite} : QStringList{});
    }
    // After all cases neither session key exists, so the command stored nothing.
    EXPECT_EQ(session(u"LatestVersion"_s), u"<none>"_s);
    EXPECT_EQ(session(u"SkipVersion"_s), u"<none>"_s);
}

TEST_F(UpdateCheckTest, CommandWithAServerThatIsGone) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    // The port is closed before use, so the connection is refused and CannotCheck is the only
    // message shown.
    closed.close();
    Profile::WriteString(Profile::Settings, u"UpdateBaseUrl"_s, u"http://127.0.0.1:%1/"_s.arg(port));
    UpdateCheck::CheckForNewerVersion(nullptr);
    EXPECT_EQ(recorder().texts(), QStringList{CannotCheck});
}

class UpdateNoticeTest : public TestEnvironment {};

TEST_F(UpdateNoticeTest, ButtonAndNoticeFollowLatestAndSkippedVersion) {
    struct Case {
        const char* latest;
        const char* skip;
        bool button;
        bool notice;
    } const cases[] = {
        {nullptr, nullptr, false, false}, {"10.000524", nullptr, false, false},
        {"10.0006", nullptr, true, true}, {"10.0006", "10.0006", true, false},
        {"10.1", "10.1", true, false},    {"11", "10.1", true, true},
        {"10.1\r\n", "10.1", true, true}, {"0", nullptr, false, false},
        {"abc", nullptr, false, false},   {"<html>12</html>", nullptr, false, false},
        {"-11", nullptr, false, false},   {"9.99", nullptr, false, false},
    };
    // The button shows when LatestVersion is newer than the running version, and the notice also
    // needs it to differ from SkipVersion. That comparison uses the raw value: "10.1\r\n" against
    // a skipped "10.1" still shows the notice. "0", "-11", "9.99", text and markup show nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latest ? c.latest : "(none)");
        for (const auto& [key, value] :
             {std::pair{u"LatestVersion"_s, c.latest}, {u"SkipVersion"_s, c.skip}}) {
            // A null value in the case removes the key, so no case inherits the value left by the
            // case before.
            if (value)
                Profile::WriteString(Profile::SessionData, key, QString::fromLatin1(value));
            else
                Profile::RemoveValue(Profile::SessionData, key);
        }
        EXPECT_EQ(UpdateCheck::ShouldShowButton(), c.button);
        EXPECT_EQ(UpdateCheck::ShouldShowNotice(), c.notice);
    }
}

TEST_F(UpdateCheckTest, NewVersionDialogSkipsOrOpensTheSite) {
    Profile::WriteString(Profile::SessionData, u"LatestVersion"_s, u"10.1"_s);
    QLabel notice;
    notice.show();

    // Link 34 opens the maker site and leaves the notice visible. The Cancel answer after it
    // changes nothing.
    recorder().pushAnswer(34);
    UpdateCheck::ShowNewVersionDialog(nullptr, &notice);
    EXPECT_EQ(m_opened, QStringList{MakerSite});
    EXPECT_TRUE(notice.isVisible());
    recorder().pushAnswer(mb::IdCancel);
    UpdateCheck::ShowNewVersionDialog(nullptr, &notice);
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(session(u"SkipVersion"_s), u"<none>"_s);

    // Link 35 stores the current LatestVersion as SkipVersion and hides the notice, without
    // opening the site again.
    recorder().pushAnswer(35);
    UpdateCheck::ShowNewVersionDialog(nullptr, &notice);
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(session(u"SkipVersion"_s), u"10.1"_s);
    EXPECT_EQ(m_opened.size(), 1);

    // The last recorded message is the dialog from the skip call. Its links carry ids 34 and 35,
    // alongside the Cancel button.
    const UserMessage dialog = recorder().last();
    EXPECT_EQ(dialog.kind, UserMessage::Kind::TaskDialog);
    EXPECT_EQ(dialog.caption, u"Актуализация"_s);
    EXPECT_EQ(dialog.instruction, u"Актуализация на продукта"_s);
    EXPECT_EQ(dialog.text,
              u"Желаете ли да изтеглите актуализираната версия на продукта от сайта на разработчика?"_s);
    EXPECT_EQ(dialog.flags, unsigned(mb::IconInformation));
    EXPECT_EQ(dialog.buttons, QList<int>{mb::IdCancel});
    EXPECT_EQ(dialog.linkIds, (QList<int>{34, 35}));
    EXPECT_EQ(dialog.links,
              (QStringList{u"Да, отведи ме към уебсайта на Варниск"_s, u"Не, пропусни тази версия"_s}));
    EXPECT_EQ(
        dialog.expandedText,
        u"Програмата ще стартира Вашия браузър и ще зареди уебсайта на Варниск ЕООД, откъдето ще можете да "
        u"изтеглите на локалния си компютър копие на актуализираната версия на продукта."_s);
    EXPECT_EQ(dialog.collapsedLabel, u"Покажи допълнителна информация"_s);
    EXPECT_EQ(dialog.expandedLabel, u"Скрий допълнителната информация"_s);
    EXPECT_EQ(dialog.footer, u"Уверете се, че програмата е спряна докато инсталирате актуализацията."_s);
}

TEST_F(UpdateCheckTest, MakerSiteIsOpenedOnlyWhenSet) {
    // An empty value, a javascript: URL and text that is not a URL each lead to nothing being
    // opened.
    for (const QString& site : {QString(), u"javascript:alert(1)"_s, u"not a url"_s}) {
        Profile::WriteString(Profile::Settings, u"MakerSiteUrl"_s, site);
        UpdateCheck::OpenMakerSite();
    }
    EXPECT_TRUE(m_opened.isEmpty());
}

} // namespace
