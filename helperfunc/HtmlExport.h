#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QString>
#include <QStringList>
#include <functional>

// Builds one HTML page holding a title, a subtitle and one table, and writes it (UTF-8 with a
// byte-order mark) to a file the operator chooses. Calling order: Init, AddHead, per row
// BeginRow, AddCell per column, EndRow; AddTail; Export; optionally Open.
class BVHELPERFUNC_EXPORT CHtmlExport {
public:
    // `fontPx` is the font size of the table cells; `defaultPath` the name proposed for the file.
    CHtmlExport(QString title, QString subtitle, int fontPx, QString defaultPath);
    ~CHtmlExport();

    // Empties the page and prepares its head (title and subtitle escaped) and tail.
    void Init();
    void AddHead();
    void AddTail();
    void BeginRow();
    void EndRow();
    // Appends one cell, TH when `header` is not 0, else TD; `align` 0 centres, 1 right-aligns,
    // anything else left-aligns. The text is escaped; an empty text becomes "&nbsp;".
    void AddCell(QString text, int align, int header);
    // Asks for the file (".html" appended unless it ends so; a file that the ending names asked
    // about before it is replaced) and writes the page whole, or leaves an earlier file of that
    // name as it was; 1 on success.
    int Export();
    // The same with the writing run through `runWrite`, which is given the work of writing the page,
    // runs it (an owner runs it off the window's thread) and answers its answer.
    using WriteRunner = std::function<bool(const std::function<bool()>& write)>;
    int Export(const WriteRunner& runWrite);
    // The operator's words for why the last write failed: `lead` (none: "Файлът „<file>“ не може
    // да бъде записан."), an empty line and the cause (a full disk with the room needed, no
    // rights, ...); empty after a success or a cancel.
    QString GetWriteFailure(const QString& lead = {}) const;
    // Shows the written file in the desktop's program for HTML pages.
    void Open();

private:
    // Writes the page to the chosen file; false (the reason kept) when it could not be written.
    bool WritePage();

    QString m_head;
    QString m_tail;
    QStringList m_lines;
    QString m_path;
    QString m_title;
    QString m_subtitle;
    int m_fontPx;
    QString m_writeFailure;
};
