/*
 * Reports that the upgrade failed and answers 0, whatever version and inPlace are given.
 */
#include "app/data/CBrinvastelDoc.h"

#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

int CBrinvastelDoc::UpgradeWithBackup(int version, int inPlace) {
    Q_UNUSED(version);
    Q_UNUSED(inPlace);
    ShowMessageBox(u"Програмата не успя да актуализира базата данни."_s, mb::Ok | mb::IconError);
    return 0;
}
