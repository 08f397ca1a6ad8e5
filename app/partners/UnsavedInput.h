#pragma once

// The register dialogs' question before their editor's input is dropped for another record: asked
// only when the operator changed something in the editor (`unsaved` 1), never because the boxes
// merely hold a record that was opened and left as it was. True when the input may go.
bool MayDropUnsavedInput(int unsaved);
