#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <string>

// What a printed page shows whole, read back from its PDF by position: the words of its text layer
// with their boxes (pdftotext -bbox) and the page drawn without smoothing (pdftoppm), where a cell's
// edge is a dark line as tall as a text. A text cut by its cell still stands whole in the text layer,
// so a cut text is one that a cell edge runs through, or that runs past the part of the page it
// belongs to.
class WholeOnPaper {
public:
    struct Word {
        QRectF box; // in points from the page's top left corner
        QString text;
    };

    WholeOnPaper(const QString& pdfPath, int page);

    // Both answer an empty text when all is well, else what is wrong, for the test's message.
    // Empty when every copy of the figure on the page is one word that no cell edge runs through,
    // within the page, and there is at least one; else what is wrong with it.
    std::string Figure(const QString& figure) const;
    // Empty when the text's words stand on the page in their order, no cell edge runs through any
    // of them and, with `beforeWord` given, every one of them ends left of where the first word
    // `beforeWord` begins (the part of the page the text belongs to ends there); else what is wrong.
    std::string Text(const QString& text, const QString& beforeWord = {}) const;

    const QList<Word>& Words() const { return m_words; }

    // A name as long as a name field holds (`length` characters): `word` again and again, so that
    // the words of two names never mix.
    static QString LongName(const QString& word, int length = 100);

private:
    // Whether a dark line crosses the box from its upper to its lower third, somewhere inside it.
    bool EdgeRunsThrough(const QRectF& box) const;
    QString Where(const Word& word) const;

    QList<Word> m_words;
    QImage m_image;
    double m_scale = 1; // image pixels per point
};
