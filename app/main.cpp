#include "app/shell/CMainFrame.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orlemund Software Solutions"));
    QApplication::setApplicationName(QStringLiteral("Brinvastel"));

    CMainFrame frame;
    frame.show();
    return app.exec();
}
