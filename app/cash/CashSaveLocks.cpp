#include "app/cash/CashSaveLocks.h"

#include "app/shell/widgets/CWaitBoxDlg.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The question one lock's attempts ask: the first comes before the first attempt, every later one
// during a wait after a refusal.
std::function<bool()> CancelQuestion(const std::function<bool()>& cancelled,
                                     const std::function<void()>& waiting) {
    auto asked = std::make_shared<int>(0);
    return [asked, cancelled, waiting] {
        if (++*asked == 2 && waiting)
            waiting();
        return cancelled && cancelled();
    };
}

} // namespace

CashSaveLocks::CashSaveLocks(const QString& databaseFolder)
    : m_sales(databaseFolder, u"modsales.lock"_s), m_supplies(databaseFolder, u"modsupplies.lock"_s) {}

CashSaveLocks::~CashSaveLocks() {
    Release();
}

bool CashSaveLocks::Acquire(const std::function<bool()>& cancelled, const std::function<void()>& waiting) {
    Release();
    if (!m_sales.TakeForSave(CancelQuestion(cancelled, waiting)))
        return false;
    if (m_supplies.TakeForSave(CancelQuestion(cancelled, waiting)))
        return true;
    m_sales.Release(); // half a pair holds the sales out for nothing
    return false;
}

bool CashSaveLocks::AcquireWithWaitBox(QWidget* owner) {
    CWaitBoxDlg box(owner);
    box.Create(owner);
    box.SetText(u"Друго работно място записва в базата данни.\nМОЛЯ, ИЗЧАКАЙТЕ..."_s);
    box.EnableCancel();
    return Acquire([&box] { return box.IsCancelled(); }, [&box] { box.show(); });
}

int CashSaveLocks::Release() {
    m_sales.Release();
    m_supplies.Release();
    return (!m_sales.IsHeld() && !m_supplies.IsHeld()) ? 1 : 0;
}
