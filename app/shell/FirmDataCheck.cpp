/*
 * Checks the firm record as a chain of early rejections; a vat_registered value other than 0 or 1
 * requires neither identifier.
 */
#include "app/shell/FirmDataCheck.h"

#include "app/data/records/st_firm_data.h"

bool IsFirmDataComplete(const st_firm_data& firm) {
    if (firm.firm_name.isEmpty() || firm.city.isEmpty() || firm.address.isEmpty())
        return false;
    if (firm.vat_registered == 0 && firm.tax_id.isEmpty())
        return false;
    if (firm.vat_registered == 1 && firm.bulstat.isEmpty())
        return false;
    return true;
}
