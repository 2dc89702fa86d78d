// cVcuGenericPageImpl: the body of a device page: the children one page type needs
// (channel list, header, labels and the pages of the hardware tree, status flags,
// curves, settings, logs and scanners), which of them are shown, the header and label
// texts of the shown level and the routing of every action between the page frame and
// the children; vcuGenericPageImpl::cText, its label of one or two columns. Control
// application pages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "control/records/device_flags.h"
#include "control/records/device_menu_entry.h"
#include "control/records/device_menu_options.h"
#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuAction;
class cVcuGuiMainData;
class cVcuMainSpreadSheet;

namespace qv3
{
class cVcuPageHeader;
}

namespace vcuGenericPageImpl
{

// A text in one column, or in two columns of equal height when it has three lines or
// more. GUI thread only.
class cText : public gtkQvWidget
{
public:
    cText(gtkQvWidget* parent, const std::string& firstText);
    ~cText() override;

    // False when the text is the current one (then grown is false too). Otherwise the
    // text is split at line feeds into trimmed lines; with n >= 3 lines the left column
    // takes the first ceil(n/2), the right one the rest and, when n is odd, a line
    // holding a blank. grown: the minimum width or height grew.
    bool setLabel(const std::string& text, bool& grown);
    bool setLabel(const std::string& text);
    const std::string& getLabel() const { return labelText; }
    const cQvGtkTextWidget& leftColumn() const { return *leftText; }
    const cQvGtkTextWidget& rightColumn() const { return *rightText; }

    void on_display() override;

private:
    cQvGtkTextWidget* leftText = nullptr;
    cQvGtkTextWidget* rightText = nullptr;
    std::string labelText;
};

// A child page of the body whose class comes with its own page (hardware tree, status
// flags, curves, settings, logs, scanners, agent). The slot stays empty until that page
// exists; every call through an empty slot is skipped and answers false.
class cChildSlot
{
public:
    bool exists() const { return widget != nullptr; }
    // Exists and is visible to the layout.
    bool isShown() const;
    void show(bool shown);
    bool executeAction(cVcuAction& action) const;
    // The page address the child keeps of its own; null when it keeps none.
    const vcu::cPageContents* contents() const;
    // Lets the child add its own flags to the record the body filled (the file logger:
    // start and stop of the data logger); false when it has no say.
    bool addDeviceFlags(qv3::device::cDeviceFlags& flags) const;

    gtkQvWidget* widget = nullptr;
    std::function<bool(cVcuAction&)> execute;
    std::function<const vcu::cPageContents*()> address;
    std::function<bool(qv3::device::cDeviceFlags&)> deviceFlags;
    // Sends the child's own states of the frame's buttons again after the frame reset its
    // bar; empty for children without such states.
    std::function<void()> refreshButtons;
};

// The child pages by kind (index of the factory table).
enum child_page_type : unsigned
{
    child_snmp_scan = 0,
    child_serial_scanner = 1,
    child_can_gateway = 2,
    child_connection_type_scanner = 3,
    child_agent = 4,
    child_hardware_tree = 5,
    child_status_flags = 6,
    child_curves = 7,
    child_flag_description = 8,
    child_settings = 9,
    child_message_log = 10,
    child_file_logger = 11,
    child_page_count = 12
};

}  // namespace vcuGenericPageImpl

// GUI thread only. Children are created on first need, kept until the body goes and
// hidden while the page type does not need them; the pointers do not own (the widget
// tree does).
class cVcuGenericPageImpl : public gtkQvWidget, public cVcuVirtual
{
public:
    static constexpr long commandRequestViewer = 22877;

    // Builds a child page of a kind on the body (parent and owner) for the page type and
    // fills the slot: its widget and action entry, and its address where it keeps one.
    using childFactory =
        std::function<void(cVcuGenericPageImpl& body, cVcuGuiMainData& guiData,
                           vcu::vcu_page_type pageType, vcuGenericPageImpl::cChildSlot& slot)>;
    // Each page registers its factory once it exists (an empty one removes it); a kind
    // without a factory keeps its slot empty. GUI thread, before bodies are built.
    static void setChildFactory(vcuGenericPageImpl::child_page_type kind, childFactory factory);

    cVcuGenericPageImpl(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner,
                        vcu::vcu_page_type pageType, uint32_t uniqueId);
    ~cVcuGenericPageImpl() override;

    // ---- building and views --------------------------------------------------------------
    // Builds the children of the type. Bodies of types 10 to 15 are built once, and in
    // the KX3/KX4, Brantel and Plenta editions every body is built once.
    void createGenericPage(vcu::vcu_page_type type);
    // The header text of the active address; without force only while it is empty or "-".
    void updateHeader(bool force);
    // Level changes: crate, module and channel from integer arguments 0, 1, 2; false.
    bool showCrate(cVcuAction& action);
    bool showSlot(cVcuAction& action);
    bool showChannel(cVcuAction& action);
    void createStatusFlags();
    void showStatusFlags(bool show);
    void showLogger();
    void showConfiguration();
    void closeConfiguration();
    void configurationChanged();
    void showPlotPage(bool show);
    void updateButtonActivation();
    // The summary flags of the shown level (page type 4: of every controlled device).
    bool getDeviceFlags(qv3::device::cDeviceFlags& flags);
    // The device menu of the shown level: page types 5, 7, 11, 12 and 14 only; at the
    // system level without a device the built-in system entries. The device's answer,
    // false when no device was asked.
    bool getDeviceMenu(qv3::device::cDeviceMenuEntry& root,
                       const qv3::device::cDeviceMenuOptions& options);
    // A chosen device-menu entry as a write request to the owner (page types 5, 7, 11, 12
    // and 14): the entry's command for the shown item with the check state as its value,
    // or at the system level without a device the three built-in system commands. True
    // when a request was sent.
    bool executeDeviceMenuEntry(const qv3::device::cDeviceMenuEntry& entry, bool checked);

    // ---- queries ------------------------------------------------------------------------
    // The address of what the main child shows (the body's own without that child).
    const vcu::cPageContents& contents() const;
    const vcu::cPageContents& ownContents() const { return pageContents; }
    vcu::vcu_page_type getPageType() const { return pageContents.pageType; }
    uint32_t getUniqueId() const { return uniqueId; }
    bool checkSpreadSheetIsShown() const;
    bool checkStatusIsShown() const { return statusFlagGrid.isShown(); }
    bool checkPlotIsShown() const { return curvesPage.isShown(); }
    bool checkLoggerIsShown() const { return messageLog.isShown(); }
    bool checkConfigurationIsShown() const { return settingsGrid.isShown(); }
    bool checkNetworkConnectionIsShown() const;
    bool checkUpIsPossible() const { return false; }
    void computeMinimumSizeRecursively();

    // ---- routing ------------------------------------------------------------------------
    // Actions from the page frame: handled here, by one child or by every child, then
    // the level follow-up.
    bool executeAction(cVcuAction& action);
    bool executeAction(uint32_t code);
    // Requests from the children; what stays inside the page is handled, the rest goes
    // to the owner.
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    void on_display() override;
    void on_commandEvent(long id) override;

    // The children (tests and the frame read them).
    qv3::cVcuPageHeader* getHeader() const { return header; }
    vcuGenericPageImpl::cText* getLabel() const { return label; }
    vcuGenericPageImpl::cText* getStatusFlagLabel() const { return statusFlagLabel; }
    cVcuMainSpreadSheet* getChannelList() const { return channelList; }
    // Every child in layout order, for counting what a page type holds.
    unsigned countChildren() const;
    // The widget of a child page; null while its slot is empty.
    gtkQvWidget* getChildWidget(vcuGenericPageImpl::child_page_type kind)
    {
        return slotOf(kind).widget;
    }

private:
    // Passes the action to every existing child in the fixed order, then follows level
    // changes; the last child's answer, or `result` when no child exists.
    bool forwardAndFollow(cVcuAction& action, bool result);
    void handleUpdateTick();
    bool handleStatusAction(cVcuAction& action);
    bool handleScanAction(cVcuAction& action);
    // Hides the four scanner pages and shows one, then 254 up and a layout.
    void bringScannerForward(vcuGenericPageImpl::cChildSlot& page);
    // Creates the child page of the kind through its factory; false without one (the
    // slot stays empty).
    bool createChild(vcuGenericPageImpl::child_page_type kind);
    vcuGenericPageImpl::cChildSlot& slotOf(vcuGenericPageImpl::child_page_type kind);
    void layoutChildren();
    // Puts the widget into a new last row of the box sizer.
    void appendSizerRow(gtkQvWidget* widget, bool grows);
    // The label of a module or channel level from the device's tool tip ("Empty" without
    // device).
    void setLevelLabel(qv3::deviceProperty::property_type type);
    bool sendToOwner(cVcuAction& action);
    bool sendToOwner(uint32_t code, int64_t argument);
    bool isEditionBuiltOnce() const;

    uint32_t uniqueId;
    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
    qv3::cVcuPageHeader* header = nullptr;
    vcuGenericPageImpl::cText* label = nullptr;
    vcuGenericPageImpl::cChildSlot snmpScanPage;
    vcuGenericPageImpl::cChildSlot serialScannerPage;
    vcuGenericPageImpl::cChildSlot canGatewayPage;
    vcuGenericPageImpl::cChildSlot connectionTypeScannerPage;
    vcuGenericPageImpl::cChildSlot agentPage;
    vcuGenericPageImpl::cChildSlot hardwareTree;
    cVcuMainSpreadSheet* channelList = nullptr;
    vcuGenericPageImpl::cText* statusFlagLabel = nullptr;
    vcuGenericPageImpl::cChildSlot statusFlagGrid;
    vcuGenericPageImpl::cChildSlot curvesPage;
    vcuGenericPageImpl::cChildSlot flagDescription;
    vcuGenericPageImpl::cChildSlot settingsGrid;
    vcuGenericPageImpl::cChildSlot messageLog;
    vcuGenericPageImpl::cChildSlot fileLoggerPage;
    vcu::cPageContents pageContents;
};
