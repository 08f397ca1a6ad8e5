#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The program's remembered options and state under the key
// "Software\Orlemund Software Solutions\Brinvastel": an INI file in QSettings' form (organisation
// "Orlemund Software Solutions", application "Brinvastel"), one group per section
// ("Settings", "SessionData", "WindowPositions").
//
// Every copy of the program may write it at once. A write takes the profile's lock (waiting for
// another copy that holds it), applies its own change to the profile as stored then and writes it
// whole; a setting that could not be stored is told (once for a run of failures of one reason)
// and its write answers false. A read answers what is stored now: the file is read again whenever
// it is not the one read last.
class BVPLATFORM_EXPORT Profile {
public:
    static inline const QString Settings = QStringLiteral("Settings");
    static inline const QString SessionData = QStringLiteral("SessionData");
    static inline const QString WindowPositions = QStringLiteral("WindowPositions");

    static int GetInt(const QString& section, const QString& key, int defaultValue);
    static bool WriteInt(const QString& section, const QString& key, int value);
    static QString GetString(const QString& section, const QString& key, const QString& defaultValue = {});
    static bool WriteString(const QString& section, const QString& key, const QString& value);
    // Binary values come back empty when missing.
    static QByteArray GetBinary(const QString& section, const QString& key);
    static bool WriteBinary(const QString& section, const QString& key, const QByteArray& value);
    // Removes the value, so that its readers get their default again.
    static bool RemoveValue(const QString& section, const QString& key);
    // While one lives, writes that fail are not told: their owner takes the reason and tells it
    // in its own words.
    class BVPLATFORM_EXPORT KeptFailures {
    public:
        KeptFailures();
        ~KeptFailures();
        KeptFailures(const KeptFailures&) = delete;
        KeptFailures& operator=(const KeptFailures&) = delete;
        // Why the last write that failed since the start (or the last Take) did not store its
        // setting, in the operator's words (a full disk with the room needed, no rights, the
        // profile locked by another copy, ...); empty when every write reached the disk. The file
        // stays whole: a write that failed left it as it was.
        QString Take();
    };

    // Tests follow a write here: `Waiting` when it found the lock held by another copy and begins
    // to wait, `Holding` when it holds the lock, has read the profile as stored and is about to
    // write it. Returns the previous hook.
    enum class Step { Waiting, Holding };
    using StepHook = std::function<void(Step)>;
    static StepHook SetStepHook(StepHook hook);

    // Moves the INI file into another folder (tests give each test its own). An empty folder
    // returns to the user's configuration folder.
    static void SetLocation(const QString& folder);
    // The folder the INI file is kept under now: what SetLocation() set, or the user's
    // configuration folder. Handing it to SetLocation() later returns to it.
    static QString Location();
    // Full path of the INI file now in use.
    static QString FilePath();
    // Keeps the profile the user's alone (it holds the last login name and remembered people's
    // names): its folder is made when missing and, like the file, narrowed to the owner (0700 and
    // 0600). Every write does this; the program's start does it for a profile left wider. True when
    // the folder is there and both are private afterwards.
    static bool MakePrivate();
};
