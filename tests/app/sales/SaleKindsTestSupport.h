#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "tests/support/TestRecords.h"

#include <QString>
#include <initializer_list>

// The texts the sale documents' kinds and rights answer with, and a user to test rights with.

inline const QString kSaleRefusal = QStringLiteral(
    "Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата.");
inline const QString kSaleNeedsStore =
    QStringLiteral("Тази функция изисква да изберете активен складов обект.");
inline const QString kSaleUnsavedData =
    QStringLiteral("В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли сте, че "
                   "желаете да продължите?");

// Logs in the user "ivan", who holds every right but those at the positions given.
inline void LoginWithoutRights(CBrinvastelDoc& doc, std::initializer_list<int> positions) {
    QString rights(170, u'1');
    for (const int position : positions)
        rights[position - 1] = u'0';
    ExecForTest(doc.GetDB(1), "DELETE FROM users WHERE username = 'ivan';");
    ExecForTest(doc.GetDB(1),
                QStringLiteral("INSERT INTO users (username, password, realname, is_admin, permissions, "
                               "is_deactivated) VALUES ('ivan', '', '', 0, '%1', 0);")
                    .arg(rights)
                    .toLatin1());
    doc.SetCurrentUser(QStringLiteral("ivan"));
}
