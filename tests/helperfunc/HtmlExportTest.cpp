/*
 * Checks that CHtmlExport builds an HTML 4.01 page in memory from calls made in the order Init,
 * AddHead, rows of BeginRow, AddCell and EndRow, then AddTail. Export then asks for a path through
 * the queued file dialog and writes the page as UTF-8 with a byte order mark. Title, subtitle and
 * cell texts are escaped as they are written. Export returns 1 once the file is written, and 0 on
 * a cancelled dialog or an unwritable path.
 */
#include "helperfunc/HtmlExport.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Files in the test's own folder; the save dialogs answered through fileDialogs().
class HtmlExportTest : public TestEnvironment {
protected:
    // Full path of a file in the fixture's temporary folder.
    QString path(const QString& name) const { return tempPath() + u'/' + name; }
    // An empty array stands for a file that cannot be opened.
    static QByteArray readAll(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(HtmlExportTest, ExportWritesTheWholePageEscaped) {
    // Arguments are title, subtitle, font size in pixels (11 appears in both style rules) and the
    // path the dialog proposes. The subtitle's "%1" is written as it stands, not filled in.
    CHtmlExport html(u"Продажби <2024>"_s, u"Иван & син %1"_s, 11, path(u"proposed.html"_s));
    html.Init();
    html.BeginRow(); // dropped by the next Init
    // Starts the page again, so only what follows appears in the output.
    html.Init();
    html.AddHead();
    html.BeginRow();
    // A third argument of 1 makes a header cell (TH) and 0 a data cell (TD). The expected text
    // shows the second argument's alignment: 0 is center, 1 right, and 2 and 7 left.
    html.AddCell(u"Име"_s, 0, 1);
    html.AddCell(u"Сума"_s, 1, 1);
    html.EndRow();
    html.BeginRow();
    html.AddCell(u"<b>&"_s, 7, 0);
    html.AddCell(u"\"5\" o'clock"_s, 1, 0);
    // A null text becomes &nbsp;, so the empty cell is still drawn.
    html.AddCell(QString(), 2, 0);
    html.EndRow();
    html.AddTail();

    // No extension, so ".html" is appended and the file lands at page.html.
    fileDialogs().push(path(u"page"_s));
    ASSERT_EQ(html.Export(), 1);
    ASSERT_EQ(fileDialogs().requests().size(), 1);
    EXPECT_EQ(fileDialogs().requests()[0].title, u"Експорт в HTML..."_s);
    EXPECT_EQ(fileDialogs().requests()[0].filter,
              u"HTML документи (*.html)|*.html|Всички документи (*.*)|*.*||"_s);
    EXPECT_EQ(fileDialogs().requests()[0].defaultPath, path(u"proposed.html"_s));

    // Every line ends in \r\n, and in cell text the apostrophe becomes &#39; and quotes become
    // &quot;.
    const QString expected =
        u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
        "<html>\r\n"
        "<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
        "<title>Продажби &lt;2024&gt;</title>\r\n"
        "<style type=\"text/css\">\r\n"
        "TH { border-width: 1px; border-style: solid; font-size: 11px; font-weight: bold; font-family: "
        "Verdana, Arial, Helvetica, sans-serif; background-color: #cfcfcf; }\r\n"
        "TD { border-width: 1px; border-style: solid; font-size: 11px; font-family: Verdana, Arial, "
        "Helvetica, sans-serif; }\r\n"
        "H2,H5 { text-align: center; }\r\n"
        "</style>\r\n"
        "</head>\r\n"
        "<body bgcolor=\"#ffffff\" text=\"#000000\">\r\n"
        "\t<H2>Продажби &lt;2024&gt;</H2>\r\n"
        "\t<H5>Иван &amp; син %1</H5>\r\n"
        "\t<center>\r\n"
        "\t\t<table cellpadding=2 cellspacing=0 style=\"border: 1px solid;\">\r\n"
        "\t\t\t<TR>\r\n"
        "\t\t\t\t<TH style=\"text-align: center;\">Име</TH>\r\n"
        "\t\t\t\t<TH style=\"text-align: right;\">Сума</TH>\r\n"
        "\t\t\t</TR>\r\n"
        "\t\t\t<TR>\r\n"
        "\t\t\t\t<TD style=\"text-align: left;\">&lt;b&gt;&amp;</TD>\r\n"
        "\t\t\t\t<TD style=\"text-align: right;\">&quot;5&quot; o&#39;clock</TD>\r\n"
        "\t\t\t\t<TD style=\"text-align: left;\">&nbsp;</TD>\r\n"
        "\t\t\t</TR>\r\n"
        "\t\t</table>\r\n"
        "\t</center>\r\n"
        "</body>\r\n"
        "</html>\r\n"_s;
    const QByteArray written = readAll(path(u"page.html"_s));
    // UTF-8 byte order mark first, then the page.
    ASSERT_TRUE(written.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(written.mid(3)), expected);
}

TEST_F(HtmlExportTest, ExportAppendsHtmlUnlessPresentAndGivesZeroOnCancelOrFailure) {
    struct Case {
        QString chosen;
        QString written; // empty: nothing written
        int result;
    };
    // ".HTML" in any case is kept. ".htm" is not enough and gets ".html" appended, as does a name
    // with ".html" earlier on.
    const Case cases[] = {
        {u"a.HTML"_s, u"a.HTML"_s, 1},
        {u"b.htm"_s, u"b.htm.html"_s, 1},
        {u"c.html.txt"_s, u"c.html.txt.html"_s, 1},
        {u"missing-folder/d.html"_s, QString(), 0},
    };
    for (const Case& c : cases) {
        CHtmlExport html(u"T"_s, u"S"_s, 10, QString());
        html.Init();
        html.AddHead();
        html.AddTail();
        fileDialogs().push(path(c.chosen));
        EXPECT_EQ(html.Export(), c.result) << c.chosen.toStdString();
        // The failing row expects no file, so only its return value is checked.
        if (!c.written.isEmpty()) {
            EXPECT_TRUE(QFile::exists(path(c.written))) << c.written.toStdString();
        }
    }

    // Init alone, then a dialog with nothing queued: Export gives 0 and creates no file.
    CHtmlExport html(u"T"_s, u"S"_s, 10, path(u"x.html"_s));
    html.Init();
    EXPECT_EQ(html.Export(), 0); // nothing queued: the operator cancels
    EXPECT_FALSE(QFile::exists(path(u"x.html"_s)));
}

} // namespace
