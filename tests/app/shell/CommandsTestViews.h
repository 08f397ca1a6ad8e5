#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CModuleView.h"
#include "app/shell/ShellModules.h"
#include "tests/support/DatabaseFixture.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A module view whose guards the test sets.
class FakeModuleView : public CModuleView {
public:
    using CModuleView::CModuleView;
    ~FakeModuleView() override {
        if (destroyed)
            destroyed();
    }

    bool HasUnsavedData() const override { return unsaved; }
    bool IsBusy() const override { return busy && busy(); }
    bool IsReloadInProgress() const override { return reloading; }
    bool AreWorkersRunning() const override { return workersRunning; }
    void StopWorkers() override {
        ++workerStops;
        workersRunning = false;
    }

    bool unsaved = false;
    std::function<bool()> busy;
    bool reloading = false;
    bool workersRunning = false;
    int workerStops = 0;
    // Runs when the view goes.
    std::function<void()> destroyed;
};

// A frame on the test's database whose module views are FakeModuleViews from recording factories,
// and whose dialogs of other subsystems are recorded and answered by the test.
class ShellCommandsTest : public DatabaseFixture {
protected:
    // The views the test provides: every module view id (ids left out open the placeholder).
    void MakeFrame(const std::vector<int>& viewIds = AllViewIds()) {
        ShellModules modules;
        for (int id : viewIds)
            modules.views[id] = [this, id](CBrinvastelDoc& doc, IViewHost& host,
                                           QWidget* parent) -> CModuleView* {
                auto* view = new FakeModuleView(doc, host, id, parent);
                created.push_back(id);
                lastView = view;
                return view;
            };
        const auto recording = [this](const char* name) {
            return [this, name](CBrinvastelDoc&, QWidget*) {
                dialogsRun.append(QString::fromLatin1(name));
                return dialogAnswer;
            };
        };
        modules.groups = recording("groups");
        modules.banks = recording("banks");
        modules.stores = recording("stores");
        modules.units = recording("units");
        modules.firmData = recording("firmData");
        modules.settings = recording("settings");
        modules.invoiceExport = recording("invoiceExport");
        modules.users = [this](CBrinvastelDoc& doc, QWidget*) {
            dialogsRun.append(QStringLiteral("users"));
            usersDialogUser = doc.GetCurrentUser().username;
            return dialogAnswer;
        };
        modules.itemsAndPartners = [this](CBrinvastelDoc&, QWidget*, int mode) {
            dialogsRun.append(QStringLiteral("itemsAndPartners %1").arg(mode));
            return dialogAnswer;
        };
        if (customise)
            customise(modules);
        frame = std::make_unique<CMainFrame>(doc(), std::move(modules));
    }

    static std::vector<int> AllViewIds() {
        return {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 14, 15, 16,
                17, 18, 20, 21, 23, 24, 26, 27, 28, 29, 30, 31, 32};
    }

    FakeModuleView* active() const { return dynamic_cast<FakeModuleView*>(frame->ActiveView()); }
    int activeId() const { return frame->ActiveView() ? frame->ActiveView()->ViewId() : 0; }

    // Firm data that let the document modules open.
    void CompleteFirmData() {
        exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
             "bulstat, "
             "vat_registered) VALUES ('F', '', 'C', 'A', '', '123456789', 1);");
    }
    // A user row with the password stored by the data layer.
    void AddUser(const QString& name, const QString& password, int isAdmin, int deactivated = 0,
                 const QString& permissions = QString(170, u'1')) {
        exec(QStringLiteral(
                 "INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) "
                 "VALUES ('%1', '', '', %2, '%3', %4);")
                 .arg(name)
                 .arg(isAdmin)
                 .arg(permissions)
                 .arg(deactivated)
                 .toLatin1());
        doc().StoreUserPassword(name, password);
    }
    // Logs the user in as the session's current user (not an administrator unless its row says so).
    void BecomeUser(const QString& name, const QString& permissions = QString(170, u'1')) {
        AddUser(name, QStringLiteral("pw"), 0, 0, permissions);
        doc().SetCurrentUser(name);
    }
    // An administrator with every right, in the active store 0 of a firm whose data let the
    // document modules open (the stock counts are taken in the active store).
    void BecomeAdministratorOfACompleteFirm() {
        CompleteFirmData();
        BecomeUser(QStringLiteral("ivan"));
        exec("UPDATE users SET is_admin = 1;");
        doc().SetCurrentUser(QStringLiteral("ivan"));
        st_store store;
        store.id = 0;
        doc().SetActiveStore(store);
    }
    static QString Rights(std::initializer_list<int> refused) {
        QString rights(170, u'1');
        for (int position : refused)
            rights[position - 1] = u'0';
        return rights;
    }

    std::unique_ptr<CMainFrame> frame;
    std::vector<int> created;
    QPointer<FakeModuleView> lastView;
    QStringList dialogsRun;
    int dialogAnswer = QDialog::Accepted;
    QString usersDialogUser;
    std::function<void(ShellModules&)> customise;
};
