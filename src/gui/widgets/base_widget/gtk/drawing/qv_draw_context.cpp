// Texts and dash patterns of the line styles.
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context.h"

#include <iterator>

namespace qvDrawContext
{

const char* getLineStyleAsString(int style)
{
    switch (style) {
    case transparent:
        return "transparent";
    case solid:
        return "solid";
    case long_dashed:
        return "long dashed";
    case short_dashed:
        return "short dashed";
    case dot_dashed:
        return "dot dashed";
    case dotted:
        return "dotted";
    default:
        return "";
    }
}

void getDashPattern(int style, const double*& pattern, int& count)
{
    pattern = nullptr;
    count = 0;
    switch (style) {
    case long_dashed:
        pattern = longDashedPattern;
        count = static_cast<int>(std::size(longDashedPattern));
        break;
    case short_dashed:
        pattern = shortDashedPattern;
        count = static_cast<int>(std::size(shortDashedPattern));
        break;
    case dot_dashed:
        pattern = dotDashedPattern;
        count = static_cast<int>(std::size(dotDashedPattern));
        break;
    case dotted:
        pattern = dottedPattern;
        count = static_cast<int>(std::size(dottedPattern));
        break;
    default:
        break;
    }
}

}  // namespace qvDrawContext
