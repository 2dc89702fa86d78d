// The body of the device pages: children by page type, texts of the shown level, views.
#include "control/gui/pages/vcu_generic_page_impl.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "base/text/qv_string.h"
#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/gui/pages/vcu_page_header.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace vcuGenericPageImpl
{

// ---- the label -----------------------------------------------------------------------------

cText::cText(gtkQvWidget* parent, const std::string& firstText)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0)
{
    setWidgetLabel("vcuGenericPageImpl::cText");
    auto* sizer = new cQvBoxSizer(1, 2);
    sizer->setRowIsGrowable(0, false);
    sizer->setColIsGrowable(0, true);
    sizer->setColIsGrowable(1, true);
    sizer->setOffset(10, 5, 10, 5);
    setBoxSizer(sizer);
    leftText = new cQvGtkTextWidget(this, qv3::cQvString());
    rightText = new cQvGtkTextWidget(this, qv3::cQvString());
    sizer->setManagedWidget(0, leftText);
    sizer->setManagedWidget(1, rightText);
    if (firstText.empty()) {
        leftText->hideWidget();
        rightText->hideWidget();
    }
    registerEventHandlers(true, false, false, false, false, false);
    static_cast<void>(setLabel(firstText));
}

cText::~cText() = default;

bool cText::setLabel(const std::string& text)
{
    bool grown = false;
    return setLabel(text, grown);
}

bool cText::setLabel(const std::string& text, bool& grown)
{
    grown = false;
    if (text == labelText)
        return false;
    labelText = text;
    std::vector<std::string> lines;
    qv3::cQvString(text).splitString(lines, '\n', true);
    std::string left;
    std::string right;
    if (lines.size() >= 3) {
        const size_t leftCount = (lines.size() + 1) / 2;
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string& column = i < leftCount ? left : right;
            if (i != 0 && i != leftCount)
                column += '\n';
            column += lines[i];
        }
        // Both columns equally high: the right one gets a line holding a blank.
        if (lines.size() % 2 != 0)
            right += "\n ";
    } else {
        left = text;
    }
    leftText->setLabel(qv3::cQvString(left));
    rightText->setLabel(qv3::cQvString(right));
    if (!text.empty()) {
        leftText->showWidget();
        rightText->showWidget();
    }
    const int oldWidth = minimumWidth;
    const int oldHeight = minimumHeight;
    int w = 0;
    int h = 0;
    boxSizer->computeMinimumSize(w, h, false);
    setWidgetMinimumSize(w, h);
    grown = minimumWidth > oldWidth || minimumHeight > oldHeight;
    return true;
}

void cText::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}

// ---- child slots -----------------------------------------------------------------------------

bool cChildSlot::isShown() const
{
    return widget != nullptr && widget->boxSizerVirtualCheckWidgetIsVisibleToSizer();
}

void cChildSlot::show(bool shown)
{
    if (widget == nullptr)
        return;
    if (shown)
        widget->showWidget();
    else
        widget->hideWidget();
}

bool cChildSlot::executeAction(cVcuAction& action) const
{
    return widget != nullptr && execute && execute(action);
}

const vcu::cPageContents* cChildSlot::contents() const
{
    return widget != nullptr && address ? address() : nullptr;
}

bool cChildSlot::addDeviceFlags(qv3::device::cDeviceFlags& flags) const
{
    return widget != nullptr && deviceFlags && deviceFlags(flags);
}

}  // namespace vcuGenericPageImpl

using vcuGenericPageImpl::cChildSlot;
using vcuGenericPageImpl::cText;

namespace
{

void showChild(gtkQvWidget* widget, bool shown)
{
    if (widget == nullptr)
        return;
    if (shown)
        widget->showWidget();
    else
        widget->hideWidget();
}

bool isShown(const gtkQvWidget* widget)
{
    return widget != nullptr && widget->boxSizerVirtualCheckWidgetIsVisibleToSizer();
}

// The page types whose device menu is built and executed here.
bool offersDeviceMenu(vcu::vcu_page_type type)
{
    switch (type) {
    case vcu::page_crate:
    case vcu::page_channel:
    case vcu::page_flags:
    case vcu::page_properties:
    case vcu::page_channel_list:
        return true;
    default:
        return false;
    }
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

cVcuGenericPageImpl::cVcuGenericPageImpl(gtkQvWidget* parent, cVcuGuiMainData& data,
                                         cVcuVirtual& ownerCallBack, vcu::vcu_page_type pageType,
                                         uint32_t id)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0), uniqueId(id),
      guiData(data), owner(ownerCallBack)
{
    setWidgetLabel("cVcuGenericPageImpl");
    pageContents.clear();
    createGenericPage(pageType);
}

cVcuGenericPageImpl::~cVcuGenericPageImpl()
{
    // The children call back into the body while they go.
    destroyWidget();
}

bool cVcuGenericPageImpl::isEditionBuiltOnce() const
{
    return guiData.flagUsedInRuvexKx3Kx4Control || guiData.flagUsedInBrantelControl ||
           guiData.flagUsedInPlentaLvHv;
}

namespace
{

std::array<cVcuGenericPageImpl::childFactory, vcuGenericPageImpl::child_page_count>&
childFactories()
{
    static std::array<cVcuGenericPageImpl::childFactory, vcuGenericPageImpl::child_page_count>
        factories;
    return factories;
}

}  // namespace

void cVcuGenericPageImpl::setChildFactory(vcuGenericPageImpl::child_page_type kind,
                                          childFactory factory)
{
    if (kind < vcuGenericPageImpl::child_page_count)
        childFactories()[kind] = std::move(factory);
}

cChildSlot& cVcuGenericPageImpl::slotOf(vcuGenericPageImpl::child_page_type kind)
{
    using namespace vcuGenericPageImpl;
    switch (kind) {
    case child_snmp_scan:
        return snmpScanPage;
    case child_serial_scanner:
        return serialScannerPage;
    case child_can_gateway:
        return canGatewayPage;
    case child_connection_type_scanner:
        return connectionTypeScannerPage;
    case child_agent:
        return agentPage;
    case child_hardware_tree:
        return hardwareTree;
    case child_status_flags:
        return statusFlagGrid;
    case child_curves:
        return curvesPage;
    case child_flag_description:
        return flagDescription;
    case child_settings:
        return settingsGrid;
    case child_message_log:
        return messageLog;
    default:
        return fileLoggerPage;
    }
}

bool cVcuGenericPageImpl::createChild(vcuGenericPageImpl::child_page_type kind)
{
    cChildSlot& slot = slotOf(kind);
    if (slot.exists() || kind >= vcuGenericPageImpl::child_page_count)
        return slot.exists();
    const childFactory& factory = childFactories()[kind];
    if (!factory)
        return false;
    factory(*this, guiData, pageContents.pageType, slot);
    return slot.exists();
}

void cVcuGenericPageImpl::createGenericPage(vcu::vcu_page_type type)
{
    const vcu::vcu_page_type current = pageContents.pageType;
    if (current >= vcu::page_connections && current <= vcu::page_file_logger)
        return;
    if (current != vcu::page_none && isEditionBuiltOnce())
        return;

    pageContents.clear();
    pageContents.pageType = type;
    std::string labelText = "Empty";

    for (cChildSlot* scanner :
         {&snmpScanPage, &serialScannerPage, &canGatewayPage, &connectionTypeScannerPage})
        scanner->show(false);
    const bool statusWasShown = statusFlagGrid.isShown();
    statusFlagGrid.show(false);
    showChild(statusFlagLabel, false);

    const bool kx = guiData.flagUsedInRuvexKx3Kx4Control;
    const bool plenta = guiData.flagUsedInPlentaLvHv;
    const bool brantel = guiData.flagUsedInBrantelControl;
    const bool withDetails = guiData.checkIfStatusFlagsAreShownInDetailsPage();

    bool needTree = false;
    bool needAgent = false;
    bool needCurves = false;
    bool needHeader = false;
    bool needLabel = false;
    bool needChannelList = false;
    bool needStatus = false;
    bool showStatus = false;
    bool needLogAndSettingsHidden = false;
    bool needSettings = false;
    bool needLog = false;
    bool needFileLogger = false;
    bool needFlagDescription = false;
    switch (type) {
    case vcu::page_hardware_browser:
        needTree = true;
        break;
    case vcu::page_agent:
        needAgent = true;
        needTree = true;
        break;
    case vcu::page_connect_dialog:
    case vcu::page_connections:
        needTree = true;
        break;
    case vcu::page_system:
        needCurves = needChannelList = true;
        needStatus = showStatus = withDetails;
        break;
    case vcu::page_crate:
    case vcu::page_module:
    case vcu::page_channel:
        needCurves = needLabel = needChannelList = true;
        needStatus = withDetails;
        showStatus = withDetails && statusWasShown;
        break;
    case vcu::page_status_flags_of_details:
        needLabel = needLogAndSettingsHidden = true;
        needStatus = showStatus = true;
        break;
    case vcu::page_flags:
        needHeader = true;
        needFlagDescription = plenta;
        needStatus = showStatus = true;
        break;
    case vcu::page_properties:
        needHeader = needLabel = needSettings = true;
        labelText = "No Device Selected";
        break;
    case vcu::page_messages:
        needHeader = needLog = true;
        break;
    case vcu::page_channel_list:
        needCurves = needHeader = needLabel = needChannelList = true;
        needStatus = withDetails;
        showStatus = withDetails && statusWasShown;
        break;
    case vcu::page_file_logger:
        needHeader = needFileLogger = true;
        break;
    default:
        break;
    }

    // Connection pages: which scanner is in front.
    if (type == vcu::page_connect_dialog || type == vcu::page_connections) {
        if (plenta) {
            if (!connectionTypeScannerPage.exists())
                createChild(vcuGenericPageImpl::child_connection_type_scanner);
            connectionTypeScannerPage.show(true);
        } else {
            if (!snmpScanPage.exists())
                createChild(vcuGenericPageImpl::child_snmp_scan);
            snmpScanPage.show(false);
            if (!serialScannerPage.exists())
                createChild(vcuGenericPageImpl::child_serial_scanner);
            serialScannerPage.show(true);
            if (canGatewayPage.exists())
                canGatewayPage.show(false);
            else if (!kx && createChild(vcuGenericPageImpl::child_can_gateway))
                canGatewayPage.show(false);
            if (!connectionTypeScannerPage.exists())
                createChild(vcuGenericPageImpl::child_connection_type_scanner);
            connectionTypeScannerPage.show(false);
        }
    }

    if (kx || brantel || plenta)
        needCurves = false;
    if (kx)
        needHeader = false;
    if (kx || brantel)
        needLabel = false;

    hardwareTree.show(false);
    showChild(header, false);
    showChild(label, false);
    showChild(channelList, false);
    fileLoggerPage.show(false);
    flagDescription.show(false);

    if (needStatus && !statusFlagGrid.exists())
        createStatusFlags();
    if (needTree) {
        if (!hardwareTree.exists())
            createChild(vcuGenericPageImpl::child_hardware_tree);
        hardwareTree.show(true);
    }
    if (needAgent && !agentPage.exists())
        createChild(vcuGenericPageImpl::child_agent);
    bool curvesCreatedNow = false;
    if (needCurves && !curvesPage.exists()) {
        curvesCreatedNow = createChild(vcuGenericPageImpl::child_curves);
        if (curvesCreatedNow)
            insertCommandEvent(commandRequestViewer);
    }
    if (needHeader) {
        if (header == nullptr)
            header = new qv3::cVcuPageHeader(this, guiData, "-");
        header->showWidget();
    }
    if (needFlagDescription) {
        if (!flagDescription.exists())
            createChild(vcuGenericPageImpl::child_flag_description);
        flagDescription.show(true);
    }
    if (needLabel) {
        if (label == nullptr)
            label = new cText(this, labelText);
        label->showWidget();
    }
    if (needChannelList) {
        if (channelList == nullptr)
            channelList = new cVcuMainSpreadSheet(this, guiData, *this, type);
        channelList->showWidget();
    }
    if ((needLog || needLogAndSettingsHidden) && !messageLog.exists())
        createChild(vcuGenericPageImpl::child_message_log);
    if ((needSettings || needLogAndSettingsHidden) && !settingsGrid.exists())
        createChild(vcuGenericPageImpl::child_settings);
    messageLog.show(false);
    settingsGrid.show(type == vcu::page_properties);
    if (curvesPage.exists() && (!needCurves || curvesCreatedNow))
        curvesPage.show(false);
    if (needStatus && showStatus) {
        statusFlagGrid.show(true);
        showChild(statusFlagLabel, true);
    }
    if (needFileLogger) {
        if (!fileLoggerPage.exists())
            createChild(vcuGenericPageImpl::child_file_logger);
        fileLoggerPage.show(true);
    }

    layoutChildren();
    if (type == vcu::page_messages)
        messageLog.show(true);
    registerEventHandlers(true, false, false, false, false, false);
}

void cVcuGenericPageImpl::layoutChildren()
{
    if (!boxSizer)
        setBoxSizer(new cQvBoxSizer(1, 1));
    cQvBoxSizer& sizer = *boxSizer;
    sizer.clear();
    const vcu::vcu_page_type type = pageContents.pageType;
    const bool statusGrows = type == vcu::page_status_flags_of_details ||
                             (type == vcu::page_flags && !guiData.flagUsedInPlentaLvHv);
    struct cRow
    {
        gtkQvWidget* widget;
        bool grows;
        bool bodyStyle;
    };
    const cRow rows[] = {
        {header, false, true},
        {label, false, true},
        {curvesPage.widget, false, true},
        {agentPage.widget, false, true},
        {snmpScanPage.widget, false, true},
        {serialScannerPage.widget, false, true},
        {canGatewayPage.widget, false, true},
        {connectionTypeScannerPage.widget, false, true},
        {hardwareTree.widget, true, true},
        {channelList, true, true},
        {messageLog.widget, true, true},
        {settingsGrid.widget, true, true},
        {fileLoggerPage.widget, false, true},
        {statusFlagLabel, false, false},
        {statusFlagGrid.widget, statusGrows, false},
        {flagDescription.widget, true, true},
    };
    unsigned row = 0;
    for (const cRow& entry : rows) {
        if (entry.widget == nullptr)
            continue;
        sizer.setNumberOfRowsAndCols(row + 1, 1);
        sizer.setRowIsGrowable(row, entry.grows);
        sizer.setManagedWidget(row, entry.widget);
        if (entry.bodyStyle)
            entry.widget->setBackgroundStyleRecursive(bgStyle);
        ++row;
    }
    generateLayout();
}

void cVcuGenericPageImpl::appendSizerRow(gtkQvWidget* widget, bool grows)
{
    const unsigned row = boxSizer->nbOfRows;
    boxSizer->setNumberOfRowsAndCols(row + 1, std::max(1u, boxSizer->nbOfCols));
    boxSizer->setRowIsGrowable(row, grows);
    boxSizer->setManagedWidget(row * boxSizer->nbOfCols, widget);
}

unsigned cVcuGenericPageImpl::countChildren() const
{
    const gtkQvWidget* children[] = {header,
                                     label,
                                     curvesPage.widget,
                                     agentPage.widget,
                                     snmpScanPage.widget,
                                     serialScannerPage.widget,
                                     canGatewayPage.widget,
                                     connectionTypeScannerPage.widget,
                                     hardwareTree.widget,
                                     channelList,
                                     messageLog.widget,
                                     settingsGrid.widget,
                                     fileLoggerPage.widget,
                                     statusFlagLabel,
                                     statusFlagGrid.widget,
                                     flagDescription.widget};
    return static_cast<unsigned>(
        std::count_if(std::begin(children), std::end(children),
                      [](const gtkQvWidget* child) { return child != nullptr; }));
}

// ---- texts of the shown level ------------------------------------------------------------------

const vcu::cPageContents& cVcuGenericPageImpl::contents() const
{
    const vcu::cPageContents* active = nullptr;
    switch (pageContents.pageType) {
    case vcu::page_system:
    case vcu::page_crate:
    case vcu::page_module:
    case vcu::page_channel:
    case vcu::page_channel_list:
        if (channelList != nullptr)
            active = &channelList->getPageContents();
        break;
    case vcu::page_status_flags_of_details:
    case vcu::page_flags:
        active = statusFlagGrid.contents();
        break;
    case vcu::page_properties:
        active = settingsGrid.contents();
        break;
    case vcu::page_messages:
        active = messageLog.contents();
        break;
    case vcu::page_file_logger:
        active = fileLoggerPage.contents();
        break;
    default:
        break;
    }
    return active != nullptr ? *active : pageContents;
}

void cVcuGenericPageImpl::updateHeader(bool force)
{
    const std::string current = header != nullptr ? header->getHeader() : std::string(" ");
    if (!force && !current.empty() && current != "-")
        return;
    const vcu::cPageContents& address = contents();
    std::string text;
    if (address.pageType == vcu::page_system) {
        text = qv3::cDeviceProperty::getTypeAsString(qv3::deviceProperty::type_system);
    } else if (qv3::cDevice* device = guiData.findCrate(address.crate); device == nullptr) {
        text = "-";
    } else if (pageContents.pageType == vcu::page_file_logger) {
        text = device->generateDevicePrefix(address.crate, address.module, address.channel);
    } else if (address.module > 9999) {
        text = device->getDeviceName();
    } else if (address.channel <= 9999) {
        text = device->getChannelName(address.module, address.channel);
    } else {
        text = device->getSlotName(address.module);
    }
    pageContents.title = text;
    pageContents.headerText = text;
    if (header != nullptr) {
        static_cast<void>(header->setHeader(text));
        generateLayout();
    }
}

bool cVcuGenericPageImpl::showCrate(cVcuAction& action)
{
    createGenericPage(vcu::page_crate);
    pageContents.crate = static_cast<uint32_t>(action.getIntArgument(0));
    updateHeader(true);
    if (label != nullptr) {
        static_cast<void>(label->setLabel(pageContents.headerText));
        generateLayout();
    }
    return false;
}

bool cVcuGenericPageImpl::showSlot(cVcuAction& action)
{
    createGenericPage(vcu::page_module);
    pageContents.crate = static_cast<uint32_t>(action.getIntArgument(0));
    pageContents.module = static_cast<uint32_t>(action.getIntArgument(1));
    updateHeader(true);
    setLevelLabel(qv3::deviceProperty::type_module);
    return false;
}

bool cVcuGenericPageImpl::showChannel(cVcuAction& action)
{
    createGenericPage(vcu::page_channel);
    pageContents.crate = static_cast<uint32_t>(action.getIntArgument(0));
    pageContents.module = static_cast<uint32_t>(action.getIntArgument(1));
    pageContents.channel = static_cast<uint32_t>(action.getIntArgument(2));
    updateHeader(true);
    setLevelLabel(qv3::deviceProperty::type_channel);
    return false;
}

void cVcuGenericPageImpl::setLevelLabel(qv3::deviceProperty::property_type type)
{
    if (label == nullptr)
        return;
    qv3::cDeviceProperty item;
    item.type = type;
    item.deviceId = static_cast<int>(pageContents.crate);
    item.moduleIndex = static_cast<int>(pageContents.module);
    item.channelIndex =
        type == qv3::deviceProperty::type_channel ? static_cast<int>(pageContents.channel) : -1;
    qv3::cDevice* device = guiData.findCrate(pageContents.crate);
    const std::string text =
        device != nullptr ? device->deviceVirtualGenerateToolTip(item, guiData.dataTreeOptions)
                          : std::string("Empty");
    static_cast<void>(label->setLabel(text));
    generateLayout();
}

// ---- views ----------------------------------------------------------------------------------

void cVcuGenericPageImpl::createStatusFlags()
{
    // The status-flag grid comes with its own page; its label goes with it.
    if (!createChild(vcuGenericPageImpl::child_status_flags))
        return;
    statusFlagGrid.widget->setBackgroundStyleRecursive(bgStyle);
    cVcuAction status(0);
    contents().convertToStatusAction(status);
    statusFlagGrid.executeAction(status);
    cVcuAction rowHeaders(303);
    statusFlagGrid.executeAction(rowHeaders);
    if (channelList != nullptr) {
        cVcuAction width(380);
        width.setIntArgument(static_cast<int64_t>(channelList->rowHeaderWidth), 0);
        statusFlagGrid.executeAction(width);
    }
    if (pageContents.pageType != vcu::page_status_flags_of_details &&
        guiData.checkIfStatusFlagsAreShownInDetailsPage() && statusFlagLabel == nullptr)
        statusFlagLabel = new cText(this, "StatusFlags");
}

void cVcuGenericPageImpl::showStatusFlags(bool show)
{
    if (!statusFlagGrid.exists()) {
        if (!show || !boxSizer)
            return;
        createStatusFlags();
        if (!statusFlagGrid.exists())
            return;
        for (gtkQvWidget* widget :
             {static_cast<gtkQvWidget*>(statusFlagLabel), statusFlagGrid.widget}) {
            if (widget != nullptr)
                appendSizerRow(widget, false);
        }
    }
    statusFlagGrid.show(show);
    sendToOwner(159, show ? 1 : 0);
    if (show && pageContents.pageType == vcu::page_status_flags_of_details) {
        settingsGrid.show(false);
        messageLog.show(false);
    }
    showChild(statusFlagLabel, show);
    generateLayout();
}

void cVcuGenericPageImpl::showLogger()
{
    if (!messageLog.exists()) {
        if (!boxSizer || !createChild(vcuGenericPageImpl::child_message_log))
            return;
        messageLog.widget->setBackgroundStyleRecursive(bgStyle);
        appendSizerRow(messageLog.widget, true);
    }
    messageLog.show(true);
    showChild(channelList, false);
    statusFlagGrid.show(false);
    cVcuAction details(0);
    contents().convertToShowDetailsAction(details);
    generateLayout();
    messageLog.executeAction(details);
}

void cVcuGenericPageImpl::showConfiguration()
{
    if (!settingsGrid.exists()) {
        if (!boxSizer || !createChild(vcuGenericPageImpl::child_settings))
            return;
        settingsGrid.widget->setBackgroundStyleRecursive(bgStyle);
        appendSizerRow(settingsGrid.widget, true);
    }
    settingsGrid.show(true);
    showChild(channelList, false);
    statusFlagGrid.show(false);
    showChild(statusFlagLabel, false);
    generateLayout();
    cVcuAction details(0);
    contents().convertToShowDetailsAction(details);
    settingsGrid.executeAction(details);
}

void cVcuGenericPageImpl::closeConfiguration()
{
    if (!settingsGrid.exists())
        return;
    settingsGrid.show(false);
    showChild(channelList, true);
    statusFlagGrid.show(true);
    showChild(statusFlagLabel, true);
    generateLayout();
    executeAction(301u);
}

void cVcuGenericPageImpl::configurationChanged()
{
    if (guiData.flagUsedInRuvexKx3Kx4Control || guiData.flagUsedInBrantelControl)
        return;
    cVcuAction details(0);
    pageContents.convertToShowDetailsAction(details);
    executeAction(details);
    generateLayout();
}

void cVcuGenericPageImpl::showPlotPage(bool show)
{
    if (!curvesPage.exists())
        return;
    curvesPage.show(show);
    sendToOwner(158, show ? 1 : 0);
    generateLayout();
}

void cVcuGenericPageImpl::updateButtonActivation()
{
    if (agentPage.exists() && agentPage.refreshButtons)
        agentPage.refreshButtons();
    if (!curvesPage.exists())
        return;
    sendToOwner(160, 1);
    if (curvesPage.isShown())
        sendToOwner(158, 1);
}

void cVcuGenericPageImpl::on_commandEvent(long id)
{
    if (id != commandRequestViewer)
        return;
    if (!guiData.flagStarted) {
        insertCommandEvent(commandRequestViewer);
        return;
    }
    cVcuAction request(18);
    request.setStringArgument(qv3::cQvString(), 0);
    request.setIntArgument(uniqueId, 0);
    sendToOwner(request);
}

// ---- device flags and menu --------------------------------------------------------------------

bool cVcuGenericPageImpl::getDeviceFlags(qv3::device::cDeviceFlags& flags)
{
    bool result = false;
    if (pageContents.pageType == vcu::page_system) {
        flags.clear();
        for (qv3::cDevice* device : guiData.managedDevices) {
            if (device == nullptr)
                continue;
            qv3::cDeviceProperty crate;
            crate.type = qv3::deviceProperty::type_crate;
            crate.deviceId = static_cast<int>(device->deviceId);
            qv3::device::cDeviceFlags one;
            if (device->deviceVirtualGetDeviceFlags(crate, one)) {
                flags.mergeOtherCrate(one);
                result = true;
            }
        }
    } else {
        const vcu::cPageContents& address = contents();
        if (qv3::cDevice* device = guiData.findCrate(address.crate)) {
            qv3::cDeviceProperty item;
            address.convert(item);
            result = device->deviceVirtualGetDeviceFlags(item, flags);
        }
    }
    // The file logger adds the start and stop flags of the data logger; its stop stays
    // offered while it logs a crate that has gone. The result stays the device's.
    static_cast<void>(fileLoggerPage.addDeviceFlags(flags));
    return result;
}

bool cVcuGenericPageImpl::getDeviceMenu(qv3::device::cDeviceMenuEntry& root,
                                        const qv3::device::cDeviceMenuOptions& options)
{
    if (!offersDeviceMenu(pageContents.pageType))
        return false;
    const vcu::cPageContents& address = contents();
    if (qv3::cDevice* device = guiData.findCrate(address.crate)) {
        qv3::cDeviceProperty item;
        address.convert(item);
        return device->deviceVirtualGetDeviceMenu(item, root, options);
    }
    if (address.pageType != vcu::page_system)
        return false;
    using namespace qv3::deviceProperty;
    root.pushEntry(static_cast<property_type>(178), "Clear Events", true, false, false);
    root.pushEntry(static_cast<property_type>(179), "Emergency Off", true, false, false);
    root.pushEntry(static_cast<property_type>(180), "Clear Emergency", true, false, false);
    if (options.flagCompactMenu) {
        root.pushEntry(static_cast<property_type>(174), "Save And Restore Profile", true, false,
                       false);
        qv3::device::cDeviceMenuEntry& profile = root.subEntries.back();
        profile.pushEntry(static_cast<property_type>(176), "Save Profile", true, false, false);
        profile.pushEntry(static_cast<property_type>(177), "Restore Profile", true, false, false);
    }
    return false;
}

bool cVcuGenericPageImpl::executeDeviceMenuEntry(const qv3::device::cDeviceMenuEntry& entry,
                                                 bool checked)
{
    if (!offersDeviceMenu(pageContents.pageType))
        return false;
    using qv3::deviceProperty::property_type;
    qv3::cDeviceProperty item;
    cVcuAction write(0);
    const vcu::cPageContents& address = contents();
    if (guiData.findCrate(address.crate) != nullptr) {
        address.convert(item);
        item.type = entry.propertyType;
        static_cast<void>(item.setIntegerValue(checked ? 1 : 0));  // a command takes any value
        write.commandId = static_cast<int>(entry.propertyType) == 148 ? 221 : 222;
        write.properties.push_back(item);
    } else if (address.pageType == vcu::page_system) {
        switch (static_cast<int>(entry.propertyType)) {
        case 178:
            item.type = static_cast<property_type>(132);
            write.commandId = 224;
            break;
        case 179:
            item.type = static_cast<property_type>(160);
            write.commandId = 225;
            break;
        case 180:
            item.type = static_cast<property_type>(161);
            write.commandId = 225;
            break;
        default:
            break;
        }
        if (write.commandId != 0)
            write.properties.push_back(item);
    }
    if (write.commandId == 0)
        return false;
    sendToOwner(write);
    return true;
}

// ---- queries ----------------------------------------------------------------------------------

bool cVcuGenericPageImpl::checkSpreadSheetIsShown() const
{
    return isShown(channelList);
}

bool cVcuGenericPageImpl::checkNetworkConnectionIsShown() const
{
    return snmpScanPage.exists() && serialScannerPage.exists() && snmpScanPage.isShown();
}

void cVcuGenericPageImpl::computeMinimumSizeRecursively()
{
    // The SNMP and serial scanner pages size themselves first once they exist.
    int w = 0;
    int h = 0;
    if (boxSizer)
        boxSizer->computeMinimumSize(w, h, false);
    setWidgetMinimumSize(w, h);
}

void cVcuGenericPageImpl::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}

bool cVcuGenericPageImpl::sendToOwner(cVcuAction& action)
{
    return owner.vcuVirtualCallBack(action);
}

bool cVcuGenericPageImpl::sendToOwner(uint32_t code, int64_t argument)
{
    cVcuAction action(code);
    action.setIntArgument(argument, 0);
    return owner.vcuVirtualCallBack(action);
}
