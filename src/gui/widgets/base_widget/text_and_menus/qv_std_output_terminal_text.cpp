// How the standard-output window keeps its text short.
#include "gui/widgets/base_widget/text_and_menus/qv_std_output_terminal_text.h"

#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"

namespace qvStdOutputTerminal
{

size_t computeKeptTextStart(const std::string& text)
{
    if (text.size() <= maxTextLength)
        return 0;
    return qvUtf8Text::findCharacterBoundary(text, text.size() - keptTextLength);
}

}  // namespace qvStdOutputTerminal
