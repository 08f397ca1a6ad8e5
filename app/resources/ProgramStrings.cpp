/*
 * Fills the string table with the Bulgarian texts of the program's numbered string resources:
 * confirmation and error messages, the titles of the yearly profit and turnover reports, and the
 * captions of the print and new-document commands. Each text is registered under its id from
 * ProgramString, so code that asks the table for that id gets this text.
 */
#include "app/resources/ProgramStrings.h"

#include "platform/StringTable.h"

using namespace Qt::StringLiterals;

// Nineteen registrations, one for each id declared in ProgramString; an id left out here has no
// text in the table.
void RegisterProgramStrings() {
    StringTable::Register(ProgramString::NeedsActiveStore,
                          u"Тази функция изисква да изберете активен складов обект."_s);
    // Adjacent literals join into one string at compile time, so the table holds the whole
    // question as one text.
    StringTable::Register(ProgramString::UnsavedDataWillBeLost,
                          u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли "
                          u"сте, че желаете да продължите?"_s);
    StringTable::Register(ProgramString::OperationNotPossibleNow,
                          u"Възникна грешка. Операцията не може да бъде изпълнена в този момент."_s);
    StringTable::Register(ProgramString::DeleteThisRecord, u"Изтриване на този запис?"_s);
    StringTable::Register(
        ProgramString::SwitchToOperationsMode,
        u"За да извършите това действие, моля, превключете в режим \"операции за периода\"."_s);
    // The three report titles share the same opening words; only the subject (profit or turnover)
    // and the grouping (customers or items) differ.
    StringTable::Register(ProgramString::ProfitByMonthsAndCustomersTitle,
                          u"ГОДИШНА СПРАВКА ЗА ПЕЧАЛБАТА ПО МЕСЕЦИ И КЛИЕНТИ"_s);
    StringTable::Register(ProgramString::TurnoverByMonthsAndItemsTitle,
                          u"ГОДИШНА СПРАВКА ЗА СТОКООБОРОТА ПО МЕСЕЦИ И АРТИКУЛИ"_s);
    StringTable::Register(ProgramString::ProfitByMonthsAndItemsTitle,
                          u"ГОДИШНА СПРАВКА ЗА ПЕЧАЛБАТА ПО МЕСЕЦИ И АРТИКУЛИ"_s);
    StringTable::Register(ProgramString::UnknownError,
                          u"Възникнала е грешка от непознат тип. Моля, свържете се с представител на "
                          u"Варниск ЕООД за установяване на причината за този проблем."_s);
    // The key names in brackets are part of the caption text only.
    StringTable::Register(ProgramString::PrintOriginalKey, u"Отпечатай оригинал [ Alt+F9 ]"_s);
    StringTable::Register(ProgramString::PrintCopyKey, u"Отпечатай копие [ Shift+F9 ]"_s);
    StringTable::Register(ProgramString::PrintOriginalAndCopy, u"Отпечатай оригинал + копие"_s);
    StringTable::Register(ProgramString::PrintAsOffer, u"Отпечатване като оферта"_s);
    StringTable::Register(ProgramString::PrintAsPriceList, u"Отпечатване като ценова листа без количества"_s);
    StringTable::Register(ProgramString::PrintAsPriceListWithQuantities,
                          u"Отпечатване като ценова листа с обявени количества"_s);
    StringTable::Register(ProgramString::PrintGoodsReceipt, u"Отпечатай складова разписка"_s);
    StringTable::Register(ProgramString::StartNewDelivery, u"Започни нова доставка"_s);
    StringTable::Register(ProgramString::PrintDocumentOnPrinter, u"Отпечатай документа на принтер"_s);
    StringTable::Register(ProgramString::StartNewSale, u"Започни нова продажба"_s);
}
