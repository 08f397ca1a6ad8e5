#pragma once

#include "app/data/UserRight.h"
#include "app/purchasing/COffersDlg.h"
#include "app/sales/CNewOfferFreeItem.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The offer view on the test's database, outside a frame: switches it asks for are recorded.
class OfferViewFixture : public DatabaseFixture {
protected:
    class RecordingHost : public IViewHost {
    public:
        int SwitchView(int viewId) override {
            switches.append(viewId);
            return 1;
        }
        QList<int> switches;
    };

    // The firm's own data with its VAT registration and rate.
    void SetFirm(int vatRegistered, double vatRate) {
        exec("DELETE FROM firmdata;");
        exec(QStringLiteral(
                 "INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, bulstat, "
                 "vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', "
                 "%1, %2);")
                 .arg(vatRegistered)
                 .arg(vatRate)
                 .toUtf8());
    }

    // The view, set up and shown as the frame shows it.
    COffersDlg& Open() {
        m_view = std::make_unique<COffersDlg>(doc(), m_host);
        m_view->resize(1300, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        return *m_view;
    }
    template <typename T> T* control(int id) { return m_view->findChild<T*>(QString::number(id)); }

    // Types the text key by key (letters of any script) into the widget.
    static void type(QWidget* widget, const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Replaces a box's text as the operator does: all of it selected, then typed over.
    // Enter in the dialog's focused box. The offscreen platform may not have made the dialog the
    // active window yet (the application's focus can still sit in the view behind it), so the box is
    // the dialog's own focus child; without one Enter goes to the dialog itself.
    static void pressEnterIn(QWidget* dialog) {
        QWidget* focused = dialog->focusWidget();
        QTest::keyClick(focused != nullptr ? focused : dialog, Qt::Key_Return);
    }

    static void retype(QWidget* box, const QString& text) {
        box->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(box); edit != nullptr)
            edit->selectAll();
        type(box, text);
    }

    // Shift+F2 in the line list; the free-text dialog takes the name, unit, quantity, price and
    // discount typed (an empty text leaves a box as it opened) and OK.
    void AddFreeLine(const QString& name, const QString& quantity, const QString& price,
                     const QString& discount = QString()) {
        OnNextModal([=](QWidget* dialog) {
            auto* d = qobject_cast<CNewOfferFreeItem*>(dialog);
            ASSERT_NE(d, nullptr);
            retype(d->Control(CNewOfferFreeItem::IdName), name);
            retype(d->Control(CNewOfferFreeItem::IdQuantity), quantity);
            retype(d->Control(CNewOfferFreeItem::IdPrice), price);
            if (!discount.isEmpty())
                retype(d->Control(CNewOfferFreeItem::IdDiscount), discount);
            pressEnterIn(dialog);
        });
        m_view->LineList()->setFocus();
        QTest::keyClick(m_view->LineList(), Qt::Key_F2, Qt::ShiftModifier);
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
    // The value texts of the totals list as shown.
    QStringList totals() {
        QStringList texts;
        for (int row = 0; row < m_view->TotalsList()->GetItemCount(); ++row)
            texts << m_view->TotalsList()->GetItemText(row, 1);
        return texts;
    }
    // A column of the line list, top to bottom.
    QStringList column(int cell) {
        QStringList texts;
        for (int row = 0; row < m_view->Lines().LineCount(); ++row)
            texts << m_view->Lines().GetCell(row, cell);
        return texts;
    }

    // Logs in a user who has every right but the one withheld.
    void LogInWithout(UserRight withheld) {
        QByteArray rights(170, '1');
        rights[int(withheld) - 1] = '0';
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('ivan', '', '', 0, '" +
             rights + "', 0);");
        doc().SetCurrentUser(QStringLiteral("ivan"));
    }
    // A line put straight into the list with its texts as the line commands write them.
    void PutLine(const QString& name, const QString& quantity, const QString& price,
                 const QString& discount = QStringLiteral("0")) {
        st_offer_line line;
        line.key = m_view->NextLineKey();
        line[st_offer_line::Name] = name;
        line[st_offer_line::Unit] = QStringLiteral("бр.");
        line[st_offer_line::Quantity] = RoundNumberAsStr(CNumericEdit::ValueOf(quantity), 5, 0);
        line[st_offer_line::Price] = RoundNumberAsStr(CNumericEdit::ValueOf(price), 2, 2);
        line[st_offer_line::Discount] = RoundNumberAsStr(CNumericEdit::ValueOf(discount), 2, 0);
        line.UpdateValue(2);
        m_view->InsertLine(line);
        m_view->RecalcTotals();
    }

    RecordingHost m_host;
    std::unique_ptr<COffersDlg> m_view;
};
