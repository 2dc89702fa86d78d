// Record of a choice box: the entries, the selected one and the edited text.
// Widget toolkit core.
#pragma once

#include <string>
#include <vector>

namespace qv3::qvDialogBoxes
{

class cChoiceBoxData
{
public:
    void clear()
    {
        text.clear();
        selectedIndex = 0;
        choices.clear();
    }

    std::string text;
    int selectedIndex = 0;
    std::vector<std::string> choices;
};

}  // namespace qv3::qvDialogBoxes
