#pragma once
// What a command on the loaded documents (an export, the register of
// payments) asks of the window that shows them, so that the command serves
// any window that keeps a LoadedDocuments.
#include "core/exchange/DocumentSelection.h"

#include <functional>
#include <string>

struct DocumentsWindow {
    // The documents on screen are those of the file the settings name, as it
    // is now, loaded first where they may be (FileOnScreen.h); false where the
    // command must not go on, the user told why. keepsSelection: the command
    // works on a selection the user made. retry: what the user does again.
    std::function<bool(bool keepsSelection, const std::string& retry)> keepFileCurrent;
    // Runs then once the documents are looked up in the journal of the orders
    // sent as it is now: at once where they are; otherwise once the journal
    // has been read (again, where it has been written since), the window
    // waiting meanwhile. Nothing runs where the window goes first. An empty
    // then only has the journal read again where it has been written since.
    std::function<void(std::function<void()> then)> whenSentKnown;
    // The entries the user has selected.
    std::function<DocumentSelection()> selection;
    // The marks of the documents have changed: their dates judged again, the journal read again.
    std::function<void()> showMarksAnew;
    // Document k is the current one, shown.
    std::function<void(int k)> showDocument;
    // The window was closed while the command went on, and closes now.
    std::function<void()> close;
};
