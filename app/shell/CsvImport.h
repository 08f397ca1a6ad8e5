#pragma once

#include "app/data/LargeJob.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class CBrinvastelDoc;
class CSortedListCtrl;
class QWidget;

// One field that a CSV import fills: the import dialog lets the operator associate a column of the
// file with it. `column` is the associated file column, -1 while there is none.
struct CCsvField {
    CCsvField(int id, QString caption, int numeric, int required)
        : id(id), caption(std::move(caption)), numeric(numeric), required(required) {}

    int id = 0;
    QString caption;
    // 1 when the field takes a number.
    int numeric = 0;
    int column = -1;
    // 1 when the dialog's OK needs a column for the field.
    int required = 0;
};

// The lines of the file the operator chose to import, 1-based and inclusive, as column 0 of the
// target list numbers them; `last` -1 means up to the last line.
struct CsvRowRange {
    int first = 1;
    int last = -1;
    // False for a row of the list (0-based) whose fields do not match the file's columns: the
    // imports refuse it and count it as invalid. Empty: every row fits.
    std::function<bool(int row)> fits;
};

// The CSV import dialog as the commands that import see it: it shows the file (using targetList for
// the preview, emptied first: one row per line read, column 0 the line's number, column N the value
// of file column N), lets the operator associate columns with the fields, sets each field's
// `column` and, when rows is given, the chosen lines. Answers 1 (OK, every required field
// associated) or 0 (cancelled).
using CsvImportDialog = std::function<int(CBrinvastelDoc& doc, const QString& path, QList<CCsvField>& fields,
                                          CSortedListCtrl* targetList, CsvRowRange* rows, QWidget* parent)>;

// Installs the import dialog (an empty function removes it); returns the one installed before.
CsvImportDialog SetCsvImportDialog(CsvImportDialog dialog);
// True when an import dialog is installed.
bool HasCsvImportDialog();
// Runs the installed dialog; 0 when none is installed.
int RunCsvImportDialog(CBrinvastelDoc& doc, const QString& path, QList<CCsvField>& fields,
                       CSortedListCtrl* targetList, QWidget* parent, CsvRowRange* rows = nullptr);
// Empties a list the import dialog filled: its rows, the file's lines they read and its columns.
void ReleaseCsvRows(CSortedListCtrl* list);

// One CSV import command, from the file's reading to the stored lines: a large job. The dialog
// leaves the whole file in the command's target list for the import to read; when the command ends,
// however it ends, the list lets the lines go, and then the memory the job took goes back to the
// system (LargeJob). Declare one before the dialog runs, in the command's scope.
class CsvImportJob {
public:
    explicit CsvImportJob(CSortedListCtrl* targetList) : m_targetList(targetList) {}
    ~CsvImportJob() { ReleaseCsvRows(m_targetList); }
    CsvImportJob(const CsvImportJob&) = delete;
    CsvImportJob& operator=(const CsvImportJob&) = delete;

private:
    // Ends after the destructor's body: the lines are freed first.
    const LargeJob m_largeJob;
    CSortedListCtrl* m_targetList;
};

// The open-file dialog of every CSV import ("Импорт...", CSV files or all files); an empty text
// when the operator cancelled.
QString ChooseCsvImportFile();
// The lines of the chosen range as the import dialog left them in the list: cell 0 a line's number,
// cell N the value of file column N. The cells are read from the list when the import asks for them,
// so a large file is held once, by the dialog's reading, and never copied whole.
class CsvChosenLines {
public:
    using CellText = std::function<QString(int row, int column)>;

    // The rows of the list whose number (cell 0) lies in the range; the list must outlive the lines.
    CsvChosenLines(const CSortedListCtrl& list, const CsvRowRange& range);
    // The rows 0 to rowCount - 1 of a table whose number (cell 0) lies in the range.
    CsvChosenLines(CellText cell, int rowCount, int columnCount, const CsvRowRange& range);
    // Lines given whole, each with its number in cell 0.
    explicit CsvChosenLines(QList<QStringList> lines);

    qsizetype size() const { return m_rows.isEmpty() ? m_count : m_rows.size(); }
    // Cell `column` of the index-th chosen line; empty beyond its cells.
    QString Cell(qsizetype index, int column) const;
    // The index-th chosen line's cells.
    QStringList Line(qsizetype index) const;
    // False when the index-th chosen line's fields do not match the file's columns: it is refused.
    bool Fits(qsizetype index) const;

private:
    void ChooseRows(int rowCount, const CsvRowRange& range);
    int RowOf(qsizetype index) const { return m_rows.isEmpty() ? m_first + int(index) : m_rows[index]; }

    CellText m_cell;
    std::function<bool(int row)> m_fits;
    int m_columnCount = 0;
    // The table's rows in the order the import takes them: while they follow each other, only the
    // first and their count; the whole list once they do not.
    int m_first = 0;
    int m_count = 0;
    QList<int> m_rows;
};
// Told by an import after each batch of lines: lines done, lines in all.
using CsvImportProgress = std::function<void(int done, int total)>;
// The field with that id, or null.
const CCsvField* FindCsvField(const QList<CCsvField>& fields, int id);
