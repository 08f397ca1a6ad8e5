#pragma once

#include <QString>

#include <utility>

// A stored figure as a window shows it (in a box, a list cell or a prompt), perhaps at fewer
// decimals than it is stored with: an older version, an import or the upgrade may have stored more.
// The figure counts as changed only when the text shown for it changed, so that a figure the
// operator left alone is stored again as it was, never at the decimals shown, and one the operator
// typed is taken as typed.
class ShownFigure {
public:
    ShownFigure() = default;
    // `stored`: the figure as the window loaded it; `shown`: the text the window shows for it.
    ShownFigure(double stored, QString shown) : m_stored(stored), m_shown(std::move(shown)) {}

    double stored() const { return m_stored; }
    const QString& shown() const { return m_shown; }
    // Whether the text shown now differs from the one the figure was shown with.
    bool ChangedIn(const QString& text) const { return text != m_shown; }
    // The figure the text shown now stands for: the stored one while the text is the one first
    // shown, else the text's value rounded to `decimals`.
    double From(const QString& text, int decimals) const;

private:
    double m_stored = 0.0;
    QString m_shown;
};
