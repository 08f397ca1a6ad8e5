#include "platform/FileDialog.h"
#include "tests/support/FileDialogAnswer.h"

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

} // namespace
