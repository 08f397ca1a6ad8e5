/*
 * Runs the hide or show-again command on a set of partner ids. Question chooses the confirmation
 * text by the direction and by whether one row or several are selected. Run then stores the change
 * with the single-partner call for one id, or with the joined-list call otherwise, and treats only
 * 1 as success. After that it gives the closing messages.
 */
#include "app/partners/PartnerHiding.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "platform/MessageBox.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace PartnerHiding {

namespace {

// Any hidden value other than 1 gets the show-again wording, both in this text and in the box
// title.
QString Question(int hidden, bool one) {
    if (hidden == 1)
        return one ? u"Скриване на избрания контрагент?"_s : u"Скриване на избраните контрагенти?"_s;
    return one ? u"Отмяна на скриването на избрания контрагент?"_s
               : u"Отмяна на скриването на избраните контрагенти?"_s;
}

} // namespace

bool Run(CBrinvastelDoc& doc, const QStringList& partnerIds, int hidden,
         const std::function<void()>& stored) {
    if (partnerIds.isEmpty())
        return false;
    if (RefuseWithoutRight(doc, UserRight::ChangePartners))
        return false;
    const bool one = partnerIds.size() == 1;
    if (ShowMessageBox(Question(hidden, one), mb::YesNo | mb::IconQuestion,
                       hidden == 1 ? u"Скриване"_s : u"Показване"_s) != mb::IdYes)
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // For several ids the list goes as one text joined by commas, e.g. "12" and "40" become "12,
    // 40".
    const int done = one ? doc.SetPartnerHidden(partnerIds.first().toInt(), hidden)
                         : doc.SetPartnersHidden(partnerIds.join(u", "_s), hidden);
    QGuiApplication::restoreOverrideCursor();
    if (done != 1) {
        ShowMessageBox(u"Възникна грешка. Моля, опитайте отново."_s, mb::Ok | mb::IconError, u"Грешка"_s);
        return false;
    }
    if (stored)
        stored();
    // This early return skips the plain success message, because the offer's own text already
    // reports success.
    if (hidden == 1 && CBrinvastelDoc::GetShowHiddenPartners() == 1) {
        if (ShowMessageBox(u"Командата е изпълнена успешно, но в настройките на програмата сте избрали да се "
                           u"показват скритите контрагенти.\r\n\r\nЖелаете ли да деактивирате тази опция, за "
                           u"да не се показват в списъка току що скритите записи?"_s,
                           mb::YesNo | mb::IconQuestion, u"Изпълнено"_s) == mb::IdYes)
            CBrinvastelDoc::SetShowHiddenPartners(0);
        return true;
    }
    ShowMessageBox(u"Командата е изпълнена успешно."_s, mb::Ok | mb::IconInformation, u"Изпълнено"_s);
    return true;
}

} // namespace PartnerHiding
