#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QString>
#include <QStringList>

// Collects ready-made CSV lines and writes them to a file the operator chooses: UTF-8 with a
// byte-order mark, or code page 1251 without one in ANSI mode.
class BVHELPERFUNC_EXPORT CCsvExport {
public:
    // `defaultPath` is the name proposed in the save dialog; `ansiMode` 1 writes code page 1251.
    explicit CCsvExport(QString defaultPath = {}, int ansiMode = 0);
    ~CCsvExport();

    // Appends one line as it stands (the caller supplies separators and line ends). In ANSI mode
    // the check mark "✔", which code page 1251 lacks, becomes "X".
    void Add(QString line);
    // The lines added so far.
    const QStringList* GetData() const;
    // The chosen file, empty until SelectOutputPathname succeeded.
    QString GetOutputPathname() const;
    // Asks for the file; 1 when one was chosen (".csv" appended unless it ends in .csv or .txt, and
    // a file that the ending names asked about before it is replaced).
    int SelectOutputPathname();
    // Writes every line to the chosen file; 1 when the whole file reached the disk, 0 when no file
    // was chosen or it could not be written (an earlier file of that name then stays as it was).
    int Save();
    // The operator's words for why the last write failed: `lead` (none: "Файлът „<file>“ не може
    // да бъде записан."), an empty line and the cause (a full disk with the room needed, no
    // rights, ...); empty after a success or a cancel.
    QString GetWriteFailure(const QString& lead = {}) const;

private:
    QString m_defaultPath;
    QString m_outputPath;
    int m_ansiMode;
    QStringList m_lines;
    QString m_writeFailure;
};
