// Helpers shared by the notebooks: the title of a detached page's window. Widget toolkit
// core.
#pragma once

#include <string>

namespace qv3::qvNotebook
{

template <class tString>
class cQvNotebookFunctions
{
public:
    // The page text without the leading "* " that marks a modified document, after the
    // prefix and " - " when the prefix is not empty.
    static tString createDetachedLabel(const tString& prefix, const tString& text)
    {
        tString body = text;
        if (body.size() >= 2 && body[0] == '*' && body[1] == ' ')
            body.erase(0, 2);
        if (prefix.empty())
            return body;
        tString title = prefix;
        title += " - ";
        title += body;
        return title;
    }
};

}  // namespace qv3::qvNotebook
