// qvScollBar::gtkQvScrollbarImpl: the GTK scroll bar inside a native scrollbar; turns the
// scrolled widget's pixel geometry into GTK adjustment steps and back. GTK back end.
#pragma once

#include <string>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

namespace qvScollBar
{

// GUI thread only. The owner is the scrolled widget; it is not owned.
class gtkQvScrollbarImpl : public gtkQvWidget
{
public:
    gtkQvScrollbarImpl(gtkQvWidget* parent, bool vertical);
    ~gtkQvScrollbarImpl() override;

    // The adjustment in steps for a virtual size, client size and view start (pixels):
    // total steps of the virtual size, the steps that fit the client area and the first
    // visible step (rounded up). False, outputs untouched, when a size is 0.
    static bool computeSteps(int virtualSize, int clientSize, int viewStart, int pixelsPerStep,
                             int& position, int& thumbSize, int& range);

    // Sets the GTK range without reporting it back as a scroll request.
    void setScrollbar(int position, int thumbSize, int range, int pageIncrement);
    // Brings the range up to the owner's geometry; ignored while this bar scrolls.
    void updateRequired();
    // The user moved the bar: scroll the owner to the range's value.
    void handleValueChangedEvent(GtkRange* range);

    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;
    bool on_keyUp(qvSystemSettings::key_code_type key, const std::string& text, bool flag) override;
    bool keyDownFromParent(qvSystemSettings::key_code_type key, const std::string& text);

    void setOwner(cQvWidget<gtkQvWidget>* scrolled) { owner = scrolled; }
    cQvWidget<gtkQvWidget>* getOwner() const { return owner; }
    bool getFlagVertical() const { return flagVertical; }
    int getPixelsPerStep() const { return pixelsPerStep; }

private:
    cQvWidget<gtkQvWidget>* owner = nullptr;
    bool flagVertical = true;
    int pixelsPerStep = 20;
    bool flagScrolling = false;
};

}  // namespace qvScollBar
