// The stock count view's key map, its tooltips and its button icons.
#include "app/stockops/CRevisionDlg.h"

#include "app/shell/widgets/ButtonIcons.h"
#include "app/shell/widgets/ViewKeyMap.h"

#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// F10 (back) is every module view's own key; Enter on a row comes from the list itself.
const ViewKey RevisionKeys[] = {
    {QKeyCombination(Qt::Key_F2), CRevisionDlg::IdAddItem},
    {QKeyCombination(Qt::Key_F3), CRevisionDlg::IdSearch},
    {QKeyCombination(Qt::Key_F4), CRevisionDlg::IdClearSearch},
    {QKeyCombination(Qt::Key_F6), CRevisionDlg::IdOpenRevision},
    {QKeyCombination(Qt::Key_F7), CRevisionDlg::IdNewRevision},
    {QKeyCombination(Qt::Key_F8), CRevisionDlg::IdPrint},
    {QKeyCombination(Qt::Key_F9), CRevisionDlg::IdSave},
};

// Pairs a control id with its tooltip text, kept as UTF-16 so the table can stay a constant array.
struct RevisionToolTip {
    int id;
    const char16_t* text;
};

// Ids here that name no built control are skipped by SetToolTips, so entries can outlive their
// controls.
const RevisionToolTip RevisionToolTips[] = {
    {CRevisionDlg::IdNewRevision, u"Създаване на нова инвентаризационна операция..."},
    {CRevisionDlg::IdPrint, u"Отпечатва инвентаризационен протокол"},
    {CRevisionDlg::IdSearch, u"(F3) Търсене по ключова дума сред записите, отговарящи на приложения филтър"},
    {CRevisionDlg::IdClearSearch, u"(F4) Изчиства резултата от предишното търсене и показва артикулите, "
                                  u"отговарящи на приложените филтри"},
    {CRevisionDlg::IdOpenRevision, u"Зареждане на съхранена операция..."},
    {CRevisionDlg::IdcNotes, u"Въведете кратък пояснителен текст за причината и обхвата на тази "
                             u"инвентаризация..."},
    {CRevisionDlg::IdAddItem, u"Добавяне на артикул към тази операция..."},
    {CRevisionDlg::IdChangeQuantity, u"Промяна на намереното количество за избрания ред от списъка..."},
    {CRevisionDlg::IdGroupFilter, u"Прилага филтър по група върху списъка с артикулите."},
    {CRevisionDlg::IdcHelp, u"Зарежда ръководството за работа с модула"},
    {CRevisionDlg::IdcTabs, u"Бързо филтриране на данните от операцията според наличностите на включените "
                            u"артикули или приложените върху тях корекции"},
};

} // namespace

// Each key in RevisionKeys is sent to HandleCommand with its command id, the same route as the
// buttons. Keys not in the table are left to the view.
void CRevisionDlg::InstallKeyMap() {
    new ViewKeyMap(this, RevisionKeys, [this](int commandId) { HandleCommand(commandId); });
}

// Must run after the controls exist: Control returns nullptr for an id that has no widget, and
// that tooltip is then dropped.
void CRevisionDlg::SetToolTips() {
    for (const RevisionToolTip& tip : RevisionToolTips)
        if (QWidget* control = Control(tip.id); control != nullptr)
            control->setToolTip(QString::fromUtf16(tip.text));
}

// Only controls that are push buttons get an icon. A missing id or another widget type fails the
// qobject_cast and is passed over.
void CRevisionDlg::SetButtonIcons() {
    const struct {
        int id;
        QStyle::StandardPixmap icon;
    } icons[] = {
        {IdNewRevision, QStyle::SP_FileIcon},          {IdOpenRevision, QStyle::SP_DialogOpenButton},
        {IdAddItem, QStyle::SP_FileDialogNewFolder},   {IdChangeQuantity, QStyle::SP_FileDialogDetailedView},
        {IdSearch, QStyle::SP_FileDialogContentsView}, {IdClearSearch, QStyle::SP_DialogResetButton},
        {IdSave, QStyle::SP_DialogSaveButton},         {IdPrint, QStyle::SP_ComputerIcon},
        {IdOrientationMenu, QStyle::SP_ArrowDown},     {IdcHelp, QStyle::SP_DialogHelpButton},
    };
    // The icons come from the current style through ButtonIcons::Standard, so they follow the
    // style in use.
    for (const auto& entry : icons)
        if (auto* button = qobject_cast<QPushButton*>(Control(entry.id)); button != nullptr)
            button->setIcon(ButtonIcons::Standard(style(), entry.icon));
}
