/*
 * Takes and lets go the sales and supplies save lock files as a pair, always sales first, so that
 * after Acquire either both are held or neither is.
 */
#include "app/cash/CashSaveLocks.h"

#include "app/shell/widgets/SaveLockWaitBox.h"

using namespace Qt::StringLiterals;

CashSaveLocks::CashSaveLocks(const QString& databaseFolder)
    : m_sales(databaseFolder, u"modsales.lock"_s), m_supplies(databaseFolder, u"modsupplies.lock"_s) {}

CashSaveLocks::~CashSaveLocks() {
    Release();
}

bool CashSaveLocks::Acquire(const std::function<CancelQuestion()>& question) {
    // Each lock gets a fresh question from the factory; with no factory, each lock gets an empty
    // question.
    const auto ask = [&question] { return question ? question() : CancelQuestion(); };
    Release();
    if (!m_sales.TakeForSave(ask()))
        return false;
    if (m_supplies.TakeForSave(ask()))
        return true;
    // Without this, a failed second lock would leave the sales lock held by a pair that is not in
    // use.
    m_sales.Release(); // half a pair holds the sales out for nothing
    return false;
}

bool CashSaveLocks::AcquireWithWaitBox(QWidget* owner) {
    SaveLockWaitBox box(owner, u"Друго работно място записва в базата данни.\nМОЛЯ, ИЗЧАКАЙТЕ..."_s);
    return Acquire([&box] { return box.CancelQuestion(); });
}

int CashSaveLocks::Release() {
    m_sales.Release();
    m_supplies.Release();
    // Answers 1 only when both locks are free after the release.
    return (!m_sales.IsHeld() && !m_supplies.IsHeld()) ? 1 : 0;
}
