// The CSV import dialog as the registers open it: the file shown in columns, the separator found,
// columns associated with fields by the operator's clicks, the chosen rows, and the refusals.
#include "app/data/CBrinvastelDoc.h"
#include "app/items/ItemsCsvImport.h"
#include "app/settings/CCsvImportDlg.h"
#include "app/shell/CsvImport.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "tests/app/settings/CsvDialogDriving.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using namespace CsvDialogDriving;

class CsvImportDialogTest : public DatabaseFixture {
public:
    CSortedListCtrl* Target() const { return m_target; }

protected:
    CsvImportDialogTest() {
        CCsvImportDlg::Install();
        m_target = new CSortedListCtrl;
    }
    ~CsvImportDialogTest() override {
        SetCsvImportDialog({});
        delete m_target;
    }

    QString WriteFile(const QByteArray& bytes) {
        const QString path = tempPath() + u"/данни.csv"_s;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Opens the dialog on the file with the fields; `drive` acts in it as the operator.
    int Run(const QString& path, QList<CCsvField>* fields, const std::function<void(QWidget*)>& drive,
            CsvRowRange* range = nullptr) {
        bool driven = false;
        OnNextModal([&](QWidget* dialog) {
            driven = true;
            drive(dialog);
        });
        const int answer = RunCsvImportDialog(doc(), path, *fields, m_target, nullptr, range);
        EXPECT_TRUE(driven);
        return answer;
    }

    QStringList TargetRows() const {
        QStringList rows;
        for (int row = 0; row < m_target->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < m_target->GetColumnCount(); ++column)
                cells << m_target->GetItemText(row, column);
            rows << cells.join(u'|');
        }
        return rows;
    }

    CSortedListCtrl* m_target;
};

QList<CCsvField> PriceFields() {
    return {CCsvField(0, u"номенклатурен код"_s, 0, 1), CCsvField(1, u"прод. цена #1 без ДДС"_s, 1, 0),
            CCsvField(2, u"себестойност"_s, 1, 0)};
}

// The caller's list is emptied at once; a field id given twice keeps its first record.
TEST_F(CsvImportDialogTest, KeepsOneRecordPerFieldId) {
    Target()->InsertColumn(0, u"стара"_s);
    Target()->InsertItem(0, u"ред"_s);
    CCsvImportDlg dialog(&doc(), tempPath() + u"/няма.csv"_s, Target());
    EXPECT_EQ(Target()->GetItemCount(), 0);
    dialog.AddField(CCsvField(4, u"баркод"_s, 0, 0));
    dialog.AddField(CCsvField(4, u"двойник"_s, 1, 1));
    ASSERT_EQ(dialog.Fields().size(), 1);
    EXPECT_EQ(dialog.FindField(4)->caption, u"баркод"_s);
    EXPECT_EQ(dialog.FindField(4)->column, -1);
    EXPECT_EQ(dialog.FindField(5), nullptr);
}

TEST_F(CsvImportDialogTest, AssociatesColumnsAndHandsBackTheRowsAndTheRange) {
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s);
    const QString path =
        WriteFile(u"код;цена;цена с ДДС;себестойност\r\nА1;1,50;1,80;=\"0,9\"\r\n\r\nБ2;2;;1\r\n"_s.toUtf8());
    QList<CCsvField> fields = PriceFields();
    CsvRowRange range;
    const int answer = Run(
        path, &fields,
        [](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), u"Импорт на данни от CSV файл..."_s);
            EXPECT_EQ(Control<QComboBox>(dialog, Dlg::IdcSeparator)->currentText(), u";"_s);
            EXPECT_EQ(Control<CNumericEdit>(dialog, Dlg::IdcTotalRows)->text(), u"3"_s);
            EXPECT_EQ(Entries(dialog, Dlg::IdcFreeColumns),
                      (QStringList{u" колона #1"_s, u" колона #2"_s, u" колона #3"_s, u" колона #4"_s}));
            Associate(dialog, 4, u"себестойност"_s);
            Associate(dialog, 1, u"номенклатурен код"_s);
            // A column given back stands after the others and its field is free again.
            ClickEntry(dialog, Dlg::IdcAssociations, u" колона #4 -> себестойност"_s);
            Click(dialog, Dlg::IdRemoveAssociation);
            EXPECT_EQ(Entries(dialog, Dlg::IdcFreeColumns),
                      (QStringList{u" колона #2"_s, u" колона #3"_s, u" колона #4"_s}));
            Associate(dialog, 2, u"прод. цена #1 без ДДС"_s);
            Associate(dialog, 4, u"себестойност"_s);
            EXPECT_EQ(
                Entries(dialog, Dlg::IdcAssociations),
                (QStringList{u" колона #1 -> номенклатурен код"_s, u" колона #2 -> прод. цена #1 без ДДС"_s,
                             u" колона #4 -> себестойност"_s}));
            // The first line holds captions: the rows start at the second.
            Click(dialog, Dlg::IdcFromStart);
            Retype(Control<CNumericEdit>(dialog, Dlg::IdcFirstRow), u"2"_s);
            Click(dialog, 1);
        },
        &range);
    ASSERT_EQ(answer, 1);
    EXPECT_EQ(fields[0].column, 1);
    EXPECT_EQ(fields[1].column, 2);
    EXPECT_EQ(fields[2].column, 4);
    EXPECT_EQ(range.first, 2);
    EXPECT_EQ(range.last, 3);
    EXPECT_EQ(TargetRows(), (QStringList{u"1|код|цена|цена с ДДС|себестойност"_s, u"2|А1|1,50|1,80|0,9"_s,
                                         u"3|Б2|2||1"_s}));
    EXPECT_TRUE(recorder().texts().isEmpty());
}

// The separator of the settings splits nothing in the file: the others are tried, in order.
TEST_F(CsvImportDialogTest, FindsTheSeparatorOfTheFileInEitherEncoding) {
    const QString lines = u"код\tиме\tмярка\r\nА1\tЯбълки\tкг\r\n"_s;
    struct Case {
        const char* what;
        QString setting;
        int encoding;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8, tab", u","_s, 0, lines.toUtf8()},
        {"1251, semicolon", u"{tab}"_s, 1, ToAnsi(QString(lines).replace(u'\t', u';'))},
        {"UTF-8 with its mark, comma", u"|"_s, 0,
         "\xEF\xBB\xBF" + QString(lines).replace(u'\t', u',').toUtf8()},
    };
    for (const Case& c : cases) {
        Profile::WriteString(Profile::Settings, u"CsvSep"_s, c.setting);
        Profile::WriteInt(Profile::Settings, u"DefaultCsvEncodingForImport"_s, c.encoding);
        QList<CCsvField> fields{CCsvField(0, u"номенклатурен код"_s, 0, 1)};
        Run(WriteFile(c.bytes), &fields, [](QWidget* dialog) {
            EXPECT_FALSE(Control<QCheckBox>(dialog, Dlg::IdcDefaultSeparator)->isChecked());
            Click(dialog, 2);
        });
        EXPECT_EQ(TargetRows(), (QStringList{u"1|код|име|мярка"_s, u"2|А1|Ябълки|кг"_s})) << c.what;
    }
}

TEST_F(CsvImportDialogTest, ARereadingDropsTheAssociationsAndOkRefusesWhatIsMissing) {
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s);
    const QString path = WriteFile(ToAnsi(u"А1;Круши\r\nА2;Сливи\r\n"_s));
    QList<CCsvField> fields = PriceFields();
    CsvRowRange range;
    const int answer = Run(
        path, &fields,
        [this](QWidget* dialog) {
            // Code page 1251 read as UTF-8 is refused, naming the encoding chosen: no rows.
            EXPECT_EQ(recorder().texts(),
                      QStringList{u"Файлът не може да бъде прочетен с избраното кодиране „UNICODE UTF-8“. "
                                  u"Изберете в списъка кодирането, в което е записан файлът."_s});
            EXPECT_EQ(m_target->GetItemCount(), 0);
            EXPECT_EQ(Entries(dialog, Dlg::IdcFreeColumns), QStringList{});
            // Read again in code page 1251: the names are readable.
            ChooseByKeys(Control<QComboBox>(dialog, Dlg::IdcEncoding), u"КОДИРАНЕ: CP1251"_s);
            EXPECT_EQ(m_target->GetItemText(1, 2), u"Сливи"_s);
            Associate(dialog, 1, u"номенклатурен код"_s);
            Associate(dialog, 2, u"себестойност"_s);
            // Both columns are taken.
            EXPECT_EQ(Entries(dialog, Dlg::IdcFreeColumns), QStringList{});
            // Read again with the separator chosen anew: the associations go.
            ChooseByKeys(Control<QComboBox>(dialog, Dlg::IdcSeparator), u";"_s);
            EXPECT_EQ(Entries(dialog, Dlg::IdcAssociations), QStringList{});
            EXPECT_EQ(m_target->GetItemText(1, 2), u"Сливи"_s);
            recorder().clear();
            Click(dialog, 1);
            Associate(dialog, 2, u"себестойност"_s);
            Click(dialog, 1);
            Click(dialog, Dlg::IdcFromStart);
            Retype(Control<CNumericEdit>(dialog, Dlg::IdcFirstRow), u"3"_s);
            Associate(dialog, 1, u"номенклатурен код"_s);
            Click(dialog, 1);
            // A first row of 0 typed by hand passes the checks: there is no lower bound.
            Retype(Control<CNumericEdit>(dialog, Dlg::IdcFirstRow), u"0"_s);
            Click(dialog, 1);
        },
        &range);
    EXPECT_EQ(
        recorder().texts(),
        (QStringList{u"Не сте асоциирали всички задължителни полета с колони от CSV файла. Моля, "
                     u"направете необходимите асоцииации за да продължите."_s,
                     u"Не сте асоциирали всички задължителни полета с колони от CSV файла. Моля, "
                     u"направете необходимите асоцииации за да продължите."_s,
                     u"Задали сте невалиден диапазон. Номерът на началния ред е по-висок от крайния."_s}));
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.last, 2);
    // The list keeps what the dialog showed last; the range from 0 holds both lines.
    EXPECT_EQ(TargetRows(), (QStringList{u"1|А1|Круши"_s, u"2|А2|Сливи"_s}));
    EXPECT_EQ(CsvChosenLines(*m_target, range).size(), 2);
}

// A file whose lines end in a carriage return alone shows every line.
TEST_F(CsvImportDialogTest, ACarriageReturnAloneEndsALine) {
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s);
    Profile::WriteInt(Profile::Settings, u"DefaultCsvEncodingForImport"_s, 1);
    QString text;
    QStringList expected;
    for (int line = 1; line <= 50; ++line) {
        text += u"А%1;Круши %1\r"_s.arg(line);
        expected << u"%1|А%1|Круши %1"_s.arg(line);
    }
    QList<CCsvField> fields = PriceFields();
    Run(WriteFile(ToAnsi(text)), &fields, [](QWidget* dialog) {
        EXPECT_EQ(Control<CNumericEdit>(dialog, Dlg::IdcTotalRows)->text(), u"50"_s);
        Click(dialog, 2);
    });
    EXPECT_EQ(TargetRows(), expected);
    EXPECT_TRUE(recorder().texts().isEmpty());
}

// A file not in the encoding chosen is refused, naming the encoding itself (not the list entry's
// "КОДИРАНЕ: " caption): no rows, no columns.
TEST_F(CsvImportDialogTest, AFileNotInTheChosenEncodingIsRefusedNamingTheEncoding) {
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s);
    const QString text = u"код;име\r\nА1;Круши\r\n"_s;
    const struct {
        int encoding;
        QByteArray bytes;
        QString entry;
        QString name;
    } cases[] = {{0, ToAnsi(text), u"КОДИРАНЕ: UNICODE UTF-8"_s, u"UNICODE UTF-8"_s},
                 {1, text.toUtf8(), u"КОДИРАНЕ: CP1251"_s, u"CP1251"_s}};
    for (const auto& c : cases) {
        Profile::WriteInt(Profile::Settings, u"DefaultCsvEncodingForImport"_s, c.encoding);
        recorder().clear();
        QList<CCsvField> fields = PriceFields();
        Run(WriteFile(c.bytes), &fields, [&c](QWidget* dialog) {
            EXPECT_EQ(Control<QComboBox>(dialog, Dlg::IdcEncoding)->currentText(), c.entry);
            EXPECT_EQ(Control<CNumericEdit>(dialog, Dlg::IdcTotalRows)->text(), u"0"_s);
            EXPECT_EQ(Entries(dialog, Dlg::IdcFreeColumns), QStringList{});
            Click(dialog, 2);
        });
        EXPECT_EQ(TargetRows(), QStringList{});
        EXPECT_EQ(recorder().texts(),
                  QStringList{u"Файлът не може да бъде прочетен с избраното кодиране „%1“. "
                              u"Изберете в списъка кодирането, в което е записан файлът."_s.arg(c.name)});
    }
}

// Writes a file of `rows` lines, line n made by `line`; answers its size in bytes (-1 on failure).
qint64 WriteLines(const QString& path, int rows, const std::function<QByteArray(int)>& line) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    qint64 size = 0;
    QByteArray block;
    for (int row = 1; row <= rows; ++row) {
        block += line(row);
        if (block.size() > (1 << 20) || row == rows) {
            if (file.write(block) != block.size())
                return -1;
            size += block.size();
            block.clear();
        }
    }
    return size;
}

// A file of a million rows is read and shown without holding it more than about once: its lines in
// one text, split only where a cell is shown.
TEST_F(CsvImportDialogTest, AMillionRowsAreShownInAboutTheMemoryOfTheirText) {
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s);
    const QString path = tempPath() + u"/милион.csv"_s;
    constexpr int Rows = 1000000;
    const qint64 fileSize = WriteLines(path, Rows, [](int row) {
        return u"%1;Артикул номер %1;12,50;кг\r\n"_s.arg(row, 7, 10, QChar(u'0')).toUtf8();
    });
    ASSERT_GT(fileSize, 0);
    if (!PeakMemory::Reset() || PeakMemory::Kib() < 0)
        GTEST_SKIP() << "the peak memory of the process cannot be measured here";
    const qint64 before = PeakMemory::Kib();
    QList<CCsvField> fields = PriceFields();
    Run(path, &fields, [](QWidget* dialog) {
        EXPECT_EQ(Control<CNumericEdit>(dialog, Dlg::IdcTotalRows)->text(), u"1000000"_s);
        Click(dialog, 2);
    });
    ASSERT_EQ(m_target->GetItemCount(), Rows);
    EXPECT_EQ(m_target->GetItemText(Rows - 1, 2), u"Артикул номер 1000000"_s);
    EXPECT_EQ(m_target->GetItemText(0, 4), u"кг"_s);
    const qint64 grownKib = PeakMemory::Kib() - before;
    // The lines are kept in UTF-8, about the file's own bytes, and each line an offset: the whole
    // stays under twice the file's size.
    EXPECT_LT(grownKib * 1024, 2 * fileSize) << grownKib << " KiB for a file of " << fileSize << " bytes";
}

// The whole import of a million new items, from the dialog's reading to the committed items, takes
// the lines from the dialog's list as it goes: no second copy of the file is made, and the process
// grows by at most twice the file.
TEST_F(CsvImportDialogTest, AMillionNewItemsAreImportedInAtMostTwiceTheMemoryOfTheFile) {
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s);
    const QString path = tempPath() + u"/милион стоки.csv"_s;
    constexpr int Rows = 1000000;
    const qint64 fileSize = WriteLines(path, Rows, [](int row) {
        return u"%1;Стока %1;бр.;12,50;15,00\r\n"_s.arg(row, 7, 10, QChar(u'0')).toUtf8();
    });
    ASSERT_GT(fileSize, 0);
    if (!PeakMemory::Reset() || PeakMemory::Kib() < 0)
        GTEST_SKIP() << "the peak memory of the process cannot be measured here";
    const qint64 before = PeakMemory::Kib();
    QList<CCsvField> fields = ItemsCsvImport::Fields(ItemsCsvImport::Kind::NewItems);
    CsvRowRange range;
    const int answer = Run(
        path, &fields,
        [](QWidget* dialog) {
            EXPECT_EQ(Control<CNumericEdit>(dialog, Dlg::IdcTotalRows)->text(), u"1000000"_s);
            Associate(dialog, 1, u"номенклатурен код"_s);
            Associate(dialog, 2, u"наименование"_s);
            Associate(dialog, 3, u"мярка"_s);
            Associate(dialog, 4, u"себестойност"_s);
            Associate(dialog, 5, u"прод. цена #1 без ДДС"_s);
            Click(dialog, 1);
        },
        &range);
    ASSERT_EQ(answer, 1);
    const ItemsCsvImport::Outcome outcome = ItemsCsvImport::Run(doc(), ItemsCsvImport::Kind::NewItems, fields,
                                                                CsvChosenLines(*m_target, range), {}, 1);
    const qint64 grownKib = PeakMemory::Kib() - before;
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.written, Rows);
    EXPECT_EQ(rows("SELECT stock_name, units, cost_price, price_1 FROM stocks WHERE code = '1000000';"),
              QStringList{u"Стока 1000000|бр.|12.5|15"_s});
    EXPECT_LT(grownKib * 1024, 2 * fileSize) << grownKib << " KiB for a file of " << fileSize << " bytes";
}

TEST_F(CsvImportDialogTest, OffersOnlyFreeFieldsAndNoMoreColumnsThanFields) {
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u","_s);
    const QString path = WriteFile("a,b,c\r\n");
    QList<CCsvField> fields{CCsvField(0, u"номенклатурен код"_s, 0, 1),
                            CCsvField(1, u"тегло в килограми"_s, 1, 1)};
    Run(path, &fields, [this](QWidget* dialog) {
        Associate(dialog, 3, u"тегло в килограми"_s);
        // The small dialog lists the code only; OK without a choice is refused.
        ClickEntry(dialog, Dlg::IdcFreeColumns, u" колона #1"_s);
        OnNextModal([](QWidget* association) {
            auto* list = Control<QComboBox>(association, 1468);
            QStringList offered;
            for (int index = 0; index < list->count(); ++index)
                offered << list->itemText(index);
            EXPECT_EQ(offered, QStringList{u"номенклатурен код"_s});
            Click(association, 1);
            EXPECT_TRUE(association->isVisible());
            Click(association, 2);
        });
        Click(dialog, Dlg::IdAssociate);
        Associate(dialog, 1, u"номенклатурен код"_s);
        ClickEntry(dialog, Dlg::IdcFreeColumns, u" колона #2"_s);
        Click(dialog, Dlg::IdAssociate);
        EXPECT_EQ(recorder().texts(),
                  (QStringList{u"За да продължите е необходимо да асоциирате избраната колона от CSV файла с "
                               u"елемент от списъка."_s,
                               u"Вече сте избрали максималния брой полета за импорт."_s}));
        Click(dialog, 1);
    });
    EXPECT_EQ(fields[0].column, 1);
    EXPECT_EQ(fields[1].column, 3);
}

// A double click on a preview row offers it as the first row; the default separator box takes the
// locale's separator back without reading the file again.
TEST_F(CsvImportDialogTest, APreviewRowBecomesTheFirstRowOnYes) {
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u","_s);
    const QString path = WriteFile("\xEF\xBB\xBF"
                                   "code,name\r\nA1,x\r\nA2,y\r\nA3,z\r\n");
    QList<CCsvField> fields = PriceFields();
    CsvRowRange range;
    const int answer = Run(
        path, &fields,
        [this](QWidget* dialog) {
            auto* preview = Control<CSortedListCtrl>(dialog, Dlg::IdcPreview);
            // A double click arrives as a click followed by the double-click event.
            const auto doubleClick = [preview](int row) {
                const QPoint centre = preview->visualRect(preview->model()->index(row, 1)).center();
                QTest::mouseClick(preview->viewport(), Qt::LeftButton, {}, centre);
                QTest::mouseDClick(preview->viewport(), Qt::LeftButton, {}, centre);
            };
            recorder().pushAnswer(mb::IdNo);
            doubleClick(1);
            EXPECT_EQ(Control<CNumericEdit>(dialog, Dlg::IdcFirstRow)->text(), u"1"_s);
            recorder().pushAnswer(mb::IdYes);
            doubleClick(2);
            EXPECT_EQ(recorder().texts(), (QStringList{u"Желаете ли това да е началния ред?"_s,
                                                       u"Желаете ли това да е началния ред?"_s}));
            EXPECT_FALSE(Control<QCheckBox>(dialog, Dlg::IdcFromStart)->isChecked());
            EXPECT_FALSE(Control<CNumericEdit>(dialog, Dlg::IdcFirstRow)->isReadOnly());
            EXPECT_EQ(Control<CNumericEdit>(dialog, Dlg::IdcFirstRow)->text(), u"3"_s);

            auto* separator = Control<QComboBox>(dialog, Dlg::IdcSeparator);
            EXPECT_TRUE(separator->isEnabled());
            Click(dialog, Dlg::IdcDefaultSeparator);
            EXPECT_FALSE(separator->isEnabled());
            EXPECT_EQ(separator->currentText(), u";"_s);
            EXPECT_EQ(Entries(dialog, Dlg::IdcFreeColumns), (QStringList{u" колона #1"_s, u" колона #2"_s}));
            Associate(dialog, 1, u"номенклатурен код"_s);
            Click(dialog, 1);
        },
        &range);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(range.first, 3);
    EXPECT_EQ(range.last, 4);
}

} // namespace

// By keys alone: Enter in each list acts on that list (the preview offers its row as the first,
// the file's column list associates the column, the associations list gives it back) and never
// presses OK, though OK would pass; Tab reaches ">>" with the first column already chosen.
TEST_F(CsvImportDialogTest, EnterInAListActsOnThatListAndNeverOnOk) {
    Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s);
    const QString path = WriteFile("code;price\r\nA1;1\r\nA2;2\r\n");
    QList<CCsvField> fields{CCsvField(0, u"номенклатурен код"_s, 0, 1)};
    const int answer = Run(path, &fields, [this](QWidget* dialog) {
        auto* preview = Control<CSortedListCtrl>(dialog, Dlg::IdcPreview);
        auto* freeColumns = Control<QListWidget>(dialog, Dlg::IdcFreeColumns);
        auto* associations = Control<QListWidget>(dialog, Dlg::IdcAssociations);
        const auto enter = [](QWidget* list) { QTest::keyClick(list, Qt::Key_Return); };

        // A list is told of the keyboard only in the active window: a busy machine may show the
        // dialog before the window system makes it active.
        dialog->activateWindow();
        ASSERT_TRUE(WaitForActive(dialog));
        preview->setFocus(Qt::TabFocusReason);
        QTest::keyClick(preview, Qt::Key_Down);
        recorder().pushAnswer(mb::IdYes);
        enter(preview);
        QCoreApplication::processEvents();
        EXPECT_EQ(recorder().texts(), QStringList{u"Желаете ли това да е началния ред?"_s});
        EXPECT_EQ(Control<CNumericEdit>(dialog, Dlg::IdcFirstRow)->text(), u"2"_s);
        EXPECT_TRUE(dialog->isVisible());

        QTest::keyClick(preview, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), freeColumns);
        ASSERT_NE(freeColumns->currentItem(), nullptr);
        EXPECT_TRUE(freeColumns->currentItem()->isSelected());
        QTest::keyClick(freeColumns, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(),
                  dialog->findChild<QWidget*>(QString::number(Dlg::IdAssociate)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), freeColumns);

        bool associated = false;
        OnNextModal([&associated](QWidget* association) {
            ChooseByKeys(Control<QComboBox>(association, 1468), u"номенклатурен код"_s);
            Click(association, 1);
            associated = true;
        });
        enter(freeColumns);
        EXPECT_TRUE(associated);
        EXPECT_EQ(Entries(dialog, Dlg::IdcAssociations), QStringList{u" колона #1 -> номенклатурен код"_s});
        EXPECT_TRUE(dialog->isVisible());

        // Without a window manager the dialog takes the activation back only when asked.
        dialog->activateWindow();
        ASSERT_TRUE(WaitForActive(dialog));
        associations->setFocus(Qt::TabFocusReason);
        enter(associations);
        EXPECT_EQ(Entries(dialog, Dlg::IdcAssociations), QStringList());
        EXPECT_EQ(Entries(dialog, Dlg::IdcFreeColumns), (QStringList{u" колона #2"_s, u" колона #1"_s}));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(recorder().count(), 1);
        QTest::keyClick(associations, Qt::Key_Escape);
    });
    EXPECT_EQ(answer, 0);
}
