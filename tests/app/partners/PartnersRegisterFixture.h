/*
 * Gives the partners register tests a view over a test database seeded with two partners. Open
 * builds the register with a host that accepts any view switch, counts each loadFinished signal in
 * m_loads, shows it and waits until it is active and its first load has ended. Tests then use
 * WaitForLoads after commands that reload the list, and Names to read the list's first column. The
 * destructor stops the view's workers before the view itself is destroyed.
 */
#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/CPartnersDlg.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class NoFrame : public IViewHost {
public:
    // Reports every view switch as done without switching anything.
    int SwitchView(int) override { return 1; }
};

// The partners register on a database with two partners: "Бор ООД" (customer, Варна) and "Ася ЕТ"
// (supplier, Русе).
class PartnersRegisterFixture : public DatabaseFixture {
protected:
    using Card = CNewContragentDlg;

    void SetUp() override {
        DatabaseFixture::SetUp();
        // Ids 1 and 2 follow this order, so rows added by a test get ids above 2.
        AddPartner(QStringLiteral("Бор ООД"), 1, 0, QStringLiteral("Варна"));
        AddPartner(QStringLiteral("Ася ЕТ"), 0, 1, QStringLiteral("Русе"));
    }
    ~PartnersRegisterFixture() override {
        // Runs before m_view is destroyed, since members are destroyed after this body.
        if (m_view)
            m_view->StopWorkers();
    }

    void AddPartner(const QString& name, int customer, int supplier, const QString& city) {
        st_partner partner;
        partner.partner_name = name;
        partner.partner_is_customer = customer;
        partner.partner_is_supplier = supplier;
        partner.partner_city = city;
        ASSERT_EQ(doc().AddPartner(&partner), 1);
    }

    CPartnersDlg& Open() {
        m_view = std::make_unique<CPartnersDlg>(doc(), m_host);
        // The view is the connection's context, so the counter stops counting once the view is
        // gone.
        QObject::connect(m_view.get(), &CPartnersDlg::loadFinished, m_view.get(), [this] { ++m_loads; });
        m_view->resize(1200, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        EXPECT_TRUE(WaitForLoads(1));
        return *m_view;
    }
    bool WaitForLoads(int count) {
        // Both must hold: the count alone does not show that no reload is still in progress.
        return WaitUntil([&] { return m_loads >= count && !m_view->IsReloadInProgress(); });
    }
    // The names shown, in list order.
    QStringList Names() const {
        QStringList names;
        for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
            names << m_view->List()->GetItemText(row, 0);
        return names;
    }
    // Fills the next card's name and city and confirms it with Enter.
    static void FillNextCard(const QString& name, const QString& city) {
        OnNextModal([name, city](QWidget* dialog) {
            auto* card = qobject_cast<Card*>(dialog);
            ASSERT_NE(card, nullptr);
            // An empty name leaves the card's name field as it opened.
            if (!name.isEmpty())
                TypeInto(card->Field(Card::IdcName), name);
            TypeInto(card->Field(Card::IdcCity), city);
            // Enter in the city field confirms the card.
            QTest::keyClick(card->Field(Card::IdcCity), Qt::Key_Return);
        });
    }

    NoFrame m_host;
    std::unique_ptr<CPartnersDlg> m_view;
    int m_loads = 0;
};
