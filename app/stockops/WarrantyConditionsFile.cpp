/*
 * Writes warranty conditions text to a file through WholeFile and hands its failure message to the
 * caller.
 */
#include "app/stockops/WarrantyConditionsFile.h"

#include "platform/WholeFile.h"

namespace WarrantyConditionsFile {

bool Write(const QString& path, const QString& text, QString* failure) {
    WholeFile file(path);
    if (file.WriteWhole(QByteArray("\xEF\xBB\xBF") + text.toUtf8()))
        return true;
    // failure is optional and is set only when the write fails.
    if (failure != nullptr)
        *failure = file.FailureMessage();
    return false;
}

} // namespace WarrantyConditionsFile
