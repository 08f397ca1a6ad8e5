#pragma once

#include <QPageLayout>

class QPrinter;

// The orientation printouts start with. Printing views call SetPrintOrientation just before they
// print; the print set-up and every new printer of the program take the orientation from here.
// 0 asks for portrait, 1 for landscape; any other request changes nothing. Nothing happens when
// the option "AutoSetPrintOrientation" (section "Settings", default 1) is 0.
void SetPrintOrientation(int landscape);
// The program's default orientation now (portrait until a printing view asks for another).
QPageLayout::Orientation DefaultPrintOrientation();
// Sets the default orientation whatever the option says (the operator's print set-up).
void SetDefaultPrintOrientation(QPageLayout::Orientation orientation);
// Gives the printer the program's default orientation.
void ApplyDefaultPrintOrientation(QPrinter& printer);
