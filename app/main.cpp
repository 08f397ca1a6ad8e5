#include "app/ProgramModules.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/CBrinvastelApp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orlemund Software Solutions"));
    QApplication::setApplicationName(QStringLiteral("Brinvastel"));

    // Qt's own buttons and dialogs ("Yes", "Cancel", the file dialogs) speak Bulgarian as the
    // rest of the program does.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Bulgarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    RegisterProgramStrings();

    CBrinvastelApp brinvastel{ProgramModules()};
    if (!brinvastel.InitInstance())
        return brinvastel.ExitCode();
    return app.exec();
}
