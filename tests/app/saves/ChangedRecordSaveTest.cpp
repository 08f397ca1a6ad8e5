// A register's record changed meanwhile (by another window of this program, or by another copy
// while the save waits for the database) and then saved again from a window that loaded it before
// the change: the save writes only the fields its operator changed, so the change made meanwhile is
// kept; where the operator changed the same field to something else, the save is refused in the
// operator's words and nothing is stored.
#include "app/cash/CNewCaseOpDlg.h"
#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/cash/CashOperationStore.h"
#include "app/data/BankAccountsData.h"
#include "app/data/FirmDataStore.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/StorableValues.h"
#include "app/data/StoreRows.h"
#include "app/data/StoresData.h"
#include "app/data/TransactionGuard.h"
#include "app/data/UsersData.h"
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/st_bank_account.h"
#include "app/data/records/st_cash_operation.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_group.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_stock_item.h"
#include "app/data/records/st_store.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/CReportItemsAndContragentsDlg.h"
#include "app/items/GroupTree.h"
#include "app/items/ItemCardSave.h"
#include "app/items/PartnerItemData.h"
#include "app/items/RecipeSave.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/CStoresDlg.h"
#include "app/partners/NewPartnerRecord.h"
#include "app/shell/PartnerPickerHook.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/saves/SavesFixture.h"
#include "tests/support/GroupPickerChoice.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/RecipeComponentEntry.h"
#include "tests/support/ScopedHook.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A namespace of its own: the test programs are built in unity batches, beside the documents' table.
namespace registers_saved_again {
namespace {

class RegisterFixture;
using T = RegisterFixture;

// Where the record is changed: by this program before the save, or by another copy while it saves.
enum class ChangedBy { ThisProgram, AnotherCopy };

// A field a register's window shows: what is stored in it meanwhile and what the operator types.
struct ShownField {
    const char* column;
    QString caption;       // the field as the refusal names it
    QByteArray meanwhile;  // the SQL literal stored meanwhile
    QString meanwhileText; // the column read back after it
    QString editedText;    // the column read back after the operator's value is stored
    QByteArray read = {};  // what reads the field back, when not the column itself (one right)
    const char* name = {}; // the field's name, when its column holds others too (rights)
    // The name the cases and the window's save know the field by.
    const char* field() const { return name != nullptr ? name : column; }
};

// A register's window: it opens the record as stored now and hands back its save, which first
// types the operator's value into the field of the column.
using OpenedSave = std::function<bool(const char* column)>;

struct Register {
    const char* name;
    RewrittenRecord::Kind kind;
    QByteArray table;
    QByteArray key;
    std::function<void(T&)> setUp;
    std::function<OpenedSave(T&)> open;
    QList<ShownField> fields;
    // Columns the save computes afresh from stored rows (a recipe's cost), left out of the
    // comparison of the columns the operator did not touch.
    QList<QByteArray> derived = {};
    // Deletes the record and stores another where the window finds it (empty: the register has no
    // such case), and what the operator is told then.
    QByteArray newcomer = {};
    QString newcomerRefusal = {};
    // The item the record names (empty: none), renamed on its card while the window is open.
    QByteArray namedItem = {};
    // The rows the save writes beside the record, every column quoted (empty: none).
    QByteArray besideRows = {};
};

struct ChangedCase {
    std::string name;
    const Register* record;
    int changedMeanwhile; // the field another window or copy changes
    int typed;            // the field the operator changes
    ChangedBy by;
};

void PrintTo(const ChangedCase& c, std::ostream* os) {
    *os << c.name;
}

// The firm of SavesFixture, with the readings of a register's record.
class RegisterFixture : public SavesFixture {
public:
    // Every column of the table but the ones named, read for the record.
    QStringList otherColumns(const Register& record, const QList<QByteArray>& except) {
        QByteArray columns;
        for (const QString& row : rows("PRAGMA table_info(" + record.table + ");")) {
            const QByteArray column = row.section(u'|', 1, 1).toLatin1();
            if (!except.contains(column))
                columns += (columns.isEmpty() ? "" : " || '|' || ") + ("quote(" + column + ")");
        }
        return rows("SELECT " + columns + " FROM " + record.table + " WHERE " + record.key + ";");
    }
    QString column(const Register& record, const QByteArray& column) {
        return value("SELECT " + column + " FROM " + record.table + " WHERE " + record.key + ";");
    }
    QString column(const Register& record, const ShownField& field) {
        return column(record, field.read.isEmpty() ? QByteArray(field.column) : field.read);
    }
};

class ChangedRecordSaveTest : public RegisterFixture, public ::testing::WithParamInterface<ChangedCase> {};

// B deleted and a newcomer stored under its code (the automatic code given again) as the program
// stores a new item, holding B's name as the card loaded it.
QByteArray ItemCardNewcomer() {
    st_stock_item newcomer;
    newcomer.code = u"B"_s;
    newcomer.stock_name = u"Стока B"_s;
    newcomer.stock_group = 1;
    newcomer.units = u"бр."_s;
    newcomer.price_1 = 5;
    StorableValues values;
    const QByteArray insert = CBrinvastelDoc::NewItemStatement(newcomer, &values);
    EXPECT_TRUE(values.Check());
    return "DELETE FROM stores_qtty WHERE code = 'B'; DELETE FROM stocks WHERE code = 'B'; " + insert +
           StoreRows::OfItem("B");
}

// Opens the item card on the item of the code; its save types into the field of the column.
OpenedSave OpenItemCardOf(T& t, const QString& code) {
    st_stock_item loaded;
    EXPECT_EQ(t.doc().LoadItem(code, &loaded, 0, 5, 2, -1), 1);
    return [&t, loaded](const char* column) {
        st_stock_item item = loaded;
        const QByteArray c(column);
        if (c == "stock_name")
            item.stock_name = u"Винт"_s;
        else if (c == "stock_group")
            item.stock_group = 93;
        else if (c == "units")
            item.units = u"кашон"_s;
        else if (c == "min_quantity")
            item.min_quantity = 6;
        else if (c == "cost_price")
            item.cost_price = 4.5;
        else if (c == "price_1")
            item.price_1 = 7;
        else if (c == "price_2")
            item.price_2 = 6;
        else if (c == "last_price")
            item.last_price = 4;
        else if (c == "is_material")
            item.is_material = 2;
        else if (c == "is_hidden")
            item.is_hidden = 1;
        else if (c == "location")
            item.location = u"Б7"_s;
        else if (c == "barcode")
            item.barcode = u"381"_s;
        else if (c == "description")
            item.description = u"ново описание"_s;
        return ItemCardSave::Save(t.doc(), CardMode::Edit, &item, loaded, 0.0, 2) ==
               ItemCardSave::Outcome::Stored;
    };
}

// The item card: good B (group 1, cost 3) of the fixture; groups 92 and 93 to move it to.
Register ItemCard() {
    return {
        "item_card",
        RewrittenRecord::Kind::Item,
        "stocks",
        "code = 'B'",
        [](T& t) {
            t.exec(ToAnsi(u"INSERT INTO groups VALUES (92, 'Втора', 0), (93, 'Трета', 0);"_s));
            t.exec("UPDATE stocks SET price_1 = 5, price_2 = 4, last_price = 3.41, min_quantity = 2, "
                   "location = 'A1', barcode = '380', description = 'x' WHERE code = 'B';");
        },
        [](T& t) { return OpenItemCardOf(t, u"B"_s); },
        {
            {"stock_name", u"Наименование"_s, ToAnsi(u"'Болт'"_s), u"Болт"_s, u"Винт"_s},
            {"stock_group", u"Група"_s, "92", u"92"_s, u"93"_s},
            {"units", u"Мерна единица"_s, ToAnsi(u"'кг'"_s), u"кг"_s, u"кашон"_s},
            {"min_quantity", u"Минимална наличност"_s, "4", u"4"_s, u"6"_s},
            // A delivery's new cost and last price, stored while the card is open.
            {"cost_price", u"Единична себестойност"_s, "5.03", u"5.03"_s, u"4.5"_s},
            {"price_1", u"Продажна цена #1"_s, "9", u"9"_s, u"7"_s},
            {"price_2", u"Продажна цена #2"_s, "8", u"8"_s, u"6"_s},
            {"last_price", u"Последна доставна цена"_s, "9", u"9"_s, u"4"_s},
            {"is_material", u"Материал"_s, "1", u"1"_s, u"2"_s},
            {"is_hidden", u"Скрит артикул"_s, "1", u"1"_s, u"1"_s},
            {"location", u"Локация"_s, ToAnsi(u"'В3'"_s), u"В3"_s, u"Б7"_s},
            {"barcode", u"Баркод"_s, "'382'", u"382"_s, u"381"_s},
            {"description", u"Допълнително описание"_s, ToAnsi(u"'друго'"_s), u"друго"_s, u"ново описание"_s},
        },
        {},
        ItemCardNewcomer(),
        RewrittenRecord::ReplacedText(RewrittenRecord::Kind::Item)};
}

// The store card: store 4 of the fixture, with a manual range of invoices, or the store `id` (an SQL
// expression) names.
Register StoreCard(const QByteArray& id = "4") {
    return {
        "store_card",
        RewrittenRecord::Kind::Store,
        "stores",
        "id = " + id,
        [](T& t) {
            t.exec(
                ToAnsi(u"UPDATE stores SET city = 'Варна', mol = 'Иванов', invoice_auto = 0, invoice_from = "
                       u"100, invoice_to = 199 WHERE id = 4;"_s));
        },
        [id](T& t) -> OpenedSave {
            QList<st_store> stores;
            EXPECT_TRUE(StoresData::LoadAll(t.doc(), &stores));
            st_store loaded;
            for (const st_store& store : stores)
                if (store.id == t.intValue("SELECT " + id + ";"))
                    loaded = store;
            return [&t, loaded](const char* column) {
                st_store store = loaded;
                const QByteArray c(column);
                if (c == "description")
                    store.description = u"Магазин Център"_s;
                else if (c == "city")
                    store.city = u"Русе"_s;
                else if (c == "mol")
                    store.mol = u"Петров"_s;
                else if (c == "invoice_from")
                    store.invoice_from = 120;
                else if (c == "invoice_to")
                    store.invoice_to = 180;
                else if (c == "is_hidden")
                    store.is_hidden = 1;
                StoresData::Range range = StoresData::Range::Valid;
                QString other;
                return StoresData::Store(t.doc(), store, loaded, &range, &other) == loaded.id;
            };
        },
        {
            {"description", u"Наименование"_s, ToAnsi(u"'Магазин 2'"_s), u"Магазин 2"_s, u"Магазин Център"_s},
            {"city", u"Град"_s, ToAnsi(u"'Бургас'"_s), u"Бургас"_s, u"Русе"_s},
            {"mol", u"МОЛ"_s, ToAnsi(u"'Георгиев'"_s), u"Георгиев"_s, u"Петров"_s},
            {"invoice_from", u"Фактури от номер"_s, "110", u"110"_s, u"120"_s},
            {"invoice_to", u"Фактури до номер"_s, "190", u"190"_s, u"180"_s},
            {"is_hidden", u"Обектът е скрит"_s, "1", u"1"_s, u"1"_s},
        }};
}

// The group editor: group 14 "Болтове" at the top, groups 15 and 16 to move it below; or the group
// `id` (an SQL expression) names.
Register GroupCard(const QByteArray& id = "14") {
    return {"group",
            RewrittenRecord::Kind::Group,
            "groups",
            "id = " + id,
            [](T& t) {
                t.exec(ToAnsi(u"INSERT INTO groups VALUES (14, 'Болтове', 0), (15, 'Крепежи', 0), (16, "
                              u"'Железария', 0);"_s));
            },
            [id](T& t) -> OpenedSave {
                st_group loaded;
                EXPECT_TRUE(t.doc().LoadGroup(t.intValue("SELECT " + id + ";"), &loaded));
                return [&t, loaded](const char* column) {
                    st_group group = loaded;
                    if (QByteArray(column) == "name")
                        group.name = u"Винтове"_s;
                    else if (QByteArray(column) == "parent_id")
                        group.parent_id = 16;
                    return GroupTree::Update(t.doc(), loaded, group);
                };
            },
            {
                {"name", u"Наименование"_s, ToAnsi(u"'Гайки'"_s), u"Гайки"_s, u"Винтове"_s},
                {"parent_id", u"Група-родител"_s, "15", u"15"_s, u"16"_s},
            }};
}

// The partner card: client 7 of the fixture, or the partner `id` (an SQL expression) names.
Register PartnerCard(const QByteArray& id = "7") {
    using Edit = void (*)(st_partner&);
    struct Typed {
        const char* column;
        Edit edit;
    };
    static const Typed typed[] = {
        {"partner_is_supplier", [](st_partner& p) { p.partner_is_supplier = 1; }},
        {"partner_name", [](st_partner& p) { p.partner_name = u"Клиент АД"_s; }},
        {"partner_city", [](st_partner& p) { p.partner_city = u"Русе"_s; }},
        {"partner_address", [](st_partner& p) { p.partner_address = u"ул. Нова 1"_s; }},
        {"partner_tax_id", [](st_partner& p) { p.partner_tax_id = u"BG111"_s; }},
        {"partner_bulstat", [](st_partner& p) { p.partner_bulstat = u"111"_s; }},
        {"partner_mol", [](st_partner& p) { p.partner_mol = u"Петров"_s; }},
        {"partner_phone", [](st_partner& p) { p.partner_phone = u"088 111"_s; }},
        {"partner_fax", [](st_partner& p) { p.partner_fax = u"02 111"_s; }},
        {"partner_email", [](st_partner& p) { p.partner_email = u"a@b.bg"_s; }},
        {"partner_url", [](st_partner& p) { p.partner_url = u"www.a.bg"_s; }},
        {"partner_notes", [](st_partner& p) { p.partner_notes = u"бележка"_s; }},
        {"partner_bank_name", [](st_partner& p) { p.partner_bank_name = u"Банка А"_s; }},
        {"partner_bank_branch", [](st_partner& p) { p.partner_bank_branch = u"Клон А"_s; }},
        {"partner_bank_code", [](st_partner& p) { p.partner_bank_code = u"BICA"_s; }},
        {"partner_bank_acc", [](st_partner& p) { p.partner_bank_acc = u"IBANA"_s; }},
        {"partner_vat_registered", [](st_partner& p) { p.partner_vat_registered = 1; }},
        {"partner_prefer_payment", [](st_partner& p) { p.partner_prefer_payment = 2; }},
        {"default_price", [](st_partner& p) { p.default_price = 3; }},
        {"partner_name_lat", [](st_partner& p) { p.partner_name_lat = u"Klient AD"_s; }},
        {"partner_city_lat", [](st_partner& p) { p.partner_city_lat = u"Ruse"_s; }},
        {"partner_address_lat", [](st_partner& p) { p.partner_address_lat = u"Nova 1"_s; }},
        {"partner_mol_lat", [](st_partner& p) { p.partner_mol_lat = u"Petrov"_s; }},
        {"default_discount", [](st_partner& p) { p.default_discount = 7.5; }},
        {"defer_payment", [](st_partner& p) { p.defer_payment = 30; }},
        {"responsible_person", [](st_partner& p) { p.responsible_person = u"Мария"_s; }},
        {"is_hidden", [](st_partner& p) { p.is_hidden = 1; }},
        {"transporter", [](st_partner& p) { p.transporter = u"Спиди"_s; }},
    };
    return {
        "partner_card",
        RewrittenRecord::Kind::Partner,
        "partners",
        "partner_id = " + id,
        [](T& t) {
            t.exec(
                ToAnsi(u"UPDATE partners SET partner_is_customer = 1, partner_is_supplier = 0, partner_city "
                       u"= 'София', partner_mol = 'Иванов', default_price = 1, default_discount = 2 WHERE "
                       u"partner_id = 7;"_s));
        },
        [id](T& t) -> OpenedSave {
            st_partner loaded;
            EXPECT_EQ(t.doc().LoadPartner(t.intValue("SELECT " + id + ";"), &loaded), 1);
            return [&t, loaded](const char* column) {
                st_partner partner = loaded;
                for (const Typed& field : typed)
                    if (QByteArray(field.column) == column)
                        field.edit(partner);
                return t.doc().UpdatePartner(loaded, &partner) == 1;
            };
        },
        {
            {"partner_is_supplier", u"доставчик"_s, "1", u"1"_s, u"1"_s},
            {"partner_name", u"Наименование на фирмата или лицето"_s, ToAnsi(u"'Клиент 2 ООД'"_s),
             u"Клиент 2 ООД"_s, u"Клиент АД"_s},
            {"partner_city", u"Населено място"_s, ToAnsi(u"'Варна'"_s), u"Варна"_s, u"Русе"_s},
            {"partner_address", u"Данъчен адрес"_s, ToAnsi(u"'ул. Стара 2'"_s), u"ул. Стара 2"_s,
             u"ул. Нова 1"_s},
            {"partner_tax_id", u"ИН по ЗДДС"_s, "'BG222'", u"BG222"_s, u"BG111"_s},
            {"partner_bulstat", u"ЕИК/ЕГН"_s, "'222'", u"222"_s, u"111"_s},
            {"partner_mol", u"МОЛ"_s, ToAnsi(u"'Георгиев'"_s), u"Георгиев"_s, u"Петров"_s},
            {"partner_phone", u"Телефони за контакт"_s, "'088 222'", u"088 222"_s, u"088 111"_s},
            {"partner_fax", u"Факс"_s, "'02 222'", u"02 222"_s, u"02 111"_s},
            {"partner_email", u"Имейл адреси"_s, "'c@d.bg'", u"c@d.bg"_s, u"a@b.bg"_s},
            {"partner_url", u"Уеб сайт"_s, "'www.c.bg'", u"www.c.bg"_s, u"www.a.bg"_s},
            {"partner_notes", u"Забележка"_s, ToAnsi(u"'друга'"_s), u"друга"_s, u"бележка"_s},
            {"partner_bank_name", u"Банка"_s, ToAnsi(u"'Банка Б'"_s), u"Банка Б"_s, u"Банка А"_s},
            {"partner_bank_branch", u"Клон"_s, ToAnsi(u"'Клон Б'"_s), u"Клон Б"_s, u"Клон А"_s},
            {"partner_bank_code", u"BIC"_s, "'BICB'", u"BICB"_s, u"BICA"_s},
            {"partner_bank_acc", u"IBAN"_s, "'IBANB'", u"IBANB"_s, u"IBANA"_s},
            {"partner_vat_registered", u"регистрирана по ЗДДС"_s, "1", u"1"_s, u"1"_s},
            {"partner_prefer_payment", u"предпочитан начин на плащане"_s, "1", u"1"_s, u"2"_s},
            {"default_price", u"Тип цена, по която купува като клиент"_s, "2", u"2"_s, u"3"_s},
            {"partner_name_lat", u"Наименование на латиница"_s, "'Klient 2'", u"Klient 2"_s, u"Klient AD"_s},
            {"partner_city_lat", u"Град на латиница"_s, "'Varna'", u"Varna"_s, u"Ruse"_s},
            {"partner_address_lat", u"Адрес на латиница"_s, "'Stara 2'", u"Stara 2"_s, u"Nova 1"_s},
            {"partner_mol_lat", u"МОЛ на латиница"_s, "'Georgiev'", u"Georgiev"_s, u"Petrov"_s},
            {"default_discount", u"Договорена търговска отстъпка"_s, "5", u"5"_s, u"7.5"_s},
            {"defer_payment", u"Срок за отложено плащане"_s, "14", u"14"_s, u"30"_s},
            {"responsible_person", u"Лице за контакт"_s, ToAnsi(u"'Иван'"_s), u"Иван"_s, u"Мария"_s},
            {"is_hidden", u"не показвай в списъците"_s, "1", u"1"_s, u"1"_s},
            {"transporter", u"Превозвач до клиента"_s, ToAnsi(u"'Еконт'"_s), u"Еконт"_s, u"Спиди"_s},
        }};
}

// The firm's data: the one row of `firmdata`.
Register FirmData() {
    using Edit = void (*)(st_firm_data&);
    struct Typed {
        const char* column;
        Edit edit;
    };
    static const Typed typed[] = {
        {"firm_name", [](st_firm_data& f) { f.firm_name = u"Фирма АД"_s; }},
        {"firm_name_lat", [](st_firm_data& f) { f.firm_name_lat = u"Firma AD"_s; }},
        {"city", [](st_firm_data& f) { f.city = u"Русе"_s; }},
        {"city_lat", [](st_firm_data& f) { f.city_lat = u"Ruse"_s; }},
        {"address", [](st_firm_data& f) { f.address = u"ул. Нова 1"_s; }},
        {"address_lat", [](st_firm_data& f) { f.address_lat = u"Nova 1"_s; }},
        {"mol", [](st_firm_data& f) { f.mol = u"Петров"_s; }},
        {"mol_lat", [](st_firm_data& f) { f.mol_lat = u"Petrov"_s; }},
        {"tax_id", [](st_firm_data& f) { f.tax_id = u"111"_s; }},
        {"bulstat", [](st_firm_data& f) { f.bulstat = u"BG111"_s; }},
        {"vat_registered", [](st_firm_data& f) { f.vat_registered = 0; }},
        {"vat_value", [](st_firm_data& f) { f.vat_value = 9; }},
    };
    return {
        "firm_data",
        RewrittenRecord::Kind::FirmData,
        "firmdata",
        "1",
        [](T& t) {
            t.exec("DELETE FROM firmdata;");
            t.exec(ToAnsi(u"INSERT INTO firmdata VALUES ('Фирма ООД', 'Firma OOD', 'София', 'Sofia', 'ул. "
                          u"Стара 1', 'Stara 1', 'Иванов', 'Ivanov', '123', 'BG123', 1, 20);"_s));
        },
        [](T& t) -> OpenedSave {
            st_firm_data loaded;
            t.doc().LoadFirmData(&loaded);
            return [&t, loaded](const char* column) {
                st_firm_data firm = loaded;
                for (const Typed& field : typed)
                    if (QByteArray(field.column) == column)
                        field.edit(firm);
                return StoreFirmData(t.doc(), loaded, firm);
            };
        },
        {
            {"firm_name", u"Име на фирмата"_s, ToAnsi(u"'Фирма 2 ООД'"_s), u"Фирма 2 ООД"_s, u"Фирма АД"_s},
            {"firm_name_lat", u"Име на фирмата на латиница"_s, "'Firma 2'", u"Firma 2"_s, u"Firma AD"_s},
            {"city", u"Град"_s, ToAnsi(u"'Варна'"_s), u"Варна"_s, u"Русе"_s},
            {"city_lat", u"Град на латиница"_s, "'Varna'", u"Varna"_s, u"Ruse"_s},
            {"address", u"Адрес"_s, ToAnsi(u"'ул. Стара 2'"_s), u"ул. Стара 2"_s, u"ул. Нова 1"_s},
            {"address_lat", u"Адрес на латиница"_s, "'Stara 2'", u"Stara 2"_s, u"Nova 1"_s},
            {"mol", u"МОЛ"_s, ToAnsi(u"'Георгиев'"_s), u"Георгиев"_s, u"Петров"_s},
            {"mol_lat", u"МОЛ на латиница"_s, "'Georgiev'", u"Georgiev"_s, u"Petrov"_s},
            {"tax_id", u"ЕИК"_s, "'222'", u"222"_s, u"111"_s},
            {"bulstat", u"ИН по ЗДДС"_s, "'BG222'", u"BG222"_s, u"BG111"_s},
            {"vat_registered", u"Регистрирана по ЗДДС"_s, "0", u"0"_s, u"0"_s},
            {"vat_value", u"Ставка на ДДС"_s, "10", u"10"_s, u"9"_s},
        }};
}

// The users dialog: user "ivan" (a right at position 2 granted, at position 3 not), allowed in store
// 3; "zoran" stored after it.
Register UserCard() {
    static const QHash<int, QString> captions{{2, u"Добавяне и редактиране на банкови сметки"_s},
                                              {3, u"Достъп до редактора на групите"_s}};
    return {
        "user",
        RewrittenRecord::Kind::User,
        "users",
        "username = 'ivan'",
        [](T& t) {
            t.exec(ToAnsi(
                u"INSERT INTO users (username, password, realname, is_admin, permissions, signing_code, "
                u"is_deactivated) VALUES ('ivan', 'x', 'Иван Петров', 0, '1101111111', 'И-1', 0), "
                u"('zoran', 'x', 'Зоран', 0, '', '', 0);"_s));
            t.exec("UPDATE stores SET users = 'ivan;' WHERE id = 3;");
        },
        [](T& t) -> OpenedSave {
            QList<UsersData::StoreUsers> stores;
            EXPECT_TRUE(UsersData::LoadStores(t.doc(), &stores));
            UsersData::Loaded loaded;
            EXPECT_TRUE(UsersData::LoadForEdit(t.doc(), u"ivan"_s, stores, &loaded));
            return [&t, loaded](const char* column) {
                st_user user = loaded.user;
                const QByteArray c(column);
                if (c == "realname")
                    user.realname = u"Иван Иванов"_s;
                else if (c == "is_admin")
                    user.is_admin = 1;
                else if (c == "signing_code")
                    user.signing_code = u"И-2"_s;
                else if (c == "is_deactivated")
                    user.is_deactivated = 1;
                else if (c == "right_2")
                    user.permissions = UsersData::WithPermission(user.permissions, 2, false);
                else if (c == "right_3")
                    user.permissions = UsersData::WithPermission(user.permissions, 3, true);
                return UsersData::Store(t.doc(), user, false, QString(), loaded.allowedStores, loaded,
                                        captions);
            };
        },
        {
            {"realname", u"Име и фамилия"_s, ToAnsi(u"'Иван Стоянов'"_s), u"Иван Стоянов"_s,
             u"Иван Иванов"_s},
            {"is_admin", u"администратор"_s, "1", u"1"_s, u"1"_s},
            {"signing_code", u"Ид. шифър"_s, ToAnsi(u"'И-3'"_s), u"И-3"_s, u"И-2"_s},
            {"is_deactivated", u"потребителят е деактивиран"_s, "1", u"1"_s, u"1"_s},
            // A right taken and a right given meanwhile, each beside the operator's change of another.
            {"permissions", captions.value(2), "substr(permissions, 1, 1) || '0' || substr(permissions, 3)",
             u"0"_s, u"0"_s, "substr(permissions, 2, 1)", "right_2"},
            {"permissions", captions.value(3), "substr(permissions, 1, 2) || '1' || substr(permissions, 4)",
             u"1"_s, u"1"_s, "substr(permissions, 3, 1)", "right_3"},
        },
        {},
        ToAnsi(u"DELETE FROM users WHERE username = 'ivan'; INSERT INTO users (username, password, realname, "
               u"permissions) VALUES ('ivan', 'y', 'Иван Нов', '1111111111');"_s),
        RewrittenRecord::ReplacedText(RewrittenRecord::Kind::User)};
}

// Opens the item data of the mode kept for partner 7 on good B; its save types into the field of
// the column.
OpenedSave OpenPartnerItem(T& t, int mode) {
    PartnerItemData::Row loaded;
    EXPECT_TRUE(PartnerItemData::Find(t.doc(), mode, u"B"_s, 7, &loaded));
    return [&t, mode, loaded](const char* column) {
        PartnerItemData::Value value = loaded.stored;
        const QByteArray c(column);
        if (c == "partner_code")
            value.code = u"B-9"_s;
        else if (c == "discount")
            value.number = 7.5;
        else if (c == "partner_price")
            value.number = 11;
        else if (c == "incl_vat")
            value.includesVat = 1;
        return PartnerItemData::Update(t.doc(), mode, loaded, value);
    };
}

// The item data list of the mode for partner 7, F2, good B picked through the item picker and the
// prompt answered with the value: a new record made as the operator makes it.
void AddPartnerItemByKeys(T& t, int mode, const QByteArray& table, const QString& value) {
    CReportItemsAndContragentsDlg list(&t.doc(), mode, 7);
    list.show();
    ASSERT_TRUE(WaitForActive(&list));
    WhenDialog<CNomenclatureSelectionDlg>([value](CNomenclatureSelectionDlg* picker) {
        Retype(picker->SearchBox(), u"B"_s);
        OnNextModal([value](QWidget* prompt) {
            auto* edit = prompt->findChild<CNumericEdit*>();
            ASSERT_NE(edit, nullptr);
            Retype(edit, value);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        ChooseListedItem(picker, u"B"_s);
    });
    QTest::keyClick(list.List(), Qt::Key_F2);
    EXPECT_EQ(t.rows("SELECT count(*) FROM " + table + " WHERE stock_code = 'B' AND partner_id = 7;"),
              QStringList{u"1"_s});
}

// The item data kept per partner: partner 7's record of good B (row 1), a record of A after it.
Register PartnerItem(const char* name, int mode, RewrittenRecord::Kind kind, const QByteArray& table,
                     const QByteArray& values, QList<ShownField> fields) {
    return {name,
            kind,
            table,
            "rec_id = 1",
            [table, values](T& t) { t.exec("INSERT INTO " + table + " VALUES " + values + ";"); },
            [mode](T& t) { return OpenPartnerItem(t, mode); },
            fields,
            {},
            "DELETE FROM " + table + " WHERE rec_id = 1; INSERT INTO " + table +
                " (rec_id, stock_code, partner_id) "
                "VALUES (1, 'A', 10);",
            RewrittenRecord::ReplacedText(kind),
            "B"};
}

// The bank accounts: account 5, beside the default account 6.
Register BankAccount() {
    return {
        "bank_account",
        RewrittenRecord::Kind::BankAccount,
        "banks",
        "id = 5",
        [](T& t) {
            t.exec("DELETE FROM banks;");
            t.exec(
                ToAnsi(u"INSERT INTO banks VALUES (5, 'Банка', 'клон', 'BIC5', 'IBAN5', 0, 0), (6, 'Друга', "
                       u"'', 'BIC6', 'IBAN6', 0, 1);"_s));
        },
        [](T& t) -> OpenedSave {
            st_bank_account loaded;
            t.doc().LoadBankAccount(5, &loaded);
            return [&t, loaded](const char* column) {
                st_bank_account account = loaded;
                const QByteArray c(column);
                if (c == "name")
                    account.name = u"Банка АД"_s;
                else if (c == "acc")
                    account.acc = u"IBAN7"_s;
                else if (c == "code")
                    account.code = u"BIC7"_s;
                else if (c == "branch")
                    account.branch = u"Русе"_s;
                else if (c == "defacc")
                    account.defacc = 1;
                return BankAccountsData::Store(t.doc(), account, loaded) == 5;
            };
        },
        {
            {"name", u"Банка"_s, ToAnsi(u"'Банка ЕАД'"_s), u"Банка ЕАД"_s, u"Банка АД"_s},
            {"acc", u"IBAN"_s, "'IBAN8'", u"IBAN8"_s, u"IBAN7"_s},
            {"code", u"BIC"_s, "'BIC8'", u"BIC8"_s, u"BIC7"_s},
            {"branch", u"Клон или адрес на банката"_s, ToAnsi(u"'Варна'"_s), u"Варна"_s, u"Русе"_s},
            {"defacc", u"използвай тази сметка по подразбиране"_s, "1", u"1"_s, u"1"_s},
        },
        {},
        // Ids are never given again: the newcomer takes another, and the account is gone.
        ToAnsi(
            u"DELETE FROM banks WHERE id = 5; INSERT INTO banks VALUES (7, 'Нова', '', 'BIC9', 'IBAN9', 0, "
            u"0);"_s),
        RewrittenRecord::GoneText(RewrittenRecord::Kind::BankAccount)};
}

// The recipe card opened on product P (made of 1 M at cost 2); groups 92 and 93.
void StoreRecipe(T& t) {
    t.exec(ToAnsi(u"INSERT INTO groups VALUES (92, 'Втора', 0), (93, 'Трета', 0);"_s));
    t.exec("UPDATE stocks SET last_price = 2, is_dirty = 0, price_1 = 5, price_2 = 4, min_quantity = 2, "
           "cost_price = 3.41, location = 'A1', barcode = '380', description = 'x' WHERE code = 'P';");
}

// Opens the recipe card on the product of the code; its save types into the record or into a
// component's figures.
OpenedSave OpenRecipeOf(T& t, const QString& code) {
    RecipeSave::Opened opened;
    EXPECT_TRUE(RecipeSave::Open(t.doc(), code, &opened));
    return [&t, opened](const char* column) {
        st_stock_item record = opened.item;
        QList<st_recipe_component_entry> components = opened.components;
        const QByteArray c(column);
        if (c == "stock_name")
            record.stock_name = u"Стол"_s;
        else if (c == "stock_group")
            record.stock_group = 93;
        else if (c == "units")
            record.units = u"к-т"_s;
        else if (c == "min_quantity")
            record.min_quantity = 6;
        else if (c == "cost_price")
            record.cost_price = 4.5;
        else if (c == "price_1")
            record.price_1 = 7;
        else if (c == "price_2")
            record.price_2 = 6;
        else if (c == "work_costs")
            record.work_costs = 0.5;
        else if (c == "is_hidden")
            record.is_hidden = 1;
        else if (c == "location")
            record.location = u"Б7"_s;
        else if (c == "barcode")
            record.barcode = u"381"_s;
        else if (c == "description")
            record.description = u"ново описание"_s;
        else if (c == "quantity")
            components[0].quantity = 2;
        else if (c == "randeman")
            components[0].randeman = 10;
        return RecipeSave::SaveEdit(t.doc(), record, opened, components, 2, 2) == 1;
    };
}

OpenedSave OpenRecipe(T& t) {
    return OpenRecipeOf(t, u"P"_s);
}

Register RecipeCard() {
    return {
        "recipe_card",
        RewrittenRecord::Kind::Item,
        "stocks",
        "code = 'P'",
        StoreRecipe,
        OpenRecipe,
        {
            {"stock_name", u"Наименование"_s, ToAnsi(u"'Маса 2'"_s), u"Маса 2"_s, u"Стол"_s},
            {"stock_group", u"Група"_s, "92", u"92"_s, u"93"_s},
            {"units", u"Мерна единица"_s, ToAnsi(u"'кг'"_s), u"кг"_s, u"к-т"_s},
            {"min_quantity", u"Минимално к-во"_s, "4", u"4"_s, u"6"_s},
            // A delivery's new cost, stored while the card is open.
            {"cost_price", u"Единична себестойност"_s, "5.03", u"5.03"_s, u"4.5"_s},
            {"price_1", u"Пр. цена #1"_s, "9", u"9"_s, u"7"_s},
            {"price_2", u"Пр. цена #2"_s, "8", u"8"_s, u"6"_s},
            {"work_costs", u"Други разходи"_s, "1", u"1"_s, u"0.5"_s},
            {"is_hidden", u"Скрит артикул"_s, "1", u"1"_s, u"1"_s},
            {"location", u"Локация"_s, ToAnsi(u"'В3'"_s), u"В3"_s, u"Б7"_s},
            {"barcode", u"Баркод"_s, "'382'", u"382"_s, u"381"_s},
            {"description", u"Допълнително описание"_s, ToAnsi(u"'друго'"_s), u"друго"_s, u"ново описание"_s},
        },
        {"last_price", "is_dirty"},
        // A good under the recipe's code (the automatic code given again), in the row it left.
        ToAnsi(u"DELETE FROM stocks WHERE code = 'P'; DELETE FROM stocks_cmp WHERE owner_code = 'P'; INSERT "
               u"INTO stocks (code, stock_name, stock_group, units) VALUES ('P', 'Болт', 1, 'бр.');"_s),
        RewrittenRecord::ReplacedText(RewrittenRecord::Kind::Item),
        "M"};
}

// A component of the recipe card: P's row of M.
Register RecipeComponent() {
    return {"recipe_component",
            RewrittenRecord::Kind::Item,
            "stocks_cmp",
            "owner_code = 'P' AND code = 'M'",
            StoreRecipe,
            OpenRecipe,
            {
                {"quantity", u"Материал M"_s, "3", u"3"_s, u"2"_s},
                {"randeman", u"Материал M"_s, "5", u"5"_s, u"10"_s},
            },
            {},
            {},
            {},
            "M"};
}

const std::vector<Register>& Registers() {
    static const std::vector<Register> registers{
        ItemCard(),
        StoreCard(),
        GroupCard(),
        PartnerCard(),
        FirmData(),
        UserCard(),
        PartnerItem("partner_code", PartnerItemData::Codes, RewrittenRecord::Kind::PartnerCode, "stock_codes",
                    "(1, 'B', 7, 'B-7'), (2, 'A', 7, 'A-7')",
                    {{"partner_code", u"специален код"_s, "'B-8'", u"B-8"_s, u"B-9"_s}}),
        PartnerItem("partner_discount", PartnerItemData::Discounts, RewrittenRecord::Kind::PartnerDiscount,
                    "stock_discounts", "(1, 'B', 7, 5), (2, 'A', 7, 4)",
                    {{"discount", u"търг. отстъпка"_s, "6", u"6"_s, u"7.5"_s}}),
        PartnerItem("partner_price", PartnerItemData::Prices, RewrittenRecord::Kind::PartnerPrice,
                    "stock_prices", "(1, 'B', 7, 10, 0), (2, 'A', 7, 8, 0)",
                    {{"partner_price", u"ед. цена"_s, "12", u"12"_s, u"11"_s},
                     {"incl_vat", u"вкл. ДДС"_s, "1", u"1"_s, u"1"_s}}),
        BankAccount(),
        RecipeCard(),
        RecipeComponent(),
    };
    return registers;
}

std::vector<ChangedCase> EveryFieldChangedMeanwhile() {
    std::vector<ChangedCase> cases;
    for (const Register& record : Registers()) {
        const int count = static_cast<int>(record.fields.size());
        for (int field = 0; field < count; ++field) {
            for (const ChangedBy by : {ChangedBy::ThisProgram, ChangedBy::AnotherCopy}) {
                const std::string where = by == ChangedBy::ThisProgram ? "_here" : "_by_another_copy";
                const std::string changed = std::string(record.name) + "_" + record.fields[field].field();
                // The operator changes the next field: the change made meanwhile is kept.
                if (count > 1)
                    cases.push_back({changed + "_kept" + where, &record, field, (field + 1) % count, by});
                // The operator changes the same field to another value (a flag has none).
                if (record.fields[field].meanwhileText != record.fields[field].editedText)
                    cases.push_back({changed + "_typed_too" + where, &record, field, field, by});
            }
        }
    }
    return cases;
}

TEST_P(ChangedRecordSaveTest, TheChangeMadeMeanwhileIsKeptOrTheSaveIsRefused) {
    const ChangedCase& c = GetParam();
    const Register& record = *c.record;
    const ShownField& meanwhile = record.fields[c.changedMeanwhile];
    const ShownField& typed = record.fields[c.typed];
    record.setUp(*this);
    const OpenedSave save = record.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray change = "UPDATE " + record.table + " SET " + meanwhile.column + " = " +
                              meanwhile.meanwhile + " WHERE " + record.key + ";";
    const QList<QByteArray> compared = QList<QByteArray>{meanwhile.column, typed.column} + record.derived;
    const QStringList untouched = otherColumns(record, compared);
    recorder().clear();
    if (c.by == ChangedBy::ThisProgram)
        exec(change);
    else
        ASSERT_TRUE(storeMeanwhile(change));

    const bool refused = c.typed == c.changedMeanwhile;
    EXPECT_EQ(save(typed.field()), !refused);
    if (c.by == ChangedBy::AnotherCopy) {
        EXPECT_TRUE(storedMeanwhile());
    }
    EXPECT_EQ(column(record, meanwhile), meanwhile.meanwhileText);
    if (refused) {
        EXPECT_EQ(recorder().texts(),
                  QStringList{RewrittenRecord::ChangedText(record.kind, meanwhile.caption)});
    } else {
        EXPECT_EQ(recorder().texts(), QStringList());
        EXPECT_EQ(column(record, typed), typed.editedText);
    }
    EXPECT_EQ(otherColumns(record, compared), untouched);
}

INSTANTIATE_TEST_SUITE_P(EveryRegisterSave, ChangedRecordSaveTest,
                         ::testing::ValuesIn(EveryFieldChangedMeanwhile()),
                         [](const ::testing::TestParamInfo<ChangedCase>& info) { return info.param.name; });

// Every field of every register, changed meanwhile to exactly what the operator's save stores in it.
std::vector<ChangedCase> EveryFieldTypedMeanwhile() {
    std::vector<ChangedCase> cases;
    for (const Register& record : Registers()) {
        const int count = static_cast<int>(record.fields.size());
        for (int field = 0; field < count; ++field)
            for (const ChangedBy by : {ChangedBy::ThisProgram, ChangedBy::AnotherCopy})
                cases.push_back({std::string(record.name) + "_" + record.fields[field].field() +
                                     (by == ChangedBy::ThisProgram ? "_here" : "_by_another_copy"),
                                 &record, field, field, by});
    }
    return cases;
}

class TypedMeanwhileTest : public ChangedRecordSaveTest {};

// Another window or copy stored in the field exactly the value the operator types: the save stores
// it with no refusal, and leaves the other columns as they stand.
TEST_P(TypedMeanwhileTest, AFieldChangedMeanwhileToTheOperatorsValueIsStored) {
    const ChangedCase& c = GetParam();
    const Register& record = *c.record;
    const ShownField& typed = record.fields[c.typed];
    const QByteArray read =
        "SELECT quote(" + QByteArray(typed.column) + ") FROM " + record.table + " WHERE " + record.key + ";";
    // What the operator's save stores in the field, tried and undone.
    QByteArray stored;
    {
        TransactionGuard trial(db());
        ASSERT_TRUE(trial.IsOpen());
        record.setUp(*this);
        const OpenedSave save = record.open(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(save(typed.field()));
        stored = ToAnsi(value(read));
    }
    record.setUp(*this);
    const OpenedSave save = record.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ToAnsi(value(read)), stored);
    const QByteArray change =
        "UPDATE " + record.table + " SET " + typed.column + " = " + stored + " WHERE " + record.key + ";";
    recorder().clear();
    if (c.by == ChangedBy::ThisProgram)
        exec(change);
    else
        ASSERT_TRUE(storeMeanwhile(change));
    const QList<QByteArray> compared = QList<QByteArray>{typed.column} + record.derived;
    const QStringList untouched = otherColumns(record, compared);

    EXPECT_TRUE(save(typed.field()));
    if (c.by == ChangedBy::AnotherCopy) {
        EXPECT_TRUE(storedMeanwhile());
    }
    EXPECT_EQ(recorder().texts(), QStringList());
    EXPECT_EQ(column(record, typed), typed.editedText);
    EXPECT_EQ(otherColumns(record, compared), untouched);
}

INSTANTIATE_TEST_SUITE_P(EveryRegisterSave, TypedMeanwhileTest,
                         ::testing::ValuesIn(EveryFieldTypedMeanwhile()),
                         [](const ::testing::TestParamInfo<ChangedCase>& info) { return info.param.name; });

// A register's record deleted meanwhile and another stored where the window finds it (under its
// name, code or row; where ids are never given again the newcomer takes another and the record is
// gone): the save again, of the operator's change to its first field, is refused in the operator's
// words and the newcomer is kept as it was stored.
class RegisterNewcomerTest : public ChangedRecordSaveTest {};

std::vector<ChangedCase> EveryRegisterWithANewcomer() {
    std::vector<ChangedCase> cases;
    for (const Register& record : Registers()) {
        if (record.newcomer.isEmpty())
            continue;
        for (const ChangedBy by : {ChangedBy::ThisProgram, ChangedBy::AnotherCopy})
            cases.push_back(
                {std::string(record.name) + (by == ChangedBy::ThisProgram ? "_here" : "_by_another_copy"),
                 &record, -1, 0, by});
    }
    return cases;
}

TEST_P(RegisterNewcomerTest, TheSaveIsRefusedAndTheNewcomerKept) {
    const ChangedCase& c = GetParam();
    const Register& record = *c.record;
    record.setUp(*this);
    const OpenedSave save = record.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray all = "SELECT * FROM " + record.table + " ORDER BY rowid;";
    exec("SAVEPOINT meanwhile;");
    exec(record.newcomer);
    const QStringList newcomer = rows(all);
    exec("ROLLBACK TO meanwhile; RELEASE meanwhile;");
    recorder().clear();
    if (c.by == ChangedBy::ThisProgram)
        exec(record.newcomer);
    else
        ASSERT_TRUE(storeMeanwhile(record.newcomer));

    EXPECT_FALSE(save(record.fields[c.typed].field()));
    if (c.by == ChangedBy::AnotherCopy) {
        EXPECT_TRUE(storedMeanwhile());
    }
    EXPECT_EQ(recorder().texts(), QStringList{record.newcomerRefusal});
    EXPECT_EQ(rows(all), newcomer);
}

INSTANTIATE_TEST_SUITE_P(EveryRegisterSave, RegisterNewcomerTest,
                         ::testing::ValuesIn(EveryRegisterWithANewcomer()),
                         [](const ::testing::TestParamInfo<ChangedCase>& info) { return info.param.name; });

// What another window or copy stores while a window is open, and what the window's save then finds.
class ChangedBesideTest : public SavesFixture, public ::testing::WithParamInterface<ChangedBy> {
protected:
    void changeMeanwhile(const QByteArray& sql) {
        if (GetParam() == ChangedBy::ThisProgram)
            exec(sql);
        else
            ASSERT_TRUE(storeMeanwhile(sql));
    }
    void expectStoredMeanwhile() {
        if (GetParam() == ChangedBy::AnotherCopy) {
            EXPECT_TRUE(storedMeanwhile());
        }
    }
};

// Two windows move two groups crosswise: 15 below 16 here, 16 below 15 meanwhile. The second move
// finds the first inside its transaction and is refused; no cycle is stored.
TEST_P(ChangedBesideTest, CrossedMovesOfTwoGroupsStoreNoCycle) {
    exec(ToAnsi(u"INSERT INTO groups VALUES (15, 'Крепежи', 0), (16, 'Железария', 0);"_s));
    st_group loaded;
    ASSERT_TRUE(doc().LoadGroup(15, &loaded));
    st_group moved = loaded;
    moved.parent_id = 16;
    // The dialog's own check passes: the tree it reads has 16 at the top.
    ASSERT_EQ(GroupTree::CheckEdit(doc(), moved), GroupTree::EditCheck::Ok);
    recorder().clear();
    changeMeanwhile("UPDATE groups SET parent_id = 15 WHERE id = 16;");

    EXPECT_FALSE(GroupTree::Update(doc(), loaded, moved));
    expectStoredMeanwhile();
    EXPECT_EQ(recorder().texts(), QStringList{GroupTree::BelowOwnSubgroupText()});
    EXPECT_EQ(rows("SELECT id, parent_id FROM groups WHERE id IN (15, 16) ORDER BY id;"),
              (QStringList{u"15|0"_s, u"16|15"_s}));
}

// The store card marks and unmarks users while the users dialog gives the store to another user:
// the access given meanwhile stays, the card's marks and unmarks are stored.
TEST_P(ChangedBesideTest, TheStoreCardKeepsAUsersAccessGivenMeanwhile) {
    exec(ToAnsi(u"UPDATE stores SET users = 'Иван;Стоян;' WHERE id = 4;"_s));
    QList<st_store> stores;
    ASSERT_TRUE(StoresData::LoadAll(doc(), &stores));
    st_store loaded;
    for (const st_store& store : stores)
        if (store.id == OtherStore)
            loaded = store;
    st_store store = loaded;
    store.users = u"Стоян;Мария;"_s; // Иван unmarked, Мария marked
    changeMeanwhile(ToAnsi(u"UPDATE stores SET users = 'Иван;Стоян;Петър;' WHERE id = 4;"_s));

    StoresData::Range range = StoresData::Range::Valid;
    QString other;
    EXPECT_EQ(StoresData::Store(doc(), store, loaded, &range, &other), OtherStore);
    expectStoredMeanwhile();
    EXPECT_EQ(recorder().texts(), QStringList());
    EXPECT_EQ(value("SELECT users FROM stores WHERE id = 4;"), u"Стоян;Петър;Мария;"_s);
}

// The users dialog changes a user's name while another window gives the user one store and takes
// another: the stores the operator did not mark or unmark keep what was stored meanwhile.
TEST_P(ChangedBesideTest, TheUsersDialogKeepsAStoresAccessGivenOrTakenMeanwhile) {
    exec(ToAnsi(u"INSERT INTO users (username, password, realname) VALUES ('ivan', 'x', 'Иван');"_s));
    exec("UPDATE stores SET users = 'ivan;' WHERE id = 3;");
    QList<UsersData::StoreUsers> stores;
    ASSERT_TRUE(UsersData::LoadStores(doc(), &stores));
    UsersData::Loaded loaded;
    ASSERT_TRUE(UsersData::LoadForEdit(doc(), u"ivan"_s, stores, &loaded));
    ASSERT_EQ(loaded.allowedStores, QList<int>{Store});
    st_user user = loaded.user;
    user.realname = u"Иван Петров"_s;
    changeMeanwhile(
        "UPDATE stores SET users = '' WHERE id = 3; UPDATE stores SET users = 'maria;ivan;' WHERE id = 4;");

    EXPECT_TRUE(UsersData::Store(doc(), user, false, QString(), loaded.allowedStores, loaded));
    expectStoredMeanwhile();
    EXPECT_EQ(recorder().texts(), QStringList());
    EXPECT_EQ(rows("SELECT id || ':' || users FROM stores ORDER BY id;"),
              (QStringList{u"3:"_s, u"4:maria;ivan;"_s}));
    EXPECT_EQ(value("SELECT realname FROM users WHERE username = 'ivan';"), u"Иван Петров"_s);
}

// The recipe card's cost: product P of 1 M, opened at M's cost 2; a delivery stores M's cost 3 while
// the card is open. The save takes the cost from M as stored then.
TEST_P(ChangedBesideTest, ARecipesCostIsTakenFromTheComponentsCostStoredAtTheSave) {
    exec("UPDATE stocks SET last_price = 2, is_dirty = 0 WHERE code = 'P';");
    RecipeSave::Opened opened;
    ASSERT_TRUE(RecipeSave::Open(doc(), u"P"_s, &opened));
    st_stock_item record = opened.item;
    record.stock_name = u"Стол"_s;
    record.last_price = 2; // the cost the card shows
    changeMeanwhile("UPDATE stocks SET cost_price = 3 WHERE code = 'M';");

    EXPECT_EQ(RecipeSave::SaveEdit(doc(), record, opened, opened.components, 2, 2), 1);
    expectStoredMeanwhile();
    EXPECT_EQ(recorder().texts(), QStringList());
    EXPECT_EQ(rows("SELECT stock_name || '|' || ROUND(last_price, 5) || '|' || is_dirty FROM stocks WHERE "
                   "code = 'P';"),
              QStringList{u"Стол|3.0|0"_s});
}

// A new recipe of 1 M, whose card showed M's cost 2; a delivery stores M's cost 3 meanwhile. The new
// recipe's cost is taken from M as stored at its save.
TEST_P(ChangedBesideTest, ANewRecipesCostIsTakenFromTheComponentsCostStoredAtTheSave) {
    st_stock_item record;
    record.code = u"Р-1"_s;
    record.stock_name = u"Стол"_s;
    record.stock_group = 1;
    record.units = u"бр."_s;
    record.is_recipe = 1;
    record.last_price = 2; // the cost the card shows
    st_recipe_component_entry component;
    component.code = u"M"_s;
    component.itemName = u"Дъска"_s; // as the card took it from the item
    component.quantity = 1;
    changeMeanwhile("UPDATE stocks SET cost_price = 3 WHERE code = 'M';");

    EXPECT_EQ(RecipeSave::SaveNew(doc(), record, {component}, 0.0, 2), RecipeSave::NewResult::Saved);
    expectStoredMeanwhile();
    EXPECT_EQ(recorder().texts(), QStringList());
    EXPECT_EQ(
        rows(ToAnsi(u"SELECT ROUND(last_price, 5) || '|' || is_dirty FROM stocks WHERE code = 'Р-1';"_s)),
        QStringList{u"3.0|0"_s});
}

// The recipe card changes one component while another window changes another: the component the
// operator left alone keeps what was stored meanwhile.
TEST_P(ChangedBesideTest, ARecipesComponentChangedMeanwhileIsKeptBesideTheOperatorsChangeOfAnother) {
    TestComponent(u"P"_s, u"A"_s, 1).Insert(db());
    RecipeSave::Opened opened;
    ASSERT_TRUE(RecipeSave::Open(doc(), u"P"_s, &opened));
    QList<st_recipe_component_entry> components = opened.components;
    for (st_recipe_component_entry& component : components)
        if (component.code == u"A"_s)
            component.quantity = 2;
    changeMeanwhile("UPDATE stocks_cmp SET quantity = 4 WHERE owner_code = 'P' AND code = 'M';");

    EXPECT_EQ(RecipeSave::SaveEdit(doc(), opened.item, opened, components, 2, 2), 1);
    expectStoredMeanwhile();
    EXPECT_EQ(recorder().texts(), QStringList());
    EXPECT_EQ(
        rows(
            "SELECT code || ':' || ROUND(quantity, 5) FROM stocks_cmp WHERE owner_code = 'P' ORDER BY code;"),
        (QStringList{u"A:2.0"_s, u"M:4.0"_s}));
}

INSTANTIATE_TEST_SUITE_P(HereAndByAnotherCopy, ChangedBesideTest,
                         ::testing::Values(ChangedBy::ThisProgram, ChangedBy::AnotherCopy),
                         [](const ::testing::TestParamInfo<ChangedBy>& info) {
                             return std::string(info.param == ChangedBy::ThisProgram ? "here"
                                                                                     : "by_another_copy");
                         });

// The cash operation dialog: operation 1 (an income of 80 from partner 7), with a payment of 50.
Register CashOperation() {
    return {
        "cash_operation",
        RewrittenRecord::Kind::CashOperation,
        "cash_register",
        "rec_id = 1",
        [](T& t) {
            t.exec(ToAnsi(
                u"INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, "
                u"partner_id, amount, based_on_doc_id, invoice_id, bank_payment, store_id) VALUES (1, "
                u"0, 'Наем', '2026-03-12', '2026-03-20', 'Наем за март', 7, 80, 0, 0, 0, 3); INSERT "
                u"INTO cash_register_cmp (id, rec_id, pay_dt, amount) VALUES (4, 1, '2026-03-12', 50);"_s));
        },
        [](T& t) -> OpenedSave {
            st_cash_operation loaded;
            QList<CDBCaseRecordEntry> payments;
            EXPECT_EQ(t.doc().LoadCashOperation(&loaded, 1, &payments), 1);
            return [&t, loaded, payments](const char* column) {
                st_cash_operation operation = loaded;
                QList<CDBCaseRecordEntry> paid = payments;
                const QByteArray c(column);
                if (c == "description")
                    operation.description = u"Наем за април"_s;
                else if (c == "amount")
                    operation.amount = 90;
                else if (c == "payment")
                    paid[0].SetDateAndAmount(paid[0].GetPayDate(), 40);
                const std::optional<CashOperationStore::Statements> statements =
                    CashOperationStore::ChangedOperation(loaded, payments, operation, paid);
                return statements && CashOperationStore::Run(t.doc(), *statements);
            };
        },
        {
            {"description", u"Описание"_s, ToAnsi(u"'Друго'"_s), u"Друго"_s, u"Наем за април"_s},
            {"amount", u"Сума"_s, "70", u"70"_s, u"90"_s},
        },
        {},
        {},
        {},
        {},
        "SELECT quote(id) || '|' || quote(rec_id) || '|' || quote(pay_dt) || '|' || quote(amount) FROM "
        "cash_register_cmp ORDER BY id;"};
}

// A new good made on the item card by keys: its code, name and unit typed, its group chosen by F5,
// its first price typed, OK.
void MakeItemByKeys(T& t) {
    st_stock_item record;
    CNewStockDlg card(&t.doc(), CardMode::New, &record, QString(), 0, -1, -1);
    OnNextModal([&card](QWidget*) {
        EXPECT_TRUE(WaitForExposed(&card));
        card.activateWindow();
        EXPECT_TRUE(WaitForActive(&card)); // shortcuts reach only the active window
        Retype(card.Control(CNewStockDlg::IdCode), u"N"_s);
        Retype(card.Control(CNewStockDlg::IdName), u"Шайба"_s);
        Retype(qobject_cast<QComboBox*>(card.Control(CNewStockDlg::IdUnit))->lineEdit(), u"бр."_s);
        ChooseGroupInPicker(u"Крепежи"_s);
        QTest::keyClick(&card, Qt::Key_F5);
        card.activateWindow();
        EXPECT_TRUE(WaitForActive(&card));
        Retype(card.Control(CNewStockDlg::IdPrice1), u"5"_s);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(card.Control(CNewStockDlg::IdOk)), Qt::LeftButton);
        if (card.isVisible())
            card.reject();
    });
    EXPECT_EQ(card.DoModal(), mb::IdOk);
    EXPECT_EQ(t.rows("SELECT stock_name, units, price_1 FROM stocks WHERE code = 'N';"),
              QStringList{u"Шайба|бр.|5"_s});
}

// The good made new on the item card by keys.
Register NewItem() {
    return {"new_item",
            RewrittenRecord::Kind::Item,
            "stocks",
            "code = 'N'",
            MakeItemByKeys,
            [](T& t) { return OpenItemCardOf(t, u"N"_s); },
            {{"stock_name", u"Наименование"_s, ToAnsi(u"'Болт'"_s), u"Болт"_s, u"Винт"_s},
             {"price_1", u"Продажна цена #1"_s, "9", u"9"_s, u"7"_s}}};
}

// A new product made on the recipe card by keys: its code, name and unit typed, 3 of the material M
// picked through the item picker, OK.
void MakeRecipeByKeys(T& t) {
    st_stock_item record;
    record.stock_group = 1; // the caller's record brings the group
    CNewRecipe card(&t.doc(), CardMode::New, &record, QString(), nullptr, 0, -1, -1);
    OnNextModal([&card](QWidget*) {
        EXPECT_TRUE(WaitForExposed(&card));
        EXPECT_TRUE(WaitForActive(&card)); // shortcuts reach only the active window
        Retype(card.Control(CNewRecipe::IDC_CODE), u"R"_s);
        Retype(card.Control(CNewRecipe::IDC_NAME), u"Рафт"_s);
        Retype(qobject_cast<QComboBox*>(card.Control(CNewRecipe::IDC_UNITS))->lineEdit(), u"бр."_s);
        QTest::mouseClick(card.Control(CNewRecipe::IDC_PRODUCT), Qt::LeftButton);
        AddComponent(card, u"M"_s, u"3"_s, u"0"_s);
        QTest::mouseClick(card.Control(CNewRecipe::IDOK_BUTTON), Qt::LeftButton);
        if (card.isVisible())
            card.reject();
    });
    EXPECT_EQ(card.DoModal(), mb::IdOk);
    EXPECT_EQ(t.rows("SELECT stock_name, is_recipe FROM stocks WHERE code = 'R';"), QStringList{u"Рафт|1"_s});
    EXPECT_EQ(t.rows("SELECT code, quantity FROM stocks_cmp WHERE owner_code = 'R';"), QStringList{u"M|3"_s});
}

// The product made new on the recipe card by keys, its component picked.
Register NewRecipe() {
    return {
        "new_recipe",
        RewrittenRecord::Kind::Item,
        "stocks",
        "code = 'R'",
        MakeRecipeByKeys,
        [](T& t) { return OpenRecipeOf(t, u"R"_s); },
        {{"stock_name", u"Наименование"_s, ToAnsi(u"'Рафт 2'"_s), u"Рафт 2"_s, u"Стол"_s}},
        {"last_price", "is_dirty"},
        {},
        {},
        "M",
        "SELECT quote(owner_code) || '|' || quote(code) || '|' || quote(quantity) || '|' || quote(randeman) "
        "FROM stocks_cmp WHERE owner_code = 'R' ORDER BY rowid;"};
}

// The register's record made new through its window (`make`) where the window finds it by `key`,
// under the name given.
Register MadeByKeys(Register record, const char* name, const QByteArray& key, std::function<void(T&)> make) {
    record.name = name;
    record.key = key;
    record.setUp = std::move(make);
    record.newcomer = {};
    return record;
}

// The item data of each kind made new for partner 7 on good B through its list by keys.
std::vector<Register> NewPartnerItems() {
    const struct {
        const char* name;
        int mode;
        const char* kept;
        QString typed;
    } made[] = {{"new_partner_code", PartnerItemData::Codes, "partner_code", u"B-7"_s},
                {"new_partner_discount", PartnerItemData::Discounts, "partner_discount", u"5"_s},
                {"new_partner_price", PartnerItemData::Prices, "partner_price", u"10"_s}};
    std::vector<Register> registers;
    for (const auto& m : made)
        for (const Register& record : Registers())
            if (QByteArray(record.name) == m.kept) {
                const int mode = m.mode;
                const QByteArray table = record.table;
                const QString typed = m.typed;
                registers.push_back(
                    MadeByKeys(record, m.name, "stock_code = 'B' AND partner_id = 7",
                               [mode, table, typed](T& t) { AddPartnerItemByKeys(t, mode, table, typed); }));
            }
    return registers;
}

// A new income made in the cash operation dialog by keys: its description and amount due typed,
// partner 7 chosen, a payment of 50 entered, OK; its statements run under the save locks as the cash
// register runs them.
void MakeCashOperationByKeys(T& t) {
    const ScopedHook picker(PartnerPickerHook::Install,
                            [](CBrinvastelDoc&, QWidget*, int, int, int* partnerId, QString* partnerName) {
                                *partnerId = 7;
                                *partnerName = u"Контрагент ООД"_s;
                                return true;
                            });
    CNewCaseOpDlg dialog(&t.doc());
    OnNextModal([&dialog](QWidget*) {
        EXPECT_TRUE(WaitForActive(&dialog));
        Retype(dialog.Control(CNewCaseOpDlg::IdDescription), u"Наем за март"_s);
        Retype(dialog.Control(CNewCaseOpDlg::IdTotalDue), u"80"_s);
        QTest::mouseClick(dialog.Control(CNewCaseOpDlg::IdChoosePartner), Qt::LeftButton);
        WhenDialog<CNewCaseOpNewPaymentDlg>([](CNewCaseOpNewPaymentDlg* payment) {
            Retype(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount), u"50"_s);
            QTest::keyClick(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount), Qt::Key_Return);
        });
        QTest::mouseClick(dialog.Control(CNewCaseOpDlg::IdNewPayment), Qt::LeftButton);
        QTest::mouseClick(dialog.Control(CNewCaseOpDlg::IdOk), Qt::LeftButton);
        if (dialog.isVisible())
            dialog.reject();
    });
    ASSERT_EQ(dialog.DoModal(), mb::IdOk);
    EXPECT_TRUE(CashOperationStore::Run(t.doc(), dialog.GetStatements()));
    dialog.ReleaseSaveLocks();
    EXPECT_EQ(t.rows("SELECT c.description, c.partner_id, c.amount, p.amount FROM cash_register c JOIN "
                     "cash_register_cmp p ON p.rec_id = c.rec_id;"),
              QStringList{u"Наем за март|7|80|50"_s});
}

// A new client made on the partner card by keys: its name and city typed, Enter.
void MakePartnerByKeys(T& t) {
    st_partner partner;
    NewPartnerRecord(1, &partner);
    WhenDialog<CNewContragentDlg>([](CNewContragentDlg* card) {
        Retype(card->Field(CNewContragentDlg::IdcName), u"Нов клиент ООД"_s);
        Retype(card->Field(CNewContragentDlg::IdcCity), u"Плевен"_s);
        QTest::keyClick(card->Field(CNewContragentDlg::IdcCity), Qt::Key_Return);
    });
    EXPECT_TRUE(AddPartnerThroughCard(t.doc(), &partner, nullptr));
    EXPECT_EQ(t.rows("SELECT partner_name, partner_city FROM partners WHERE partner_id = " +
                     QByteArray::number(partner.partner_id) + ";"),
              QStringList{u"Нов клиент ООД|Плевен"_s});
}

// A new store made in the stores dialog by keys: "нов" pressed, its name, city and keeper typed, Enter.
void MakeStoreByKeys(T& t) {
    CStoresDlg dialog(t.doc());
    dialog.show();
    ASSERT_TRUE(WaitForActive(&dialog));
    QTest::mouseClick(dialog.Button(CStoresDlg::IdcNew), Qt::LeftButton);
    Retype(dialog.Field(CStoresDlg::IdcName), u"Обект Варна"_s);
    Retype(dialog.Field(CStoresDlg::IdcCity), u"Варна"_s);
    Retype(dialog.Field(CStoresDlg::IdcMol), u"Петров"_s);
    QTest::keyClick(dialog.Field(CStoresDlg::IdcMol), Qt::Key_Return);
    EXPECT_EQ(t.rows("SELECT description, city, mol FROM stores WHERE id = (SELECT MAX(id) FROM stores);"),
              QStringList{u"Обект Варна|Варна|Петров"_s});
}

// A new group made by keys: the item card's F5, the group picker's new-group button and its name
// typed (MakeItemByKeys chooses a group the firm does not have yet).
void MakeGroupByKeys(T& t) {
    MakeItemByKeys(t);
    EXPECT_EQ(t.rows(ToAnsi(u"SELECT count(*) FROM groups WHERE name = 'Крепежи';"_s)), QStringList{u"1"_s});
}

// How a register's record is saved again from the window that opened it.
enum class Again {
    NothingChanged, // saved with nothing changed
    OneChange,      // saved after its first field was changed
    ItemRenamed,    // the item it names renamed on the item's card, then saved after one change
};

struct AgainCase {
    std::string name;
    const Register* record;
    Again again;
};

void PrintTo(const AgainCase& c, std::ostream* os) {
    *os << c.name;
}

// The registers of the table above, with a good and a product made new on their cards by keys, and the cash
// operation with a payment.
const std::vector<Register>& RegistersSavedAgain() {
    static const std::vector<Register> registers = [] {
        std::vector<Register> all = Registers();
        for (const Register& made : NewPartnerItems())
            all.push_back(made);
        all.push_back(NewItem());
        const QByteArray newestGroup = "(SELECT MAX(id) FROM groups)";
        all.push_back(
            MadeByKeys(GroupCard(newestGroup), "new_group", "id = " + newestGroup, MakeGroupByKeys));
        const QByteArray newestStore = "(SELECT MAX(id) FROM stores)";
        all.push_back(
            MadeByKeys(StoreCard(newestStore), "new_store", "id = " + newestStore, MakeStoreByKeys));
        const QByteArray newest = "(SELECT MAX(partner_id) FROM partners)";
        all.push_back(
            MadeByKeys(PartnerCard(newest), "new_partner", "partner_id = " + newest, MakePartnerByKeys));
        all.push_back(NewRecipe());
        all.push_back(CashOperation());
        all.push_back(MadeByKeys(CashOperation(), "new_cash_operation",
                                 "rec_id = (SELECT MAX(rec_id) FROM cash_register)",
                                 MakeCashOperationByKeys));
        return all;
    }();
    return registers;
}

std::vector<AgainCase> EveryRegisterSavedAgain() {
    std::vector<AgainCase> cases;
    for (const Register& record : RegistersSavedAgain()) {
        cases.push_back({std::string(record.name) + "_nothing_changed", &record, Again::NothingChanged});
        cases.push_back({std::string(record.name) + "_one_change", &record, Again::OneChange});
        if (!record.namedItem.isEmpty())
            cases.push_back({std::string(record.name) + "_item_renamed", &record, Again::ItemRenamed});
    }
    return cases;
}

class RegisterSavedAgainTest : public RegisterFixture, public ::testing::WithParamInterface<AgainCase> {
public:
    // The record's row and the rows its save writes beside it, every column as the database holds it.
    QStringList wholeRows(const Register& record, const QList<QByteArray>& except) {
        QStringList all = otherColumns(record, except);
        if (!record.besideRows.isEmpty())
            all += rows(record.besideRows);
        return all;
    }
};

// A register's record saved again from its window is stored with no refusal: with nothing changed
// every column stays byte for byte as stored; with one change (also after the item it names was
// renamed on its card while the window was open) that field is stored and every other column stays.
TEST_P(RegisterSavedAgainTest, TheRecordIsStoredAndWhatTheOperatorLeftAloneStaysAsStored) {
    const AgainCase& c = GetParam();
    const Register& record = *c.record;
    record.setUp(*this);
    const OpenedSave save = record.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    const ShownField& typed = record.fields.front();
    const QList<QByteArray> compared = c.again == Again::NothingChanged
                                           ? QList<QByteArray>{}
                                           : QList<QByteArray>{typed.column} + record.derived;
    const QStringList stored = wholeRows(record, compared);
    if (c.again == Again::ItemRenamed) {
        renameOnItsCard(record.namedItem, u"Преименуван "_s + QString::fromLatin1(record.namedItem));
        ASSERT_FALSE(HasFatalFailure());
    }
    recorder().clear();

    EXPECT_TRUE(save(c.again == Again::NothingChanged ? "" : typed.field()));
    EXPECT_EQ(recorder().texts(), QStringList());
    if (c.again != Again::NothingChanged) {
        EXPECT_EQ(column(record, typed), typed.editedText);
    }
    EXPECT_EQ(wholeRows(record, compared), stored);
}

INSTANTIATE_TEST_SUITE_P(EveryRegisterSave, RegisterSavedAgainTest,
                         ::testing::ValuesIn(EveryRegisterSavedAgain()),
                         [](const ::testing::TestParamInfo<AgainCase>& info) { return info.param.name; });

} // namespace
} // namespace registers_saved_again
