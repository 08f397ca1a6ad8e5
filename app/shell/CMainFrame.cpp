#include "app/shell/CMainFrame.h"

using namespace Qt::StringLiterals;

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(u"Brinvastel"_s);
    resize(1024, 700);
}
