#pragma once

// The people of a team's shared folder for the tests of the writers' files: the operator (a member
// of the team) and a colleague, and the superuser's ways to make their files and to write as the
// operator.
#include "platform/FileDialog.h"
#include "tests/app/files/OperatorWriters.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace team {

constexpr uid_t OperatorUid = 4100;
constexpr gid_t OperatorGid = 4100;
constexpr uid_t ColleagueUid = 4101;
constexpr gid_t TeamGid = 4200;

// While it lives, the calling thread writes as the operator: the superuser takes the operator's
// file-system identity and groups on this thread alone (raw system calls: the C library's would
// change every thread's).
class AsOperator {
public:
    AsOperator() {
        m_groups.resize(size_t(std::max(0, ::getgroups(0, nullptr))));
        ::getgroups(int(m_groups.size()), m_groups.data());
        const gid_t team[] = {TeamGid};
        ::syscall(SYS_setgroups, 1, team);
        ::setfsgid(OperatorGid);
        ::setfsuid(OperatorUid);
    }
    ~AsOperator() {
        ::setfsuid(0);
        ::setfsgid(0);
        ::syscall(SYS_setgroups, m_groups.size(), m_groups.data());
    }
    AsOperator(const AsOperator&) = delete;
    AsOperator& operator=(const AsOperator&) = delete;

private:
    std::vector<gid_t> m_groups;
};

// Writes through one operator writer as the operator: the operator's identity is taken when the
// writer asks for its file (the answer is the name given), or just before a writer that asks
// nothing writes, and given back when it is done; the messages of the write before are cleared.
class WriteAsOperator {
public:
    WriteAsOperator(const Writer& writer, MessageRecorder& recorder)
        : m_writer(writer), m_recorder(recorder),
          m_dialogs(FileDialog::SetHook, [this](const QString&, const QString&, const QString&) {
              if (!m_identity)
                  m_identity = std::make_unique<AsOperator>();
              return m_answer;
          }) {}

    void operator()(const QString& name) {
        m_recorder.clear();
        m_answer = name;
        if (!m_writer.asks)
            m_identity = std::make_unique<AsOperator>();
        m_writer.write(name);
        m_identity.reset();
    }

private:
    const Writer& m_writer;
    MessageRecorder& m_recorder;
    QString m_answer;
    std::unique_ptr<AsOperator> m_identity;
    ScopedHook m_dialogs;
};

inline QByteArray Bytes(const QString& path) {
    return QFile::encodeName(path);
}

inline void Folder(const QString& path, uid_t uid = OperatorUid, gid_t gid = OperatorGid,
                   mode_t mode = 0755) {
    QDir().mkpath(path);
    ::chown(Bytes(path).constData(), uid, gid);
    ::chmod(Bytes(path).constData(), mode);
}

inline void File(const QString& path, uid_t uid = OperatorUid, gid_t gid = OperatorGid, mode_t mode = 0644) {
    WriteAll(path, Earlier);
    ::chown(Bytes(path).constData(), uid, gid);
    ::chmod(Bytes(path).constData(), mode);
}

// The program's data folder is the operator's own: his writers record there what they write.
inline void GiveDataFolderToOperator(const QString& appDataFolder) {
    const QString records = appDataFolder + QStringLiteral("Brinvastel/unfinished-files");
    QDir().mkpath(records);
    for (const QString& folder : {appDataFolder, appDataFolder + QStringLiteral("Brinvastel"), records})
        ::chown(Bytes(folder).constData(), OperatorUid, OperatorGid);
}

// Whether other users than the superuser's own can own files here (not in a user namespace of our
// own, where only the user's own ids are mapped): tried on `probe`, a folder made for it.
inline bool OtherUsersHere(const QString& probe) {
    Folder(probe, ColleagueUid, TeamGid);
    return QFileInfo(probe).ownerId() == ColleagueUid;
}

// A user without the superuser's rights runs the test again in a user and mount namespace of its
// own ("unshare --map-root-user --mount"), where it may mount its small disks.
inline void RunInOwnNamespaces() {
    if (qEnvironmentVariableIsSet("BV_OWN_NAMESPACES"))
        GTEST_SKIP() << "no user namespace of our own here";
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BV_OWN_NAMESPACES"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                 QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))});
    if (!child.waitForStarted(Waiting::HangGuardMs))
        GTEST_SKIP() << "no unshare program here to take namespaces of our own";
    child.waitForFinished(-1);
    const QByteArray output = child.readAll();
    std::cout << output.toStdString();
    if (output.contains("[  SKIPPED ]"))
        GTEST_SKIP() << "skipped in a namespace of our own (see its note above)";
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test"));
}

} // namespace team
