/*
 * Builds an HTML page as a list of text pieces in m_lines and writes it to a file. Init turns the
 * escaped title and subtitle into the head and tail texts; the Add, Begin and End methods append
 * pieces in page order. Export asks for a path, keeps it in m_path and runs WritePage, directly or
 * through the caller's runner. WritePage writes a UTF-8 byte-order mark and then every piece, and
 * keeps any failure reason for GetWriteFailure. Open and later exports reuse m_path.
 */
#include "helperfunc/HtmlExport.h"

#include "helperfunc/TextConversion.h"
#include "platform/FileDialog.h"
#include "platform/WholeFile.h"

#include <QDesktopServices>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Cell texts, titles and subtitles come from the database and the operator: a "<" or "&" in an
// item's name must show as written, not become markup.
QString escapeHtml(const QString& text) {
    QString escaped;
    // Escaping only lengthens the text, so its own size is the least room needed; text without
    // special characters then never regrows.
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += u"&amp;"_s;
            break;
        case u'<':
            escaped += u"&lt;"_s;
            break;
        case u'>':
            escaped += u"&gt;"_s;
            break;
        case u'"':
            escaped += u"&quot;"_s;
            break;
        case u'\'':
            escaped += u"&#39;"_s;
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The attribute begins with a space so that it can follow the tag name directly, as in "<TD
// style=...>".
QString alignmentStyle(int align) {
    switch (align) {
    case 0:
        return u" style=\"text-align: center;\""_s;
    case 1:
        return u" style=\"text-align: right;\""_s;
    default:
        return u" style=\"text-align: left;\""_s;
    }
}

} // namespace

CHtmlExport::CHtmlExport(QString title, QString subtitle, int fontPx, QString defaultPath)
    : m_path(std::move(defaultPath)), m_title(std::move(title)), m_subtitle(std::move(subtitle)),
      m_fontPx(fontPx) {}

CHtmlExport::~CHtmlExport() = default;

void CHtmlExport::Init() {
    // Clearing here means a second Init drops every row added before it.
    m_lines.clear();
    const QString title = escapeHtml(m_title);
    const QString fontPx = QString::number(m_fontPx);
    const QStringList head = {
        u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"_s,
        u"<html>"_s,
        u"<head>"_s,
        // The file is written as UTF-8, so that is the charset the page declares.
        u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"_s,
        u"<title>%1</title>"_s.arg(title),
        u"<style type=\"text/css\">"_s,
        u"TH { border-width: 1px; border-style: solid; font-size: %1px; font-weight: bold; "
        "font-family: Verdana, Arial, Helvetica, sans-serif; background-color: #cfcfcf; }"_s.arg(fontPx),
        u"TD { border-width: 1px; border-style: solid; font-size: %1px; "
        "font-family: Verdana, Arial, Helvetica, sans-serif; }"_s.arg(fontPx),
        u"H2,H5 { text-align: center; }"_s,
        u"</style>"_s,
        u"</head>"_s,
        u"<body bgcolor=\"#ffffff\" text=\"#000000\">"_s,
        u"\t<H2>%1</H2>"_s.arg(title),
        u"\t<H5>%1</H5>"_s.arg(escapeHtml(m_subtitle)),
        u"\t<center>"_s,
        u"\t\t<table cellpadding=2 cellspacing=0 style=\"border: 1px solid;\">"_s,
    };
    // The trailing CRLF lets the next piece start on a line of its own.
    m_head = head.join(u"\r\n"_s) + u"\r\n"_s;
    m_tail = u"\t\t</table>\r\n\t</center>\r\n</body>\r\n</html>\r\n"_s;
}

void CHtmlExport::AddHead() {
    m_lines.append(m_head);
}

void CHtmlExport::AddTail() {
    m_lines.append(m_tail);
}

void CHtmlExport::BeginRow() {
    m_lines.append(u"\t\t\t<TR>\r\n"_s);
}

void CHtmlExport::EndRow() {
    m_lines.append(u"\t\t\t</TR>\r\n"_s);
}

void CHtmlExport::AddCell(QString text, int align, int header) {
    const QString content = text.isEmpty() ? u"&nbsp;"_s : escapeHtml(text);
    const QString tag = header ? u"TH"_s : u"TD"_s;
    m_lines.append(u"\t\t\t\t<"_s + tag + alignmentStyle(align) + u">"_s + content + u"</"_s + tag +
                   u">\r\n"_s);
}

int CHtmlExport::Export() {
    // The default runner calls the write at once, on the calling thread.
    return Export([](const std::function<bool()>& write) { return write(); });
}

int CHtmlExport::Export(const WriteRunner& runWrite) {
    m_writeFailure.clear();
    const QString path = FileDialog::GetSaveFileName(
        u"Експорт в HTML..."_s, m_path, u"HTML документи (*.html)|*.html|Всички документи (*.*)|*.*||"_s,
        u".html"_s);
    // A cancel leaves m_path as it was, and m_writeFailure is already empty, so GetWriteFailure
    // answers nothing.
    if (path.isEmpty())
        return 0;
    // Keeping the chosen path makes it the next proposal, the file Open shows and the name in
    // failure messages.
    m_path = path;
    return runWrite([this] { return WritePage(); }) ? 1 : 0;
}

bool CHtmlExport::WritePage() {
    WholeFile file(m_path);
    if (file.Open()) {
        // EF BB BF is the UTF-8 byte-order mark.
        file.Write("\xEF\xBB\xBF", 3);
        for (const QString& piece : std::as_const(m_lines))
            file.Write(Utf16ToUtf8(piece));
        // A failed Open and a failed Commit both fall through, so either one leaves its reason in
        // m_writeFailure.
        if (file.Commit())
            return true;
    }
    m_writeFailure = file.FailureReason();
    return false;
}

QString CHtmlExport::GetWriteFailure(const QString& lead) const {
    return m_writeFailure.isEmpty() ? QString() : WholeFile::MessageFor(m_path, m_writeFailure, lead);
}

void CHtmlExport::Open() {
    // An empty path opens nothing.
    if (!m_path.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_path));
}
