// qv3::cVcuPageHeader: the coloured title line of a device page: one line of text on a
// fixed dark-blue band; control application pages.
#pragma once

#include <string>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuGuiMainData;

namespace qv3
{

// GUI thread only. The header keeps no copy of its text: the label's text is the text.
class cVcuPageHeader : public gtkQvWidget
{
public:
    // The band colour, 0xAABBGGRR: red 44, green 86, blue 149.
    static constexpr unsigned backgroundColour = 9786924u;

    // The model is taken for the pages' common signature and not used.
    cVcuPageHeader(gtkQvWidget* parent, cVcuGuiMainData& guiData, const std::string& text);
    ~cVcuPageHeader() override;

    // Replaces the text; true when the page must be laid out again: the text changed and
    // is empty, the header is not on the screen, or the header is smaller than its new
    // minimum size. The same text again changes nothing and answers false.
    bool setHeader(const std::string& text);
    void setHeader(const std::string& text, bool& layoutNeeded);
    std::string getHeader() const { return std::string(label->getLabel()); }

    void on_display() override;

private:
    cQvGtkTextWidget* label = nullptr;
};

}  // namespace qv3
