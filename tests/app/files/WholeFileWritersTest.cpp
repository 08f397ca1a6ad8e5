// Every file the program writes for the operator is whole under the chosen name, or the name holds
// what it held before (an earlier file byte for byte, or nothing), on a real disk that is full or
// that the operator may not write to; the operator is told why, in Bulgarian. And a writer killed
// half way leaves nothing beside the chosen name after the next start.
#include "app/browser/CReportExportInvoicesList.h"
#include "app/data/JobLeftovers.h"
#include "app/items/ItemsRegisterExport.h"
#include "app/stockops/CGKDetailsDlg.h"
#include "platform/DiskSpace.h"
#include "platform/FileDialog.h"
#include "platform/PrintJob.h"
#include "platform/PrintableView.h"
#include "platform/Profile.h"
#include "platform/WholeFile.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Store = 1;

// Pages of text for the printout.
class PagesView : public PrintableView {
public:
    void OnBeginPrinting(PrintDC&, PrintInfo& info) override { info.SetMaxPage(12); }
    void OnPrint(PrintDC& dc, PrintInfo& info) override {
        for (int line = 0; line < 40; ++line)
            dc.TextOut(200, -200 - 60 * line,
                       u"Фактура 0000000057, страница %1, ред %2"_s.arg(info.curPage).arg(line));
    }
};

// One writer of the program, as the operator starts it: writes `path` and answers what the operator
// was told (nothing for the profile, which has no words of its own).
struct Writer {
    const char* name;
    QString fileName;
    // The message that opens a failure's words; empty where the writer tells its own.
    QString lead;
    // The writer asks the operator for the file (the test answers with the path).
    bool asks;
    std::function<void(const QString& path)> write;
};

// What a failure is: how the disk is made before the write.
enum class Condition { FullBefore, ShortBy1, ShortBy1K, ShortBy4K, ReadOnlyFolder };

const QByteArray Earlier = "the earlier file, 28 bytes.\n";

class WholeFileWritersTest : public DatabaseFixture {
protected:
    void SetUp() override {
        Profile::WriteString(u"Settings"_s, u"CsvSep"_s, u";"_s);
        TestStore(Store, u"Център"_s).Insert(db());
        // Enough invoices for lists of tens of kilobytes.
        for (int number = 1; number <= 150; ++number)
            TestDocument::Invoice(number)
                .Date(u"2026-11-15"_s)
                .Store(Store)
                .Set("oblagaema_sum", 100.0)
                .VatSum(20.0)
                .Set("total_sum", 120.0)
                .Set("pay_by", 0)
                .Set("osnovanie", u"договор за доставка на стоки и услуги"_s)
                .PartnerName(u"Алфа ООД, търговия на едро и дребно"_s)
                .Insert(db());
    }

    const ScopedDefaultLocale m_locale{QLocale::c()};

    QString backupFolder() const { return tempPath() + u"/archives/"_s; }

    void ExportInvoices(bool html) {
        WhenDialog<CReportExportInvoicesList>([&](CReportExportInvoicesList* dialog) {
            static_cast<QDateTimeEdit*>(dialog->Control(CReportExportInvoicesList::IdFrom))
                ->setDate(QDate(2026, 11, 1));
            static_cast<QDateTimeEdit*>(dialog->Control(CReportExportInvoicesList::IdTo))
                ->setDate(QDate(2026, 11, 30));
            QTest::mouseClick(
                dialog->Control(html ? CReportExportInvoicesList::IdHtml : CReportExportInvoicesList::IdCsv),
                Qt::LeftButton);
            QTest::mouseClick(dialog->Control(CReportExportInvoicesList::IdExport), Qt::LeftButton);
            QTest::mouseClick(dialog->Control(CReportExportInvoicesList::IdClose), Qt::LeftButton);
        });
        // A page that was written is not opened.
        recorder().pushAnswer(mb::IdNo);
        CReportExportInvoicesList dialog(&doc());
        dialog.DoModal();
    }

    QList<Writer> Writers() {
        QString conditions;
        for (int line = 0; line < 400; ++line)
            conditions += u"Гаранцията важи при правилна употреба, ред %1.\n"_s.arg(line);
        QByteArray register_;
        for (int line = 0; line < 600; ++line)
            register_ += u"A%1;\"Болт М8, поцинкован\";бр.;0.50;0.45;0.30\r\n"_s.arg(line).toUtf8();
        return {
            {"the items register's export",
             u"цени.csv"_s,
             {},
             false,
             [register_](const QString& path) {
                 QString error;
                 if (!ItemsRegisterExport::WriteFile(path, register_, &error))
                     ShowMessageBox(error, mb::Ok | mb::IconError);
             }},
            {"the invoice list as CSV", u"фактури.csv"_s, u"Възникна грешка"_s, true,
             [this](const QString&) { ExportInvoices(false); }},
            {"the invoice list as HTML",
             u"фактури.html"_s,
             {},
             true,
             [this](const QString&) { ExportInvoices(true); }},
            {"the warranty conditions",
             u"условия.txt"_s,
             {},
             true,
             [conditions, this](const QString&) {
                 st_gk_conditions card{0, conditions};
                 CGKDetailsDlg dialog(&doc(), &card);
                 qobject_cast<QPlainTextEdit*>(dialog.Control(CGKDetailsDlg::IdText))
                     ->setPlainText(conditions);
                 static_cast<QPushButton*>(dialog.Control(CGKDetailsDlg::IdExport))->click();
             }},
            {"a printout to PDF", u"Фактура 0000000057.pdf"_s,
             u"Документът не можа да бъде записан във файла"_s, false,
             [](const QString& path) {
                 PagesView view;
                 PrintJob(view).PrintToPdf(path);
             }},
        };
    }

    // The operator's words for a failure of the writer on `path`.
    static QString Words(const Writer& writer, Condition condition, const QString& path, qint64 whole,
                         qint64 free) {
        const QString folder = QFileInfo(path).absolutePath();
        const QString reason =
            condition == Condition::ReadOnlyFolder
                ? u"Нямате права за запис в папката %1."_s.arg(folder)
                : u"На диска с папката %1 няма достатъчно свободно място. Необходими са %2, свободни са %3. "
                  u"Освободете място или изберете друга папка и опитайте отново."_s.arg(
                      folder, DiskSpace::SizeText(whole), DiskSpace::SizeText(free));
        if (writer.lead.startsWith(u"Документът"_s)) {
            // The printout's own words: the file on a line of its own.
            return condition == Condition::ReadOnlyFolder
                       ? writer.lead +
                             u"\n%1\n\nПроверете дали папката съществува и дали имате права за запис в "
                             u"нея, и опитайте отново."_s.arg(path)
                       : writer.lead + u"\n"_s + path + u"\n\n"_s + reason;
        }
        return (writer.lead.isEmpty() ? u"Файлът „%1“ не може да бъде записан."_s.arg(path) : writer.lead) +
               u"\n\n"_s + reason;
    }
};

TEST_F(WholeFileWritersTest, EveryWriterLeavesTheEarlierFileOrNoneOnAFullOrClosedDiskAndTellsWhy) {
    SmallDisk disk(tempPath() + u"/диск"_s, 1024 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here (no mount namespace of our own)";
    const QString folder = disk.Path() + u"/папка"_s;
    ASSERT_TRUE(QDir().mkpath(folder));

    const struct {
        Condition condition;
        const char* name;
        qint64 shortBy; // of the whole file's size; -1: the disk is full before writing
    } conditions[] = {
        {Condition::FullBefore, "a disk full before writing", -1},
        {Condition::ShortBy1, "a disk short of 1 byte", 1},
        {Condition::ShortBy1K, "a disk short of 1 KB", 1024},
        {Condition::ShortBy4K, "a disk short of 4 KB", 4096},
        {Condition::ReadOnlyFolder, "a folder without the right to write", 0},
    };
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        const QString path = folder + u'/' + writer.fileName;
        // The file dialog answers with the path; in a folder without the right to write, the write
        // that follows runs without that right (what was read before it, with it).
        std::unique_ptr<NoWriteRights> closed;
        bool closeAtAnswer = false;
        ScopedHook answer(FileDialog::SetHook, [&](const QString&, const QString&, const QString&) {
            if (closeAtAnswer)
                closed = std::make_unique<NoWriteRights>(folder);
            return path;
        });
        // The whole file, where nothing fails.
        recorder().clear();
        writer.write(path);
        const qint64 whole = QFileInfo(path).size();
        ASSERT_GT(whole, 3 * SmallDisk::Page) << recorder().texts().join(u'\n').toStdString();
        QFile::remove(path);

        for (const auto& c : conditions) {
            for (const bool earlierThere : {true, false}) {
                SCOPED_TRACE(testing::Message() << c.name << (earlierThere ? ", over an earlier file" : ""));
                disk.Empty();
                QFile::remove(path);
                if (earlierThere)
                    WriteAll(path, Earlier);
                const qint64 free = c.shortBy < 0 ? 0 : whole - c.shortBy;
                if (c.condition != Condition::ReadOnlyFolder) {
                    ASSERT_TRUE(disk.LeaveFree(free));
                }
                recorder().clear();
                closeAtAnswer = c.condition == Condition::ReadOnlyFolder && writer.asks;
                if (c.condition == Condition::ReadOnlyFolder && !writer.asks)
                    closed = std::make_unique<NoWriteRights>(folder);
                writer.write(path);
                closed.reset();
                if (earlierThere)
                    EXPECT_EQ(ReadAll(path), Earlier);
                else
                    EXPECT_FALSE(QFileInfo::exists(path));
                // Nothing of the failed write is left beside the name.
                EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), earlierThere ? 1 : 0);
                EXPECT_EQ(recorder().texts().join(u"\n--\n"_s).toStdString(),
                          Words(writer, c.condition, path, whole, disk.Free()).toStdString());
            }
        }
        QFile::remove(path);
        disk.Empty();
    }
}

// The profile (the program's settings) is one of the files: a write that does not reach the disk
// leaves it as it was, and is answered as failed.
TEST_F(WholeFileWritersTest, TheProfileStaysAsItWasWhenItsWriteFails) {
    SmallDisk disk(tempPath() + u"/диск"_s, 1024 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here (no mount namespace of our own)";
    Profile::SetLocation(disk.Path() + u"/профил"_s);
    ASSERT_TRUE(Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s));
    const QString file = Profile::FilePath();
    const QByteArray earlier = ReadAll(file);
    const QString large(20000, u'я');
    for (const qint64 free : {qint64(0), qint64(20000), qint64(40000 - 4096)}) {
        SCOPED_TRACE(free);
        disk.Empty();
        ASSERT_TRUE(disk.LeaveFree(free));
        EXPECT_FALSE(Profile::WriteString(Profile::Settings, u"Large"_s, large));
        EXPECT_EQ(ReadAll(file), earlier);
        EXPECT_EQ(Profile::GetString(Profile::Settings, u"CsvSep"_s), u";"_s);
        EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
    disk.Empty();
    ASSERT_TRUE(Profile::WriteString(Profile::Settings, u"Large"_s, large));
    EXPECT_EQ(Profile::GetString(Profile::Settings, u"Large"_s), large);
    Profile::SetLocation(profileFolder());
}

// A writer killed on a file system without unnamed files: its new file had a name beside the chosen
// one while it was written. The next start removes it; the earlier file stays.
TEST_F(WholeFileWritersTest, AWriterKilledHalfWayLeavesNothingBesideTheNameAfterTheNextStart) {
    const QString folder = tempPath() + u"/папка"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + u"/Справка.pdf"_s;
    for (const bool earlierThere : {true, false}) {
        for (const char* moment : {"writing", "named"}) {
            SCOPED_TRACE(testing::Message() << moment << (earlierThere ? ", over an earlier file" : ""));
            QFile::remove(path);
            if (earlierThere)
                WriteAll(path, Earlier);
            QProcess probe;
            probe.setProgram(QCoreApplication::applicationDirPath() + u"/whole_file_kill_probe"_s);
            probe.setArguments({appDataFolder(), path, QString::fromLatin1(moment)});
            probe.start();
            ASSERT_TRUE(probe.waitForStarted());
            ASSERT_TRUE(WaitUntil([&] {
                probe.waitForReadyRead(10);
                return probe.readAllStandardOutput().contains("ready") ||
                       probe.state() == QProcess::NotRunning;
            }));
            ASSERT_EQ(probe.state(), QProcess::Running) << probe.readAllStandardError().toStdString();
            probe.kill();
            ASSERT_TRUE(probe.waitForFinished());
            // The killed writer left its new file beside the name.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), earlierThere ? 2 : 1);

            JobLeftovers::TidyAtStart(dataFolder(), backupFolder());
            if (earlierThere) {
                EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"Справка.pdf"_s});
                EXPECT_EQ(ReadAll(path), Earlier);
            } else {
                EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
            }
        }
    }
}

} // namespace
