#pragma once

#include <QWizardPage>

class QLabel;
class QVBoxLayout;

// One step of the startup wizard: the grey heading with the step's title and number above the
// step's own controls, on the form colour. The wizard tells a page when it is left, in either
// direction or by Finish.
class StartupWizardPage : public QWizardPage {
    Q_OBJECT
public:
    static constexpr int IdcHeading = 1626;

    StartupWizardPage(const QString& title, const QString& stepText, QWidget* parent = nullptr);

    QLabel* Heading() const { return m_heading; }
    // The page is being left (Next after its checks, Back, or Finish).
    virtual void OnKillActive() {}
    // Where the keyboard is when the step is shown.
    virtual QWidget* FirstInput() const { return nullptr; }

protected:
    // The layout below the heading that the step fills.
    QVBoxLayout* Body() const { return m_body; }
    // A paragraph of the step's text, wrapped.
    QLabel* AddParagraph(const QString& text);

private:
    QLabel* m_heading;
    QVBoxLayout* m_body;
};
