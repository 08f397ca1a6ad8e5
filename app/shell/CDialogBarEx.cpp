#include "app/shell/CDialogBarEx.h"

#include <QMetaObject>

CDialogBarEx::CDialogBarEx(QWidget* parent) : QWidget(parent) {
    // The virtual set-up of a derived bar cannot run from this constructor.
    QMetaObject::invokeMethod(
        this, [this] { InitBarControls(); }, Qt::QueuedConnection);
}
