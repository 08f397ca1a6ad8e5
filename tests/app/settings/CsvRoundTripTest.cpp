// Every CSV and text file the program writes reads back through its CSV import to the values it
// wrote: each export of the items register and the invoice list, under every field separator the
// settings offer, on a Bulgarian desktop (decimal comma) and on one of the C locale, with names that
// hold the separator, quotation marks and line breaks. The price update reads the register's files
// back into the prices they were written from; a file from a spreadsheet with misquoted lines has
// those lines refused and counted, never stored from the wrong columns.
#include "app/browser/InvoiceListExport.h"
#include "app/items/ItemsCsvImport.h"
#include "app/partners/PartnersCsvImport.h"
#include "app/settings/CCsvImportDlg.h"
#include "app/settings/CsvTable.h"
#include "app/settings/CsvTextFile.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/CsvExport.h"
#include "helperfunc/CsvField.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/items/ItemsRegisterFixture.h"
#include "tests/app/settings/CsvDialogDriving.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ScopedLocale.h"

#include <QFile>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using namespace CsvDialogDriving;
using Register = CNomenclaturesDlg;

// The choices of the settings page: the locale's separator, ",", ";" and the tab.
const QString kSeparatorSettings[] = {QString(), u","_s, u";"_s, u"{tab}"_s};

// An item of the register, with texts that a reader splitting at every separator, or at every line
// end, would misread.
struct RoundTripItem {
    QString code;
    QString name;
    QString unit;
    double price1;
    double price2;
    double cost;
    QString barcode;
    QString location;
};

const RoundTripItem kItems[] = {
    {u"V440"_s, u"Винт 4x40, \"мет.\""_s, u"бр."_s, 0.19, 0.16, 0.1, u"3800000000440"_s,
     u"Рафт \"А\"; ред 2"_s},
    {u"V441"_s, u"Болт; М8"_s, u"бр."_s, 1.25, 1.1, 0.8, u"3800000000441"_s, u"Рафт 1"_s},
    {u"V442"_s, u"Гайка\r\nМ6"_s, u"кг"_s, 12.5, 11.75, 9, QString(), u"ред\nдва"_s},
    {u"V443"_s, u"Шайба\tплоска"_s, u"бр."_s, 0.05, 0.04, 0.02, u"380\t1"_s, QString()},
    {u"V444"_s, u"\"Цитат\" в началото"_s, u"м"_s, 1234.5, 1000, 800.25, QString(), u"=A1"_s},
    {u"V445"_s, u"=1+2"_s, u"бр."_s, 7, 6.5, 3, QString(), u"'=x"_s},
    {u"V446"_s, u"-5 мм"_s, u"бр."_s, 2, 1.5, 1, u"@1"_s, u"+359"_s},
};

// The register's exports: every shown column as CSV and as tab separated text, the prices, the
// barcodes and the quantities.
const int kExports[] = {Register::ID_EXPORT_CSV, Register::ID_EXPORT_TEXT, Register::ID_EXPORT_PRICES,
                        Register::ID_EXPORT_BARCODES, Register::ID_EXPORT_QUANTITIES};

// The read-back table of a file: its lines split by the import's reading.
struct ReadBack {
    CsvLines lines;
    CsvTable table;

    ReadBack(const QString& path, int codePage, QChar separator) {
        EXPECT_EQ(CsvTextFile::ReadLines(path, codePage, separator, &lines), CsvTextFile::Reading::Read);
        table.Build(lines, separator);
    }
    // The file column of a caption of the first line; 0 when none.
    int ColumnOf(const QString& caption) const {
        for (int column = 1; column <= table.ColumnCount(); ++column) {
            if (table.Cell(0, column) == caption)
                return column;
        }
        return 0;
    }
};

double NumberOf(const QString& text) {
    double value = -1;
    EXPECT_TRUE(ItemsCsvImport::ParseNumber(text, &value)) << text.toStdString();
    return value;
}

class CsvRoundTripTest : public ItemsRegisterFixture, public ::testing::WithParamInterface<bool> {
protected:
    CsvRoundTripTest()
        : m_desktop(GetParam() ? QLocale(QLocale::Bulgarian, QLocale::Bulgaria) : QLocale::c()) {
        CCsvImportDlg::Install();
    }
    ~CsvRoundTripTest() override { SetCsvImportDialog({}); }

    void InsertItems() {
        for (const RoundTripItem& item : kItems)
            TestItem(item.code)
                .Name(item.name)
                .Units(item.unit)
                .Price1(item.price1)
                .Price2(item.price2)
                .CostPrice(item.cost)
                .Barcode(item.barcode)
                .Location(item.location)
                .Insert(doc());
    }

    // The separator the writers put between fields under the current setting.
    static QChar WrittenSeparator(bool text) { return text ? QChar(u'\t') : CsvFieldSeparator().at(0); }

    // Runs the price update on the file: the code and the two prices associated by the captions of
    // its first line, the caption line left out.
    void UpdatePrices(const QString& path, int codeColumn, int price1Column, int price2Column) {
        fileDialogs().push(path);
        Profile::WriteInt(Profile::Settings, u"DefaultCsvEncodingForImport"_s, 0);
        bool driven = false;
        OnNextModal([&](QWidget* dialog) {
            driven = true;
            Associate(dialog, codeColumn, u"номенклатурен код"_s);
            Associate(dialog, price1Column, u"прод. цена #1 без ДДС"_s);
            Associate(dialog, price2Column, u"прод. цена #2 без ДДС"_s);
            Click(dialog, Dlg::IdcFromStart);
            Retype(Control<CNumericEdit>(dialog, Dlg::IdcFirstRow), u"2"_s);
            Click(dialog, 1);
        });
        view().HandleCommand(Register::ID_IMPORT_PRICES_CSV);
        EXPECT_TRUE(driven);
    }

    static QString PriceOutcome(int written, int invalid) {
        return u"Актуализирани артикули: %1.\r\nПропуснати редове без код или стойност: 0.\r\nПропуснати "
               u"редове с непознат код: 0.\r\nПропуснати редове с невалидни стойности: %2."_s.arg(written)
                   .arg(invalid);
    }

    // A file of the text in UTF-8 in the test's folder.
    QString WriteFile(const QString& name, const QString& text) {
        const QString path = tempPath() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    QString StoredPrices() {
        return rows("SELECT code, price_1, price_2 FROM stocks ORDER BY code;").join(u' ');
    }

private:
    const ScopedDefaultLocale m_desktop;
};

TEST_P(CsvRoundTripTest, EveryRegisterExportReadsBackToItsValuesUnderEverySeparator) {
    InsertItems();
    openRegister();
    const QString stored = StoredPrices();
    for (const QString& setting : kSeparatorSettings) {
        for (const int compatible : {0, 1}) {
            Profile::WriteString(Profile::Settings, u"CsvSep"_s, setting);
            Profile::WriteInt(Profile::Settings, u"CsvExportCompatibilityMode"_s, compatible);
            for (const int command : kExports) {
                const bool text = command == Register::ID_EXPORT_TEXT;
                const std::string what = u"CsvSep \"%1\", mode %2, command %3"_s.arg(setting)
                                             .arg(compatible)
                                             .arg(command)
                                             .toStdString();
                const QString path = tempPath() + u"/износ %1.%2"_s.arg(command).arg(text ? u"txt" : u"csv");
                recorder().clear();
                fileDialogs().push(path);
                view().HandleCommand(command);
                ASSERT_EQ(recorder().texts(), QStringList{u"Файлът беше записан успешно."_s}) << what;

                const ReadBack file(path, CsvTextFile::Utf8, WrittenSeparator(text));
                const CsvTable& table = file.table;
                ASSERT_EQ(table.RowCount(), int(std::size(kItems)) + 1) << what;
                const int code = file.ColumnOf(u"код"_s);
                ASSERT_EQ(code, 1) << what;
                for (int row = 0; row < table.RowCount(); ++row)
                    EXPECT_TRUE(table.Fits(row)) << what << " line " << row + 1;
                const std::pair<QString, QString RoundTripItem::*> texts[] = {
                    {u"наименование"_s, &RoundTripItem::name},
                    {u"мярка"_s, &RoundTripItem::unit},
                    {u"баркод"_s, &RoundTripItem::barcode},
                    {u"локация"_s, &RoundTripItem::location}};
                const std::pair<QString, double RoundTripItem::*> numbers[] = {
                    {u"прод. цена 1"_s, &RoundTripItem::price1},
                    {u"прод. цена 2"_s, &RoundTripItem::price2},
                    {u"себестойност"_s, &RoundTripItem::cost}};
                int compared = 0;
                QStringList codes;
                for (int row = 1; row < table.RowCount(); ++row) {
                    // The rows come in the list's order.
                    const auto item =
                        std::find_if(std::begin(kItems), std::end(kItems),
                                     [&](const RoundTripItem& i) { return i.code == table.Cell(row, code); });
                    ASSERT_NE(item, std::end(kItems)) << what << ' ' << table.Cell(row, code).toStdString();
                    codes << item->code;
                    for (const auto& [caption, member] : texts) {
                        if (const int column = file.ColumnOf(caption)) {
                            EXPECT_EQ(table.Cell(row, column), (*item).*member)
                                << what << ' ' << item->code.toStdString();
                            ++compared;
                        }
                    }
                    for (const auto& [caption, member] : numbers) {
                        if (const int column = file.ColumnOf(caption)) {
                            EXPECT_DOUBLE_EQ(NumberOf(table.Cell(row, column)), (*item).*member)
                                << what << ' ' << item->code.toStdString();
                            ++compared;
                        }
                    }
                }
                EXPECT_GT(compared, 0) << what;
                codes.sort();
                EXPECT_EQ(codes.size(), int(std::size(kItems))) << what;
                EXPECT_EQ(codes.removeDuplicates(), 0) << what;

                // The price update reads the prices back from every file that holds them.
                const int price1 = file.ColumnOf(u"прод. цена 1"_s);
                const int price2 = file.ColumnOf(u"прод. цена 2"_s);
                if (price1 == 0 || price2 == 0)
                    continue;
                exec("UPDATE stocks SET price_1 = 0, price_2 = 0;");
                recorder().clear();
                UpdatePrices(path, code, price1, price2);
                EXPECT_EQ(recorder().texts(), QStringList{PriceOutcome(int(std::size(kItems)), 0)}) << what;
                EXPECT_EQ(StoredPrices(), stored) << what;
                // The next export writes the list as it shows the stored prices.
                ASSERT_TRUE(reloadAndWait()) << what;
            }
        }
    }
}

// A file saved by a spreadsheet and then edited by hand: quoted values with the separator, a
// doubled quotation mark and a line break read as the spreadsheet wrote them; a line whose quotation
// mark is left open, and one with a field too many, are refused and counted, and the lines after
// them are read.
TEST_P(CsvRoundTripTest, ASpreadsheetFilesMisquotedLinesAreRefusedAndCountedNeverStoredShifted) {
    for (const RoundTripItem& item : kItems)
        TestItem(item.code).Name(item.code).Price1(9).Price2(9).Insert(doc());
    openRegister();
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s);
    const QString path = WriteFile(u"от таблица.csv"_s, u"код;наименование;цена 1;цена 2\r\n"
                                                        u"V440;\"Винт; 8\";0,29;0,26\r\n"
                                                        u"V441;\"Болт; 8\"\";1,35;1,20\r\n"
                                                        u"V442;\"Гайка\r\nМ6 \"\"кв.\"\"\";0,15;0,14\r\n"
                                                        u"V443;Шайба \"плоска\";0,07;0,06\r\n"
                                                        u"V444;Пружина;0,33;0,30;5\r\n"
                                                        u"V445;\"Скоба \"\"П\"\"\";0,11;0,10\r\n"_s);
    UpdatePrices(path, 1, 3, 4);
    EXPECT_EQ(recorder().texts(), QStringList{PriceOutcome(4, 2)});
    EXPECT_EQ(StoredPrices(), u"V440|0.29|0.26 V441|9|9 V442|0.15|0.14 V443|0.07|0.06 V444|9|9 V445|0.11|0.1 "
                              u"V446|9|9"_s);

    // The dialog's reading of the same file: seven lines, the quoted line break inside the third.
    const ReadBack read(path, CsvTextFile::Utf8, QChar(u';'));
    ASSERT_EQ(read.table.RowCount(), 7);
    EXPECT_EQ(read.table.Cell(3, 2), u"Гайка\r\nМ6 \"кв.\""_s);
    EXPECT_EQ(read.table.Cell(4, 2), u"Шайба \"плоска\""_s);
    QList<bool> fits;
    for (int row = 0; row < read.table.RowCount(); ++row)
        fits << read.table.Fits(row);
    EXPECT_EQ(fits, (QList<bool>{true, true, false, true, true, false, true}));
}

// The invoice list's CSV file, in UTF-8 and in code page 1251, under every separator and both
// quoting forms: the partners' names and addresses and the amounts read back as written.
TEST_P(CsvRoundTripTest, TheInvoiceListReadsBackToItsValuesUnderEverySeparator) {
    InvoiceExportOptions options;
    options.showAddress = true;
    options.showBasis = true;
    options.showStore = true;
    options.showCost = true;
    const QList<InvoiceExportColumn> columns = InvoiceListExport::Columns(options);
    QList<QStringList> rows;
    const QString names[] = {u"Фирма \"Изток\"; ООД"_s, u"Търговия, ЕТ"_s, u"Ред\r\nдва"_s, u"=ЕТ+1"_s,
                             u"-Север"_s};
    for (int at = 0; at < int(std::size(names)); ++at) {
        QStringList row;
        for (const InvoiceExportColumn& column : columns) {
            if (column.numeric)
                row << u"%1.%2"_s.arg(1000 * at + 12).arg(at * 11 % 100, 2, 10, QChar(u'0'));
            else if (column.csvCaption == u"наименование на клиент")
                row << names[at];
            else
                row << names[(at + 1) % int(std::size(names))] + u"\tи още"_s;
        }
        rows << row;
    }
    for (const QString& setting : kSeparatorSettings) {
        for (const int compatible : {0, 1}) {
            for (const int ansi : {0, 1}) {
                Profile::WriteString(Profile::Settings, u"CsvSep"_s, setting);
                Profile::WriteInt(Profile::Settings, u"CsvExportCompatibilityMode"_s, compatible);
                const std::string what =
                    u"CsvSep \"%1\", mode %2, ANSI %3"_s.arg(setting).arg(compatible).arg(ansi).toStdString();
                const QString path = tempPath() + u"/фактури.csv"_s;
                CCsvExport csv(u"фактури.csv"_s, ansi);
                fileDialogs().push(path);
                ASSERT_EQ(csv.SelectOutputPathname(), 1);
                for (const QString& line :
                     InvoiceListExport::CsvLines(columns, rows, CsvFieldOptions::Read()))
                    csv.Add(line);
                ASSERT_EQ(csv.Save(), 1) << what;

                const ReadBack file(path, ansi ? CsvTextFile::Cp1251 : CsvTextFile::Utf8,
                                    WrittenSeparator(false));
                ASSERT_EQ(file.table.RowCount(), rows.size() + 1) << what;
                ASSERT_EQ(file.table.ColumnCount(), columns.size()) << what;
                for (int column = 0; column < columns.size(); ++column)
                    EXPECT_EQ(file.table.Cell(0, column + 1), columns[column].csvCaption) << what;
                for (int row = 0; row < rows.size(); ++row) {
                    EXPECT_TRUE(file.table.Fits(row + 1)) << what;
                    for (int column = 0; column < columns.size(); ++column) {
                        const QString cell = file.table.Cell(row + 1, column + 1);
                        if (columns[column].numeric)
                            EXPECT_DOUBLE_EQ(NumberOf(cell), NumberOf(rows[row][column])) << what;
                        else
                            EXPECT_EQ(cell, rows[row][column]) << what;
                    }
                }
            }
        }
    }
}

// Every CSV import refuses the lines whose fields do not match the file's columns and counts them
// as invalid: the new items, the prices, the weights and the partners.
TEST_P(CsvRoundTripTest, EveryImportRefusesAndCountsTheLinesThatDoNotFitTheFile) {
    const QString path = WriteFile(u"редове.csv"_s, u"код;наименование;мярка;цена;тегло\r\n"
                                                    u"N1;\"Нов; 1\";бр.;1,5;2\r\n"
                                                    u"N2;\"Нов \"2\"\";бр.;2,5;3\r\n"
                                                    u"N3;Нов 3;бр.;3,5;4;5\r\n"_s);
    const ReadBack read(path, CsvTextFile::Utf8, QChar(u';'));
    const CsvTable& table = read.table;
    CsvRowRange range{2, -1, [&table](int row) { return table.Fits(row); }};
    const CsvChosenLines lines([&table](int row, int column) { return table.Cell(row, column); },
                               table.RowCount(), table.ColumnCount() + 1, range);
    using ItemsCsvImport::Kind;
    const auto associated = [](Kind kind, const QList<int>& columns) {
        QList<CCsvField> fields = ItemsCsvImport::Fields(kind);
        for (int at = 0; at < columns.size(); ++at)
            fields[at].column = columns[at];
        return fields;
    };

    ItemsCsvImport::Outcome outcome =
        ItemsCsvImport::Run(doc(), Kind::NewItems, associated(Kind::NewItems, {1, 2, 3}), lines);
    EXPECT_EQ(std::pair(outcome.written, outcome.invalid), std::pair(1, 2));
    EXPECT_EQ(rows("SELECT code, stock_name FROM stocks;"), QStringList{u"N1|Нов; 1"_s});
    TestItem(u"N2"_s).Name(u"N2"_s).Insert(doc());
    TestItem(u"N3"_s).Name(u"N3"_s).Insert(doc());
    outcome = ItemsCsvImport::Run(doc(), Kind::Prices, associated(Kind::Prices, {1, 4}), lines);
    EXPECT_EQ(std::pair(outcome.written, outcome.invalid), std::pair(1, 2));
    outcome = ItemsCsvImport::Run(doc(), Kind::Weights, associated(Kind::Weights, {1, 5}), lines);
    EXPECT_EQ(std::pair(outcome.written, outcome.invalid), std::pair(1, 2));
    EXPECT_EQ(rows("SELECT code, price_1 FROM stocks ORDER BY code;"),
              (QStringList{u"N1|1.5"_s, u"N2|0"_s, u"N3|0"_s}));
    EXPECT_EQ(rows("SELECT item_code, param_value_n FROM stocks_extended;"), QStringList{u"N1|2"_s});

    QList<CCsvField> partnerFields = PartnersCsvImport::Fields();
    partnerFields[PartnersCsvImport::Name].column = 2;
    partnerFields[PartnersCsvImport::City].column = 3;
    const PartnersCsvImport::Outcome partners = PartnersCsvImport::Import(doc(), partnerFields, lines);
    EXPECT_EQ(std::pair(partners.imported, partners.invalid), std::pair(1, 2));
    EXPECT_EQ(rows(ToAnsi(u"SELECT partner_name, partner_city FROM partners WHERE partner_city = 'бр.';"_s)),
              QStringList{u"Нов; 1|бр."_s});
}

INSTANTIATE_TEST_SUITE_P(BulgarianAndC, CsvRoundTripTest, ::testing::Bool());

} // namespace
