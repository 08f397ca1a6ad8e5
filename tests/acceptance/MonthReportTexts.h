#pragma once

#include <QByteArray>
#include <QDate>
#include <QLabel>
#include <QString>
#include <QTextDocumentFragment>
#include <cmath>

// How the month's report checks write the amounts and dates they compare with what the reports show.
namespace MonthReportTexts {

// An amount rounded half away from zero to the stotinka, as the reports round.
inline double Stotinki(double amount) {
    const double cents = std::floor(std::abs(amount) * 100.0 + 0.5 + 1e-7);
    return std::copysign(cents / 100.0, amount);
}

// An amount with two decimals ("0.00", never "-0.00").
inline QString Amount(double amount) {
    return QString::number(Stotinki(amount) + 0.0, 'f', 2);
}

// A day as the documents store it.
inline QByteArray Day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

// The text a label shows, without the colours of a rich text.
inline QString Shown(const QLabel* label) {
    return Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                              : label->text();
}

} // namespace MonthReportTexts
