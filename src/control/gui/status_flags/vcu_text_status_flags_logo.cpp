// The product logo of the text status line.
#include "control/gui/status_flags/vcu_text_status_flags_logo.h"

#include "control/gui/status_flags/vcu_text_status_flags_logo_image.h"

cVcuTextStatusFlagsLogo::cVcuTextStatusFlagsLogo(gtkQvWidget* parent)
    : cQvGtkBitmapWidget(parent, vcuTextStatusFlagsLogoXpm)
{
    setWidgetLabel("cVcuTextStatusFlagsLogo");
    // The image itself is the minimum: no margin around the artwork.
    if (getBitmap().checkHasPixels())
        setWidgetMinimumSize(getBitmap().getWidth(), getBitmap().getHeight());
}

cVcuTextStatusFlagsLogo::~cVcuTextStatusFlagsLogo() = default;

bool cVcuTextStatusFlagsLogo::boxSizerVirtualResizeWidget(int x, int y, int width, int /*height*/)
{
    return resizeWidget(x, y, width, minimumHeight);
}

void cVcuTextStatusFlagsLogo::boxSizerVirtualGetWidgetMinimumSize(int& width, int& height) const
{
    width = minimumWidth;
    height = (minimumHeight + 2) / 3;
}
