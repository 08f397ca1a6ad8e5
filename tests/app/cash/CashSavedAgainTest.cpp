// Every cash save that writes over what a window or a command read before it: the operation changed
// in its dialog, a payment added, changed or removed there, a quick payment, a settlement in full
// and a settlement by distributing a sum. Meanwhile (by another window of this copy, or by another
// copy while the save waits for the database) the operation was deleted and a newcomer stored, one
// of the fields the dialog shows was changed, a payment was changed, or a payment was added. Each
// save keeps what was stored meanwhile and writes its own change, or is refused in the operator's
// words with nothing stored.
#include "app/cash/CNewCaseOpDlg.h"
#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/cash/CashDebtCommands.h"
#include "app/cash/CashOperationCommands.h"
#include "app/cash/CashOperationStore.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/st_cash_operation.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "helperfunc/TextConversion.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestRecords.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The saves, each writing over operation 1 (an income of 80 for partner 7, paid 50 on 12.03.2026).
enum class Save {
    OperationChanged, // its description and amount due changed in the operation dialog
    PaymentAdded,     // 10 added in the operation dialog
    PaymentChanged,   // the payment of 50 changed to 40 in the operation dialog
    PaymentRemoved,   // the payment of 50 removed in the operation dialog
    QuickPayment,     // the remainder of 30 paid through the quick payment's dialog
    SettledInFull,    // the quick settlement of what is left
    SettledBySum,     // 30 spread by the settlement by distributing
};

// What was stored meanwhile.
enum class Meanwhile {
    Newcomer, // operation 1 deleted, an expense of 55 with 20 paid stored
    Type,     // each field the operation dialog shows, changed
    Ground,
    Date,
    DueDate,
    Description,
    Partner,
    Amount,
    Method,
    PaymentAmount, // the payment of 50 changed to 45
    PaymentDate,   // the payment of 50 moved to 13.03.2026
    PaymentAdded,  // a payment of 100 added
};

enum class By { ThisProgram, AnotherCopy };

const char* SaveName(Save save) {
    switch (save) {
    case Save::OperationChanged:
        return "operation_changed";
    case Save::PaymentAdded:
        return "payment_added";
    case Save::PaymentChanged:
        return "payment_changed";
    case Save::PaymentRemoved:
        return "payment_removed";
    case Save::QuickPayment:
        return "quick_payment";
    case Save::SettledInFull:
        return "settled_in_full";
    case Save::SettledBySum:
        return "settled_by_a_sum";
    }
    return "";
}

// The field changed meanwhile: its name, the column, the new value as the column holds it.
struct FieldChange {
    Meanwhile meanwhile;
    const char* name;
    const char* column;
    QString value;
};

const QList<FieldChange>& FieldChanges() {
    static const QList<FieldChange> changes{
        {Meanwhile::Type, "type", "op_type", u"1"_s},
        {Meanwhile::Ground, "ground", "osnovanie", u"договор 12"_s},
        {Meanwhile::Date, "date", "doc_dt", u"2026-03-11"_s},
        {Meanwhile::DueDate, "due_date", "pay_to_dt", u"2026-03-25"_s},
        {Meanwhile::Description, "description", "description", u"Продажба - друга"_s},
        {Meanwhile::Partner, "partner", "partner_id", u"10"_s},
        {Meanwhile::Amount, "amount", "amount", u"95"_s},
        {Meanwhile::Method, "method", "bank_payment", u"1"_s},
    };
    return changes;
}

const FieldChange* FieldChangeOf(Meanwhile meanwhile) {
    for (const FieldChange& change : FieldChanges())
        if (change.meanwhile == meanwhile)
            return &change;
    return nullptr;
}

std::string MeanwhileName(Meanwhile meanwhile) {
    if (const FieldChange* change = FieldChangeOf(meanwhile))
        return std::string(change->name) + "_changed";
    switch (meanwhile) {
    case Meanwhile::Newcomer:
        return "deleted_and_its_id_given_to_a_newcomer";
    case Meanwhile::PaymentAmount:
        return "payment_amount_changed";
    case Meanwhile::PaymentDate:
        return "payment_date_changed";
    case Meanwhile::PaymentAdded:
        return "payment_added";
    default:
        return "";
    }
}

const QString kGone =
    u"Операцията вече не съществува в базата данни (изтрита е междувременно).\n\nОперацията не е извършена."_s;
QString FieldChanged(const char* caption, const char* ofRecord) {
    return u"Полето \"%1\" %2 е променено междувременно (в друг прозорец или на друго работно място).\n\n"
           u"Заредете данните отново. Операцията не е извършена."_s.arg(QString::fromUtf8(caption),
                                                                        QString::fromUtf8(ofRecord));
}
QString OperationFieldChanged(const char* caption) {
    return FieldChanged(caption, "на операцията");
}
QString PaymentFieldChanged(const char* caption) {
    return FieldChanged(caption, "на плащането");
}
const QString kRemainderChanged = u"Плащанията или задължението по операцията са променени междувременно: "
                                  u"остатъкът за плащане вече не е 30.00 ЛВ.\n\nОперацията не е извършена."_s;
const QString kSumAboveRemainder =
    u"Въведената сума надвишава остатъка за плащане по избраните операции с 30.00 ЛВ. Нищо не е записано."_s;

// The refusal the save meets, or none where it stores beside what was stored meanwhile.
QString RefusalOf(Save save, Meanwhile meanwhile) {
    if (meanwhile == Meanwhile::Newcomer)
        return kGone;
    switch (save) {
    case Save::OperationChanged:
        // The operator changed the description and the amount; the other fields are not written.
        if (meanwhile == Meanwhile::Description)
            return OperationFieldChanged("описание");
        return meanwhile == Meanwhile::Amount ? OperationFieldChanged("общо задължение") : QString();
    case Save::PaymentAdded:
        return {};
    case Save::PaymentChanged:
        // Only its amount was changed here.
        return meanwhile == Meanwhile::PaymentAmount ? PaymentFieldChanged("сума") : QString();
    case Save::PaymentRemoved:
        if (meanwhile == Meanwhile::PaymentDate)
            return PaymentFieldChanged("дата");
        return meanwhile == Meanwhile::PaymentAmount ? PaymentFieldChanged("сума") : QString();
    case Save::QuickPayment:
        // The dialog was opened with what was left to pay.
        return meanwhile == Meanwhile::Amount || meanwhile == Meanwhile::PaymentAmount ||
                       meanwhile == Meanwhile::PaymentAdded
                   ? kRemainderChanged
                   : QString();
    case Save::SettledInFull:
        // It pays what is left as the payment is stored.
        return {};
    case Save::SettledBySum:
        // 30 still fits what is left unless a payment took it.
        return meanwhile == Meanwhile::PaymentAdded ? kSumAboveRemainder : QString();
    }
    return {};
}

// What the save stored, where it stored: the query and its answer.
std::pair<QByteArray, QString> SavedWitness(Save save) {
    switch (save) {
    case Save::OperationChanged:
        return {"SELECT description, amount FROM cash_register WHERE rec_id = 1;",
                u"Продажба - коригирана|90"_s};
    case Save::PaymentAdded:
        return {"SELECT COUNT(*) FROM cash_register_cmp WHERE rec_id = 1 AND amount = 10;", u"1"_s};
    case Save::PaymentChanged:
        return {"SELECT amount FROM cash_register_cmp WHERE id = 1;", u"40"_s};
    case Save::PaymentRemoved:
        return {"SELECT COUNT(*) FROM cash_register_cmp WHERE id = 1;", u"0"_s};
    case Save::QuickPayment:
    case Save::SettledBySum:
        return {"SELECT COUNT(*) FROM cash_register_cmp WHERE rec_id = 1 AND amount = 30;", u"1"_s};
    case Save::SettledInFull:
        return {
            "SELECT ROUND(amount - (SELECT SUM(amount) FROM cash_register_cmp WHERE rec_id = 1), 2) = 0 FROM "
            "cash_register WHERE rec_id = 1;",
            u"1"_s};
    }
    return {};
}

// What was stored meanwhile, as it must stay.
std::pair<QByteArray, QString> MeanwhileWitness(Meanwhile meanwhile) {
    if (const FieldChange* change = FieldChangeOf(meanwhile))
        return {QByteArray("SELECT ") + change->column + " FROM cash_register WHERE rec_id = 1;",
                change->value};
    switch (meanwhile) {
    case Meanwhile::PaymentAmount:
        return {"SELECT amount FROM cash_register_cmp WHERE id = 1;", u"45"_s};
    case Meanwhile::PaymentDate:
        return {"SELECT pay_dt FROM cash_register_cmp WHERE id = 1;", u"2026-03-13"_s};
    case Meanwhile::PaymentAdded:
        return {"SELECT COUNT(*) FROM cash_register_cmp WHERE rec_id = 1 AND amount = 100;", u"1"_s};
    default:
        return {};
    }
}

QDateTime Day(int day) {
    return QDateTime(QDate(2026, 3, day), QTime(9, 0));
}

// Every cash row and the kept ids, read through a connection of its own.
const QList<QByteArray> kCashRows{
    "SELECT * FROM cash_register ORDER BY rec_id;",
    "SELECT * FROM cash_register_cmp ORDER BY id;",
    "SELECT * FROM settings WHERE key_name LIKE 'cash%' ORDER BY key_name;",
};

QStringList CashRowsOf(const QString& path) {
    sqlite* db = sqlite_open(QFile::encodeName(path).constData(), 0, nullptr);
    QStringList all;
    for (const QByteArray& sql : kCashRows)
        all += Rows(db, sql);
    sqlite_close(db);
    return all;
}

class CashSavedAgainTest : public DatabaseFixture,
                           public ::testing::WithParamInterface<std::tuple<Save, Meanwhile, By>> {
protected:
    void SetUp() override {
        TestStore(3, u"Каса"_s).Insert(doc());
        TestPartner(7, u"Клиент ООД"_s).Insert(doc());
        TestPartner(10, u"Нов клиент"_s).Insert(doc());
        st_cash_operation sale;
        sale.op_type = 0;
        sale.osnovanie = u"фактура 5"_s;
        sale.doc_dt = Day(10);
        sale.pay_to_dt = Day(20);
        sale.description = u"Продажба"_s;
        sale.partner_id = 7;
        sale.amount = 80;
        sale.store_id = 3;
        ASSERT_TRUE(run(CashOperationStore::NewOperation(sale, {CDBCaseRecordEntry(0, Day(12), 50)})));
        ASSERT_EQ(intValue("SELECT MAX(rec_id) FROM cash_register;"), 1);
    }

    bool run(const std::optional<CashOperationStore::Statements>& statements) {
        return statements && CashOperationStore::Run(doc(), *statements);
    }

    // The change stored meanwhile, as this program's own statements make it from what is stored now.
    CashOperationStore::Statements meanwhileStatements(Meanwhile meanwhile) {
        st_cash_operation stored;
        QList<CDBCaseRecordEntry> payments;
        EXPECT_EQ(doc().LoadCashOperation(&stored, 1, &payments), 1);
        const CDBCaseRecordEntry payment = payments.value(0);
        if (meanwhile == Meanwhile::Newcomer) {
            st_cash_operation newcomer;
            newcomer.op_type = 1;
            newcomer.doc_dt = newcomer.pay_to_dt = Day(15);
            newcomer.description = u"Доставка"_s;
            newcomer.partner_id = 10;
            newcomer.amount = 55;
            newcomer.store_id = 3;
            return CashOperationStore::DeletedOperation(1) +
                   *CashOperationStore::NewOperation(newcomer, {CDBCaseRecordEntry(0, Day(15), 20)});
        }
        if (meanwhile == Meanwhile::PaymentAmount)
            return *CashOperationStore::ChangedPayment(1, payment, payment.GetPayDate(), 45);
        if (meanwhile == Meanwhile::PaymentDate)
            return *CashOperationStore::ChangedPayment(1, payment, Day(13), payment.GetAmount());
        if (meanwhile == Meanwhile::PaymentAdded)
            return *CashOperationStore::AddedPayment(1, Day(14), 100);
        st_cash_operation changed = stored;
        switch (meanwhile) {
        case Meanwhile::Type:
            changed.op_type = 1;
            break;
        case Meanwhile::Ground:
            changed.osnovanie = u"договор 12"_s;
            break;
        case Meanwhile::Date:
            changed.doc_dt = Day(11);
            break;
        case Meanwhile::DueDate:
            changed.pay_to_dt = Day(25);
            break;
        case Meanwhile::Description:
            changed.description = u"Продажба - друга"_s;
            break;
        case Meanwhile::Partner:
            changed.partner_id = 10;
            break;
        case Meanwhile::Amount:
            changed.amount = 95;
            break;
        case Meanwhile::Method:
            changed.bank_payment = 1;
            break;
        default:
            break;
        }
        return *CashOperationStore::ChangedOperation(stored, payments, changed, payments);
    }

    static QByteArray Sql(const CashOperationStore::Statements& statements) {
        QByteArray sql;
        for (const CountedStatement& statement : statements)
            sql += ToAnsi(statement.sql) + "\n";
        return sql;
    }

    // The operation's payments changed as the operation dialog leaves them, saved.
    bool savePayments(Save save, const std::function<void()>& meanwhile) {
        st_cash_operation loaded;
        QList<CDBCaseRecordEntry> loadedPayments;
        if (doc().LoadCashOperation(&loaded, 1, &loadedPayments) != 1)
            return false;
        meanwhile();
        QList<CDBCaseRecordEntry> payments = loadedPayments;
        if (save == Save::PaymentAdded)
            payments.append(CDBCaseRecordEntry(payments.first().GetID() + 1, Day(16), 10));
        else if (save == Save::PaymentChanged)
            payments.first().SetDateAndAmount(payments.first().GetPayDate(), 40);
        else
            payments.removeFirst();
        return run(CashOperationStore::ChangedOperation(loaded, loadedPayments, loaded, payments));
    }

    // The save through its window or command; `meanwhile` runs once it has read the operation.
    bool save(Save save, const std::function<void()>& meanwhile) {
        switch (save) {
        case Save::OperationChanged:
            WhenDialog<CNewCaseOpDlg>([meanwhile](CNewCaseOpDlg* dialog) {
                meanwhile();
                Retype(dialog->Control(CNewCaseOpDlg::IdDescription), u"Продажба - коригирана"_s);
                Retype(dialog->Control(CNewCaseOpDlg::IdTotalDue), u"90"_s);
                QTest::mouseClick(dialog->Control(CNewCaseOpDlg::IdOk), Qt::LeftButton);
            });
            return CashOperationCommands::EditOperation(doc(), nullptr, 1) == 1;
        case Save::PaymentAdded:
        case Save::PaymentChanged:
        case Save::PaymentRemoved:
            return savePayments(save, meanwhile);
        case Save::QuickPayment:
            WhenDialog<CNewCaseOpNewPaymentDlg>([meanwhile](CNewCaseOpNewPaymentDlg* dialog) {
                meanwhile();
                QTest::mouseClick(dialog->Control(CNewCaseOpNewPaymentDlg::IdFullSettlement), Qt::LeftButton);
                QTest::mouseClick(dialog->Control(CNewCaseOpNewPaymentDlg::IdOk), Qt::LeftButton);
            });
            return CashDebtCommands::EnterPayment(doc(), nullptr, 1);
        case Save::SettledInFull:
            // The operator chose the row as the list showed it; the command reads it again.
            meanwhile();
            return !CashDebtCommands::SettleInFull(doc(), nullptr, {1}).isEmpty();
        case Save::SettledBySum:
            WhenDialog<CEditValueDlg>([meanwhile](CEditValueDlg* prompt) {
                meanwhile();
                auto* box = prompt->findChild<QLineEdit*>();
                Retype(box, u"30"_s);
                QTest::keyClick(box, Qt::Key_Return);
            });
            return !CashDebtCommands::SettleByDistributing(doc(), nullptr, {1}).isEmpty();
        }
        return false;
    }

    // The cash rows as they are once the change meanwhile is stored, on a copy of the database.
    QStringList rowsAfterMeanwhileOnly(const QByteArray& sql) {
        const QString copy = dataFolder() + u"meanwhile-only.db"_s;
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(databasePath(), copy));
        sqlite* db = sqlite_open(QFile::encodeName(copy).constData(), 0, nullptr);
        char* error = nullptr;
        EXPECT_EQ(sqlite_exec(db, sql.constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite_freemem(error);
        sqlite_close(db);
        return CashRowsOf(copy);
    }
};

TEST_P(CashSavedAgainTest, KeepsWhatWasStoredMeanwhileOrIsRefused) {
    const auto& [saveKind, meanwhile, by] = GetParam();
    const QByteArray meanwhileSql = Sql(meanwhileStatements(meanwhile));
    const QStringList expectedIfRefused = rowsAfterMeanwhileOnly(meanwhileSql);
    std::function<void()> changeMeanwhile = [] {};
    if (by == By::ThisProgram) {
        changeMeanwhile = [this, meanwhile] {
            ASSERT_TRUE(CashOperationStore::Run(doc(), meanwhileStatements(meanwhile)));
        };
    } else {
        ASSERT_TRUE(storeMeanwhile(meanwhileSql));
    }
    recorder().clear();
    const bool stored = save(saveKind, changeMeanwhile);
    if (by == By::AnotherCopy) {
        EXPECT_TRUE(storedMeanwhile());
    }
    const QString refusal = RefusalOf(saveKind, meanwhile);
    if (!refusal.isEmpty()) {
        EXPECT_FALSE(stored);
        EXPECT_EQ(recorder().texts(), QStringList{refusal});
        EXPECT_EQ(CashRowsOf(databasePath()), expectedIfRefused);
        return;
    }
    EXPECT_TRUE(stored);
    EXPECT_EQ(recorder().texts(), QStringList());
    const auto [savedQuery, savedValue] = SavedWitness(saveKind);
    EXPECT_EQ(rows(savedQuery).value(0), savedValue);
    const auto [meanwhileQuery, meanwhileValue] = MeanwhileWitness(meanwhile);
    EXPECT_EQ(rows(meanwhileQuery).value(0), meanwhileValue);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCashSaveAgain, CashSavedAgainTest,
    ::testing::Combine(::testing::Values(Save::OperationChanged, Save::PaymentAdded, Save::PaymentChanged,
                                         Save::PaymentRemoved, Save::QuickPayment, Save::SettledInFull,
                                         Save::SettledBySum),
                       ::testing::Values(Meanwhile::Newcomer, Meanwhile::Type, Meanwhile::Ground,
                                         Meanwhile::Date, Meanwhile::DueDate, Meanwhile::Description,
                                         Meanwhile::Partner, Meanwhile::Amount, Meanwhile::Method,
                                         Meanwhile::PaymentAmount, Meanwhile::PaymentDate,
                                         Meanwhile::PaymentAdded),
                       ::testing::Values(By::ThisProgram, By::AnotherCopy)),
    [](const ::testing::TestParamInfo<std::tuple<Save, Meanwhile, By>>& info) {
        return std::string(SaveName(std::get<0>(info.param))) + "_" + MeanwhileName(std::get<1>(info.param)) +
               (std::get<2>(info.param) == By::ThisProgram ? "_here" : "_by_another_copy");
    });

// Another window or copy stored in a field exactly what the operator types: the save stores it,
// no refusal. The operation dialog's description and amount due, and the payment changed to 40.
class CashSameValueTest : public CashSavedAgainTest {};

TEST_P(CashSameValueTest, AFieldChangedMeanwhileToTheOperatorsValueIsStored) {
    const auto& [saveKind, meanwhile, by] = GetParam();
    // The table's saves that type into a field the operation or its payment shows, each with that
    // field stored meanwhile as the operator types it.
    const struct {
        Save save;
        Meanwhile field;
        const char* column;
        QString typed;
    } typedFields[] = {
        {Save::OperationChanged, Meanwhile::Description, "description", u"Продажба - коригирана"_s},
        {Save::OperationChanged, Meanwhile::Amount, "amount", u"90"_s},
        {Save::PaymentChanged, Meanwhile::PaymentAmount, "amount", u"40"_s},
    };
    const auto typed = std::find_if(std::begin(typedFields), std::end(typedFields), [&](const auto& t) {
        return t.save == saveKind && t.field == meanwhile;
    });
    ASSERT_NE(typed, std::end(typedFields));

    st_cash_operation stored;
    QList<CDBCaseRecordEntry> payments;
    ASSERT_EQ(doc().LoadCashOperation(&stored, 1, &payments), 1);
    CashOperationStore::Statements sameValue;
    if (meanwhile == Meanwhile::PaymentAmount) {
        sameValue =
            *CashOperationStore::ChangedPayment(1, payments.value(0), payments.value(0).GetPayDate(), 40);
    } else {
        st_cash_operation changed = stored;
        if (meanwhile == Meanwhile::Description)
            changed.description = typed->typed;
        else
            changed.amount = 90;
        sameValue = *CashOperationStore::ChangedOperation(stored, payments, changed, payments);
    }
    std::function<void()> changeMeanwhile = [] {};
    if (by == By::ThisProgram)
        changeMeanwhile = [&] { ASSERT_TRUE(CashOperationStore::Run(doc(), sameValue)); };
    else
        ASSERT_TRUE(storeMeanwhile(Sql(sameValue)));
    recorder().clear();
    EXPECT_TRUE(save(saveKind, changeMeanwhile));
    if (by == By::AnotherCopy) {
        EXPECT_TRUE(storedMeanwhile());
    }
    EXPECT_EQ(recorder().texts(), QStringList());
    const auto [savedQuery, savedValue] = SavedWitness(saveKind);
    EXPECT_EQ(rows(savedQuery).value(0), savedValue);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM cash_register_cmp;"), 1);
}

// An older copy that gives numbers again deleted the operation and stored a newcomer under its
// rec_id: an expense of 55 for another client, based on another document, with 20 paid. A save
// from the dialog that read the operation is refused as a record replaced, the newcomer kept.
class CashNewcomerTest : public CashSavedAgainTest {};

TEST_P(CashNewcomerTest, ANewcomerUnderTheOperationsIdIsKept) {
    const auto& [saveKind, meanwhile, by] = GetParam();
    const QByteArray newcomer = ToAnsi(
        u"DELETE FROM cash_register_cmp WHERE rec_id = 1; DELETE FROM cash_register WHERE rec_id = 1; "
        u"INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, partner_id, "
        u"amount, based_on_doc_id, invoice_id, bank_payment, store_id) VALUES (1, 1, '', '2026-03-15', "
        u"'2026-03-15', 'Доставка', 10, 55, 33, 0, 0, 3); INSERT INTO cash_register_cmp (id, rec_id, pay_dt, "
        u"amount) VALUES (7, 1, '2026-03-15', 20);"_s);
    const QStringList expected = rowsAfterMeanwhileOnly(newcomer);
    std::function<void()> changeMeanwhile = [] {};
    if (by == By::ThisProgram)
        changeMeanwhile = [&] { exec(newcomer); };
    else
        ASSERT_TRUE(storeMeanwhile(newcomer));
    recorder().clear();
    EXPECT_FALSE(save(saveKind, changeMeanwhile));
    if (by == By::AnotherCopy) {
        EXPECT_TRUE(storedMeanwhile());
    }
    EXPECT_EQ(recorder().texts(),
              QStringList{RewrittenRecord::ReplacedText(RewrittenRecord::Kind::CashOperation)});
    EXPECT_EQ(CashRowsOf(databasePath()), expected);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Save, Meanwhile, By>>& info) {
    return std::string(SaveName(std::get<0>(info.param))) + "_" + MeanwhileName(std::get<1>(info.param)) +
           (std::get<2>(info.param) == By::ThisProgram ? "_here" : "_by_another_copy");
}

INSTANTIATE_TEST_SUITE_P(
    TypedMeanwhile, CashSameValueTest,
    ::testing::Values(std::make_tuple(Save::OperationChanged, Meanwhile::Description, By::ThisProgram),
                      std::make_tuple(Save::OperationChanged, Meanwhile::Description, By::AnotherCopy),
                      std::make_tuple(Save::OperationChanged, Meanwhile::Amount, By::ThisProgram),
                      std::make_tuple(Save::OperationChanged, Meanwhile::Amount, By::AnotherCopy),
                      std::make_tuple(Save::PaymentChanged, Meanwhile::PaymentAmount, By::ThisProgram),
                      std::make_tuple(Save::PaymentChanged, Meanwhile::PaymentAmount, By::AnotherCopy)),
    CaseName);

INSTANTIATE_TEST_SUITE_P(IdGivenAgain, CashNewcomerTest,
                         ::testing::Combine(::testing::Values(Save::OperationChanged, Save::PaymentAdded,
                                                              Save::PaymentChanged, Save::PaymentRemoved),
                                            ::testing::Values(Meanwhile::Newcomer),
                                            ::testing::Values(By::ThisProgram, By::AnotherCopy)),
                         CaseName);
} // namespace
