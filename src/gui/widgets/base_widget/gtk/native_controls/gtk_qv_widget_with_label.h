// gtkQvWidgetWithLabel: a titled native frame that lays out child widgets in one column
// below its title. GTK back end.
#pragma once

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

// GUI thread only. The wrapper owns its grid layout manager and the frame widget; the
// commands of its children go on to its own ancestors.
class gtkQvWidgetWithLabel : public gtkQvWidget
{
public:
    gtkQvWidgetWithLabel(gtkQvWidget* parent, const qv3::cQvString& title);
    ~gtkQvWidgetWithLabel() override;

    // Adds the widget in a new row (of fixed height unless growable) and raises the
    // wrapper's minimum size to what the grid needs. The third argument is not used.
    void addManagedWidget(gtkQvWidget* widget, bool growable, bool flag = false);
    // Lays the children out in width x height below the title.
    void computeLayout(int width, int height);
    void setLabel(const qv3::cQvString& title);
    gtkQvWidget* getFrameWidget() const { return frameWidget; }
    int getFrameBorder() const { return frameBorder; }

    void on_size(int width, int height) override;
    void on_commandEvent(long id) override;

private:
    // Offsets from the average character size so the children start below the title.
    void updateOffsets();

    gtkQvWidget* frameWidget = nullptr;  // a child; deleted with the wrapper
    int frameBorder = 5;
};
