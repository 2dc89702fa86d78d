// The main-window sizer of the sidebar windows.
#include "gui/widgets/sidebar/sidebar_main_widget_sizer.h"

#include <algorithm>

namespace
{

using namespace sidebarWidgetConfiguration;

int minimumWidth(const cQvBoxSizerVirtual* item)
{
    int w = 0;
    int h = 0;
    item->boxSizerVirtualGetWidgetMinimumSize(w, h);
    return std::max(w, 0);
}

int minimumHeight(const cQvBoxSizerVirtual* item)
{
    int w = 0;
    int h = 0;
    item->boxSizerVirtualGetWidgetMinimumSize(w, h);
    return std::max(h, 0);
}

// The free part of the area, shrinking as items are taken off its edges.
struct cFreeArea
{
    int left;
    int top;
    int right;
    int bottom;

    int width() const { return std::max(right - left, 0); }
    int height() const { return std::max(bottom - top, 0); }

    // Each take gives the item at most what is left and removes it with the spacing.
    void takeTop(cQvBoxSizerVirtual* item, int h, int spacing)
    {
        h = std::min(h, height());
        item->boxSizerVirtualResizeWidget(left, top, width(), h);
        top = std::min(top + h + spacing, bottom);
    }
    void takeBottom(cQvBoxSizerVirtual* item, int h, int spacing)
    {
        h = std::min(h, height());
        item->boxSizerVirtualResizeWidget(left, bottom - h, width(), h);
        bottom = std::max(bottom - h - spacing, top);
    }
    void takeLeft(cQvBoxSizerVirtual* item, int w, int spacing)
    {
        w = std::min(w, width());
        item->boxSizerVirtualResizeWidget(left, top, w, height());
        left = std::min(left + w + spacing, right);
    }
    void takeRight(cQvBoxSizerVirtual* item, int w, int spacing)
    {
        w = std::min(w, width());
        item->boxSizerVirtualResizeWidget(right - w, top, w, height());
        right = std::max(right - w - spacing, left);
    }
};

}  // namespace

wxSidebarMainWidgetSizer::wxSidebarMainWidgetSizer(const wxSidebarWidgetConfiguration& settings)
    : configuration(settings)
{}

void wxSidebarMainWidgetSizer::layout(int width, int height, cQvBoxSizerVirtual* top,
                                      cQvBoxSizerVirtual* toolBar, cQvBoxSizerVirtual* sidebar,
                                      cQvBoxSizerVirtual* main, cQvBoxSizerVirtual* indicator,
                                      cQvBoxSizerVirtual* extra)
{
    cFreeArea area{marginLeft, marginTop, std::max(width - marginRight, marginLeft),
                   std::max(height - marginBottom, marginTop)};

    if (top != nullptr) {
        if (configuration.flagShowMenuBar) {
            area.takeTop(top, minimumHeight(top), spacingVertical);
            top->boxSizerVirtualShowWidget();
        } else {
            top->boxSizerVirtualHideWidget();
        }
    }
    if (extra != nullptr)
        area.takeBottom(extra, minimumHeight(extra), spacingVertical);

    if (toolBar != nullptr) {
        switch (configuration.toolbarStyle) {
        case toolbar_none:
            toolBar->boxSizerVirtualHideWidget();
            break;
        case toolbar_in_sidebar:
            // A page of the sidebar: the sidebar's book places it.
            break;
        case toolbar_permanent_left:
            area.takeLeft(toolBar, minimumWidth(toolBar), spacingHorizontal);
            toolBar->boxSizerVirtualShowWidget();
            break;
        case toolbar_permanent_right:
            area.takeRight(toolBar, minimumWidth(toolBar), spacingHorizontal);
            toolBar->boxSizerVirtualShowWidget();
            break;
        default:
            area.takeTop(toolBar, minimumHeight(toolBar), spacingVertical);
            toolBar->boxSizerVirtualShowWidget();
            break;
        }
    }

    const int style = configuration.sidebarStyle;
    const bool right = checkIsRightStyle(style);
    bool indicatorInFlow = false;
    if (sidebar != nullptr) {
        if (style == style_none) {
            sidebar->boxSizerVirtualHideWidget();
        } else if (checkIsPermanentStyle(style)) {
            if (right)
                area.takeRight(sidebar, minimumWidth(sidebar), spacingHorizontal);
            else
                area.takeLeft(sidebar, minimumWidth(sidebar), spacingHorizontal);
            sidebar->boxSizerVirtualShowWidget();
        } else if (indicator != nullptr) {
            indicatorInFlow = true;
            if (right)
                area.takeRight(indicator, minimumWidth(indicator), spacingHorizontal);
            else
                area.takeLeft(indicator, minimumWidth(indicator), spacingHorizontal);
            indicator->boxSizerVirtualShowWidget();
        }
    }
    if (indicator != nullptr && !indicatorInFlow)
        indicator->boxSizerVirtualHideWidget();

    if (main != nullptr)
        main->boxSizerVirtualResizeWidget(area.left, area.top, area.width(), area.height());

    if (sidebar != nullptr && checkIsAutoHiddenStyle(style)) {
        if (auto* sliding = dynamic_cast<sidebarMainWidgetSizer::cSlidingSidebarVirtual*>(sidebar))
            sliding->availableSpaceChanged(area.left, area.top, area.width(), area.height(), true);
    }
}
