#pragma once

#include <QCheckBox>
#include <QWidget>

#include <functional>

class CBrinvastelDoc;
class QBoxLayout;
class QGroupBox;
class QLayout;
class QVBoxLayout;

// One page of the settings sheet. It loads its options the first time it is shown (OnInitDialog)
// and, when the sheet is confirmed, stores them (OnOK); a page never shown does neither. A page
// stores what it shows: OK writes every option as its control shows it, so no stored value that
// the page shows otherwise survives a visit (the options kept in the database, and the few a page
// keeps only when the operator changed them, are compared with what the page showed at first).
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    SettingsPage(CBrinvastelDoc& doc, QWidget* parent);

    // True once the page has been shown and has loaded its options.
    bool IsLoaded() const { return m_initialised; }
    // Stores the options; the sheet calls it for a loaded page on OK.
    virtual void OnOK() = 0;

protected:
    // Loads the options into the controls.
    virtual void OnInitDialog() = 0;
    void showEvent(QShowEvent* event) override;

    CBrinvastelDoc& Doc() { return m_doc; }
    // True for an administrator; for anyone else shows "Това действие изисква административно
    // ниво на достъп!" and answers false. The guard of the administrator-only controls.
    bool AllowAdministratorChange();

    // Lays the page out in two columns, filled in that order: side by side where the sheet is wide
    // enough, else the second under the first; each keeps its controls at its top.
    void LayOutColumns(const std::function<void(QVBoxLayout*)>& fillLeft,
                       const std::function<void(QVBoxLayout*)>& fillRight);
    // A group box with a caption and a vertical layout, added to the layout.
    static QGroupBox* AddGroup(QBoxLayout* layout, const QString& caption);
    static QVBoxLayout* GroupLayout(QGroupBox* group);
    // A check box with its control id as object name, added to the layout.
    static QCheckBox* AddCheck(QLayout* layout, int controlId, const QString& caption);
    // A check box the operator may not change unless AllowAdministratorChange lets it.
    QCheckBox* AddAdministratorCheck(QLayout* layout, int controlId, const QString& caption);
    // A check box that only shows an option the program does not keep.
    static QCheckBox* AddShownCheck(QLayout* layout, int controlId, const QString& caption, bool checked);
    // Enables a box whose option applies only while another one is on; disabled, the box is clear,
    // so it shows, and OK stores, its option off.
    static void EnableOrClear(QCheckBox* box, bool enabled);

private:
    CBrinvastelDoc& m_doc;
    bool m_initialised = false;
};

// A page whose options are one record of values: loaded through the getters, shown, read back
// from the controls and stored. What the controls show right after loading is the record OK
// compares with, so an option shown other than as stored (a mode 2 on a check box, a list's
// fallback item, a box that reads as off) counts as loaded the way it is shown.
template <typename Values> class SettingsValuesPage : public SettingsPage {
public:
    void OnOK() final { Store(m_loaded, ReadControls()); }

protected:
    using SettingsPage::SettingsPage;

    void OnInitDialog() final {
        m_values = Load();
        ShowValues();
        m_loaded = ReadControls();
        m_values = m_loaded;
    }
    // The options through their getters (and anything the controls need first).
    virtual Values Load() = 0;
    // Puts m_values on the controls.
    virtual void ShowValues() = 0;
    // The values as the controls show them; what no control shows comes from m_values.
    virtual Values ReadControls() const = 0;
    // Stores `now` in the page's order; `loaded` is what the page showed at first.
    virtual void Store(const Values& loaded, const Values& now) = 0;

    Values m_loaded;
    // The page's working values: what the controls do not hold themselves (a chosen printer, a
    // title mode, a folder choice) and what they showed last.
    Values m_values;
};

// The value a check box shows, as an option value: 1 checked, 0 clear.
inline int CheckValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}
