#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QStringList>
#include <functional>

// The save and open file dialogs. Callers give the filter in the form
// "Name (*.ext)|*.ext|All (*.*)|*.*||" and translated for Qt here.
class BVPLATFORM_EXPORT FileDialog {
public:
    // Asks for a file to write, proposing `defaultPath`; asks before overwriting. Empty on cancel.
    static QString GetSaveFileName(const QString& title, const QString& defaultPath, const QString& filter);
    // The same for a file the program gives an ending: the chosen path gets `ending` unless it
    // ends, in any letter case, in it or in one of `keptEndings` (WithEnding). Where the ending
    // was added and the path so made names an existing file, which the dialog did not ask about,
    // the operator is asked before it is replaced; No asks for the file again.
    static QString GetSaveFileName(const QString& title, const QString& defaultPath, const QString& filter,
                                   const QString& ending, const QStringList& keptEndings = {});
    // The path with `ending` added unless it ends, in any letter case, in it or one of `keptEndings`.
    static QString WithEnding(const QString& path, const QString& ending,
                              const QStringList& keptEndings = {});
    static QString GetOpenFileName(const QString& title, const QString& defaultPath, const QString& filter);
    // Asks for an existing folder, starting at `defaultPath`. Empty on cancel. The test hook sees
    // it with the filter FolderFilter.
    static QString GetExistingDirectory(const QString& title, const QString& defaultPath);
    static inline const QString FolderFilter = QStringLiteral("<folder>");

    // Tests answer the dialogs instead of the operator: the hook gets the title, the proposed
    // path and the filter, and returns the chosen path (empty = cancel). Returns the previous hook.
    using Hook =
        std::function<QString(const QString& title, const QString& defaultPath, const QString& filter)>;
    static Hook SetHook(Hook hook);

    // A filter "Name (*.ext)|*.ext|All (*.*)|*.*||" in Qt's form "Name (*.ext);;All (*.*)".
    static QString ToQtFilter(const QString& filter);
};
