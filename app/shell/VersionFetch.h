#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

// Reads one version file from the update server. Only a successful answer (HTTP 2xx) counts as
// read, and only its first MaxBytes bytes are kept: an error page or a large file is never taken
// for a version.
class VersionFetch {
public:
    static constexpr int MaxBytes = 64;
    static constexpr int TimeoutMs = 15000;

    // The file's address under the option "UpdateBaseUrl" (section "Settings"); invalid when the
    // option is empty or not a web address.
    static QUrl FileUrl(const QString& fileName);

    // Fetches in the background on the calling thread's event loop and calls done there with
    // whether the file was read and its first bytes. Returns at once.
    static void FetchAsync(const QUrl& url, std::function<void(bool read, QByteArray text)> done);
    // Background fetches of this thread whose answer has not been taken in yet.
    static int PendingFetches();
    // Fetches and waits for the answer, the windows painting meanwhile and operator input dropped.
    // True with *text filled when the file was read.
    static bool FetchAndWait(const QUrl& url, QByteArray* text);

    // The version number at the start of the text, as the C library's text-to-double conversion
    // reads it but restricted to digits and one decimal point (leading blanks skipped); empty when
    // the text does not start with one.
    static QString VersionText(const QString& text);
    // That number's value; 0 when the text does not start with one.
    static double VersionNumber(const QString& text);
};
