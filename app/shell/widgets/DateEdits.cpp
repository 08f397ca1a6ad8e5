#include "app/shell/widgets/DateEdits.h"

#include <QDateEdit>

using namespace Qt::StringLiterals;

namespace {

template <class Box> Box* SetUpDateBox(Box* box, int id) {
    box->setObjectName(QString::number(id));
    box->setDisplayFormat(u"dd.MM.yyyy"_s);
    box->setCalendarPopup(true);
    return box;
}

} // namespace

QDateTimeEdit* CreateDateEdit(QWidget* parent, int id) {
    return SetUpDateBox(new QDateTimeEdit(parent), id);
}

QDateEdit* CreateDateOnlyEdit(QWidget* parent, int id) {
    return SetUpDateBox(new QDateEdit(parent), id);
}
