// A printout written to a PDF file is whole under the name the operator chose, or the name is as
// it was: absent, or the file the operator agreed to replace, untouched. A full disk is told as a
// full disk, with the room the file needs.
#include "platform/DiskSpace.h"
#include "platform/PdfFileOutput.h"
#include "platform/PrintJob.h"
#include "platform/PrintableView.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>

using namespace Qt::StringLiterals;

namespace {

// Pages of text; on the last one, before it is drawn, `midJob` looks at the chosen file while the
// job is still running (as a print killed there would leave it).
class ManyPagesView : public PrintableView {
public:
    explicit ManyPagesView(int pages) : m_pages(pages) {}
    std::function<void()> midJob;

    void OnBeginPrinting(PrintDC&, PrintInfo& info) override { info.SetMaxPage(m_pages); }
    void OnPrint(PrintDC& dc, PrintInfo& info) override {
        if (info.curPage == m_pages && midJob)
            midJob();
        for (int line = 0; line < 40; ++line)
            dc.TextOut(200, -200 - 60 * line,
                       u"Фактура 0000000057, страница %1, ред %2"_s.arg(info.curPage).arg(line));
    }

private:
    int m_pages;
};

const QByteArray OldFile = "%PDF-1.4 the printout the operator agreed to replace\n";

QString RightsFailure(const QString& path) {
    return u"Документът не можа да бъде записан във файла\n%1\n\nПроверете дали папката съществува и дали "
           u"имате права за запис в нея, и опитайте отново."_s.arg(path);
}

// The full-disk message up to the free room, which the disk decides: the file, its folder and the
// room the whole file needs.
QString FullDiskStart(const QString& path, qint64 neededBytes) {
    return u"Документът не можа да бъде записан във файла\n%1\n\nНа диска с папката %2 няма достатъчно "
           u"свободно "
           u"място. Необходими са %3, свободни са "_s.arg(path, QFileInfo(path).absolutePath(),
                                                          DiskSpace::SizeText(neededBytes));
}

const QString FullDiskEnd = u". Освободете място или изберете друга папка и опитайте отново."_s;

class PdfFileWholeTest : public TestEnvironment {
protected:
    static constexpr int Pages = 30;

    // The size of the whole printout, written where nothing fails.
    qint64 WholeSize() {
        ManyPagesView view(Pages);
        const QString path = tempPath() + u"/whole.pdf"_s;
        EXPECT_TRUE(PrintJob(view).PrintToPdf(path));
        return QFileInfo(path).size();
    }

    // Prints to `chosen` (holding the old file or absent) and checks what the name holds
    // during the job and after it failed. Answers the one message the operator was told.
    QString PrintThatFails(const QString& chosen, bool oldFileThere) {
        QFile::remove(chosen);
        if (oldFileThere)
            WriteAll(chosen, OldFile);
        const auto asItWas = [&] {
            if (oldFileThere)
                EXPECT_EQ(ReadAll(chosen), OldFile);
            else
                EXPECT_FALSE(QFileInfo::exists(chosen));
        };
        ManyPagesView view(Pages);
        view.midJob = asItWas;
        recorder().clear();
        EXPECT_FALSE(PrintJob(view).PrintToPdf(chosen));
        asItWas();
        // Nothing of the failed job is left beside the chosen name.
        EXPECT_EQ(QDir(QFileInfo(chosen).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(),
                  oldFileThere ? 1 : 0);
        EXPECT_EQ(recorder().count(), 1);
        return recorder().count() == 0 ? QString() : recorder().last().text;
    }
};

TEST_F(PdfFileWholeTest, AFailedWriteLeavesTheChosenNameAsItWasAndIsToldByItsCause) {
    const qint64 whole = WholeSize();
    ASSERT_GT(whole, 8 * 1024);
    const struct Case {
        const char* name;
        std::function<void(const std::function<void()>& print)> around;
        bool fullDisk;
    } cases[] = {
        {"a disk that fills up half way",
         [](const std::function<void()>& print) {
             ScopedHook fault(PdfFileOutput::SetWriteFault, [](qint64 offset, qint64 length) {
                 return offset + length > 4096 ? ENOSPC : 0;
             });
             print();
         },
         true},
        {"a writer that fails half way",
         [](const std::function<void()>& print) {
             ScopedHook fault(PdfFileOutput::SetWriteFault,
                              [](qint64 offset, qint64 length) { return offset + length > 4096 ? EIO : 0; });
             print();
         },
         false},
        {"a file larger than the process may write",
         [](const std::function<void()>& print) {
             const FileSizeLimit limit(4096);
             print();
         },
         false},
    };
    QTemporaryDir folder(tempPath() + u"/папка XXXXXX"_s);
    const QString chosen = folder.filePath(u"Фактура 0000000057.pdf"_s);
    for (const Case& c : cases) {
        for (const bool oldFileThere : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (oldFileThere ? ", over an old file" : ""));
            QString message;
            c.around([&] { message = PrintThatFails(chosen, oldFileThere); });
            if (c.fullDisk) {
                EXPECT_TRUE(message.startsWith(FullDiskStart(chosen, whole))) << message.toStdString();
                EXPECT_TRUE(message.endsWith(FullDiskEnd)) << message.toStdString();
            } else {
                EXPECT_EQ(message, RightsFailure(chosen));
            }
        }
    }
    // Where nothing fails the file is whole under its name, over the old one.
    ManyPagesView view(Pages);
    ASSERT_TRUE(PrintJob(view).PrintToPdf(chosen));
    EXPECT_EQ(PdfText::Pages(chosen).size(), Pages);
}

// A real disk that is too small for the printout (a small memory file system, where the test may
// mount one).
TEST_F(PdfFileWholeTest, AFullDiskIsToldWithTheRoomTheFileNeeds) {
    const qint64 whole = WholeSize();
    QTemporaryDir mountPoint(tempPath() + u"/disk-XXXXXX"_s);
    const QByteArray where = QFile::encodeName(mountPoint.path());
    const qint64 size = 4 * 4096;
    ASSERT_GT(whole, size);
    if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                QByteArray("size=" + QByteArray::number(size)).constData()) != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    struct Unmount {
        QByteArray where;
        ~Unmount() { ::umount2(where.constData(), MNT_DETACH); }
    } unmount{where};

    const QString chosen = mountPoint.filePath(u"Фактура 0000000057.pdf"_s);
    for (const bool oldFileThere : {false, true}) {
        SCOPED_TRACE(oldFileThere ? "over an old file" : "a new file");
        const QString message = PrintThatFails(chosen, oldFileThere);
        const qint64 free = DiskSpace::FreeBytes(mountPoint.path());
        EXPECT_EQ(message, FullDiskStart(chosen, whole) + DiskSpace::SizeText(free) + FullDiskEnd);
    }
}

} // namespace
