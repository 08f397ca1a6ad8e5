#pragma once

#include <functional>

class CBrinvastelDoc;
class QWidget;

// The settings sheet as the views of other modules open it without linking the settings module:
// the settings module installs it (AddSettingsModule). page is the index of the page shown first
// (0 the basic page, 2 sales and invoicing). Answers the sheet's modal result.
using SettingsSheet = std::function<int(CBrinvastelDoc& doc, QWidget* parent, int page)>;

namespace SettingsSheetHook {

// The page the sale view's settings button opens.
inline constexpr int SalesPage = 2;

// Installs the sheet (an empty function removes it); returns the one installed before.
SettingsSheet Install(SettingsSheet sheet);
// Opens the installed sheet on the page; without one, tells that the settings ("Настройки") are
// not in this build and answers -1.
int Open(CBrinvastelDoc& doc, QWidget* parent, int page);

} // namespace SettingsSheetHook
