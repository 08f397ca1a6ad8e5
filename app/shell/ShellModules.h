#pragma once

#include <functional>
#include <map>

class CBrinvastelDoc;
class CModuleView;
class IViewHost;
class QWidget;
struct st_startup_wizard_answers;

// Creates the module view of one view id as a child of parent.
using ViewFactory = std::function<CModuleView*(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)>;
// Runs one modal dialog of another subsystem and answers its modal result (QDialog::Accepted or
// QDialog::Rejected).
using ModalDialog = std::function<int(CBrinvastelDoc& doc, QWidget* parent)>;

// What the shell opens of the other subsystems. The program fills it in main(); tests fill what
// they need. A view id without a factory opens the placeholder view, an empty dialog function
// shows the placeholder message: modules that are not part of this build say so.
struct ShellModules {
    std::map<int, ViewFactory> views;

    ModalDialog groups;        // item groups editor
    ModalDialog banks;         // the firm's bank accounts
    ModalDialog stores;        // stores
    ModalDialog units;         // units of measure
    ModalDialog firmData;      // the firm's own data
    ModalDialog settings;      // settings sheet, first page
    ModalDialog invoiceExport; // invoice list export
    ModalDialog users;         // users and access rights
    // Partner-specific item data list: mode 0 partner item codes, 1 trade discounts, 2 partner prices.
    std::function<int(CBrinvastelDoc& doc, QWidget* parent, int mode)> itemsAndPartners;
    // Startup wizard: fills answers after Finish (Accepted).
    std::function<int(CBrinvastelDoc& doc, QWidget* parent, st_startup_wizard_answers& answers)>
        startupWizard;
    // Data purge: after Accepted, virtualStores tells whether "Виртуални складови обекти" was ticked.
    std::function<int(CBrinvastelDoc& doc, QWidget* parent, bool& virtualStores)> dataPurge;
};
