#include "app/stockops/WarrantyConditionsFile.h"

#include <QSaveFile>

namespace WarrantyConditionsFile {

QString PathFor(const QString& chosen) {
    if (chosen.right(4).toLower() == QLatin1String(".txt"))
        return chosen;
    return chosen + QLatin1String(".txt");
}

bool Write(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace WarrantyConditionsFile
