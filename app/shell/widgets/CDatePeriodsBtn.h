#pragma once

#include "app/shell/widgets/DatePeriods.h"

#include <QDateTime>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <functional>

class QAction;
class QMenu;

// The button beside a pair of date fields: a click opens a menu of ready-made periods and of
// the five favourite periods; the chosen period goes into the owner's two date members, the
// owner's controls show it and the owner is told to reload (periodChanged). Each menu item
// carries its command number (QAction::data).
class CDatePeriodsBtn : public QPushButton {
    Q_OBJECT
public:
    // The owner's data exchange: true moves its controls into its members, false the members
    // into its controls.
    using DataExchange = std::function<void(bool saveAndValidate)>;
    using Clock = std::function<QDateTime()>;

    explicit CDatePeriodsBtn(QWidget* parent = nullptr);
    ~CDatePeriodsBtn() override;

    // Binds the button to its owner's two date members; the owner calls it once after creating
    // its controls. Until then the menu changes nothing.
    void SetTarget(QWidget* owner, QDateTime* from, QDateTime* to, DataExchange updateData);
    // The clock the ready-made periods are computed from: the local time unless tests fix it.
    void SetClock(Clock clock);

signals:
    // The period changed: the owner reloads. Posted, so it arrives after the menu has closed.
    void periodChanged();

private:
    void OnClicked();
    void UpdateFavouriteItems();
    void ChooseReadyMade(int command);
    void ChooseFavourite(int position);
    void SaveFavourite(int position);
    bool HasTarget() const;
    void UpdateOwner(bool saveAndValidate);

    QMenu* m_menu;
    std::array<QAction*, DatePeriods::FavouriteCount> m_favouriteItems{};
    QPointer<QWidget> m_owner;
    QDateTime* m_from = nullptr;
    QDateTime* m_to = nullptr;
    DataExchange m_updateData;
    Clock m_clock;
};
