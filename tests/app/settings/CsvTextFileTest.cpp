// Reading and splitting CSV files as the import shows them: encodings, lines, separators, quotes,
// and the checks of the chosen rows and fields.
#include "app/settings/CsvTextFile.h"
#include "app/settings/CCsvImportDlg.h"
#include "app/settings/CsvTable.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

class CsvTextFileTest : public TestEnvironment {};

QByteArray Utf16Le(const QString& text) {
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

QStringList LinesOf(const CsvLines& lines) {
    QStringList texts;
    for (qsizetype index = 0; index < lines.Count(); ++index)
        texts << lines.Line(index);
    return texts;
}

TEST_F(CsvTextFileTest, DecodesEachEncodingAndDropsTheByteOrderMark) {
    const QString text = u"код;име\r\nА-1;Ябълки „Айдаред“"_s;
    const QStringList expected{u"код;име"_s, u"А-1;Ябълки „Айдаред“"_s};
    struct Case {
        const char* what;
        QByteArray bytes;
        int codePage;
    };
    const Case cases[] = {
        {"UTF-8", text.toUtf8(), CsvTextFile::Utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8(), CsvTextFile::Utf8},
        // The mark says what the file is, whatever the operator chose.
        {"UTF-8 with its mark, 1251 chosen", "\xEF\xBB\xBF" + text.toUtf8(), CsvTextFile::Cp1251},
        {"code page 1251", ToAnsi(text), CsvTextFile::Cp1251},
        {"UTF-16 with its mark", Utf16Le(text), CsvTextFile::Utf8},
    };
    for (const Case& c : cases) {
        CsvLines lines;
        EXPECT_EQ(CsvTextFile::ReadLines(c.bytes, c.codePage, QChar(u';'), &lines),
                  CsvTextFile::Reading::Read)
            << c.what;
        EXPECT_EQ(LinesOf(lines), expected) << c.what;
    }
}

TEST_F(CsvTextFileTest, ReadsTheNonEmptyLinesWithoutTheirLineEnds) {
    const QString path = tempPath() + u"/стоки.csv"_s;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ToAnsi(u"\r\nкод;име\r\n\r\n\nА1;Круши\nА2;Сливи;\r\n   \r\nпоследен"_s));
    file.close();
    CsvLines lines;
    ASSERT_EQ(CsvTextFile::ReadLines(path, CsvTextFile::Cp1251, QChar(u';'), &lines),
              CsvTextFile::Reading::Read);
    EXPECT_EQ(LinesOf(lines),
              (QStringList{u"код;име"_s, u"А1;Круши"_s, u"А2;Сливи;"_s, u"   "_s, u"последен"_s}));

    EXPECT_EQ(CsvTextFile::ReadLines(tempPath() + u"/няма.csv"_s, CsvTextFile::Utf8, QChar(u';'), &lines),
              CsvTextFile::Reading::Unreadable);
    EXPECT_TRUE(lines.IsEmpty());
}

// A file whose lines end in a carriage return alone (as old spreadsheet programs write them) has as
// many lines as it shows, in either encoding.
TEST_F(CsvTextFileTest, ACarriageReturnAloneEndsALine) {
    QString text;
    QStringList expected;
    for (int line = 1; line <= 50; ++line) {
        expected << u"А%1;Круши %1"_s.arg(line);
        text += expected.last() + u'\r';
    }
    for (const int codePage : {int(CsvTextFile::Utf8), int(CsvTextFile::Cp1251)}) {
        CsvLines lines;
        const QByteArray bytes = codePage == CsvTextFile::Utf8 ? text.toUtf8() : ToAnsi(text);
        ASSERT_EQ(CsvTextFile::ReadLines(bytes, codePage, QChar(u';'), &lines), CsvTextFile::Reading::Read);
        EXPECT_EQ(LinesOf(lines), expected) << codePage;
    }
}

// Bytes that are not text in the chosen encoding are refused, not shown garbled.
TEST_F(CsvTextFileTest, RefusesAFileThatIsNotInTheChosenEncoding) {
    const QString cyrillic = u"код;име\r\nА1;Круши\r\n"_s;
    const QByteArray cutShort = u"А1;Круши"_s.toUtf8().chopped(1);
    struct Case {
        const char* what;
        QByteArray bytes;
        int codePage;
        CsvTextFile::Reading reading;
    };
    const Case cases[] = {
        {"1251 bytes, UTF-8 chosen", ToAnsi(cyrillic), CsvTextFile::Utf8,
         CsvTextFile::Reading::NotInEncoding},
        {"UTF-8 bytes, 1251 chosen", cyrillic.toUtf8(), CsvTextFile::Cp1251,
         CsvTextFile::Reading::NotInEncoding},
        {"a letter cut short at the end", cutShort, CsvTextFile::Utf8, CsvTextFile::Reading::NotInEncoding},
        {"UTF-8 with its mark but 1251 bytes", "\xEF\xBB\xBF" + ToAnsi(cyrillic), CsvTextFile::Cp1251,
         CsvTextFile::Reading::NotInEncoding},
        // Plain ASCII is text in both.
        {"ASCII, UTF-8 chosen", "A1;12.50\r\n", CsvTextFile::Utf8, CsvTextFile::Reading::Read},
        {"ASCII, 1251 chosen", "A1;12.50\r\n", CsvTextFile::Cp1251, CsvTextFile::Reading::Read},
        {"1251 bytes, 1251 chosen", ToAnsi(cyrillic), CsvTextFile::Cp1251, CsvTextFile::Reading::Read},
    };
    for (const Case& c : cases) {
        CsvLines lines;
        EXPECT_EQ(CsvTextFile::ReadLines(c.bytes, c.codePage, QChar(u';'), &lines), c.reading) << c.what;
        if (c.reading != CsvTextFile::Reading::Read) {
            EXPECT_TRUE(lines.IsEmpty()) << c.what;
        }
    }
}

// The file is read in pieces: a letter or a line end split between two pieces reads as one.
TEST_F(CsvTextFileTest, ALetterOrALineEndAcrossPiecesReadsWhole) {
    for (const qsizetype padding : {qsizetype(0), qsizetype(2)}) {
        // The piece is 1 MiB: the two-byte letter "Ж" (or the CR LF) straddles its end.
        QByteArray bytes(1048575 - padding, 'x');
        bytes += u"Ж\r\nслед"_s.toUtf8();
        const QString path = tempPath() + u"/голям.csv"_s;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        CsvLines lines;
        ASSERT_EQ(CsvTextFile::ReadLines(path, CsvTextFile::Utf8, QChar(u';'), &lines),
                  CsvTextFile::Reading::Read)
            << padding;
        ASSERT_EQ(lines.Count(), 2);
        EXPECT_TRUE(lines.Line(0).endsWith(u"xЖ"_s)) << padding;
        EXPECT_EQ(lines.Line(0).size(), 1048576 - padding);
        EXPECT_EQ(lines.Line(1), u"след"_s);
    }
}

// A line break inside a quoted value is part of the line, as written; a quotation mark left open
// costs its own line only, whether a misquoted value or the end of the file shows it.
TEST_F(CsvTextFileTest, ALineBreakInsideQuotesStaysInItsLineAndAnOpenQuoteCostsOneLine) {
    struct Case {
        QChar separator;
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {u';', u"a;\"ред\r\n\r\nдва\";b\r\nc;d\n"_s, {u"a;\"ред\r\n\r\nдва\";b"_s, u"c;d"_s}},
        {u';', u"a;\"отворен;1\r\nb;2\r\nc;\"x\";4\r\n"_s, {u"a;\"отворен;1"_s, u"b;2"_s, u"c;\"x\";4"_s}},
        {u';', u"a;\"отворен;1\nb;2\nc;3"_s, {u"a;\"отворен;1"_s, u"b;2"_s, u"c;3"_s}},
        // A quotation mark inside a value opens nothing.
        {u';', u"a;5\" болт;1\nb;2"_s, {u"a;5\" болт;1"_s, u"b;2"_s}},
        // Nor one after a character that is not the file's separator.
        {u',', u"a;\"b\nc\";d"_s, {u"a;\"b"_s, u"c\";d"_s}},
        {u'\t', u"=\"a\tb\r\nc\"\t1\r\n"_s, {u"=\"a\tb\r\nc\"\t1"_s}},
    };
    for (const Case& c : cases) {
        for (const int codePage : {int(CsvTextFile::Utf8), int(CsvTextFile::Cp1251)}) {
            CsvLines lines;
            const QByteArray bytes = codePage == CsvTextFile::Utf8 ? c.text.toUtf8() : ToAnsi(c.text);
            ASSERT_EQ(CsvTextFile::ReadLines(bytes, codePage, c.separator, &lines),
                      CsvTextFile::Reading::Read);
            EXPECT_EQ(LinesOf(lines), c.lines) << c.text.toStdString();
        }
    }
}

TEST_F(CsvTextFileTest, SplitsAtEverySeparatorOutsideQuotesIntoTheFirstLinesColumns) {
    struct Case {
        QString separator;
        QStringList lines;
        int columns;
        QList<QStringList> rows;
        // Whether each line's fields match the first line's.
        QList<bool> fits;
    };
    const Case cases[] = {
        // Two values and a separator at the end: three columns, the third empty.
        {u";"_s,
         {u"a;b;"_s, u"c;d;e"_s},
         3,
         {{u"a"_s, u"b"_s, u""_s}, {u"c"_s, u"d"_s, u"e"_s}},
         {true, true}},
        // Values beyond the first line's columns are dropped; missing ones are empty; neither line
        // fits the file.
        {u","_s,
         {u"a,b"_s, u"c,d,e,f"_s, u"g"_s},
         2,
         {{u"a"_s, u"b"_s}, {u"c"_s, u"d"_s}, {u"g"_s, u""_s}},
         {true, false, false}},
        // A quoted separator stays in its value; ="..." and "..." lose their quotation marks.
        {u";"_s, {u"=\"0012\";\"x;y\";\"\""_s}, 3, {{u"0012"_s, u"x;y"_s, u""_s}}, {true}},
        // Doubled quotation marks inside quotes are one; a line break inside quotes is kept.
        {u","_s,
         {u"V440,\"Винт 4x40, \"\"мет.\"\"\",0.19"_s, u"V441,\"ред\r\nдва\",1"_s},
         3,
         {{u"V440"_s, u"Винт 4x40, \"мет.\""_s, u"0.19"_s}, {u"V441"_s, u"ред\r\nдва"_s, u"1"_s}},
         {true, true}},
        // A quotation mark inside an unquoted value is a character; one that closes a quoted value
        // before other text, or is never closed, leaves the line misquoted.
        {u";"_s,
         {u"a;5\" болт;c"_s, u"a;\"Винт \"мет.\"\";c"_s, u"a;\"b;c"_s},
         3,
         {{u"a"_s, u"5\" болт"_s, u"c"_s}, {u"a"_s, u"Винт мет.\"\""_s, u"c"_s}, {u"a"_s, u"b;c"_s, u""_s}},
         {true, false, false}},
        {u"{tab}"_s, {u"a\tb\t\tc"_s}, 4, {{u"a"_s, u"b"_s, u""_s, u"c"_s}}, {true}},
        // A separator text of more than one character splits nothing.
        {u"::"_s, {u"a::b"_s}, 1, {{u"a::b"_s}}, {true}},
        {u""_s, {u"a;b"_s}, 1, {{u"a;b"_s}}, {true}},
    };
    for (const Case& c : cases) {
        CsvLines lines;
        for (const QString& line : c.lines)
            lines.Append(line);
        CsvTable table;
        table.Build(lines, CsvTable::SeparatorChar(c.separator));
        ASSERT_EQ(table.ColumnCount(), c.columns) << c.lines.join(u'|').toStdString();
        ASSERT_EQ(table.RowCount(), c.rows.size());
        for (int row = 0; row < table.RowCount(); ++row) {
            EXPECT_EQ(table.Cell(row, 0), QString::number(row + 1));
            QStringList cells;
            for (int column = 1; column <= table.ColumnCount(); ++column)
                cells << table.Cell(row, column);
            EXPECT_EQ(cells, c.rows[row]) << c.lines.join(u'|').toStdString();
            EXPECT_EQ(table.Fits(row), c.fits[row]) << c.lines[row].toStdString();
        }
    }
}

TEST_F(CsvTextFileTest, StripsTheQuotesOfAValue) {
    const std::pair<QString, QString> cases[] = {
        {u""_s, u""_s},
        {u"\""_s, u""_s},
        {u"=\"12\""_s, u"12"_s},
        {u"\"abc\""_s, u"abc"_s},
        {u"=12"_s, u"=12"_s},
        {u"a\"b"_s, u"a\"b"_s},
        {u"abc\""_s, u"abc\""_s},
        {u"=\""_s, u""_s},
        {u"\"a\"\"b\""_s, u"a\"b"_s},
        {u"\"\"x\"\""_s, u"x\"\""_s},
        // The compatible form quoted whole, as it is written when it holds the separator.
        {u"\"=\"\"a;\"\"\"\"b\"\"\""_s, u"a;\"b"_s},
        // The formula guard's apostrophe goes; any other stays.
        {u"'=1+2"_s, u"=1+2"_s},
        {u"\"''=1+2\""_s, u"'=1+2"_s},
        {u"'-5"_s, u"'-5"_s},
        {u"'abc"_s, u"'abc"_s},
    };
    for (const auto& [value, stripped] : cases)
        EXPECT_EQ(CsvTable::StripQuotes(value), stripped) << value.toStdString();
}

TEST_F(CsvTextFileTest, ChecksTheRangeAndTheRequiredFieldsInOrder) {
    QList<CCsvField> fields{CCsvField(0, u"код"_s, 0, 1), CCsvField(1, u"цена"_s, 1, 0)};
    const QString reversed =
        u"Задали сте невалиден диапазон. Номерът на началния ред е по-висок от крайния."_s;
    const QString beyond =
        u"Задали сте невалиден диапазон. Номерът на началния и/или на крайния ред надвишават "
        u"общия брой прочетени редове от файла."_s;
    const QString required = u"Не сте асоциирали всички задължителни полета с колони от CSV файла. Моля, "
                             u"направете необходимите асоцииации за да продължите."_s;
    struct Case {
        int first, last, total, codeColumn;
        QString message;
    };
    const Case cases[] = {
        // A first row of 0 (or below) passes: there is no lower bound, and 0 to 0 passes an
        // empty file's range.
        {3, 2, 5, -1, reversed}, {0, 2, 5, 1, {}},     {0, 0, 0, 1, {}},     {0, 0, 0, -1, required},
        {-1, 3, 5, 1, {}},       {2, 6, 5, 1, beyond}, {6, 6, 5, 1, beyond}, {1, 5, 5, -1, required},
        {1, 5, 5, 2, {}},        {5, 5, 5, 1, {}},
    };
    for (const Case& c : cases) {
        fields[0].column = c.codeColumn;
        EXPECT_EQ(CCsvImportDlg::CheckChoice(c.first, c.last, c.total, fields), c.message)
            << c.first << ".." << c.last << " of " << c.total;
    }
}

} // namespace
