#include "app/data/CBrinvastelDoc.h"

#include "app/data/NumberColumnGuard.h"
#include "helperfunc/TextConversion.h"
#include "platform/LogFile.h"
#include "platform/MessageBox.h"
#include "sqlite2/sqlite.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// The message of an engine result and the caption of its box.
struct ErrorMessage {
    QString text;
    QString boxText;
    QString caption;
};

ErrorMessage MessageFor(int rc, const char* errorText, int withSqlText) {
    const QString databaseError = u"Грешка в БД"_s;
    switch (rc) {
    case SQLITE_BUSY: {
        const QString text =
            u"Операцията не беше извършена, тъй като базата данни беше недостъпна за прекалено дълъг "
            u"период от време.\r\n\r\n.Сред вероятните причини за този проблем е изврършването на "
            u"продължителна операция върху данните от друг потребител или процес.\r\n\r\nМоля, опитайте "
            u"отново по-късно."_s;
        return {text, text, u"БД е заключена"_s};
    }
    case SQLITE_CORRUPT: {
        const QString text = u"Фатална грешка: Базата данни е повредена!\r\n\r\nМоля, свържете се незабавно "
                             u"с представител на Варниск ЕООД за допълнително съдействие."_s;
        return {text, text, databaseError};
    }
    case SQLITE_CANTOPEN: {
        const QString text = u"Грешка: Базата данни не може да бъде заредена."_s;
        return {text, text, databaseError};
    }
    default: {
        const QByteArray engineBytes(errorText == nullptr ? "" : errorText);
        const QString engineText = FromAnsi(engineBytes);
        // A value a number column cannot hold, refused by the connection's net: the operator reads
        // the refusal itself, as the writers' own checks show theirs.
        if (NumberColumnGuard::IsRefusal(engineBytes))
            return {u"Грешка: "_s + engineText, engineText, databaseError};
        const QString boxText =
            withSqlText == 1 ? u"Възникна грешка в SQL заявката към базата данни\r\n\r\n: "_s + engineText
                             : u"Възникна грешка в SQL заявката към базата данни."_s;
        return {u"Грешка: "_s + engineText, boxText, databaseError};
    }
    }
}

// Adds the line to the end of the day's error log in the database folder, one write under the log's
// lock, so that every copy of the program keeps its lines and a line costs the same at any hour; a
// line that did not reach the disk whole is taken back. A log that cannot be written is passed
// over: the operator has been told of the failure already.
void AppendToErrorLog(const QString& text) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString path = CBrinvastelDoc::GetDBFolder(0) + now.toString(u"yyyyMMdd'-sqlerr.txt'"_s);
    // A new log is the user's own: its lines quote the firm's data.
    LogFile::Append(
        path,
        (u"DATE: "_s + now.toString(u"dd-MM-yyyy HH:mm:ss"_s) + u" | SQL ERROR = "_s + text + u"\r\n"_s)
            .toUtf8(),
        0600);
}

} // namespace

void CBrinvastelDoc::ReportDBError(QString* out, int* rc, const char* errorText, int show, int withSqlText,
                                   int log) {
    if (*rc == SQLITE_OK) {
        out->clear();
        return;
    }
    const ErrorMessage message = MessageFor(*rc, errorText, withSqlText);
    *out = message.text;
    if (show == 1)
        ShowMessageBox(message.boxText, mb::Ok | mb::IconError, message.caption);
    if (log == 1)
        AppendToErrorLog(message.text);
    *rc = 0;
}

void CBrinvastelDoc::ReportRefusedValue(const QString& message, int show) {
    if (show == 1)
        ShowMessageBox(message, mb::Ok | mb::IconError, u"Грешка в БД"_s);
    AppendToErrorLog(u"Грешка: "_s + message);
}
