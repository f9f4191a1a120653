#pragma once
// Before a command works on the documents on screen (an export, the
// register): whether they are those of the file the settings name, as it is
// now. A run never reports success for documents it has not read, nor for
// the former contents of a file written since.
#include "core/exchange/LoadedFile.h"

#include <string>

struct FileOnScreenVerdict {
    enum class Step {
        GoOn,       // the documents are the file's as it is now
        LoadFirst,  // nothing has loaded since the start: the file is loaded first, once one is named
        LoadAgain,  // the file has changed (or the settings name another): loaded again, and the command goes on
        Refuse,     // a selection made on the former contents cannot be taken: the user is told
    };
    Step step = Step::GoOn;
    std::string refusal;  // Refuse: what the user is told (1251)
    std::string logNote;  // LoadAgain: the log's note, without its time stamp; "" for none
};

// importFile: the file the settings name. keepsSelection: the command works
// on a selection the user made in the list, which a load would drop. retry:
// what the user does again once the list is right ("повторите экспорт").
FileOnScreenVerdict JudgeFileOnScreen(const LoadedFile& file, const std::string& importFile, bool keepsSelection,
                                      const std::string& retry);
