/*
 * Start fetches the version file in the background and stores it as "LatestVersion".
 * ShouldShowButton and ShouldShowNotice later compare that option with ProgramVersionNumber and
 * "SkipVersion". ShowNewVersionDialog acts on the operator's choice. CheckForNewerVersion is a
 * blocking manual check that stores nothing. Every browser opening passes through OpenInBrowser,
 * which SetUrlOpener can redirect.
 */
#include "app/shell/UpdateCheck.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/shell/VersionFetch.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/TaskDialog.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString LatestVersionKey = u"LatestVersion"_s;
const QString SkipVersionKey = u"SkipVersion"_s;
const QString MakerSiteKey = OptionKeys::kMakerSiteUrl;

// The ids the new-version dialog answers with for its two command links.
constexpr int LinkGoToSite = 34;
constexpr int LinkSkipVersion = 35;

// The function-local static exists from first use and starts empty, and empty means the system
// browser.
UpdateCheck::UrlOpener& Opener() {
    static UpdateCheck::UrlOpener opener;
    return opener;
}

void OpenInBrowser(const QUrl& url) {
    if (Opener())
        Opener()(url);
    else
        QDesktopServices::openUrl(url);
}

QString LatestVersion() {
    return Profile::GetString(Profile::SessionData, LatestVersionKey);
}

} // namespace

// The option is checked here as well, so any caller may call Start unconditionally. An invalid
// address, such as when no server is set, starts nothing.
void UpdateCheck::Start(CBrinvastelDoc&) {
    if (CBrinvastelDoc::GetAutoUpdateCheck() == 0)
        return;
    const QUrl url = VersionFetch::FileUrl(u"tanvex-ver.txt"_s);
    if (!url.isValid())
        return;
    // The answer arrives through the event loop; the window goes on meanwhile and nobody waits.
    VersionFetch::FetchAsync(url, [](bool read, const QByteArray& text) {
        // Only a version number is remembered: not an error page, not whatever else the file holds.
        const QString version = read ? VersionFetch::VersionText(QString::fromLatin1(text)) : QString();
        // A failed or unreadable fetch leaves the previous "LatestVersion" in place.
        if (!version.isEmpty())
            Profile::WriteString(Profile::SessionData, LatestVersionKey, version);
    });
}

void UpdateCheck::CheckForNewerVersion(QWidget*) {
    QByteArray text;
    const QUrl url = VersionFetch::FileUrl(u"tanvex-latest-ver.txt"_s);
    // An invalid address and a failed fetch give the operator the same message.
    if (!url.isValid() || !VersionFetch::FetchAndWait(url, &text)) {
        ShowMessageBox(u"Операцията не може да бъде извършена в този момент."_s, mb::Ok);
        return;
    }
    // Text that does not start with a number reads as 0. That is never above the program's
    // version, so it shows the up-to-date message.
    if (VersionFetch::VersionNumber(QString::fromLatin1(text)) > ProgramVersionNumber) {
        if (ShowMessageBox(u"Издадена е по-нова версия на продукта. Изтегляне?"_s,
                           mb::YesNo | mb::IconQuestion, u"Изтегляне?"_s) == mb::IdYes)
            OpenMakerSite();
        return;
    }
    ShowMessageBox(u"Вие работите с най-новата версия на продукта."_s, mb::IconInformation, u"Brinvastel"_s);
}

void UpdateCheck::ShowNewVersionDialog(QWidget* parent, QLabel* notice) {
    TaskDialog dialog;
    dialog.SetTitle(u"Актуализация"_s);
    dialog.SetMainInstruction(u"Актуализация на продукта"_s);
    dialog.SetContent(
        u"Желаете ли да изтеглите актуализираната версия на продукта от сайта на разработчика?"_s);
    dialog.SetIcon(mb::IconInformation);
    dialog.SetCommonButtons(TaskDialog::CancelButton);
    dialog.AddCommandLink(LinkGoToSite, u"Да, отведи ме към уебсайта на Варниск"_s);
    dialog.AddCommandLink(LinkSkipVersion, u"Не, пропусни тази версия"_s);
    dialog.SetExpandedInformation(
        u"Програмата ще стартира Вашия браузър и ще зареди уебсайта на Варниск ЕООД, откъдето ще можете да "
        u"изтеглите на локалния си компютър копие на актуализираната версия на продукта."_s,
        u"Покажи допълнителна информация"_s, u"Скрий допълнителната информация"_s);
    dialog.SetFooter(u"Уверете се, че програмата е спряна докато инсталирате актуализацията."_s);
    switch (dialog.DoModal(parent)) {
    case LinkGoToSite:
        OpenMakerSite();
        break;
    case LinkSkipVersion:
        // The button stays: the operator may still change his mind in this session.
        if (notice)
            notice->hide();
        // The skip stores the current "LatestVersion". A later, different "LatestVersion"
        // therefore shows the notice again.
        Profile::WriteString(Profile::SessionData, SkipVersionKey, LatestVersion());
        break;
    // Cancel, or closing the dialog, changes nothing.
    default:
        break;
    }
}

bool UpdateCheck::ShouldShowButton() {
    const double latest = VersionFetch::VersionNumber(LatestVersion());
    // For example, "10.1" reads as 10.1, which is above the program's version, so the answer is
    // true. An empty option reads as 0 and answers false.
    return latest > 0 && latest > ProgramVersionNumber;
}

bool UpdateCheck::ShouldShowNotice() {
    // The texts are compared exactly, so "10.1" and "10.10" count as different versions.
    return ShouldShowButton() && LatestVersion() != Profile::GetString(Profile::SessionData, SkipVersionKey);
}

void UpdateCheck::OpenMakerSite() {
    const QUrl url(Profile::GetString(Profile::Settings, MakerSiteKey).trimmed());
    const QString scheme = url.scheme().toLower();
    // Only http and https addresses open. An empty option gives an invalid URL and opens nothing.
    if (!url.isValid() || (scheme != u"https"_s && scheme != u"http"_s))
        return;
    OpenInBrowser(url);
}

void UpdateCheck::OpenGuide(const QString& page) {
    // The page name is inserted as given into the path.
    const QUrl guide = VersionFetch::FileUrl(u"guide/%1.html"_s.arg(page));
    if (guide.isValid())
        OpenInBrowser(guide);
}

UpdateCheck::UrlOpener UpdateCheck::SetUrlOpener(UrlOpener opener) {
    // std::exchange hands back the previous opener. Passing an empty one restores the browser.
    return std::exchange(Opener(), std::move(opener));
}
