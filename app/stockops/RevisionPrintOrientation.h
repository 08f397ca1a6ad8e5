#pragma once

// The orientation the stock count's protocol is printed in, remembered by the orientation menu
// (landscape adds the value columns).
namespace RevisionPrintOrientation {

bool Landscape();
// Remembers the choice and makes it the program's print orientation.
void Set(bool landscape);

} // namespace RevisionPrintOrientation
