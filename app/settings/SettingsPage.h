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
// and, when the sheet is confirmed, stores them (OnOK); a page never shown does neither. Pages
// store only the options whose controls the operator changed: a visit and OK leave the rest as
// they are stored.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    SettingsPage(CBrinvastelDoc& doc, QWidget* parent);

    // True once the page has been shown and has loaded its options.
    bool IsLoaded() const { return m_loaded; }
    // Stores the changed options; the sheet calls it for a loaded page on OK.
    virtual void OnOK() = 0;

protected:
    // Loads the options into the controls.
    virtual void OnInitDialog() = 0;
    void showEvent(QShowEvent* event) override;

    CBrinvastelDoc& Doc() { return m_doc; }
    // True for an administrator; for anyone else shows "Това действие изисква административно
    // ниво на достъп!" and answers false. The guard of the administrator-only controls.
    bool AllowAdministratorChange();

    // Lays the page out in two columns side by side, filled in that order; each keeps its controls
    // at its top.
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

private:
    CBrinvastelDoc& m_doc;
    bool m_loaded = false;
};

// The value of a check box as an option value: 1 checked, 0 clear.
inline int CheckValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

// The option value a check box stands for: the value loaded while the box shows it (whatever
// number it was), else the box's own value.
inline int CheckedOption(const QCheckBox* box, int loaded) {
    return box->isChecked() == (loaded != 0) ? loaded : CheckValue(box);
}
