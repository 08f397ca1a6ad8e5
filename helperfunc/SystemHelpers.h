#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// Runs the command line (program and arguments, quoted as a shell would) without a shell and
// waits for it. 1 and `exitCode` set when it ran to its end; 0 with `error` 2 and `exitCode`
// untouched when it could not be started; 0 with `error` 0 when it crashed.
BVHELPERFUNC_EXPORT int executeCommandLine(QString commandLine, unsigned long& exitCode, int& error);

// Ends the current user's other running copies of the program: every process of that user whose
// executable file name is `programName` ("brinvastel" for the program itself), except `ownId`.
// Asked politely first, forced after a short wait. Always 1.
BVHELPERFUNC_EXPORT int KillRogueProcess(unsigned long ownId, const QString& programName);

// 1 when the path exists; a directory counts only when `directoryCounts` is 1.
BVHELPERFUNC_EXPORT int FileExists(const QString& path, int directoryCounts);

// Puts the text on the clipboard (an empty text too).
BVHELPERFUNC_EXPORT void CopyToClipboard(QString text);

// The image as a packed device-independent bitmap: a 40-byte information header (little-endian),
// the colour table of 1- and 8-bit images (from `palette` when given) and the pixel rows bottom-up,
// each padded to 4 bytes. 1-bit, 8-bit indexed and 24-bit RGB images keep their depth; all others
// become 32-bit. Only uncompressed output (`compression` 0) is made: any other compression, or a
// null image, gives an empty array.
BVHELPERFUNC_EXPORT QByteArray DDBToDIB(const QImage& bitmap, unsigned long compression,
                                        const QList<QRgb>* palette);
