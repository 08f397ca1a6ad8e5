/*
 * Builds the wizard's opening step: a title and a step caption go to the StartupWizardPage base,
 * and two fixed paragraphs explain what the wizard will ask; nothing is read or stored.
 */
#include "app/settings/StartupWizardWelcomeDlg.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

StartupWizardWelcomeDlg::StartupWizardWelcomeDlg(QWidget* parent)
    : StartupWizardPage(u" Съветник за начално конфигуриране на Brinvastel"_s, u"Стъпка 1 / 4 "_s, parent) {
    AddParagraph(
        u"Преди да започнете работа с програмата ще Ви помогнем да попълните данните на Вашата фирма, "
        u"които след това Brinvastel ще използва, за да Ви позволи да издавате документи като фактури "
        u"и стокови разписки, или да извършвате разнообразни складови операции."_s);
    AddParagraph(
        u"Ще имате възможност да зададете и някои основни настройки, свързани с Вашите потребителски "
        u"предпочитания и с начина Ви на ползване на програмата на този компютър."_s);
    // The stretch keeps both paragraphs at the top of the page.
    Body()->addStretch(1);
}
