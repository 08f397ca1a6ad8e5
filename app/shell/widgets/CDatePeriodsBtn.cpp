/*
 * Builds the whole period menu once in the constructor. Each item is tied through
 * CommandMenu::OnChosen to one of three handlers, with its command number or favourite position
 * captured. A click refreshes the favourite items from DatePeriods::ReadFavourite and pops the
 * menu up under the button. Each handler first checks the binding made by SetTarget and pulls the
 * owner's controls into its date members through the exchange callback. It then either writes a
 * new period into those members, pushes them back to the controls and posts periodChanged, or
 * stores the current period as a favourite.
 */
#include "app/shell/widgets/CDatePeriodsBtn.h"
#include "app/shell/widgets/CommandMenu.h"

#include "app/shell/widgets/DatePeriods.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

const QString MonthNames[12] = {u"Януари"_s,    u"Февруари"_s, u"Март"_s,    u"Април"_s,
                                u"Май"_s,       u"Юни"_s,      u"Юли"_s,     u"Август"_s,
                                u"Септември"_s, u"Октомври"_s, u"Ноември"_s, u"Декември"_s};

} // namespace

CDatePeriodsBtn::CDatePeriodsBtn(QWidget* parent)
    : QPushButton(parent), m_menu(new QMenu(this)), m_clock([] { return QDateTime::currentDateTime(); }) {
    using namespace DatePeriods;
    const auto readyMade = [this](QMenu* menu, int command, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setData(command);
        CommandMenu::OnChosen(action, this, [this, command] { ChooseReadyMade(command); });
    };
    readyMade(m_menu, AllUntilToday, u"Всички данни до днес"_s);
    readyMade(m_menu, FromToday, u"Всички от днес"_s);
    readyMade(m_menu, LastSevenDays, u"Всички данни за последните 7 дни"_s);
    m_menu->addSeparator();
    readyMade(m_menu, ThisMonth, u"Всички данни за този месец"_s);
    readyMade(m_menu, PreviousMonth, u"За предишния месец"_s);
    QMenu* months = m_menu->addMenu(u"За месец ..."_s);
    // The months take consecutive commands from January: January + 0 is January and January + 11
    // is December, in the same order as MonthNames.
    for (int month = 0; month < 12; ++month)
        readyMade(months, January + month, MonthNames[month]);
    m_menu->addSeparator();
    readyMade(m_menu, ThisYear, u"Всички данни за тази година"_s);
    readyMade(m_menu, PreviousYear, u"За предишната година"_s);
    m_menu->addSeparator();
    readyMade(m_menu, FirstHalf, u"І-во полугодие"_s);
    readyMade(m_menu, SecondHalf, u"ІІ-ро полугодие"_s);
    m_menu->addSeparator();
    readyMade(m_menu, FirstQuarter, u"I-во тримесечие"_s);
    readyMade(m_menu, SecondQuarter, u"ІІ-ро тримесечие"_s);
    readyMade(m_menu, ThirdQuarter, u"ІІІ-то тримесечие"_s);
    readyMade(m_menu, FourthQuarter, u"ІV-то тримесечие"_s);
    m_menu->addSeparator();
    // These texts are placeholders; UpdateFavouriteItems replaces them with the stored values each
    // time the menu opens. Position 1 is kept at m_favouriteItems index 0.
    for (int position = 1; position <= FavouriteCount; ++position) {
        QAction* item = m_menu->addAction(u"Предпочитан период #%1: не е указан период"_s.arg(position));
        CommandMenu::OnChosen(item, this, [this, position] { ChooseFavourite(position); });
        item->setData(Favourite1 + position - 1);
        m_favouriteItems[position - 1] = item;
    }
    m_menu->addSeparator();
    QMenu* save = m_menu->addMenu(u"Запис на текущия период като предпочитан..."_s);
    for (int position = 1; position <= FavouriteCount; ++position) {
        QAction* item = save->addAction(u"В позиция #%1"_s.arg(position));
        // The save commands come from the SaveFavouriteCommands table rather than from an offset,
        // as the favourite items use.
        item->setData(SaveFavouriteCommands[position - 1]);
        CommandMenu::OnChosen(item, this, [this, position] { SaveFavourite(position); });
    }

    connect(this, &QPushButton::clicked, this, &CDatePeriodsBtn::OnClicked);
}

CDatePeriodsBtn::~CDatePeriodsBtn() = default;

void CDatePeriodsBtn::SetTarget(QWidget* owner, QDateTime* from, QDateTime* to, DataExchange updateData) {
    m_owner = owner;
    m_from = from;
    m_to = to;
    m_updateData = std::move(updateData);
}

void CDatePeriodsBtn::SetClock(Clock clock) {
    m_clock = std::move(clock);
}

void CDatePeriodsBtn::OnClicked() {
    UpdateFavouriteItems();
    m_menu->popup(mapToGlobal(rect().bottomLeft()));
}

void CDatePeriodsBtn::UpdateFavouriteItems() {
    for (int position = 1; position <= DatePeriods::FavouriteCount; ++position) {
        QAction* item = m_favouriteItems[position - 1];
        const QString stored = DatePeriods::ReadFavourite(position);
        // An item with nothing stored is disabled, so the menu cannot choose it; ChooseFavourite
        // still checks for an empty value on its own.
        item->setEnabled(!stored.isEmpty());
        item->setText(stored.isEmpty() ? u"Предпочитан период #%1: няма съхранена стойност"_s.arg(position)
                                       : u"Предпочитан период #%1: "_s.arg(position) + stored);
    }
}

bool CDatePeriodsBtn::HasTarget() const {
    // The members belong to the owner: without it (never bound, or gone) they are not touched.
    return m_owner && m_from && m_to;
}

void CDatePeriodsBtn::UpdateOwner(bool saveAndValidate) {
    if (m_updateData)
        m_updateData(saveAndValidate);
}

void CDatePeriodsBtn::ChooseReadyMade(int command) {
    if (!HasTarget())
        return;
    // The pull runs first so that edits typed into the owner's controls reach its members before
    // they are overwritten or saved.
    UpdateOwner(true);
    const std::optional<DatePeriods::Period> period = DatePeriods::ReadyMadePeriod(command, m_clock());
    // An unknown command gives no period: the members keep the values just read from the controls,
    // and nothing is pushed back or posted.
    if (!period)
        return;
    *m_from = period->from;
    *m_to = period->to;
    UpdateOwner(false);
    // The call is queued with this button as its context, so it runs from the event loop after the
    // handler returns, and only while the button still exists.
    QMetaObject::invokeMethod(
        this, [this] { emit periodChanged(); }, Qt::QueuedConnection);
}

void CDatePeriodsBtn::ChooseFavourite(int position) {
    if (!HasTarget())
        return;
    UpdateOwner(true);
    const QString stored = DatePeriods::ReadFavourite(position);
    if (stored.isEmpty())
        return;
    // The parsed period is written as it comes, with no check at this point.
    const DatePeriods::Period period = DatePeriods::ParseFavourite(stored);
    *m_from = period.from;
    *m_to = period.to;
    UpdateOwner(false);
    QMetaObject::invokeMethod(
        this, [this] { emit periodChanged(); }, Qt::QueuedConnection);
}

void CDatePeriodsBtn::SaveFavourite(int position) {
    if (!HasTarget())
        return;
    UpdateOwner(true);
    // The favourite text is built from the members just refreshed from the controls. Nothing is
    // posted, because the period itself does not change.
    DatePeriods::WriteFavourite(position, DatePeriods::FavouriteText(*m_from, *m_to));
}
