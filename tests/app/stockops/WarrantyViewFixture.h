/*
 * Test base for the warranty card view, CGKForm. SetUp seeds two invoice lines, A with quantity 3
 * and B with 1.5, and replaces the document browser with a lambda that records each request's mode
 * and answers the number in `chosen`; TearDown removes the lambda. Open must run before Rows,
 * Select, Key or NumberLabelRuns, since all of them go through `view`. LogInWith replaces the
 * session user with one holding a chosen set of rights.
 */
#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CGKForm.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/Waiting.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

// The warranty card view on the test's database, outside a frame, with invoice 2000000005 of two
// lines; the document browser answers `chosen` and records the modes it was opened in.
class WarrantyViewFixture : public DatabaseFixture {
protected:
    class Host : public IViewHost {
    public:
        // Any view switch the form asks for reports 1 and does nothing else.
        int SwitchView(int) override { return 1; }
    };
    void SetUp() override {
        exec(ToAnsi(QStringLiteral(
            u"INSERT INTO invoices_items (doc_id, doc_dt, seq_id, item_code, item_name, item_units, "
            u"quantity) VALUES (2000000005, '2026-02-20', 1, 'A', 'Лаптоп', 'бр.', 3);"
            u"INSERT INTO invoices_items (doc_id, doc_dt, seq_id, item_code, item_name, item_units, "
            u"quantity) VALUES (2000000005, '2026-02-20', 2, 'B', 'Кабел', 'м', 1.5);")));
        // The lambda captures this and reads `chosen` at call time, so tests change it before F6
        // to load a stored card instead of the invoice.
        DocumentBrowserHook::Install(
            [this](CBrinvastelDoc&, const DocumentBrowserRequest& request, QWidget*) {
                modes.append(request.mode);
                return QList<ChosenDocument>{{chosen, QDateTime(QDate(2026, 2, 20), QTime(0, 0)), 0}};
            });
    }
    // Installs an empty hook so that no later test calls a lambda bound to this destroyed fixture.
    void TearDown() override { DocumentBrowserHook::Install({}); }
    // The card number label as shown: its text runs, each "colour:text", colours by name.
    QStringList NumberLabelRuns() const {
        // Only the first block's fragments are read; colours come out as QColor names such as
        // #ff0000.
        QTextDocument shown;
        shown.setHtml(qobject_cast<QLabel*>(view->Control(CGKForm::IdcNumber))->text());
        QStringList runs;
        for (auto fragment = shown.begin().begin(); !fragment.atEnd(); ++fragment)
            runs.append(fragment.fragment().charFormat().foreground().color().name() + u':' +
                        fragment.fragment().text());
        return runs;
    }
    CGKForm& Open() {
        // OnInitialUpdate runs before show so the view is filled when it first appears. Keyboard
        // tests need the view to be active.
        view = std::make_unique<CGKForm>(doc(), host);
        view->resize(1200, 600);
        view->OnInitialUpdate();
        view->show();
        EXPECT_TRUE(WaitForActive(view.get()));
        return *view;
    }
    QStringList Rows() const {
        QStringList out;
        CSortedListCtrl* list = view->List();
        // Each row becomes the texts of its first eight columns joined by '|', for example
        // A|Лаптоп|бр.|3||12*|20.02.2027| with an empty serial and an empty last column.
        for (int row = 0; row < list->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 8; ++column)
                cells.append(list->GetItemText(row, column));
            out.append(cells.join(u'|'));
        }
        return out;
    }
    void Select(std::initializer_list<int> rows) {
        // Clears first and then selects whole rows through the selection model, so the list holds
        // exactly the given rows.
        view->List()->clearSelection();
        for (const int row : rows)
            view->List()->selectionModel()->select(view->List()->model()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void Key(Qt::Key key) { QTest::keyClick(view->List(), key); }
    // The session user becomes one who holds only the rights given.
    void LogInWith(std::initializer_list<UserRight> granted) {
        // The permissions string has 170 positions, all '0'. Right n sets position n-1 to '1', so
        // UserRight values must lie between 1 and 170.
        QByteArray rights(170, '0');
        for (const UserRight right : granted)
            rights[int(right) - 1] = '1';
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('ivan', '', '', 0, '" +
             rights + "', 0);");
        doc().SetCurrentUser(QStringLiteral("ivan"));
    }

    Host host;
    // Defaults to the number of the fixture's invoice.
    qint64 chosen = 2000000005;
    // Modes in request order; the tests expect 3 for a card made from an invoice and 11 for
    // loading a stored card.
    QList<int> modes;
    std::unique_ptr<CGKForm> view;
};
