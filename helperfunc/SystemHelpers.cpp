#include "helperfunc/SystemHelpers.h"

#include "platform/Clipboard.h"
#include "platform/Process.h"

#include <QDataStream>
#include <QFileInfo>
#include <QIODevice>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Long enough for the program to save its work on SIGTERM, short enough not to stall a start-up.
constexpr int TerminateGraceMs = 3000;

constexpr quint32 BitmapInfoHeaderSize = 40;
constexpr unsigned long CompressionNone = 0;

// The image in a layout whose scan lines are already the DIB's: MSB-first 1-bit, 8-bit indexed,
// B-G-R 24-bit or B-G-R-x 32-bit (little-endian 0xAARRGGBB).
QImage toDibLayout(const QImage& image, const QList<QRgb>* palette) {
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8: {
        const QImage::Format indexed =
            image.format() == QImage::Format_Indexed8 ? QImage::Format_Indexed8 : QImage::Format_Mono;
        // A given palette re-expresses every pixel by its nearest palette colour (Qt converts to
        // another colour table only from a true-colour image).
        if (palette)
            return image.convertToFormat(QImage::Format_ARGB32).convertToFormat(indexed, *palette);
        return image.convertToFormat(indexed);
    }
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return image.convertToFormat(QImage::Format_BGR888);
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

} // namespace

int executeCommandLine(QString commandLine, unsigned long& exitCode, int& error) {
    error = 0;
    const QStringList arguments = Process::SplitCommandLine(commandLine);
    int code = 0;
    const Process::StartResult result = arguments.isEmpty()
                                            ? Process::StartResult::CouldNotStart
                                            : Process::RunAndWait(arguments.first(), arguments.mid(1), &code);
    switch (result) {
    case Process::StartResult::Finished:
        exitCode = static_cast<unsigned long>(code);
        return 1;
    case Process::StartResult::CouldNotStart:
        error = 2;
        return 0;
    case Process::StartResult::Crashed:
        break;
    }
    return 0;
}

int KillRogueProcess(unsigned long ownId, const QString& programName) {
    const QList<pid_t> others = Process::FindByName(programName, getuid(), static_cast<pid_t>(ownId));
    for (const pid_t pid : others)
        Process::Terminate(pid, TerminateGraceMs);
    return 1;
}

int FileExists(const QString& path, int directoryCounts) {
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    if (info.isDir())
        return directoryCounts == 1 ? 1 : 0;
    return 1;
}

void CopyToClipboard(QString text) {
    Clipboard::SetText(text);
}

QByteArray DDBToDIB(const QImage& bitmap, unsigned long compression, const QList<QRgb>* palette) {
    // Compressed forms (bit fields, run-length, JPEG, PNG) are not produced: labelling plain bits
    // as compressed would hand the caller a corrupt bitmap.
    if (compression != CompressionNone || bitmap.isNull())
        return {};
    const QImage image = toDibLayout(bitmap, palette);
    if (image.isNull())
        return {};

    const int width = image.width();
    const int height = image.height();
    const int bits = image.depth();
    const qsizetype rowBytes = (qsizetype(width) * bits + 31) / 32 * 4;
    const qsizetype usedRowBytes = (qsizetype(width) * bits + 7) / 8;
    const quint32 imageSize = quint32(rowBytes * height);
    const int tableEntries = bits <= 8 ? 1 << bits : 0;

    QByteArray dib;
    QDataStream out(&dib, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << BitmapInfoHeaderSize << qint32(width) << qint32(height) << quint16(1) << quint16(bits)
        << quint32(compression) << imageSize << qint32(0) << qint32(0) << quint32(0) << quint32(0);

    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < tableEntries; ++i) {
        const QRgb rgb = i < table.size() ? table[i] : 0;
        out << quint8(qBlue(rgb)) << quint8(qGreen(rgb)) << quint8(qRed(rgb)) << quint8(0);
    }

    // Rows bottom-up; the padding of each row is zero rather than whatever the image kept there.
    const QByteArray padding(rowBytes - usedRowBytes, '\0');
    for (int y = height - 1; y >= 0; --y) {
        out.writeRawData(reinterpret_cast<const char*>(image.constScanLine(y)), int(usedRowBytes));
        out.writeRawData(padding.constData(), int(padding.size()));
    }
    if (out.status() != QDataStream::Ok)
        return {};
    return dib;
}
