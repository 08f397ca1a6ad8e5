/*
 * Checks how CSV fields are built from the profile's "CsvSep" and "CsvExportCompatibilityMode"
 * settings and from the default locale. It also checks how CCsvExport asks for an output path
 * through a file dialog and then writes the lines it has collected. Each test runs in a
 * TestEnvironment fixture that supplies a temporary folder, a profile and a queue of dialog
 * answers. A test pushes an answer with fileDialogs().push before calling SelectOutputPathname,
 * and an empty queue acts as a cancelled dialog. The last test runs formula-like texts through
 * every mode, separator and encoding, then reads the files back with a spreadsheet-like reader.
 */
#include "helperfunc/CsvExport.h"
#include "helperfunc/CsvField.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/SpreadsheetCsvReader.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The test's own profile and file dialogs; the default locale is put back afterwards.
class CsvExportTest : public TestEnvironment {
protected:
    // Builds the full path of a file inside the fixture's temporary folder.
    QString path(const QString& name) const { return tempPath() + u'/' + name; }
    // Returns an empty array when the file cannot be opened, so a missing file shows up as a
    // failed comparison rather than an error of its own.
    static QByteArray readAll(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Built from QLocale(), the default in force when the fixture is created. As a member it lives
    // exactly as long as the test does.
    const ScopedDefaultLocale m_locale{QLocale()};
};

TEST_F(CsvExportTest, PrepareCsvFieldFollowsTheOptions) {
    // One row of the table: the settings written before the call, the inputs to PrepareCsvField,
    // and the exact text expected back.
    struct Case {
        QString separator; // null: "CsvSep" not set
        // Value written to "CsvExportCompatibilityMode"; the rows use 0, 1 and 2.
        int compatibility;
        QLocale::Language locale;
        QString value;
        bool numeric;
        // When false the separator follows the field; when true nothing follows, as for the last
        // column of a row.
        bool last;
        QString expected;
    };
    const QLocale::Language bg = QLocale::Bulgarian;
    const QLocale::Language en = QLocale::English;
    // Worked rows: an empty "CsvSep" still gives the Bulgarian decimal comma, and "1.234.5" has
    // every point replaced. In mode 1 a text field becomes ="..." while a number is only quoted,
    // and mode 2 leaves numbers bare. The 9-character cut comes before the "{tab}" check, so
    // "{tab}56789x" becomes "{tab}5678", which is no longer the exact text.
    const Case cases[] = {
        // The locale's separators: Bulgarian has the decimal comma and so ";" between fields.
        {{}, 0, bg, u"12.50"_s, true, false, u"12,50;"_s},
        {u""_s, 0, bg, u"12.50"_s, true, true, u"12,50"_s},
        {{}, 0, en, u"12.50"_s, true, false, u"12.50,"_s},
        {{}, 0, bg, u"abc"_s, false, false, u"\"abc\";"_s},
        // With "," as separator the point stays; any other separator takes the locale's decimal.
        {u","_s, 0, bg, u"12.50"_s, true, false, u"12.50,"_s},
        {u";"_s, 0, bg, u"1.234.5"_s, true, false, u"1,234,5;"_s},
        {u"|"_s, 0, en, u"12.50"_s, true, false, u"12.50|"_s},
        // Quotation marks doubled; separators, line breaks and apostrophes left alone.
        {u";"_s, 0, en, u"Кафе \"Арома\""_s, false, true, u"\"Кафе \"\"Арома\"\"\""_s},
        {u";"_s, 0, en, u"a;b\r\nc'd"_s, false, false, u"\"a;b\r\nc'd\";"_s},
        // Compatibility mode 1 keeps leading zeros in spreadsheets.
        {u";"_s, 1, en, u"007"_s, false, true, u"=\"007\""_s},
        {u";"_s, 1, en, u"7"_s, true, true, u"\"7\""_s},
        {u";"_s, 1, en, u"x\"y"_s, false, false, u"=\"x\"\"y\";"_s},
        {u";"_s, 1, bg, u"7.5"_s, true, false, u"\"7,5\";"_s},
        {u";"_s, 2, en, u"7"_s, true, false, u"7;"_s},
        // "{tab}" is one tab character; only the exact text is.
        {u"{tab}"_s, 0, bg, u"1.5"_s, true, false, u"1,5\t"_s},
        {u"{tab}"_s, 0, en, u"x"_s, false, false, u"\"x\"\t"_s},
        {u"{TAB}"_s, 0, en, u"x"_s, false, false, u"\"x\"{TAB}"_s},
        // A separator longer than 9 characters is cut to 9.
        {u"0123456789ab"_s, 0, en, u"x"_s, false, false, u"\"x\"012345678"_s},
        {u"{tab}56789x"_s, 0, en, u"x"_s, false, false, u"\"x\"{tab}5678"_s},
    };
    // Each row sets its own options. "CsvSep" is written only when the row gives one and is
    // replaced by a null string afterwards, so a row without a separator does not see one left by
    // an earlier row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString() + " sep=" + c.separator.toStdString());
        if (!c.separator.isNull()) {
            ASSERT_TRUE(Profile::WriteString(u"Settings"_s, u"CsvSep"_s, c.separator));
        }
        // The mode is written for every row, so it needs no clearing.
        ASSERT_TRUE(Profile::WriteInt(u"Settings"_s, u"CsvExportCompatibilityMode"_s, c.compatibility));
        // The decimal character comes from the default locale set here.
        QLocale::setDefault(QLocale(c.locale));
        // Each row is checked twice, once with the profile read inside the call and once with
        // options read up front, and both must give the same text.
        EXPECT_EQ(PrepareCsvField(c.value, c.numeric, c.last), c.expected);
        EXPECT_EQ(PrepareCsvField(c.value, c.numeric, c.last, CsvFieldOptions::Read()), c.expected);
        if (!c.separator.isNull()) {
            ASSERT_TRUE(Profile::WriteString(u"Settings"_s, u"CsvSep"_s, QString()));
        }
    }
}

// An export reads the options once, at its start: what the profile says later does not change the
// fields it goes on writing.
TEST_F(CsvExportTest, FieldsFollowTheOptionsReadAtTheStart) {
    // The options are set to Bulgarian, "|" and mode 1 and read once, then every setting is
    // changed. The expected texts all still show the first set: comma decimals, "|" separators and
    // mode 1 quoting.
    QLocale::setDefault(QLocale(QLocale::Bulgarian));
    Profile::WriteString(u"Settings"_s, u"CsvSep"_s, u"|"_s);
    Profile::WriteInt(u"Settings"_s, u"CsvExportCompatibilityMode"_s, 1);
    const CsvFieldOptions options = CsvFieldOptions::Read();
    Profile::WriteString(u"Settings"_s, u"CsvSep"_s, u";"_s);
    Profile::WriteInt(u"Settings"_s, u"CsvExportCompatibilityMode"_s, 0);
    QLocale::setDefault(QLocale::c());
    // A number in mode 1 is quoted without "=", and its decimal point becomes the Bulgarian comma.
    EXPECT_EQ(PrepareCsvField(u"7.5"_s, true, false, options), u"\"7,5\"|"_s);
    // The second argument is "last", so no separator follows. A caption takes the ="..." form that
    // mode 1 gives text.
    EXPECT_EQ(PrepareCsvFieldCaption(u"код"_s, true, options), u"=\"код\""_s);
    QString line;
    // "a|b" holds the separator, so its mode 1 form ="a|b" is itself wrapped in quotes with its
    // own quotes doubled, and a reader sees one cell.
    AppendCsvField(&line, u"a|b"_s, false, false, options);
    AppendCsvField(&line, u"-2.25"_s, true, true, options);
    EXPECT_EQ(line, u"\"=\"\"a|b\"\"\"|\"-2,25\""_s);
    // Applies only the decimal rule of the options, with no quoting and no separator.
    EXPECT_EQ(CsvDecimalNumber(u"1.5"_s, options), u"1,5"_s);
}

TEST_F(CsvExportTest, CaptionIsATextField) {
    Profile::WriteString(u"Settings"_s, u"CsvSep"_s, u";"_s);
    // A caption is quoted as text with its inner quotes doubled. In the next call "12.5" is also
    // quoted as text rather than treated as a number, and only the second argument decides the
    // trailing separator.
    EXPECT_EQ(PrepareCsvFieldCaption(u"Цена \"с ДДС\""_s, false), u"\"Цена \"\"с ДДС\"\"\";"_s);
    EXPECT_EQ(PrepareCsvFieldCaption(u"12.5"_s, true), u"\"12.5\""_s);
}

TEST_F(CsvExportTest, PurgeDashReplacesOnlyTheLoneDash) {
    const std::pair<QString, QString> cases[] = {
        {u"-"_s, u"0"_s}, {u"--"_s, u"--"_s}, {u" -"_s, u" -"_s}, {u"-5"_s, u"-5"_s}, {u""_s, u""_s}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CsvPurgeDash(text), expected) << text.toStdString();
}

// The chosen name is kept when it ends in .csv or .txt in any letter case. Any other ending, a
// bare name, a name that is just "csv", or one with ".txt" earlier on gets ".csv" appended.
TEST_F(CsvExportTest, SelectOutputPathnameAppendsCsvUnlessCsvOrTxt) {
    const std::pair<QString, QString> cases[] = {
        {u"/data/report.TXT"_s, u"/data/report.TXT"_s}, {u"/data/report.Csv"_s, u"/data/report.Csv"_s},
        {u"/data/name.dat"_s, u"/data/name.dat.csv"_s}, {u"/data/name"_s, u"/data/name.csv"_s},
        {u"/data/csv"_s, u"/data/csv.csv"_s},           {u"a.txt.x"_s, u"a.txt.x.csv"_s},
    };
    for (const auto& [chosen, expected] : cases) {
        // A fresh exporter for each row, built with the proposed path that the dialog must offer
        // as its default.
        CCsvExport csv(u"/home/op/Фактури.csv"_s);
        fileDialogs().push(chosen);
        // 1 means a path was chosen.
        EXPECT_EQ(csv.SelectOutputPathname(), 1);
        EXPECT_EQ(csv.GetOutputPathname(), expected);
        // requests() records each dialog shown; last() is the one this row triggered.
        const FileDialogAnswer::Request asked = fileDialogs().requests().last();
        EXPECT_EQ(asked.title, u"Експорт в CSV"_s);
        EXPECT_EQ(asked.defaultPath, u"/home/op/Фактури.csv"_s);
        // The filter is pipe-separated: description and pattern pairs, ended by "||".
        EXPECT_EQ(asked.filter, u"CSV документи (*.csv)|*.csv|Всички документи (*.*)|*.*||"_s);
    }
}

TEST_F(CsvExportTest, CancelledDialogChoosesNothingAndSaveWritesNothing) {
    CCsvExport csv(path(u"out.csv"_s));
    // Data is added, yet nothing reaches the disk, because no path has been chosen.
    csv.Add(u"a;b\r\n"_s);
    EXPECT_EQ(csv.Save(), 0);                 // before any choice
    EXPECT_EQ(csv.SelectOutputPathname(), 0); // nothing queued: the operator cancels
    // A cancel leaves the output path empty even though a proposed path was given at construction.
    EXPECT_TRUE(csv.GetOutputPathname().isEmpty());
    EXPECT_EQ(csv.Save(), 0);
    EXPECT_FALSE(QFile::exists(path(u"out.csv"_s)));
}

TEST_F(CsvExportTest, SaveWritesUtf8WithByteOrderMark) {
    // No proposed path, and the default (non-ANSI) mode, which writes UTF-8.
    CCsvExport csv;
    csv.Add(u"\"Име\";\"Цена\"\r\n"_s);
    // Add stores text as given, with no line break of its own; lines end only where "\r\n" is
    // added.
    csv.Add(u"\"Кафе ✔\";12,50"_s);
    csv.Add(u"\r\n"_s);
    // "out" has no extension, so the file is written as out.csv.
    fileDialogs().push(path(u"out"_s));
    ASSERT_EQ(csv.SelectOutputPathname(), 1);
    ASSERT_EQ(csv.Save(), 1);
    // The three-byte UTF-8 byte order mark comes first, then the added pieces joined in order.
    EXPECT_EQ(readAll(path(u"out.csv"_s)),
              QByteArray("\xEF\xBB\xBF") + u"\"Име\";\"Цена\"\r\n\"Кафе ✔\";12,50\r\n"_s.toUtf8());
    // Save leaves the collected pieces in place, one entry for each Add call.
    ASSERT_EQ(csv.GetData()->size(), 3);
}

TEST_F(CsvExportTest, AnsiModeWritesCodePage1251WithCheckMarksAsX) {
    // The second constructor argument 1 selects the ANSI output.
    CCsvExport csv(QString(), 1);
    csv.Add(u"Кафе;✔;中\r\n"_s);
    // Add has already turned the check mark into "X", before any encoding; the Chinese character
    // stays in the data.
    EXPECT_EQ(csv.GetData()->first(), u"Кафе;X;中\r\n"_s);
    fileDialogs().push(path(u"out.txt"_s));
    ASSERT_EQ(csv.SelectOutputPathname(), 1);
    ASSERT_EQ(csv.Save(), 1);
    // On writing, a character the code page cannot hold becomes "?", and no byte order mark is
    // written.
    EXPECT_EQ(readAll(path(u"out.txt"_s)), QByteArray("\xCA\xE0\xF4\xE5;X;?\r\n"));
}

TEST_F(CsvExportTest, SaveReplacesAnExistingFileAndFailsOnAnUnwritablePath) {
    QFile old(path(u"out.csv"_s));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // 100 bytes of filler, so that any leftover tail of the old file would show in the comparison.
    old.write(QByteArray(100, 'z'));
    old.close();

    CCsvExport csv(QString(), 1);
    csv.Add(u"1"_s);
    fileDialogs().push(path(u"out.csv"_s));
    ASSERT_EQ(csv.SelectOutputPathname(), 1);
    ASSERT_EQ(csv.Save(), 1);
    // Only the new single byte remains: the old content is replaced, not partly overwritten.
    EXPECT_EQ(readAll(path(u"out.csv"_s)), QByteArray("1"));

    // The folder does not exist. The dialog answer is still accepted, but Save returns 0.
    fileDialogs().push(path(u"missing-folder/out.csv"_s));
    ASSERT_EQ(csv.SelectOutputPathname(), 1);
    EXPECT_EQ(csv.Save(), 0);
}

} // namespace

namespace {

// Texts a spreadsheet would run as formulas, however they are dressed, and a few plain values.
const QString kFormulaTexts[] = {
    u"=1+2"_s,    u"+1+2"_s,    u"-1+2"_s,      u"@SUM(A1)"_s, u" =1+2"_s,       u"\t=1+2"_s,
    u"\r=1+2"_s,  u"\n=1+2"_s,  u"\uFF1D1+2"_s, u"-"_s,        u"-inf"_s,        u"a;=1+2"_s,
    u"a,=1+2"_s,  u"a\t=1+2"_s, u"a\r\n=1+2"_s, u"x\"=1+2"_s,  u"x\";=1+2;\""_s, u"a|=1+2"_s,
    u"a::=1+2"_s, u"=\"\"&1"_s, u"\"=1+2\""_s,  u"-12.5"_s,    u"42"_s,          u"Кафе"_s,
};

} // namespace

// Builds a three-column file for every mix of mode, separator setting, ANSI flag and numeric flag,
// with each formula-like text in the middle column. It reads the file back as a spreadsheet would
// and checks that no middle cell runs as a formula, yet its value can still be recovered.
TEST_F(CsvExportTest, NoFieldRunsAsAFormulaInAnyModeSeparatorOrEncoding) {
    // English keeps the decimal point, so numeric values such as "-12.5" keep their text under
    // every separator.
    QLocale::setDefault(QLocale(QLocale::English));
    const QString separators[] = {u","_s, u";"_s, u"{tab}"_s, u"|"_s, u"::"_s};
    // Counts the files, so each combination writes its own f<n>.csv.
    int file = 0;
    for (const int mode : {0, 1, 2}) {
        ASSERT_TRUE(Profile::WriteInt(u"Settings"_s, u"CsvExportCompatibilityMode"_s, mode));
        for (const QString& separatorSetting : separators) {
            ASSERT_TRUE(Profile::WriteString(u"Settings"_s, u"CsvSep"_s, separatorSetting));
            // The reader needs the real separator, so the "{tab}" setting becomes a tab character
            // here.
            const QString separator = separatorSetting == u"{tab}"_s ? u"\t"_s : separatorSetting;
            for (const int ansi : {0, 1}) {
                for (const bool numeric : {false, true}) {
                    CCsvExport csv(QString(), ansi);
                    // No options object is passed, so the fields follow the mode and separator
                    // just written to the profile.
                    for (const QString& value : kFormulaTexts)
                        csv.Add(PrepareCsvField(u"A"_s, false, false) +
                                PrepareCsvField(value, numeric, false) +
                                PrepareCsvField(u"Z"_s, false, true) + u"\r\n"_s);
                    const QString name = path(u"f%1.csv"_s.arg(++file));
                    fileDialogs().push(name);
                    ASSERT_EQ(csv.SelectOutputPathname(), 1);
                    ASSERT_EQ(csv.Save(), 1);
                    const QByteArray bytes = readAll(name);
                    // UTF-8 files skip the three byte order mark bytes; ANSI files have none and
                    // are decoded with FromAnsi.
                    const QString text = ansi ? FromAnsi(bytes) : QString::fromUtf8(bytes.mid(3));
                    const QList<QStringList> records = SpreadsheetCsvReader::Records(text, separator);
                    // One record for each text, so no value may break a line or spill into an
                    // extra record.
                    ASSERT_EQ(records.size(), qsizetype(std::size(kFormulaTexts)));
                    for (qsizetype row = 0; row < records.size(); ++row) {
                        const QString value = kFormulaTexts[row];
                        SCOPED_TRACE(u"mode %1 sep %2 ansi %3 numeric %4 value %5"_s.arg(mode)
                                         .arg(separatorSetting)
                                         .arg(ansi)
                                         .arg(numeric)
                                         .arg(value)
                                         .toStdString());
                        // Exactly three cells, so no separator inside a value may split it.
                        ASSERT_EQ(records[row].size(), 3);
                        // In mode 1 even the plain text "A" is written as ="A", and the reader
                        // keeps it in that form.
                        EXPECT_EQ(records[row][0], mode == 1 ? u"=\"A\""_s : u"A"_s);
                        const QString cell = records[row][1];
                        EXPECT_FALSE(SpreadsheetCsvReader::RunsAsFormula(cell)) << cell.toStdString();
                        // The value is still there to be read: as it stands, after an apostrophe,
                        // or as the text of a ="..." formula.
                        const QString shown = SpreadsheetCsvReader::IsTextLiteralFormula(cell)
                                                  ? SpreadsheetCsvReader::LiteralText(cell)
                                              : cell.startsWith(u'\'') && !value.startsWith(u'\'')
                                                  ? cell.mid(1)
                                                  : cell;
                        // In ANSI files, characters outside the code page come back as ToAnsi and
                        // then FromAnsi make them, so the expected text goes through the same
                        // round trip.
                        EXPECT_EQ(shown, ansi ? FromAnsi(ToAnsi(value)) : value);
                    }
                }
            }
        }
    }
}

// Worked rows: "+359" stays because it is a plain number, while "+359 88" and "-inf" are not
// numbers and get the mark. A minus before a non-ASCII digit is marked too. A leading tab is
// marked even before ordinary text, but spaces alone ("   ") are not.
TEST_F(CsvExportTest, DefuseCsvFormulaMarksOnlyFormulas) {
    const std::pair<QString, QString> cases[] = {
        {u"обикновен"_s, u"обикновен"_s},
        {u"-12.5"_s, u"-12.5"_s},
        {u" -5 "_s, u" -5 "_s},
        {u"+359"_s, u"+359"_s},
        {u"+359 88"_s, u"'+359 88"_s},
        {u"=1+2"_s, u"'=1+2"_s},
        {u"  @A1"_s, u"'  @A1"_s},
        {u"\n=1"_s, u"'\n=1"_s},
        {u"\tтекст"_s, u"'\tтекст"_s},
        {u"\uFF0B1"_s, u"'\uFF0B1"_s},
        {u"-inf"_s, u"'-inf"_s},
        {u"-\u0663"_s, u"'-\u0663"_s},
        {u"a=1"_s, u"a=1"_s},
        {u"   "_s, u"   "_s},
        // A formula behind an apostrophe gets one more, so that the mark can be taken off again.
        {u"'=1+2"_s, u"''=1+2"_s},
        {u"''-x"_s, u"'''-x"_s},
        {u"'-5"_s, u"'-5"_s},
        {u"'текст"_s, u"'текст"_s},
        {QString(), QString()},
    };
    // RestoreCsvFormula undoes exactly one added mark. "'-5" is the same in both directions, while
    // "''-x" becomes "'''-x" and comes back.
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(DefuseCsvFormula(text), expected) << text.toStdString();
        // A file's reader takes the mark off: every text comes back as it was.
        EXPECT_EQ(RestoreCsvFormula(expected), text) << text.toStdString();
    }
}
