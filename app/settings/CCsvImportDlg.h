#pragma once

#include "app/settings/CsvTable.h"
#include "app/shell/CsvImport.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class CBrinvastelDoc;
class CNumericEdit;
class CSortedListCtrl;
class CWaitBoxDlg;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

// The CSV import dialog: shows a file its caller chose, split into columns, lets the operator
// choose the encoding, the separator and the range of rows, and associate file columns with the
// caller's import fields. It reads the file only. The caller's list control receives the same rows
// as the preview (column 0 the row's number, column N file column N) and keeps them afterwards.
class CCsvImportDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids, as the object names of the controls.
    enum Id : int {
        IdAssociate = 3,
        IdRemoveAssociation = 4,
        IdcPreview = 1005,
        IdcFromStart = 1454,
        IdcToEnd = 1455,
        IdcDefaultSeparator = 1457,
        IdcSeparator = 1468,
        IdcFreeColumns = 1566,
        IdcFirstRow = 1567,
        IdcLastRow = 1568,
        IdcTotalRows = 1569,
        IdcAssociations = 1571,
        IdcEncoding = 1767,
    };

    // Empties targetList at once (its rows stay the dialog's until the next reading).
    CCsvImportDlg(CBrinvastelDoc* document, const QString& filePath, CSortedListCtrl* targetList,
                  QWidget* parent = nullptr);
    ~CCsvImportDlg() override;

    // Adds a copy of the field unless one with its id is there already.
    void AddField(const CCsvField& field);
    // The dialog's own record of the field, or null.
    CCsvField* FindField(int id);
    const QList<CCsvField>& Fields() const { return m_fields; }
    // The document the dialog was opened on; kept for its callers, the dialog reads no data.
    CBrinvastelDoc* Document() const { return m_document; }

    // Reads the file and runs the dialog: QDialog::Accepted after an OK that passed the checks.
    int DoModal();

    // The chosen rows, 1-based and inclusive.
    int FirstRow() const { return m_firstRow; }
    int LastRow() const { return m_lastRow; }
    int TotalRows() const { return m_totalRows; }
    int ColumnCount() const { return m_table->ColumnCount(); }
    QString Separator() const { return m_separator; }
    // The rows as the lists show them; the caller's list keeps them after the dialog has gone.
    std::shared_ptr<const CsvTable> Table() const { return m_table; }

    // The message that refuses an OK with this choice, in the order the checks run; empty when
    // the choice passes.
    static QString CheckChoice(int firstRow, int lastRow, int totalRows, const QList<CCsvField>& fields);

    // Installs the dialog as the program's CSV import dialog.
    static void Install();

protected:
    void accept() override;

private:
    void BuildControls();
    void OnInitDialog();
    void LoadFile();
    // Empties both lists and lets the table go, so that a new reading never holds two files.
    void ReleaseRows();
    void AnalyzeStructure();
    void FillRows();
    void DetectSeparator();
    void MembersToControls();
    void UpdateControls();
    void ShowWait(const QString& text);
    void HideWait();

    void OnAssociate();
    void OnRemoveAssociation();
    void OnFromStart();
    void OnToEnd();
    void OnPreviewDblClk();
    void OnDefaultSeparator();
    void OnSeparatorChanged();
    void OnEncodingChanged();

    CBrinvastelDoc* m_document;
    QString m_filePath;
    CSortedListCtrl* m_targetList;
    QList<CCsvField> m_fields;
    CsvLines m_lines;
    // The last reading found the file not in the chosen encoding.
    bool m_notInEncoding = false;
    // The split rows that both lists show; the caller's list keeps its own reference.
    std::shared_ptr<CsvTable> m_table;
    int m_firstRow = 0;
    int m_lastRow = 0;
    int m_totalRows = 0;
    int m_fromStart = 1;
    int m_toEnd = 1;
    int m_defaultSeparator = 0;
    QString m_separator;
    // True while the members are written to the controls, whose signals then change nothing.
    bool m_writing = false;

    CSortedListCtrl* m_preview = nullptr;
    QListWidget* m_freeColumns = nullptr;
    QListWidget* m_associations = nullptr;
    QPushButton* m_associate = nullptr;
    QPushButton* m_remove = nullptr;
    QCheckBox* m_fromStartBox = nullptr;
    QCheckBox* m_toEndBox = nullptr;
    QCheckBox* m_defaultSeparatorBox = nullptr;
    CNumericEdit* m_firstRowBox = nullptr;
    CNumericEdit* m_lastRowBox = nullptr;
    CNumericEdit* m_totalRowsBox = nullptr;
    QComboBox* m_separatorList = nullptr;
    QComboBox* m_encodingList = nullptr;
    CWaitBoxDlg* m_waitBox = nullptr;
};
