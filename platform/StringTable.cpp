/*
 * Keeps one process-wide hash of texts by id behind a single mutex, built on first use inside
 * Table(). Register replaces any earlier text for an id. Text answers an empty string for an
 * unknown id, because Lookup then leaves it untouched.
 */
#include "platform/StringTable.h"

#include <QHash>
#include <mutex>

namespace {

std::mutex g_mutex;
QHash<unsigned, QString>& Table() {
    static QHash<unsigned, QString> table;
    return table;
}

} // namespace

void StringTable::Register(unsigned id, const QString& text) {
    std::lock_guard lock(g_mutex);
    Table().insert(id, text);
}

void StringTable::Clear() {
    std::lock_guard lock(g_mutex);
    Table().clear();
}

bool StringTable::Lookup(unsigned id, QString* text) {
    std::lock_guard lock(g_mutex);
    const auto it = Table().constFind(id);
    if (it == Table().constEnd())
        return false;
    if (text)
        *text = it.value();
    return true;
}

QString StringTable::Text(unsigned id) {
    QString text;
    Lookup(id, &text);
    return text;
}
