// The coloured title line of the device pages.
#include "control/gui/pages/vcu_page_header.h"

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace qv3
{

cVcuPageHeader::cVcuPageHeader(gtkQvWidget* parent, cVcuGuiMainData& /*guiData*/,
                               const std::string& text)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0)
{
    setWidgetLabel("cVcuPageHeader");
    auto* sizer = new cQvBoxSizer(1, 1);
    sizer->setRowIsGrowable(0, false);
    sizer->setColIsGrowable(0, true);
    sizer->setOffset(0, 5, 0, 5);
    setBoxSizer(sizer);
    label = new cQvGtkTextWidget(this);
    label->setHorizontalOffset(15);
    label->setAlignment(3);
    label->setFlagUseCustomColor(true, false, backgroundColour,
                                 getApplicationRoot().getSystemColor(0));
    sizer->addManagedWidget(label);
    setWidgetBackgroundColour(backgroundColour);
    static_cast<void>(setHeader(text));
    registerEventHandlers(true, false, false, false, false, false);
}

cVcuPageHeader::~cVcuPageHeader() = default;

bool cVcuPageHeader::setHeader(const std::string& text)
{
    bool layoutNeeded = false;
    setHeader(text, layoutNeeded);
    return layoutNeeded;
}

void cVcuPageHeader::setHeader(const std::string& text, bool& layoutNeeded)
{
    layoutNeeded = false;
    if (std::string(label->getLabel()) == text)
        return;
    if (text.empty() || !checkWidgetIsShown())
        layoutNeeded = true;
    label->setLabel(qv3::cQvString(text));
    int w = 0;
    int h = 0;
    boxSizer->computeMinimumSize(w, h, false);
    setWidgetMinimumSize(w, h);
    if (width < w || height < h)
        layoutNeeded = true;
}

void cVcuPageHeader::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}

}  // namespace qv3
