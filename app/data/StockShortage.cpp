/*
 * Tests stock against what documents take out and holds the refusal texts. FirstShortCode totals
 * each code's lines, then asks IsShort of each total against the store's quantity; the Show
 * methods pair Text or ItemText with Caption and an information icon.
 */
#include "app/data/StockShortage.h"

#include "app/data/CBrinvastelDoc.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

bool StockShortage::IsShort(double needed, double inStock) {
    if (inStock <= 0.0)
        return needed > 0.0;
    // Otherwise a shortfall counts only while RoundNumber of the difference with 5 stays above
    // zero, so the residue of summed floating quantities does not refuse a save.
    return inStock < needed && RoundNumber(needed - inStock, 5) > 0.0;
}

QString StockShortage::FirstShortCode(CBrinvastelDoc& doc, const QList<std::pair<QString, double>>& taken,
                                      int storeId) {
    QStringList codes;
    QHash<QString, double> sums;
    // Quantities are rounded before summing, and a code joins `codes` only when first seen, so a
    // code on three lines is checked once, in the order of its first line.
    for (const auto& [code, quantity] : taken) {
        if (!sums.contains(code))
            codes.append(code);
        sums[code] += RoundNumber(quantity, 5);
    }
    // The first short total wins; GetItemQuantity runs once per distinct code.
    for (const QString& code : codes)
        if (IsShort(RoundNumber(sums.value(code), 5), doc.GetItemQuantity(code, nullptr, storeId)))
            return code;
    return {};
}

void StockShortage::ShowRefusal() {
    ShowMessageBox(Text(), mb::Ok | mb::IconInformation, Caption());
}

QString StockShortage::Text() {
    return u"Не разполагате с достатъчна наличност от някои материали.\n\nУвеличете наличността на "
           u"недостигащите материали (вижте кои са те в раздела \"материали с недостатъчна наличност\" "
           u"по-долу) или разрешете работата без достатъчна наличност чрез настройките на "
           u"програмата.\r\n\r\nПосле опитайте да извършите операцията отново."_s;
}

void StockShortage::ShowItemRefusal(const QString& code) {
    ShowMessageBox(ItemText(code), mb::Ok | mb::IconInformation, Caption());
}

QString StockShortage::ItemText(const QString& code) {
    return u"Не разполагате с достатъчна наличност от артикула с номенклатурен код %1.\n\nУвеличете "
           u"наличността на артикула или разрешете работата без достатъчна наличност в настройките на "
           u"програмата."_s.arg(code);
}

QString StockShortage::Caption() {
    return u"Недостатъчна наличност"_s;
}
