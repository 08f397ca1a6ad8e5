/*
 * Strips a typed identifier to the form IsValidBulstat checks; for example "bg 123 456" loses its
 * blanks, then its prefix, leaving "123456".
 */
#include "app/shell/IdentifierCheck.h"

#include "helperfunc/Bulstat.h"

using namespace Qt::StringLiterals;

QString NormaliseIdentifier(const QString& typed) {
    QString text = typed;
    text.remove(u' ');
    if (text.size() > 1 && text.left(2).toUpper() == u"BG"_s)
        text.remove(0, 2);
    return text;
}

int CheckTypedIdentifier(const QString& typed) {
    return IsValidBulstat(NormaliseIdentifier(typed), 0);
}
