// cVcuRestoreProfileDialog: the modal "Apply Profile" dialog: the present modules matched
// to the records of the loaded profile, the groups of settings to load, and the writes of
// the chosen settings; control application dialogs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "control/gui/pages/vcu_main_tree_grid_channel.h"
#include "control/core/device_interface_type.h"
#include "control/model/vcu_saved_profile.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class cVcuGuiMainData;
class gtkQvBitmap;

namespace vcu
{

// How a module row is matched to a profile record; shown as its bitmap.
enum saved_profile_match_type : unsigned
{
    profile_match_none = 0,         // no record, or a record of another interface type
    profile_match_unused = 1,       // not assigned by the dialog
    profile_match_serial = 2,       // the record's serial equals the module's
    profile_match_device_type = 3,  // same interface type, other serial
};

}  // namespace vcu

namespace vcuRestoreProfileDialog
{

constexpr long commandCancel = 10112;
constexpr long commandOk = 10113;
constexpr long commandVoltages = 10114;
constexpr long commandCurrents = 10115;
constexpr long commandFlagsAndMasks = 10116;
constexpr long commandRampSpeeds = 10117;

// Three grid rows per module row: name (with the match bitmap and the record choice),
// serial and device type. The rows belong to the caller.
class cVcuRestoreGrid : public wxTreeGridImpl, public wxTreeGridVirtual
{
public:
    cVcuRestoreGrid(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& callBack,
                    std::vector<vcuMainTreeGrid::cChannel>& moduleRows);
    ~cVcuRestoreGrid() override;

    // One write request (222) per module row with a chosen record, through the call-back.
    // Channel record j goes to the module's j-th channel as the device lists them; records
    // beyond them, values that are not finite and values above the channel's nominal
    // voltage or current (refused with a message) are left out. The confirmation dialog
    // stays away meanwhile; the user's option is not touched.
    void applyProfile(bool voltages, bool currents, bool flagsAndMasks, bool rampSpeeds);

    unsigned treeGridVirtualGetNumberOfColumns() const override { return 3; }
    unsigned treeGridVirtualGetNumberOfRows() const override;
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override;
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned) override { return {}; }
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetDefaultExpanded() const override { return true; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return false; }
    void treeGridVirtualElementSelected(unsigned, unsigned, bool) override {}
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned, bool) override {}
    void treeGridVirtualRowDeselected(unsigned, bool) override {}
    treeGridVirtual::data_type treeGridVirtualGetColType(unsigned column) const override;
    treeGridVirtual::data_type treeGridVirtualGetCellDataType(unsigned column,
                                                              unsigned row) override;
    gtkQvBitmap* treeGridVirtualGetBitmap(unsigned column, unsigned row) override;
    bool treeGridVirtualIsEditable(unsigned column, unsigned row) override;
    int64_t treeGridVirtualGetIntegerValue(unsigned column, unsigned row) override;
    // Choosing a record (0: none) sets the row's match type.
    void treeGridVirtualSetIntegerValue(unsigned column, unsigned row, int64_t value) override;
    void treeGridVirtualGetEnumValues(unsigned column, unsigned row,
                                      std::vector<qv3::cQvString>& texts,
                                      std::vector<bool>& enabled) override;
    bool treeGridVirtualGetCellColours(unsigned column, unsigned row, bool selected, unsigned& text,
                                       unsigned& background) override;

    // Per module row (tests read them).
    const std::vector<std::string>& getSerials() const { return serials; }
    const std::vector<unsigned>& getMatchedIndices() const { return matchedIndices; }
    const std::vector<vcu::saved_profile_match_type>& getMatchTypes() const { return matchTypes; }
    // The predefined bitmap id of the row's match type.
    unsigned getMatchBitmapId(unsigned moduleRow) const;

private:
    // The record of a matched index; null for 0 or beyond the profile.
    const vcuSavedProfile::cModuleProfile* recordOf(unsigned index) const;
    void sendRefusal(const std::string& text);

    cVcuGuiMainData& guiData;
    cVcuVirtual& callBack;
    std::vector<vcuMainTreeGrid::cChannel>& rows;
    std::vector<std::string> serials;
    std::vector<vcu::device_interface_type> interfaceTypes;
    std::vector<unsigned> matchedIndices;
    std::vector<vcu::saved_profile_match_type> matchTypes;
    std::vector<qv3::cQvString> enumTexts;
    std::array<std::unique_ptr<gtkQvBitmap>, 4> bitmaps;
};

// The four groups; "Load flags and masks." always starts unchecked.
class cVcuRestoreFlags : public gtkQvWidget
{
public:
    cVcuRestoreFlags(gtkQvWidget* parent, cVcuGuiMainData& guiData);
    void getFlags(bool& voltages, bool& currents, bool& flagsAndMasks, bool& rampSpeeds) const;
    void on_commandEvent(long id) override;
    void on_display() override;
    gtkQvCheckBox* voltagesBox() const { return voltages; }
    gtkQvCheckBox* currentsBox() const { return currents; }
    gtkQvCheckBox* flagsAndMasksBox() const { return flagsAndMasks; }
    gtkQvCheckBox* rampSpeedsBox() const { return rampSpeeds; }

private:
    gtkQvCheckBox* voltages = nullptr;
    gtkQvCheckBox* currents = nullptr;
    gtkQvCheckBox* flagsAndMasks = nullptr;
    gtkQvCheckBox* rampSpeeds = nullptr;
};

class cVcuRestore : public cQvDialogMain
{
public:
    cVcuRestore(gtkGenericDialog* dialog, cVcuGuiMainData& guiData, cVcuVirtual& callBack,
                std::vector<vcuMainTreeGrid::cChannel>& moduleRows);
    void on_commandEvent(long id) override;
    cVcuRestoreGrid* getGrid() const { return grid; }
    cVcuRestoreFlags* getFlagsWidget() const { return flags; }

private:
    cQvGtkTextWidget* heading = nullptr;
    cVcuRestoreGrid* grid = nullptr;
    cVcuRestoreFlags* flags = nullptr;
};

}  // namespace vcuRestoreProfileDialog

class cVcuRestoreProfileDialog : public gtkGenericDialog
{
public:
    explicit cVcuRestoreProfileDialog(gtkQvWidget* parent) : gtkGenericDialog(parent) {}
    // The rows must outlive the modal run.
    void createDialog(cVcuGuiMainData& model, cVcuVirtual& callBack,
                      std::vector<vcuMainTreeGrid::cChannel>& moduleRows);
    vcuRestoreProfileDialog::cVcuRestore* getContents() const;
};
