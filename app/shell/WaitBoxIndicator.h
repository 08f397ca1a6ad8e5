#pragma once

#include "app/data/IWaitIndicator.h"

#include <QPointer>

class CWaitBoxDlg;
class QWidget;

// The data layer's "please wait" box shown as the program's wait box over the main window.
class WaitBoxIndicator : public IWaitIndicator {
public:
    explicit WaitBoxIndicator(QWidget* owner);
    ~WaitBoxIndicator() override;
    WaitBoxIndicator(const WaitBoxIndicator&) = delete;
    WaitBoxIndicator& operator=(const WaitBoxIndicator&) = delete;

    void Show(const QString& text) override;
    void Close() override;
    void SetProgress(int done, int total) override;

    // The box while it is shown, else null.
    CWaitBoxDlg* Box() const;

private:
    QPointer<QWidget> m_owner;
    QPointer<CWaitBoxDlg> m_box;
};
