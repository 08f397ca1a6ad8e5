// Automatic item codes: the next number after the largest numeric code, optionally padded with
// zeros to a fixed length that grows by itself once every code of that length is taken.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxLength = 20;
// Beyond this length the numbering gives up instead of growing further.
constexpr int kLongestGrowingLength = 10;

// The numbering's next code when the length is not 0; *grow is set when every code of the length
// is taken. False after a reported failure or without a row.
bool NextPaddedCode(sqlite* db, int length, QString* code, bool* grow) {
    *grow = false;
    const QByteArray padding(length, '0');
    // Codes are texts: comparing them with a number would compare texts ("9" after "1000"), so the
    // limit is taken on their numeric value. A REAL joined to a text reads "42.0": cast to INTEGER.
    const QByteArray limit = " AND ABS(code) < 1" + QByteArray(length, '0');
    const QByteArray sql = SqlGateway::Format(
        "SELECT substr('%s' || CAST(ROUND(code, 0) AS INTEGER), -%d, %d), "
        "LENGTH(CAST(ROUND(code, 0) AS INTEGER)), ROUND(code, 0) FROM (SELECT ROUND(MAX(ABS(code)), 0)+1 AS "
        "code FROM stocks WHERE ABS(code) > 0 AND code < 'A' %s)",
        padding.constData(), length, length, limit.constData());
    SqlTable table;
    if (!SqlGateway::Query(db, sql, &table) || table.rows() < 1)
        return false;
    if (table.isNull(1, 0) || table.isNull(1, 1) || table.isNull(1, 2)) {
        // No numeric code yet: the first one.
        *code = QString(length - 1, u'0') + u'1';
        return true;
    }
    if (table.toInt(1, 1) > length) {
        *grow = true;
        return true;
    }
    *code = table.text(1, 0);
    return true;
}

// The numbering's next code when the length is 0 (codes not padded). False after a reported
// failure or without a row.
bool NextPlainCode(sqlite* db, QString* code) {
    SqlTable table;
    if (!SqlGateway::Query(db,
                           QByteArrayLiteral("SELECT ROUND(MAX(ABS(code)), 0)+1 AS code FROM stocks WHERE "
                                             "ABS(code) > 0 AND code < 'A' AND ABS(code) < 100000000000000"),
                           &table) ||
        table.rows() < 1)
        return false;
    *code = table.isNull(1, 0) ? u"1"_s : table.text(1, 0);
    return true;
}

} // namespace

int CBrinvastelDoc::GetItemCodeNumbering(int* automatic, int* length) {
    *automatic = 0;
    *length = 0;
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1),
                           QByteArrayLiteral("SELECT '0', ROUND(SUM(key_value * 1), 0) FROM settings WHERE "
                                             "key_name = 'itemcodes_auto' UNION ALL SELECT '1', "
                                             "ROUND(SUM(key_value * 1), 0) FROM settings WHERE key_name = "
                                             "'itemcodes_length'"),
                           &table))
        return 0;
    int values[2] = {0, 0};
    for (int row = 1; row <= table.rows(); ++row) {
        const int key = table.toInt(row, 0);
        // A key that was never stored sums to nothing: the numbering then counts as not set at all.
        if (table.isNull(row, 1))
            return 1;
        if (key == 0 || key == 1)
            values[key] = table.toInt(row, 1);
    }
    *automatic = values[0];
    *length = values[1] < 0 || values[1] > kMaxLength ? 0 : values[1];
    return 1;
}

int CBrinvastelDoc::SetItemCodeNumbering(int* automatic, int* length) {
    return SqlGateway::Exec(GetDB(1), SqlGateway::Format("REPLACE INTO settings (key_name, key_value) "
                                                         "VALUES('itemcodes_auto', '%d');",
                                                         *automatic)) &&
                   SqlGateway::Exec(GetDB(1),
                                    SqlGateway::Format("REPLACE INTO settings (key_name, key_value) "
                                                       "VALUES('itemcodes_length', '%d');",
                                                       *length))
               ? 1
               : 0;
}

QString CBrinvastelDoc::GetNextItemCode() {
    // Each round either answers or lengthens the numbering; the lengths run 1 to 10 and then 0, so
    // the rounds are bounded.
    for (int round = 0; round <= kMaxLength + 1; ++round) {
        int automatic = 0;
        int length = 0;
        if (GetItemCodeNumbering(&automatic, &length) == 0 || automatic == 0)
            return {};
        QString code;
        if (length == 0)
            return NextPlainCode(GetDB(1), &code) ? code : QString();
        bool grow = false;
        if (!NextPaddedCode(GetDB(1), length, &code, &grow))
            return {};
        if (!grow)
            return code;
        if (length > kLongestGrowingLength)
            return {};
        int longer = length == kLongestGrowingLength ? 0 : length + 1;
        if (SetItemCodeNumbering(&automatic, &longer) == 0)
            return {};
    }
    return {};
}
