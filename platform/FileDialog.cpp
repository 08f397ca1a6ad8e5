#include "platform/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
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

enum class DialogKind { Save, Open, Folder };

QString Ask(DialogKind kind, const QString& title, const QString& defaultPath, const QString& filter) {
    if (const FileDialog::Hook hook = CurrentFileDialogHook())
        return hook(title, defaultPath, filter);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    QWidget* parent = QApplication::activeWindow();
    const QString qtFilter = FileDialog::ToQtFilter(filter);
    switch (kind) {
    case DialogKind::Save:
        // Qt's save dialog asks before overwriting unless told otherwise.
        return QFileDialog::getSaveFileName(parent, title, defaultPath, qtFilter);
    case DialogKind::Open:
        return QFileDialog::getOpenFileName(parent, title, defaultPath, qtFilter);
    case DialogKind::Folder:
        break;
    }
    return QFileDialog::getExistingDirectory(parent, title, defaultPath, QFileDialog::ShowDirsOnly);
}

} // namespace

QString FileDialog::GetSaveFileName(const QString& title, const QString& defaultPath, const QString& filter) {
    return Ask(DialogKind::Save, title, defaultPath, filter);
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
