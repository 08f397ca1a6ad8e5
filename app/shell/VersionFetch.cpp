#include "app/shell/VersionFetch.h"

#include "app/data/OptionKeys.h"
#include "app/data/UiWait.h"
#include "platform/Profile.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString BaseUrlKey = OptionKeys::kUpdateBaseUrl;

// Fetches started and not finished; they all run on the user-interface thread.
int g_pendingFetches = 0;

// One fetch: its own network manager, alive until the answer is in.
class FetchJob : public QObject {
public:
    using Done = std::function<void(bool read, QByteArray text)>;

    FetchJob(const QUrl& url, Done done) : m_done(std::move(done)) {
        ++g_pendingFetches;
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::UserAgentHeader, u"Brinvastel 10.0.5"_s);
        // Always from the server, never kept: a cached answer would hide a new version.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setTransferTimeout(VersionFetch::TimeoutMs);
        // The system's proxy settings for this address, as the operator's browser would use them.
        const QList<QNetworkProxy> proxies =
            QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
        if (!proxies.isEmpty())
            m_manager.setProxy(proxies.first());
        m_reply = m_manager.get(request);
        connect(m_reply, &QNetworkReply::readyRead, this, &FetchJob::Collect);
        connect(m_reply, &QNetworkReply::finished, this, &FetchJob::Finish);
    }

private:
    // Keeps the first bytes only; once they are in, the rest is not worth downloading.
    void Collect() {
        m_text += m_reply->read(VersionFetch::MaxBytes - m_text.size());
        if (m_text.size() >= VersionFetch::MaxBytes && !m_cut) {
            m_cut = true;
            m_reply->abort();
        }
    }

    void Finish() {
        if (m_finished)
            return;
        m_finished = true;
        if (!m_cut)
            m_text += m_reply->read(VersionFetch::MaxBytes - m_text.size());
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError error = m_reply->error();
        // A page the server sends with an error status is no version file, whatever it says.
        const bool read =
            status >= 200 && status < 300 &&
            (error == QNetworkReply::NoError || (m_cut && error == QNetworkReply::OperationCanceledError));
        m_done(read, read ? m_text : QByteArray());
        --g_pendingFetches;
        deleteLater();
    }

    QNetworkAccessManager m_manager;
    QNetworkReply* m_reply = nullptr;
    Done m_done;
    QByteArray m_text;
    bool m_cut = false;
    bool m_finished = false;
};

} // namespace

int VersionFetch::PendingFetches() {
    return g_pendingFetches;
}

QUrl VersionFetch::FileUrl(const QString& fileName) {
    QString base = Profile::GetString(Profile::Settings, BaseUrlKey).trimmed();
    if (base.isEmpty())
        return {};
    if (!base.endsWith(u'/'))
        base += u'/';
    const QUrl baseUrl(base, QUrl::StrictMode);
    const QString scheme = baseUrl.scheme().toLower();
    if (!baseUrl.isValid() || baseUrl.host().isEmpty() || (scheme != u"https"_s && scheme != u"http"_s))
        return {};
    return baseUrl.resolved(QUrl(fileName));
}

void VersionFetch::FetchAsync(const QUrl& url, std::function<void(bool, QByteArray)> done) {
    if (!url.isValid()) {
        done(false, {});
        return;
    }
    new FetchJob(url, std::move(done)); // deletes itself once the answer is in
}

bool VersionFetch::FetchAndWait(const QUrl& url, QByteArray* text) {
    struct Answer {
        bool finished = false;
        bool read = false;
        QByteArray text;
    };
    // Shared with the job: should the wait give up first, a late answer still has a place to go.
    const auto answer = std::make_shared<Answer>();
    FetchAsync(url, [answer](bool read, QByteArray bytes) {
        answer->finished = true;
        answer->read = read;
        answer->text = std::move(bytes);
    });
    QElapsedTimer clock;
    clock.start();
    {
        // The transfer timeout ends a stalled answer; this bounds one that trickles in. One wait
        // until the answer, what was typed in its last moment dropped too.
        const UiWait::WaitScope waiting;
        while (!answer->finished && clock.elapsed() < 2 * TimeoutMs)
            UiWait::Pause(10);
    }
    if (!answer->finished || !answer->read)
        return false;
    if (text)
        *text = answer->text;
    return true;
}

QString VersionFetch::VersionText(const QString& text) {
    qsizetype start = 0;
    // The blanks the C library's conversion skips.
    while (start < text.size() && u" \t\n\v\f\r"_s.contains(text.at(start)))
        ++start;
    qsizetype end = start;
    bool point = false;
    bool digit = false;
    for (; end < text.size(); ++end) {
        const QChar c = text.at(end);
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    return digit ? text.mid(start, end - start) : QString();
}

double VersionFetch::VersionNumber(const QString& text) {
    QString number = VersionText(text);
    if (number.isEmpty())
        return 0;
    // "10." and ".5" are numbers to the C library; give the parser the digits it wants.
    if (number.startsWith(u'.'))
        number.prepend(u'0');
    if (number.endsWith(u'.'))
        number.append(u'0');
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    return ok ? value : 0;
}
