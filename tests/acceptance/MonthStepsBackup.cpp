// The month's end: a backup of the database, a sale after it, and the restore of the archive.
#include "app/data/BackupRestoreDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/sales/CSellDlg.h"
#include "helperfunc/TextConversion.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/MenuDriving.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The whole database as text: its schema, then each table's rows in their stored order.
std::string DatabaseContents(MonthFixture& month) {
    std::string contents = month.table("SELECT type, name, sql FROM sqlite_master ORDER BY type, name;");
    const std::string names =
        month.table("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;");
    for (const QString& name : QString::fromStdString(names).split(u'\n'))
        contents += "\n[" + name.toStdString() + "]\n" +
                    month.table("SELECT * FROM [" + name.toUtf8() + "] ORDER BY rowid;");
    return contents;
}

// The stock notes received by the person.
std::string NotesReceivedBy(MonthFixture& month, const QString& person) {
    return month.table("SELECT COUNT(*) FROM stokovi_main WHERE received_by = '" + ToAnsi(person) + "';");
}

} // namespace

void MonthFixture::BackupAndRestore() {
    const std::string atBackup = DatabaseContents(*this);
    // F11, the frame's "Създай нов архив на базата данни": the job runs beside the operator's work
    // and tells where the archive is.
    recorder().clear();
    press(Qt::Key_F11);
    ASSERT_TRUE(WaitUntil([this] { return doc().IsBackupRunning() == 0 && recorder().count() > 0; }))
        << messages();
    const QString told = recorder().last().text;
    const QString prefix = u"Базата данни беше архивирана във файла:\r\n\r\n"_s;
    ASSERT_TRUE(told.startsWith(prefix)) << messages();
    const QString archive = told.mid(prefix.size());
    EXPECT_TRUE(
        QRegularExpression(u"^BV\\d{14}\\.(Z|BZ2)$"_s).match(QFileInfo(archive).fileName()).hasMatch())
        << archive.toStdString();
    EXPECT_EQ(QFileInfo(archive).absolutePath() + u'/', documentsFolder());
    // A compressed copy, not the database file itself.
    QFile archiveFile(archive);
    ASSERT_TRUE(archiveFile.open(QIODevice::ReadOnly));
    const QByteArray head = archiveFile.read(3);
    EXPECT_TRUE(archive.endsWith(u".BZ2"_s) ? head == "BZh" : head.startsWith('\x78'))
        << head.toHex().constData();

    EXPECT_EQ(doc().GetArchiveLastTime().date(), QDate::currentDate());

    // A sale after the backup.
    const QString receiver = u"Веско Вълев"_s;
    KeyInStockNote(u"Клиент Алфа ЕООД"_s, {{u"102"_s, u"1"_s}}, receiver);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(NotesReceivedBy(*this, receiver), "1") << messages();

    // The archive chosen in the restore dialog, "Изпълни".
    recorder().clear();
    drive<BackupRestoreDlg>([this, archive](BackupRestoreDlg* dialog) {
        fileDialogs().push(archive);
        auto* choose = dialog->findChild<QPushButton*>(QString::number(BackupRestoreDlg::IDC_CHOOSE_ARCHIVE));
        ASSERT_NE(choose, nullptr);
        choose->setFocus();
        QTest::keyClick(choose, Qt::Key_Space);
        QPushButton* run = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            run = button->text() == u"Изпълни"_s ? button : run;
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(run->isEnabled()) << messages();
        run->setFocus();
        QTest::keyClick(run, Qt::Key_Space);
        ASSERT_TRUE(WaitUntil([dialog] { return !dialog->isVisible(); })) << messages();
    });
    MenuDriving::ChooseFromMenu(frame(), u"Система"_s, u"Възстанови от архив..."_s);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(recorder().count(), 1) << messages();
    // The restored database opened: no copy of the replaced one remains.
    EXPECT_EQ(recorder().last().text, u"Възстановяването приключи."_s) << messages();
    EXPECT_TRUE(QDir(CBrinvastelDoc::GetDBFolder(0)).entryList({u"tormex.db-*"_s}, QDir::Files).isEmpty());
    EXPECT_TRUE(exitRequests().isEmpty()) << "a restart was asked for";
    EXPECT_EQ(DatabaseContents(*this), atBackup);
    EXPECT_EQ(NotesReceivedBy(*this, receiver), "0");
    CheckInvariants("restored");

    // The program works on the restored database: the sale is made again.
    KeyInStockNote(u"Клиент Алфа ЕООД"_s, {{u"102"_s, u"1"_s}}, receiver);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(NotesReceivedBy(*this, receiver), "1") << messages();
    CheckInvariants("sale after the restore");
}
