#pragma once

class CMainFrame;

// The frame's commands that delete a chosen document of one kind, or annul a chosen invoice: the
// rights test, the module view left first, the document browser, the questions, then
// DocumentRemoval. True when commandId is one of them (it has then run).
bool HandleDocumentRemovalCommand(CMainFrame& frame, int commandId);
