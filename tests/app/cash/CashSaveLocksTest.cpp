#include "app/cash/CashSaveLocks.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSaveLock.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "tests/support/DatabaseFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CashSaveLocksTest : public DatabaseFixture {
protected:
    bool exists(const QString& name) const { return QFileInfo::exists(dataFolder() + name); }
};

} // namespace

TEST_F(CashSaveLocksTest, BothLocksAreHeldAndRemovedByTheirHolder) {
    CashSaveLocks locks(CBrinvastelDoc::GetDBFolder(0));
    ASSERT_TRUE(locks.AcquireWithWaitBox(nullptr));
    EXPECT_TRUE(locks.AreHeld());
    EXPECT_TRUE(exists(u"modsales.lock"_s));
    EXPECT_TRUE(exists(u"modsupplies.lock"_s));
    // A sale or a delivery save finds its lock taken meanwhile.
    for (const QString& name : {u"modsales.lock"_s, u"modsupplies.lock"_s})
        EXPECT_FALSE(DocumentSaveLock(dataFolder(), name).TryTake()) << name.toStdString();

    EXPECT_EQ(locks.Release(), 1);
    EXPECT_FALSE(exists(u"modsales.lock"_s));
    EXPECT_FALSE(exists(u"modsupplies.lock"_s));
    EXPECT_TRUE(DocumentSaveLock(dataFolder(), u"modsales.lock"_s).TryTake());
}

TEST_F(CashSaveLocksTest, AHalfTakenPairIsLetGo) {
    // A delivery is being saved: the second lock is refused, the wait box appears and the operator
    // stops waiting with its Cancel.
    DocumentSaveLock delivery(dataFolder(), u"modsupplies.lock"_s);
    ASSERT_TRUE(delivery.TryTake());
    QTimer presser;
    presser.setInterval(20);
    QObject::connect(&presser, &QTimer::timeout, [&presser] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<CWaitBoxDlg*>(widget);
            if (box != nullptr && box->isVisible() && box->CancelButton() != nullptr) {
                presser.stop();
                QTest::mouseClick(box->CancelButton(), Qt::LeftButton);
            }
        }
    });
    presser.start();
    CashSaveLocks locks(CBrinvastelDoc::GetDBFolder(0));
    EXPECT_FALSE(locks.AcquireWithWaitBox(nullptr));
    EXPECT_FALSE(presser.isActive()); // the box was shown and cancelled
    EXPECT_FALSE(locks.SalesLock().IsHeld());
    EXPECT_FALSE(locks.SuppliesLock().IsHeld());
    EXPECT_FALSE(exists(u"modsales.lock"_s));
    // The delivery's lock is its own: the cash locks never remove it.
    EXPECT_TRUE(delivery.IsHeld());
    EXPECT_TRUE(exists(u"modsupplies.lock"_s));
    EXPECT_EQ(recorder().count(), 0); // a cancelled wait tells nothing
}

TEST_F(CashSaveLocksTest, EachLockIsLetGoOnItsOwn) {
    CashSaveLocks locks(CBrinvastelDoc::GetDBFolder(0));
    ASSERT_TRUE(locks.Acquire());
    // Taking them again lets the held pair go first and takes it afresh.
    ASSERT_TRUE(locks.Acquire());
    EXPECT_TRUE(locks.AreHeld());
    // A lock file removed by someone else does not keep the other from being let go.
    ASSERT_TRUE(QFile::remove(dataFolder() + u"modsales.lock"_s));
    EXPECT_EQ(locks.Release(), 1);
    EXPECT_FALSE(exists(u"modsupplies.lock"_s));
}
