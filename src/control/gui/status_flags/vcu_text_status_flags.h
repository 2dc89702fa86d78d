// cVcuTextStatusFlags: the text status line of the main window: the shown item's name,
// up to two columns of its tool-tip text, its status badges and the product logo; it
// follows the shown level and refreshes on every update tick; with no device shown its
// badge counts the devices that answer ("No Connection" in red when none does). Control
// application window.
#pragma once

#include <string>
#include <vector>

#include "control/records/device_property.h"
#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuAction;
class cVcuGuiMainData;
class cVcuStatusFlagWidget;
class cVcuTextStatusFlagsLogo;

namespace qv3
{
class cVcuPageHeader;
}

// GUI thread only. Asks its owner for a new layout (action 72) whenever an update changed
// the title, the texts or the badges; an update that changes nothing draws nothing. The GUI
// model's tree options are changed only within one update and left as they were found.
class cVcuTextStatusFlags : public gtkQvWidget
{
public:
    cVcuTextStatusFlags(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner,
                        const std::string& title, const std::string& text);
    ~cVcuTextStatusFlags() override;

    // Follows 115 and 304 to 306, updates on 301, resets on 80 and on 359 for the shown
    // device; always false.
    bool executeAction(cVcuAction& action);
    void handleUpdateTimer();

    // Shows the texts; true (and changed) when the text changed. A text of three lines or
    // more is split into two columns of equal height.
    bool setLabel(const std::string& title, const std::string& text, bool& changed);
    bool setLabel(const std::string& title, const std::string& text);
    void setFlags(const std::vector<qv3::cDeviceProperty>& badges, bool& changed);
    // The "Not Connected" badge; grown tells whether the minimum size grew.
    void clearFlags(bool& grown);
    // The minimum size from the layout; true when it grew in either direction.
    bool computeMinSize();

    const vcu::cPageContents& getPageContents() const { return pageContents; }
    qv3::cVcuPageHeader* getTitle() const { return title; }
    cQvGtkTextWidget* getFirstColumn() const { return firstColumn; }
    cQvGtkTextWidget* getSecondColumn() const { return secondColumn; }
    cVcuStatusFlagWidget* getBadgeRow() const { return badgeRow; }
    cVcuTextStatusFlagsLogo* getLogo() const { return logo; }
    const std::string& getShownTitle() const { return shownTitle; }

    void on_display() override;

private:
    void resetAddress();

    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
    cVcuTextStatusFlagsLogo* logo = nullptr;
    qv3::cVcuPageHeader* title = nullptr;
    cQvGtkTextWidget* firstColumn = nullptr;
    cQvGtkTextWidget* secondColumn = nullptr;
    cVcuStatusFlagWidget* badgeRow = nullptr;
    std::string shownTitle;
    std::string shownText;
    vcu::cPageContents pageContents;
};
