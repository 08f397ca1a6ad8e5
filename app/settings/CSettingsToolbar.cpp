/*
 * Shows one check box per toolbar module and writes the choices to the document only when one
 * differs from what was read. The constructor builds the boxes from a fixed table, OnInitDialog
 * fills each box and its loaded value, and OnOK compares, writes every module and asks the main
 * frame to rebuild its toolbar.
 */
#include "app/settings/CSettingsToolbar.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/widgets/MainWindowParent.h"

#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CSettingsToolbar::CSettingsToolbar(CBrinvastelDoc& doc, QWidget* parent) : SettingsPage(doc, parent) {
    auto* layout = new QVBoxLayout(this);
    QVBoxLayout* group = GroupLayout(
        AddGroup(layout, u"Персонализиране на модулите, достъпни чрез иконите в лентата с инструменти:"_s));
    // Modules 0 to 12 in order, then the quick access to the modules left out (99).
    const struct {
        int module;
        int controlId;
        const char16_t* caption;
    } modules[] = {
        {0, 1818, u"Групи"},
        {1, 1819, u"Стоки (номенклатура на артикулите)"},
        {2, 1820, u"Контрагенти"},
        {3, 1821, u"Доставки"},
        {4, 1822, u"Производство"},
        {5, 1823, u"Прехвърляне"},
        {6, 1824, u"Продажби"},
        {7, 1826, u"Приходи и разходи"},
        {8, 1827, u"Ревизии"},
        {9, 1828, u"Заявки към доставчици"},
        {10, 1829, u"Оферти и ценови листи"},
        {11, 1830, u"Гаранционни карти"},
        {12, 1825, u"Справки"},
        {99, 1831, u"Бърз достъп до деактивираните модули чрез иконата \"Още операции\""},
    };
    for (const auto& module : modules)
        m_modules.append(
            {module.module, AddCheck(group, module.controlId, QString::fromUtf16(module.caption)), 0});
    layout->addStretch();
}

void CSettingsToolbar::OnInitDialog() {
    for (ModuleBox& module : m_modules) {
        // loaded is kept as 0 or 1 whatever nonzero value IsModuleEnabled answers, because OnOK
        // compares it with the box's CheckValue.
        module.loaded = CBrinvastelDoc::IsModuleEnabled(module.module) != 0 ? 1 : 0;
        module.box->setChecked(module.loaded != 0);
    }
}

void CSettingsToolbar::OnOK() {
    const bool changed = std::any_of(m_modules.begin(), m_modules.end(), [](const ModuleBox& module) {
        return CheckValue(module.box) != module.loaded;
    });
    // With nothing changed nothing is written and the toolbar is not rebuilt.
    if (!changed)
        return;
    // Once any box changed, every module is written, not only the changed ones.
    for (const ModuleBox& module : m_modules)
        CBrinvastelDoc::SetModuleEnabled(module.module, CheckValue(module.box));
    // Without a CMainFrame as the main window the settings are still stored, but the rebuild is
    // skipped.
    if (auto* frame = qobject_cast<CMainFrame*>(MainWindowParent()))
        frame->RebuildModuleToolbar();
}
