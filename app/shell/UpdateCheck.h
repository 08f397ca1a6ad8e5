#pragma once

class CBrinvastelDoc;
class QLabel;
class QString;
class QUrl;
class QWidget;

#include <functional>

// Whether the maker has published a newer version: a short version file read from the update
// server, whose address is the option "UpdateBaseUrl" (section "Settings"; empty: no check).
class UpdateCheck {
public:
    // The program's own version as a number; a fetched version counts only when above it.
    static constexpr double ProgramVersionNumber = 10.000524;

    // Start-up check: when "AutoUpdateCheck" is not 0 and a server is set, fetches
    // "tanvex-ver.txt" in the background and remembers its version number as "LatestVersion"
    // (section "SessionData"). Returns at once; writes nothing else and shows nothing.
    static void Start(CBrinvastelDoc& doc);
    // Command 34201: fetches "tanvex-latest-ver.txt" now and tells the operator whether it is newer
    // (offering the maker's site). Writes no option.
    static void CheckForNewerVersion(QWidget* parent);
    // The new-version task dialog of the dialog bar's button and notice. "Skip this version"
    // hides the notice and remembers "LatestVersion" as "SkipVersion".
    static void ShowNewVersionDialog(QWidget* parent, QLabel* notice);
    // True when "LatestVersion" reads as a number above 0 and above the program's version.
    static bool ShouldShowButton();
    // True when the button shows and "LatestVersion" is not the skipped version.
    static bool ShouldShowNotice();

    // Opens the maker's web site ("MakerSiteUrl", section "Settings") in the browser; nothing
    // when none is set.
    static void OpenMakerSite();
    // Opens a module's guide, "guide/<page>.html" beside the version files on the update server,
    // in the browser; nothing when no server is set.
    static void OpenGuide(const QString& page);
    // Tests: what opens web addresses instead of the browser (empty: the browser). Returns the
    // previous one.
    using UrlOpener = std::function<void(const QUrl&)>;
    static UrlOpener SetUrlOpener(UrlOpener opener);
};
