#include "platform/FileDialog.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

std::mutex g_fileDialogHookMutex;
FileDialog::Hook g_fileDialogHook;

FileDialog::Hook CurrentFileDialogHook() {
    std::lock_guard lock(g_fileDialogHookMutex);
    return g_fileDialogHook;
}

// One filter entry: Qt takes the patterns from the parentheses at the end of the name,
// separated by spaces, where the callers' form gives them in the entry after the "|".
QString QtFilterEntry(const QString& name, const QString& patterns) {
    const QString spaced = patterns.split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
    static const QRegularExpression trailingPatterns(u"\\s*\\(([^()]*)\\)\\s*$"_s);
    const QRegularExpressionMatch match = trailingPatterns.match(name);
    if (match.hasMatch() && match.captured(1).trimmed() == spaced)
        return name.trimmed();
    const QString shown = match.hasMatch() ? name.left(match.capturedStart()) : name.trimmed();
    return spaced.isEmpty() ? shown : shown + u" ("_s + spaced + u')';
}

// The file list's sizes, types and dates as the dialog's locale writes them. The file system model
// writes them in the system's locale, and the type from the system's language; the program's
// numbers and dates elsewhere keep the locale they have.
class FileTextsInLocale : public QIdentityProxyModel {
public:
    FileTextsInLocale(const QLocale& locale, QObject* parent)
        : QIdentityProxyModel(parent), m_locale(locale) {}

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr || role != Qt::DisplayRole || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case SizeColumn:
            return files->isDir(source) ? QString() : m_locale.formattedDataSize(files->size(source));
        case TypeColumn:
            return TypeText(files->fileInfo(source));
        case DateColumn:
            return m_locale.toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    enum Column { SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };

    // In the words of Qt's own translated file dialog.
    static QString TypeText(const QFileInfo& info) {
        if (info.isDir())
            return QCoreApplication::translate("QFileDialog", "Folder");
        if (info.suffix().isEmpty())
            return QCoreApplication::translate("QFileDialog", "File");
        return QCoreApplication::translate("QFileDialog", "%1 File").arg(info.suffix());
    }

    QLocale m_locale;
};

enum class DialogKind { Save, Open, Folder };

QString Ask(DialogKind kind, const QString& title, const QString& defaultPath, const QString& filter) {
    if (const FileDialog::Hook hook = CurrentFileDialogHook())
        return hook(title, defaultPath, filter);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    // Qt's own dialog, not the desktop's: only it can be told to write in Bulgarian whatever the
    // system's locale.
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    QFileDialog dialog(QApplication::activeWindow(), title, defaultPath,
                       kind == DialogKind::Folder ? QString() : FileDialog::ToQtFilter(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLocale(bulgarian);
    dialog.setProxyModel(new FileTextsInLocale(bulgarian, &dialog));
    switch (kind) {
    case DialogKind::Save:
        // The dialog asks before overwriting unless told otherwise.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case DialogKind::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case DialogKind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

QString FileDialog::GetSaveFileName(const QString& title, const QString& defaultPath, const QString& filter) {
    return Ask(DialogKind::Save, title, defaultPath, filter);
}

QString FileDialog::GetSaveFileName(const QString& title, const QString& defaultPath, const QString& filter,
                                    const QString& ending, const QStringList& keptEndings) {
    QString proposed = defaultPath;
    for (;;) {
        const QString chosen = Ask(DialogKind::Save, title, proposed, filter);
        if (chosen.isEmpty())
            return {};
        const QString path = WithEnding(chosen, ending, keptEndings);
        // The dialog asked about the name it saw; the file written is another one. A folder of that
        // name is no file to replace: the writer refuses it.
        const QFileInfo written(path);
        if (path == chosen || !written.exists() || written.isDir() ||
            ShowMessageBox(u"%1 вече съществува.\nИскате ли да го замените?"_s.arg(written.fileName()),
                           mb::YesNo | mb::IconWarning | mb::DefButton2, title) == mb::IdYes)
            return path;
        proposed = chosen;
    }
}

QString FileDialog::WithEnding(const QString& path, const QString& ending, const QStringList& keptEndings) {
    if (path.endsWith(ending, Qt::CaseInsensitive))
        return path;
    for (const QString& kept : keptEndings) {
        if (path.endsWith(kept, Qt::CaseInsensitive))
            return path;
    }
    return path + ending;
}

QString FileDialog::GetOpenFileName(const QString& title, const QString& defaultPath, const QString& filter) {
    return Ask(DialogKind::Open, title, defaultPath, filter);
}

QString FileDialog::GetExistingDirectory(const QString& title, const QString& defaultPath) {
    return Ask(DialogKind::Folder, title, defaultPath, FolderFilter);
}

FileDialog::Hook FileDialog::SetHook(Hook hook) {
    std::lock_guard lock(g_fileDialogHookMutex);
    std::swap(g_fileDialogHook, hook);
    return hook;
}

QString FileDialog::ToQtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Name and patterns alternate; the list ends at the first empty name ("||").
    for (qsizetype i = 0; i + 1 < parts.size() && !parts.at(i).isEmpty(); i += 2)
        entries.append(QtFilterEntry(parts.at(i), parts.at(i + 1)));
    return entries.join(u";;"_s);
}
