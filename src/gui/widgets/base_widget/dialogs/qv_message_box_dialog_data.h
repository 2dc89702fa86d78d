// Record of a message box: texts, buttons, kind and the user's answer. Widget toolkit core.
#pragma once

#include <string>

namespace qv3::qvDialogBoxes
{

class cMessageBoxDialogData
{
public:
    std::string title;
    std::string message;       // shown literally, never as a format
    int result = -1;           // set by the showing operation: 1 for OK or Yes, else 0
    bool flagWithOk = true;    // with flagQuestion: OK and Cancel buttons
    bool flagQuestion = true;  // false: a single OK button
    int kind = 0;              // 0 information, 1 warning, 2 error
};

}  // namespace qv3::qvDialogBoxes
