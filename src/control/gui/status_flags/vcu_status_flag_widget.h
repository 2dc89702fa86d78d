// cVcuStatusFlagWidget: the row of status badges of the text status line, one rounded,
// coloured box per status-flag property with its tool tip; control application window.
#pragma once

#include <vector>

#include "control/records/device_property.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

// GUI thread only. Stores and redraws only when the list really changed; does not react to
// clicks.
class cVcuStatusFlagWidget : public gtkQvWidget
{
public:
    // Shows the single "Not Connected" badge.
    explicit cVcuStatusFlagWidget(gtkQvWidget* parent);
    ~cVcuStatusFlagWidget() override;

    // Stores the list unless it equals the stored one (type, status and text of every
    // badge); changed tells whether it was stored.
    void setFlags(const std::vector<qv3::cDeviceProperty>& badges, bool& changed);
    // One badge: type 491, status 30, "Not Connected".
    void clearFlags(bool& changed);

    // The box and text colours of a badge status (0xAABBGGRR).
    void getBadgeColours(int status, unsigned& box, unsigned& text);
    // The label of a badge: its text value, else the short name of its type.
    static std::string getBadgeLabel(const qv3::cDeviceProperty& badge);

    const std::vector<qv3::cDeviceProperty>& getBadges() const { return badges; }
    // Left and right x of each drawn badge's box, rebuilt by every repaint.
    const std::vector<int>& getHitRanges() const { return hitRanges; }

    void on_display() override;
    void on_leave() override;
    void on_motion(int x, int y) override;

private:
    std::vector<qv3::cDeviceProperty> badges;
    int lineHeight = 0;
    int rowHeight = 0;
    std::vector<int> hitRanges;
};
