// Saves through the sale view in processes of their own (sale_save_process): two workstations
// saving at once, and a workstation killed at many points of its save.
#include "app/data/CBrinvastelDoc.h"
#include "app/sales/SaleSaveLock.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One workstation: the sale view of a child process, set up and waiting for the word to save.
class Workstation {
public:
    Workstation(const QString& appData, const QString& profile, long pauseAt = 0) {
        QStringList arguments{appData, profile};
        if (pauseAt > 0)
            arguments << QString::number(pauseAt);
        m_process.setProgram(QCoreApplication::applicationDirPath() + u"/sale_save_process"_s);
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~Workstation() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(Waiting::HangGuardMs);
        }
    }

    // Waits until the child printed the line (one of `words` at its start); false when it ended
    // without it.
    bool waitFor(const QStringList& words) {
        return WaitUntil([&] {
                   m_output += QString::fromUtf8(m_process.readAllStandardOutput());
                   return said(words) || m_process.state() == QProcess::NotRunning;
               }) &&
               (said(words) ||
                (m_output += QString::fromUtf8(m_process.readAllStandardOutput()), said(words)));
    }
    void save() { m_process.write("go\n"); }
    // SIGKILL, and waits for the end.
    bool kill() {
        m_process.kill();
        return finished() && m_process.exitStatus() == QProcess::CrashExit;
    }
    bool ended() {
        return finished() && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    // The value after "word " on its line, or an empty text.
    QString valueOf(const QString& word) const {
        for (const QString& line : m_output.split(u'\n')) {
            if (line.startsWith(word + u' '))
                return line.mid(word.size() + 1);
        }
        return {};
    }
    QString output() const { return m_output; }

private:
    bool finished() {
        return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(Waiting::HangGuardMs);
    }
    bool said(const QStringList& words) const {
        for (const QString& line : m_output.split(u'\n')) {
            for (const QString& word : words) {
                if (line == word || line.startsWith(word + u' '))
                    return true;
            }
        }
        return false;
    }

    QProcess m_process;
    QString m_output;
};

class SaleSaveProcessTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec("INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, invoice_to, users, "
             "is_hidden) VALUES (1, 'Склад', 'Варна', '', 1, 0, 0, '', 0);");
        TestItem(u"A"_s).Name(u"Болт"_s).Group(1).Quantity(100).CostPrice(4).InStore(1, 100).Insert(doc());
        TestItem(u"M"_s).Name(u"Боя"_s).Group(1).Quantity(100).CostPrice(2).InStore(1, 100).Insert(doc());
        TestItem(u"S"_s)
            .Name(u"Боядисване"_s)
            .Group(1)
            .Service()
            .Recipe()
            .Component(u"M"_s, 0.5)
            .Insert(doc());
        TestPartner(7, u"Клиент ООД"_s).City(u"Варна"_s).Address(u"ул. 1"_s).TaxId(u"123"_s).Insert(doc());
    }

    std::unique_ptr<Workstation> start(long pauseAt = 0) {
        auto workstation = std::make_unique<Workstation>(appDataFolder(), profileFolder(), pauseAt);
        EXPECT_TRUE(workstation->waitFor({u"ready"_s})) << workstation->output().toStdString();
        return workstation;
    }

    // Every stored stock note is whole (its copies, both lines, its material) and the stock is that
    // of exactly the stored ones; answers how many there are.
    int checkWholeDocuments() {
        const int notes = intValue("SELECT COUNT(*) FROM stokovi_main;");
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM stokovi_partners;"), notes);
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM stokovi_firmdata;"), notes);
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM stokovi_items;"), 2 * notes);
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM soldmat;"), notes);
        EXPECT_EQ(rows("SELECT code, quantity FROM stocks WHERE code IN ('A', 'M') ORDER BY code;"),
                  (QStringList{u"A|%1"_s.arg(100 - 2 * notes), u"M|%1"_s.arg(100 - 1.5 * notes)}));
        EXPECT_EQ(rows("SELECT code, quantity FROM stores_qtty WHERE store_id = 1 AND code IN ('A', 'M') "
                       "ORDER BY code;"),
                  (QStringList{u"A|%1"_s.arg(100 - 2 * notes), u"M|%1"_s.arg(100 - 1.5 * notes)}));
        return notes;
    }
};

TEST_F(SaleSaveProcessTest, TwoWorkstationsSavingAtOnceBothStoreTheirDocumentUnderDistinctNumbers) {
    auto first = start();
    auto second = start();
    first->save();
    second->save();
    ASSERT_TRUE(first->waitFor({u"saved"_s, u"failed"_s}));
    ASSERT_TRUE(second->waitFor({u"saved"_s, u"failed"_s}));
    EXPECT_TRUE(first->ended());
    EXPECT_TRUE(second->ended());
    const QString one = first->valueOf(u"saved"_s);
    const QString two = second->valueOf(u"saved"_s);
    ASSERT_FALSE(one.isEmpty()) << first->output().toStdString();
    ASSERT_FALSE(two.isEmpty()) << second->output().toStdString();
    EXPECT_NE(one, two);
    // Both started with the same free number: the later save was told it was taken and took the next.
    const QString taken = u"message Номерът е зает"_s;
    EXPECT_EQ(int(first->output().contains(taken)) + int(second->output().contains(taken)), 1);
    EXPECT_EQ(rows("SELECT doc_id FROM stokovi_main ORDER BY doc_id;"), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(checkWholeDocuments(), 2);
    EXPECT_FALSE(QFile::exists(dataFolder() + SaleSaveLock::FileName()));
}

TEST_F(SaleSaveProcessTest,
       AWorkstationKilledAnywhereInItsSaveLeavesTheWholeDocumentOrNoneAndItsLockToTheNext) {
    // A save tells how many engine steps a save takes; the second one counts, as the saves below
    // are later ones too.
    long steps = 0;
    for (int save = 0; save < 2; ++save) {
        auto counting = start();
        counting->save();
        ASSERT_TRUE(counting->waitFor({u"steps"_s})) << counting->output().toStdString();
        steps = counting->valueOf(u"steps"_s).toLong();
        ASSERT_TRUE(counting->ended());
    }
    ASSERT_GT(steps, 100);
    ASSERT_EQ(checkWholeDocuments(), 2);

    constexpr int Points = 12;
    int stored = 2;
    int killed = 0;
    int lockLeft = 0;
    for (int point = 1; point <= Points; ++point) {
        const long pauseAt = steps * point / (Points + 1);
        SCOPED_TRACE(pauseAt);
        auto victim = start(pauseAt);
        victim->save();
        ASSERT_TRUE(victim->waitFor({u"paused"_s, u"saved"_s})) << victim->output().toStdString();
        if (!victim->valueOf(u"saved"_s).isEmpty()) {
            ASSERT_TRUE(victim->ended());
        } else {
            ASSERT_TRUE(victim->kill());
            ++killed;
            lockLeft += QFile::exists(dataFolder() + SaleSaveLock::FileName()) ? 1 : 0;
        }
        const int notes = checkWholeDocuments();
        EXPECT_TRUE(notes == stored || notes == stored + 1) << notes;
        stored = notes;
    }
    // The points fell inside the saves, most of them while the lock was held.
    EXPECT_EQ(killed, Points);
    EXPECT_GE(lockLeft, Points - 1);

    // The next save takes over whatever lock was left and stores its document whole.
    auto next = start();
    next->save();
    ASSERT_TRUE(next->waitFor({u"saved"_s, u"failed"_s}));
    ASSERT_FALSE(next->valueOf(u"saved"_s).isEmpty()) << next->output().toStdString();
    EXPECT_TRUE(next->ended());
    EXPECT_EQ(checkWholeDocuments(), stored + 1);
    EXPECT_FALSE(QFile::exists(dataFolder() + SaleSaveLock::FileName()));
}

} // namespace
