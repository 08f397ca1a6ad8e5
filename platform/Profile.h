#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QString>

// The program's remembered options and state under the key
// "Software\Orlemund Software Solutions\Brinvastel": an INI file (QSettings, organisation
// "Orlemund Software Solutions", application "Brinvastel"), one group per section
// ("Settings", "SessionData", "WindowPositions").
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
    // Why writes failed since the last call, in the operator's words (a full disk with the room
    // needed, no rights, ...); empty when every write reached the disk. The file stays whole: a
    // write that failed left it as it was.
    static QString TakeWriteFailure();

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
