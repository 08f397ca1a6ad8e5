#include "platform/FileDialog.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(FileDialogTest, FilterIsTranslatedForQt) {
    const struct {
        QString filter;
        QString qt;
    } cases[] = {
        {u"Name (*.ext)|*.ext|All (*.*)|*.*||"_s, u"Name (*.ext);;All (*.*)"_s},
        {u"CSV файлове (*.csv)|*.csv||"_s, u"CSV файлове (*.csv)"_s},
        // Several patterns: Qt wants them separated by spaces inside the parentheses.
        {u"Архиви (*.z;*.bz2)|*.Z;*.BZ2||"_s, u"Архиви (*.Z *.BZ2)"_s},
        {u"Текст|*.txt||"_s, u"Текст (*.txt)"_s},
        {u"Name (*.ext)|*.ext|"_s, u"Name (*.ext)"_s}, // a single closing "|"
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        EXPECT_EQ(FileDialog::ToQtFilter(c.filter), c.qt);
    }
}

TEST(FileDialogTest, HookAnswersInOrderAndCancelsWhenOutOfAnswers) {
    FileDialogAnswer answers({u"/tmp/a.csv"_s});
    answers.push(u"/tmp/b.txt"_s);
    EXPECT_EQ(FileDialog::GetSaveFileName(u"Запис"_s, u"/home/x/a.csv"_s, u"CSV (*.csv)|*.csv||"_s),
              u"/tmp/a.csv"_s);
    EXPECT_EQ(FileDialog::GetOpenFileName(u"Отваряне"_s, {}, {}), u"/tmp/b.txt"_s);
    EXPECT_TRUE(FileDialog::GetOpenFileName(u"Отново"_s, {}, {}).isEmpty());

    const QList<FileDialogAnswer::Request> requests = answers.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests.at(0).title, u"Запис"_s);
    EXPECT_EQ(requests.at(0).defaultPath, u"/home/x/a.csv"_s);
    EXPECT_EQ(requests.at(2).title, u"Отново"_s);
}

// Set in a copy of this test program started for a desktop whose locale is not Bulgarian.
constexpr char kForeignDesktop[] = "BV_TEST_FOREIGN_DESKTOP";

// The open-file dialog lists its files in Bulgarian (sizes, types and dates), with Qt's own
// translations installed as the program installs them; the program's own locale stays as it was.
void ExpectTheListInBulgarian() {
    QTranslator qtTexts;
    ASSERT_TRUE(qtTexts.load(QLocale(QLocale::Bulgarian), u"qtbase"_s, u"_"_s,
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qtTexts);
    const QString systemLocale = QLocale::system().name();
    const QString defaultLocale = QLocale().name();

    const QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"архив"_s));
    const QString file = folder.filePath(u"цени.csv"_s);
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(QByteArray(1536, 'a'));
    csv.close();
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);

    QStringList shown;
    OnNextModal([&](QWidget* dialog) {
        auto* view = dialog->findChild<QTreeView*>();
        ASSERT_NE(view, nullptr);
        // The list is read by a worker of the file system model; its rows come a moment later.
        const auto row = [view](int at) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << view->model()->index(at, column, view->rootIndex()).data().toString();
            return cells.join(u'|');
        };
        EXPECT_TRUE(WaitUntil([&] {
            return view->model()->rowCount(view->rootIndex()) >= 2 && !row(1).section(u'|', 2, 2).isEmpty();
        }));
        for (int at = 0; at < view->model()->rowCount(view->rootIndex()); ++at)
            shown << row(at);
        auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_NE(name, nullptr);
        name->setText(u"цени.csv"_s);
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString chosen = FileDialog::GetOpenFileName(u"Отваряне"_s, folder.path(), u"Всички (*.*)|*.*||"_s);
    QCoreApplication::removeTranslator(&qtTexts);

    EXPECT_EQ(shown, (QStringList{
                         u"архив||Папка|"_s +
                             bulgarian.toString(QFileInfo(folder.filePath(u"архив"_s)).lastModified(),
                                                QLocale::ShortFormat),
                         u"цени.csv|"_s + bulgarian.formattedDataSize(1536) + u"|Файл csv|"_s +
                             bulgarian.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat),
                     }));
    EXPECT_EQ(bulgarian.formattedDataSize(1536), u"1,50 KiB"_s);
    EXPECT_EQ(chosen, file);
    EXPECT_EQ(QLocale::system().name(), systemLocale);
    EXPECT_EQ(QLocale().name(), defaultLocale);
}

// On this desktop, whatever its locale, and on one whose locale is not Bulgarian: Qt reads the
// system locale once, from the environment the program starts in, so that desktop is a copy of
// this program started under the C locale.
TEST(FileDialogTest, TheListWritesSizesTypesAndDatesInBulgarianWhateverTheSystemLocale) {
    if (qEnvironmentVariableIsSet(kForeignDesktop)) {
        ASSERT_NE(QLocale::system().name(), u"bg_BG"_s) << "the copy was started under a Bulgarian locale";
        ExpectTheListInBulgarian();
        return;
    }
    ExpectTheListInBulgarian();

    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, u"C"_s);
    environment.insert(QString::fromLatin1(kForeignDesktop), u"1"_s);
    QProcess copy;
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(QCoreApplication::applicationFilePath(),
               {u"--gtest_filter=%1.%2"_s.arg(QString::fromLatin1(test->test_suite_name()),
                                              QString::fromLatin1(test->name()))});
    // The limit only guards against a hang: beyond the copy's own waits, each under the hang guard.
    ASSERT_TRUE(copy.waitForFinished(2 * Waiting::HangGuardMs));
    const QString output = QString::fromUtf8(copy.readAll());
    EXPECT_EQ(copy.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test."_s)) << output.toStdString();
}

} // namespace
