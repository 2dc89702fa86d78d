// cQvButtonCommon: the base of every self-drawn control with a window of its own (button
// bars, text and bitmap labels): fixed construction arguments, a name and the window
// background. Widget toolkit (generic over the back-end widget type).
#pragma once

#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

// tWidget is the back-end widget the control's parent is, tBase the class it derives from
// and tDrawContext its buffered drawing context. Derived controls paint by the buffered
// pattern: the off-screen image again when nothing changed, else a fresh context filled
// with the background and their content. GUI thread only.
template <class tWidget, class tBase, class tDrawContext>
class cQvButtonCommon : public tBase
{
public:
    explicit cQvButtonCommon(tWidget* parent)
        : tBase(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0)
    {
        this->setWidgetLabel("cQvButtonCommon");
        this->bgStyle = qvSystemSettings::bg_style_window;
    }
    ~cQvButtonCommon() override { this->destroyWidget(); }
};
