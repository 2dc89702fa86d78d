// qv3::cVcuTextDescription: the flag description label below the status-flag grid, which
// explains the picked flag or shows the general flag help and writes the status-flag text
// file; qv3::cVcuTextEdit, the simpler read-only text-field view with the same actions.
// Control application pages.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_multi_line_edit.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuAction;
class cVcuGuiMainData;

namespace qv3
{

// GUI thread only. The label text is the only copy of the shown text. A request for the
// item already shown changes nothing (no new text, layout or redraw).
class cVcuTextDescription : public cQvGtkTextWidget
{
public:
    // Shown item markers.
    static constexpr int32_t shownNothing = -1;
    static constexpr int32_t shownGeneralHelp = 0;
    static constexpr int32_t shownSnmpHelp = 1;

    cVcuTextDescription(gtkQvWidget* parent, cVcuGuiMainData& guiData);
    ~cVcuTextDescription() override;

    // 192 writes the status-flag text file (its result; string result 0 the path), 398
    // explains the property type in integer argument 0, 400 the general help, 402 the
    // SNMP help (true); false for every other code.
    bool executeAction(cVcuAction& action);
    void showFlagDescription(int type);
    void clearFlagDescription();
    void clearFlagDescriptionSnmp();
    // Writes the file into the temporary-files folder ("/tmp"). False when it could not
    // be created or written (the reason is logged as a warning and also handed back as
    // string result 1); the path is string result 0 only on success.
    [[nodiscard]] bool generateStatusFlagText(cVcuAction& action);
    // The same into another folder (tests).
    [[nodiscard]] bool generateStatusFlagText(cVcuAction& action, const std::string& folder);
    // Shows the text; the minimum height counts only its non-empty lines.
    void setLabel(const std::string& text);

    int32_t getShownItem() const { return shownItem; }

private:
    cVcuGuiMainData& guiData;
    int32_t shownItem = shownNothing;
};

// GUI thread only. Shows only the long name of the picked type, or a hint while none is
// picked; the field stays read-only.
class cVcuTextEdit : public gtkQvMultiLineEdit
{
public:
    explicit cVcuTextEdit(gtkQvWidget* parent);
    ~cVcuTextEdit() override;

    // True for 398, 400 and 402; false for every other code (192 included).
    bool executeAction(cVcuAction& action);
    int32_t getShownType() const { return shownType; }

private:
    void replaceText(const std::string& text);

    int32_t shownType = 0;
};

}  // namespace qv3
