// The text status line of the main window.
#include "control/gui/status_flags/vcu_text_status_flags.h"

#include "control/gui/pages/vcu_page_header.h"
#include "control/gui/status_flags/vcu_status_flag_widget.h"
#include "control/gui/status_flags/vcu_text_status_flags_logo.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace
{

std::string trimmed(const std::string& text)
{
    qv3::cQvString copy(text);
    copy.trim();
    return std::string(copy);
}

}  // namespace

cVcuTextStatusFlags::cVcuTextStatusFlags(gtkQvWidget* parent, cVcuGuiMainData& data,
                                         cVcuVirtual& ownerCallBack, const std::string& titleText,
                                         const std::string& text)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0), guiData(data),
      owner(ownerCallBack)
{
    setWidgetLabel("cVcuTextStatusFlags");
    resetAddress();
    auto* sizer = new cQvBoxSizer(3, 3);
    for (unsigned row = 0; row < 3; ++row)
        sizer->setRowIsGrowable(row, false);
    sizer->setColIsGrowable(0, true);
    sizer->setColIsGrowable(1, true);
    sizer->setColIsGrowable(2, false);
    sizer->setOffset(10, 5, 10, 5);
    setBoxSizer(sizer);
    logo = new cVcuTextStatusFlagsLogo(this);
    title = new qv3::cVcuPageHeader(this, guiData, std::string());
    firstColumn = new cQvGtkTextWidget(this, qv3::cQvString());
    secondColumn = new cQvGtkTextWidget(this, qv3::cQvString());
    badgeRow = new cVcuStatusFlagWidget(this);
    // Row-major cells: the title spans cells 0 and 1, the badges 6 and 7; 5 and 8 stay
    // empty so that the logo may reach down into them.
    sizer->setManagedWidget(0, title);
    sizer->setManagedWidget(1, title);
    sizer->setManagedWidget(2, logo);
    sizer->setManagedWidget(3, firstColumn);
    sizer->setManagedWidget(4, secondColumn);
    sizer->setManagedWidget(6, badgeRow);
    sizer->setManagedWidget(7, badgeRow);
    registerEventHandlers(true, false, false, false, false, true);
    static_cast<void>(setLabel(titleText, text));
}

cVcuTextStatusFlags::~cVcuTextStatusFlags() = default;

void cVcuTextStatusFlags::resetAddress()
{
    pageContents.clear();
}

bool cVcuTextStatusFlags::executeAction(cVcuAction& action)
{
    const auto argument = [&action](size_t i) {
        return static_cast<uint32_t>(action.getIntArgument(i));
    };
    switch (action.commandId) {
    case 115:
    case 304:
    case 305:
    case 306: {
        const uint32_t code = action.commandId;
        resetAddress();
        pageContents.pageType = code == 115   ? vcu::page_system
                                : code == 304 ? vcu::page_crate
                                : code == 305 ? vcu::page_module
                                              : vcu::page_channel;
        if (code >= 304)
            pageContents.crate = argument(0);
        if (code >= 305)
            pageContents.module = argument(1);
        if (code == 306)
            pageContents.channel = argument(2);
        break;
    }
    case 301:
        break;
    case 359:
        if (argument(0) != pageContents.crate)
            return false;
        resetAddress();
        break;
    case 80:
        resetAddress();
        break;
    default:
        return false;
    }
    handleUpdateTimer();
    return false;
}

void cVcuTextStatusFlags::handleUpdateTimer()
{
    std::string titleText;
    std::string text;
    std::vector<qv3::cDeviceProperty> badges;
    qv3::cDeviceProperty badge;
    badge.clear();
    qv3::cDevice* device = guiData.findCrate(pageContents.crate);
    if (device != nullptr) {
        qv3::cDeviceProperty request;
        request.clear();
        pageContents.convert(request);
        qv3::cDataTreeOptions& options = guiData.dataTreeOptions;
        const bool names = options.flagShowNames;
        const bool status = options.flagShowStatus;
        options.flagShowNames = false;
        options.flagShowStatus = false;
        titleText = device->generateDevicePrefix(pageContents.crate, pageContents.module,
                                                 pageContents.channel);
        text = device->deviceVirtualGenerateToolTip(request, options);
        device->deviceVirtualGenerateStatusFlags(request, badges, options);
        options.flagShowNames = names;
        options.flagShowStatus = status;
        if (titleText.empty() && text.empty())
            titleText = "Invalid Selection";
    } else {
        titleText = pageContents.pageType == vcu::page_system
                        ? qv3::cDeviceProperty::getTypeAsString(23, "")
                        : std::string("No Selection");
        // Devices that answer: one that times out counts as no connection.
        size_t n = 0;
        for (qv3::cDevice* managed : guiData.managedDevices) {
            if (managed != nullptr && managed->lockAndGetFlagConnected())
                ++n;
        }
        if (n == 0) {
            badge.status = 30;
            badge.valueText = qv3::cQvString("No Connection");
        } else {
            badge.status = 8;
            badge.valueText = qv3::cQvString(n == 1 ? std::string("1 Connection")
                                                    : std::to_string(n) + " Connections");
        }
        badges.push_back(badge);
    }
    bool badgesChanged = false;
    setFlags(badges, badgesChanged);
    const std::string oldTitle = shownTitle;
    bool textChanged = false;
    static_cast<void>(setLabel(trimmed(titleText), trimmed(text), textChanged));
    // A changed title alone needs a layout too, or a longer title would be clipped.
    const bool titleChanged = shownTitle != oldTitle;
    if (badgesChanged || textChanged || titleChanged) {
        static_cast<void>(computeMinSize());
        cVcuAction layout(72);
        owner.vcuVirtualCallBack(layout);
    }
}

bool cVcuTextStatusFlags::setLabel(const std::string& titleText, const std::string& text,
                                   bool& changed)
{
    changed = false;
    if (titleText != shownTitle) {
        static_cast<void>(title->setHeader(titleText));
        shownTitle = titleText;
    }
    if (text == shownText)
        return false;
    shownText = text;
    std::vector<std::string> lines;
    qv3::cQvString(text).splitString(lines, '\n', true);
    const size_t m = lines.size();
    if (m >= 3) {
        const size_t first = (m + 1) / 2;
        std::string left;
        std::string right;
        for (size_t i = 0; i < m; ++i) {
            std::string& column = i < first ? left : right;
            if (i != 0 && i != first)
                column += "\n";
            column += lines[i];
        }
        if (m % 2 == 1)
            right += "\n ";
        firstColumn->setLabel(qv3::cQvString(left));
        secondColumn->setLabel(qv3::cQvString(right));
    } else {
        firstColumn->setLabel(qv3::cQvString(text));
        secondColumn->setLabel(qv3::cQvString());
    }
    changed = true;
    return true;
}

bool cVcuTextStatusFlags::setLabel(const std::string& titleText, const std::string& text)
{
    bool changed = false;
    return setLabel(titleText, text, changed);
}

void cVcuTextStatusFlags::setFlags(const std::vector<qv3::cDeviceProperty>& badges, bool& changed)
{
    badgeRow->setFlags(badges, changed);
}

void cVcuTextStatusFlags::clearFlags(bool& grown)
{
    bool changed = false;
    badgeRow->clearFlags(changed);
    grown = computeMinSize();
}

bool cVcuTextStatusFlags::computeMinSize()
{
    if (boxSizer == nullptr)
        return false;
    int width = 0;
    int height = 0;
    boxSizer->computeMinimumSize(width, height, false);
    const bool grown = width > minimumWidth || height > minimumHeight;
    setWidgetMinimumSize(width, height);
    return grown;
}

void cVcuTextStatusFlags::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}
