// The badge row of the text status line.
#include "control/gui/status_flags/vcu_status_flag_widget.h"

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"

cVcuStatusFlagWidget::cVcuStatusFlagWidget(gtkQvWidget* parent)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0)
{
    setWidgetLabel("cVcuStatusFlagWidget");
    bool changed = false;
    clearFlags(changed);
    registerEventHandlers(true, true, true, false, true, true);
}

cVcuStatusFlagWidget::~cVcuStatusFlagWidget() = default;

void cVcuStatusFlagWidget::clearFlags(bool& changed)
{
    qv3::cDeviceProperty badge;
    badge.clear();
    badge.type = static_cast<qv3::deviceProperty::property_type>(491);
    badge.status = 30;
    badge.valueText = qv3::cQvString("Not Connected");
    setFlags({badge}, changed);
}

void cVcuStatusFlagWidget::setFlags(const std::vector<qv3::cDeviceProperty>& list, bool& changed)
{
    changed = false;
    if (list.size() == badges.size()) {
        bool same = true;
        for (size_t i = 0; i < list.size() && same; ++i) {
            same = list[i].type == badges[i].type && list[i].status == badges[i].status &&
                   list[i].valueText == badges[i].valueText;
        }
        if (same)
            return;
    }
    changed = true;
    badges = list;
    if (badges.empty()) {
        setWidgetMinimumSize(0, rowHeight);
    } else {
        getWidgetTextHeight(lineHeight);
        rowHeight = lineHeight + 10;
        setWidgetMinimumSize(50, lineHeight + 10);
    }
    hitRanges.clear();
    redrawRequired(true, true);
}

void cVcuStatusFlagWidget::getBadgeColours(int status, unsigned& box, unsigned& text)
{
    auto theme = [this](int slot) { return systemSettings().getSystemColor(slot); };
    if (qv3::cDeviceProperty::checkStatusDefinesError(status)) {
        box = theme(6);
        text = theme(0);
    } else if (status == 31) {
        box = theme(5);
        text = theme(13);
    } else if (status == 32) {
        box = theme(2);
        text = theme(0);
    } else if (status == 33) {
        box = theme(15);
        text = theme(0);
    } else {
        box = theme(3);
        text = theme(13);
    }
}

std::string cVcuStatusFlagWidget::getBadgeLabel(const qv3::cDeviceProperty& badge)
{
    if (!badge.valueText.empty())
        return std::string(badge.valueText);
    return qv3::cDeviceProperty::getTypeAsShortString(badge.type);
}

void cVcuStatusFlagWidget::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
    dc.setDcFont(fontDescription.empty() ? systemSettings().getSystemFont(0) : fontDescription);
    hitRanges.clear();
    int x = 0;
    for (const qv3::cDeviceProperty& badge : badges) {
        unsigned box = 0;
        unsigned text = 0;
        getBadgeColours(badge.status, box, text);
        const std::string label = getBadgeLabel(badge);
        int w = 0;
        int h = 0;
        dc.getDcMultilineTextExtent(label, w, h);
        dc.setDcBrush(box);
        dc.setDcPen(box);
        dc.dRoundedRectangle(x, 3, static_cast<unsigned>(w + 10), static_cast<unsigned>(h + 5), 5);
        dc.dcTextColour = text;
        dc.dText(label, x + 5, lineHeight + 3);
        hitRanges.push_back(x);
        hitRanges.push_back(x + w + 10);
        x += w + 15;
    }
}

void cVcuStatusFlagWidget::on_leave()
{
    setToolTipText(qv3::cQvString());
}

void cVcuStatusFlagWidget::on_motion(int x, int /*y*/)
{
    if (hitRanges.size() != 2 * badges.size())
        return;
    qv3::cQvString tip;
    for (size_t i = 0; i < badges.size(); ++i) {
        if (x > hitRanges[2 * i] && x < hitRanges[2 * i + 1]) {
            tip = qv3::cQvString(badges[i].getFlagToolTip());
            break;
        }
    }
    setToolTipText(tip);
}
