#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/DeliveryLineCells.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/Waiting.h"

#include <QItemSelectionModel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The delivery view on the test's database, outside a frame: switches it asks for are recorded.
class DeliveryViewFixture : public DatabaseFixture {
protected:
    class RecordingHost : public IViewHost {
    public:
        int SwitchView(int viewId) override {
            switches.append(viewId);
            return 1;
        }
        QList<int> switches;
    };

    // Makes store 1 the active store.
    void UseStore() {
        exec("INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, invoice_to, users, "
             "is_hidden) VALUES (1, 'Склад', 'Варна', '', 1, 0, 0, '', 0);");
        st_store store;
        store.id = 1;
        store.description = QStringLiteral("Склад");
        doc().SetActiveStore(store);
    }

    // The view, set up and shown as the frame shows it.
    CDeliveryDlg& Open() {
        m_view = std::make_unique<CDeliveryDlg>(doc(), m_host);
        m_view->resize(1300, 650);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        return *m_view;
    }
    template <typename T> T* control(int id) { return m_view->findChild<T*>(QString::number(id)); }

    // A line as the line commands add it: code, quantity, price and discount.
    int AddLine(const QString& code, double quantity, double price, double discount = 0.0) {
        st_supply_line_cells line;
        line[st_supply_line_cells::Code] = code;
        line[st_supply_line_cells::Name] = QStringLiteral("Артикул ") + code;
        line[st_supply_line_cells::Unit] = QStringLiteral("бр.");
        st_supply_line_values values;
        values.quantity = quantity;
        values.unitPrice = price;
        values.lineDiscount = discount;
        DeliveryLineCells::WriteLineValues(line, values, 2);
        const int row = m_view->AppendLine(line);
        m_view->UpdateControls(true);
        return row;
    }
    // Selects exactly these rows of the line list, as clicks with Ctrl would.
    void select(const QList<int>& rows) {
        CSortedListCtrl* list = m_view->LineList();
        list->clearSelection();
        for (const int row : rows)
            list->selectionModel()->select(list->Model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list->setFocus();
    }
    // Types the text into the widget key by key (letters of any script).
    static void type(QWidget* widget, const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The value texts of a panel (the totals 1160 or the summary 1161) as shown.
    QStringList panel(int id) {
        auto* list = control<CSortedListCtrl>(id);
        QStringList texts;
        for (int row = 0; row < list->GetItemCount(); ++row)
            texts << list->GetItemText(row, 1);
        return texts;
    }

    RecordingHost m_host;
    std::unique_ptr<CDeliveryDlg> m_view;
};
