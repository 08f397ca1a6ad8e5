#pragma once

#include "app/reports/stock/CReportFilterPanel.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A filter panel of a report view on a real database, driven as the operator drives it. The
// helpers are public, so that tables of cases can drive the panel through them.
template <typename Panel> class FilterPanelFixture : public DatabaseFixture {
public:
    // A new panel of the view, shown as the view's first timer tick shows it; the previous one goes.
    Panel& Open() {
        m_panel.reset();
        m_panel = std::make_unique<Panel>(doc(), m_view.get());
        QObject::connect(m_panel.get(), &CReportFilterPanel::applied, [this] { ++m_applied; });
        m_panel->show();
        EXPECT_TRUE(WaitForExposed(m_panel.get()));
        return *m_panel;
    }
    template <typename T = QWidget> T* Control(int id) const {
        auto* control = m_panel->template findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // A click as the operator's: on a check box or radio button its box, which is what reacts.
    void Click(int id) {
        auto* button = Control<QAbstractButton>(id);
        const bool boxed =
            qobject_cast<QCheckBox*>(button) != nullptr || qobject_cast<QRadioButton*>(button) != nullptr;
        QTest::mouseClick(button, Qt::LeftButton, {},
                          boxed ? QPoint(6, button->height() / 2) : button->rect().center());
    }
    // "Приложи": the panel's conditions become those the view reads.
    void Apply() { Click(CReportFilterPanel::IdcApply); }
    bool IsChecked(int id) const { return Control<QAbstractButton>(id)->isChecked(); }
    bool IsEnabled(int id) const { return Control(id)->isEnabled(); }
    // Lets a posted "applied" arrive.
    static void DeliverPosted() { QCoreApplication::sendPostedEvents(); }

    // The owner view; the panel is its child and goes first.
    std::unique_ptr<QWidget> m_view = std::make_unique<QWidget>();
    std::unique_ptr<Panel> m_panel;
    // How many times the view was told to reload.
    int m_applied = 0;
};
