/*
 * Maps an item code to a picture file directly inside the pictures folder. The code must be a
 * single file name, and both the folder and the file are resolved to canonical paths, so links
 * that lead elsewhere give no file.
 */
#include "app/purchasing/OfferPicturePath.h"

#include "app/data/CBrinvastelDoc.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

bool NamesAFileInTheFolder(const QString& code) {
    if (code.isEmpty() || code == u"."_s || code == u".."_s)
        return false;
    return !code.contains(u'/') && !code.contains(u'\\') && !code.contains(QChar(u'\0'));
}

} // namespace

QString OfferPicturePath::PicturesFolder() {
    return CBrinvastelDoc::GetDBFolder(1) + u"/Images"_s;
}

QString OfferPicturePath::Resolve(const QString& folder, const QString& code) {
    if (folder.isEmpty() || !NamesAFileInTheFolder(code))
        return QString();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    // An empty canonical path means the folder does not exist, so there can be no picture.
    if (canonicalFolder.isEmpty())
        return QString();
    const QFileInfo file(QDir(canonicalFolder).filePath(code));
    if (!file.isFile())
        return QString();
    const QString canonicalFile = file.canonicalFilePath();
    // The canonical file must sit directly in the canonical folder. A link in the folder that
    // points to a file outside it gives an empty result.
    if (QFileInfo(canonicalFile).absolutePath() != canonicalFolder)
        return QString();
    return canonicalFile;
}
