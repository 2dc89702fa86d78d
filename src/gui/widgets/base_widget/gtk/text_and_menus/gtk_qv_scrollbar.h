// gtkQvScrollbar: the native scroll bar of a scrolled widget, a layout item its parent
// places beside the scrolled widget. GTK back end.
#pragma once

#include <string>

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_scrollbar_impl.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

// GUI thread only. Holds the GTK scroll bar (the impl, a child deleted with it); the
// scrolled widget sets itself as the impl's owner after construction.
class gtkQvScrollbar : public gtkQvWidget
{
public:
    gtkQvScrollbar(gtkQvWidget* parent, bool vertical);
    ~gtkQvScrollbar() override;

    qvScollBar::gtkQvScrollbarImpl* getImpl() const { return impl; }

    void on_size(int width, int height) override;
    int boxSizerVirtualGetScrollPixelPerStep() const override;
    void boxSizerVirtualScrollbarUpdateRequired() override;
    // Navigation keys scroll the owner only while the pointer rests on this bar.
    bool boxSizerVirtualKeyDownFromParent(qvSystemSettings::key_code_type key,
                                          const std::string& text) override;

private:
    qvScollBar::gtkQvScrollbarImpl* impl = nullptr;
};
