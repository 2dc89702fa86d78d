// The native scroll bar of a scrolled widget.
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_scrollbar.h"

gtkQvScrollbar::gtkQvScrollbar(gtkQvWidget* parent, bool vertical)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0)
{
    impl = new qvScollBar::gtkQvScrollbarImpl(this, vertical);
    impl->showWidget();
    setWidgetLabel("gtkQvScrollbar");
}

// The impl is a child widget and goes with the wrapper's children.
gtkQvScrollbar::~gtkQvScrollbar() = default;

void gtkQvScrollbar::on_size(int width, int height)
{
    if (impl != nullptr)
        impl->resizeWidget(0, 0, width, height);
}

int gtkQvScrollbar::boxSizerVirtualGetScrollPixelPerStep() const
{
    return impl != nullptr ? impl->getPixelsPerStep() : 20;
}

void gtkQvScrollbar::boxSizerVirtualScrollbarUpdateRequired()
{
    if (impl != nullptr)
        impl->updateRequired();
}

bool gtkQvScrollbar::boxSizerVirtualKeyDownFromParent(qvSystemSettings::key_code_type key,
                                                      const std::string& text)
{
    if (impl == nullptr || impl->getOwner() == nullptr || !checkMouseIsOverWidget())
        return false;
    return impl->keyDownFromParent(key, text);
}
