#pragma once

class CBrinvastelDoc;
class QWidget;

// The cash register's commands on one operation: a new one entered (F5), a stored one changed
// (F6) or deleted (Delete). Each tests the session user's right, runs its dialog or question and
// stores the change in one transaction under the two cash save locks; every refusal and failure
// has been told to the operator when it answers 0.
namespace CashOperationCommands {

// Needs an active store, the right and the operations listed (viewMode 0, not 1: the payments).
// Answers the new operation's number, 0 when nothing was stored.
int NewOperation(CBrinvastelDoc& doc, QWidget* parent, int viewMode = 0);
// Opens the operation with its payments in the operation dialog; 1 when the change was stored.
int EditOperation(CBrinvastelDoc& doc, QWidget* parent, int operationId);
// Asks, then removes the operation with its payments; 1 when it was deleted.
int DeleteOperation(CBrinvastelDoc& doc, QWidget* parent, int operationId);

} // namespace CashOperationCommands
