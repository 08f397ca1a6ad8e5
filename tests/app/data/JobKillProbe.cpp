// A copy of the program that runs one backup or restore and dies at the named moment (SIGKILL, as a
// crash or a kill from outside would end it): what it leaves is what the tests look at. Every
// message it would show is printed instead. Exit code 0 when the job ran to its end.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/FaultPoints.h"
#include "app/data/RestoreRules.h"
#include "app/data/records/st_backup_job.h"
#include "app/data/records/st_restore_job.h"
#include "app/resources/ProgramStrings.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 7 && argc != 8) {
        std::fputs("usage: job_kill_probe PROFILE PROGRAM APPDATA DOCUMENTS POINT backup|restore [ARCHIVE]\n",
                   stderr);
        return 2;
    }
    Profile::SetLocation(QString::fromLocal8Bit(argv[1]));
    Folders::OverrideProgramFolder(QString::fromLocal8Bit(argv[2]));
    Folders::OverrideCommonAppData(QString::fromLocal8Bit(argv[3]));
    Folders::OverrideDocuments(QString::fromLocal8Bit(argv[4]));
    RegisterProgramStrings();
    SetUserMessageHook([](const UserMessage& message) {
        std::printf("MESSAGE: %s\n", message.text.toUtf8().constData());
        std::fflush(stdout);
        return DefaultAnswer(message.flags);
    });
    const std::string killAt = argv[5];
    FaultPoints::SetHook([killAt](const char* point) {
        if (killAt == point)
            std::raise(SIGKILL);
    });

    CBrinvastelDoc doc;
    if (std::strcmp(argv[6], "backup") == 0) {
        st_backup_job job;
        job.type = 1;
        job.verify = 1;
        job.integrity = 1;
        job.record_date = 0;
        job.report = 0;
        job.progress = 0;
        job.wait = 1;
        return doc.StartBackupJob(job) == 1 ? 0 : 1;
    }
    if (argc != 8)
        return 2;
    const QString archive = QString::fromLocal8Bit(argv[7]);
    const st_restore_job job = doc.PrepareRestoreJob(RestoreRules::ArchiveTypeOfPath(archive), 1, archive,
                                                     CBrinvastelDoc::GetDBFolder(0));
    if (doc.StartRestoreJob(job) != 1)
        return 1;
    while (doc.IsBackupRunning() == 1)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return doc.GetRestoreJob().kept_database.isEmpty() ? 0 : 1;
}
