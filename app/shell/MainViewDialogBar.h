#pragma once

#include "app/shell/CDialogBarEx.h"
#include "app/shell/StoreChoices.h"

#include <QList>
#include <QPointer>

class CBrinvastelDoc;
class QComboBox;
class QLabel;
class QTimer;
class QToolButton;

// The bar under the toolbars: the list of stores the operator may make the active store, and the
// notice and button that tell of a newer version of the program.
class MainViewDialogBar : public CDialogBarEx {
    Q_OBJECT
public:
    // Control ids the bar keeps from its template (also the controls' object names' numbers).
    enum ControlId { IdStoreCombo = 1468, IdNewVersionButton = 1786, IdNewVersionNotice = 1787 };

    MainViewDialogBar(CBrinvastelDoc& doc, QWidget* parent);

    // The home view announces itself at each of its first updates.
    void SetHomeView(QWidget* homeView);
    // The home view's request to load the store list: loaded from the event loop, at once.
    void RequestStoreLoad();
    // Loads the store list when it has not been loaded yet, or again with force 1, and makes the
    // remembered store of the user the active store.
    void RefreshStoreList(int force);
    // Another database has been opened (a switch, a restore): the list is loaded again and keeps
    // the active store while the database has it and the user may work in it; otherwise the main
    // store (or none) takes its place and the operator is told.
    void OnDatabaseOpened();

    // The id of the store shown: -2 before the first load, -1 for none.
    int ShownStoreId() const { return m_shownStoreId; }
    QComboBox* StoreCombo() const { return m_storeCombo; }

protected:
    // The notice decision, made once when the bar is created.
    void InitBarControls() override;

private:
    // Fills the list with the stores and makes the store active (-1: none).
    void ShowStores(const QList<StoreChoices::Entry>& stores, int storeId);
    // Makes the chosen entry's store the active store.
    void OnStoreChosen(int index);
    // Makes the store active and remembers it as the one shown.
    void ActivateStore(int storeId);
    void OnNewVersionClicked();

    CBrinvastelDoc& m_doc;
    QComboBox* m_storeCombo = nullptr;
    QLabel* m_notice = nullptr;
    QToolButton* m_newVersionButton = nullptr;
    QTimer* m_flashTimer = nullptr;
    QPointer<QWidget> m_homeView;
    bool m_homeViewReady = false;
    bool m_storeListLoaded = false;
    bool m_loadingStores = false;
    int m_shownStoreId = -2;
};
