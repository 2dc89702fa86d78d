// The "Apply Profile" dialog: matching, the record choice, the group panel and the writes.
#include "control/gui/pages/vcu_restore_profile_dialog.h"

#include <algorithm>
#include <cmath>

#include "base/text/qv_string.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace vcuRestoreProfileDialog
{

namespace
{

using qv3::cDeviceProperty;

constexpr unsigned bitmapIds[4] = {96, 131, 97, 154};

// Keeps the confirmation dialog away for the writes of one apply, whatever happens.
class cConfirmationSuppression
{
public:
    explicit cConfirmationSuppression(cVcuGuiMainData& data) : guiData(data)
    {
        ++guiData.confirmationSuppressed;
    }
    ~cConfirmationSuppression() { --guiData.confirmationSuppressed; }
    cConfirmationSuppression(const cConfirmationSuppression&) = delete;
    cConfirmationSuppression& operator=(const cConfirmationSuppression&) = delete;

private:
    cVcuGuiMainData& guiData;
};

// The channel's nominal value for a set value (Vnom for Vset, Inom for Iset); false when
// the setting has none or the device does not tell it.
bool readNominal(qv3::cDevice& device, const cDeviceProperty& setting, double& nominal,
                 const char*& what)
{
    int type = 0;
    switch (static_cast<int>(setting.type)) {
    case 221:
        type = 628;
        what = "nominal voltage";
        break;
    case 223:
        type = 629;
        what = "nominal current";
        break;
    default:
        return false;
    }
    cDeviceProperty query = setting;
    query.type = static_cast<qv3::deviceProperty::property_type>(type);
    query.doubleValue = 0;
    if (!device.deviceVirtualUpdateData(query) || !std::isfinite(query.doubleValue) ||
        query.doubleValue <= 0)
        return false;
    nominal = query.doubleValue;
    return true;
}

}  // namespace

// ---- the grid --------------------------------------------------------------------------------

cVcuRestoreGrid::cVcuRestoreGrid(gtkQvWidget* parent, cVcuGuiMainData& data, cVcuVirtual& receiver,
                                 std::vector<vcuMainTreeGrid::cChannel>& moduleRows)
    : wxTreeGridImpl(parent, *this, 0, 0, 100, 100), guiData(data), callBack(receiver),
      rows(moduleRows)
{
    setWidgetLabel("cVcuRestoreGrid");
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        bitmaps[i] = std::make_unique<gtkQvBitmap>();
        static_cast<void>(  // an image that cannot be made is drawn as nothing
            bitmaps[i]->createFromBitmapId(getApplicationRoot(), bitmapIds[i], false, 0xFFFFFF));
    }
    const std::vector<vcuSavedProfile::cModuleProfile>& records = guiData.savedProfile.modules;
    enumTexts.emplace_back("<no profile matched>");
    for (const vcuSavedProfile::cModuleProfile& record : records)
        enumTexts.emplace_back(record.name);
    const size_t count = rows.size();
    serials.assign(count, std::string());
    interfaceTypes.assign(count, vcu::interface_none);
    matchedIndices.assign(count, 0);
    matchTypes.assign(count, vcu::profile_match_none);
    for (size_t i = 0; i < count; ++i) {
        vcuMainTreeGrid::cChannel& row = rows[i];
        if (row.device == nullptr)
            continue;
        static_cast<void>(row.device->deviceVirtualUpdateData(row.item));  // the name
        cDeviceProperty serial = row.item;
        serial.type = static_cast<qv3::deviceProperty::property_type>(435);
        serial.valueText = qv3::cQvString();
        static_cast<void>(row.device->deviceVirtualUpdateData(serial));  // empty when unknown
        serials[i] = serial.valueText;
        cDeviceProperty kind = row.item;
        kind.type = static_cast<qv3::deviceProperty::property_type>(106);
        kind.dataType = qv3::deviceProperty::data_uint64;
        kind.integerValue = vcu::interface_none;
        static_cast<void>(row.device->deviceVirtualUpdateData(kind));  // 10 when unknown
        unsigned type = vcu::interface_none;
        if (kind.getValueAsInteger(type))
            interfaceTypes[i] = static_cast<vcu::device_interface_type>(type);
        if (serials[i].empty())
            continue;
        for (size_t k = 0; k < records.size(); ++k) {
            if (records[k].serial == serials[i]) {
                matchedIndices[i] = static_cast<unsigned>(k + 1);
                matchTypes[i] = vcu::profile_match_serial;
                break;
            }
        }
    }
    rowHeaderShown = false;
    dataChanged(false, true);
}

cVcuRestoreGrid::~cVcuRestoreGrid() = default;

const vcuSavedProfile::cModuleProfile* cVcuRestoreGrid::recordOf(unsigned index) const
{
    const auto& records = guiData.savedProfile.modules;
    if (index == 0 || index > records.size())
        return nullptr;
    return &records[index - 1];
}

unsigned cVcuRestoreGrid::getMatchBitmapId(unsigned moduleRow) const
{
    if (moduleRow >= matchTypes.size())
        return 0;
    return bitmapIds[std::min<unsigned>(matchTypes[moduleRow], 3)];
}

unsigned cVcuRestoreGrid::treeGridVirtualGetNumberOfRows() const
{
    return static_cast<unsigned>(rows.size() * 3);
}

qv3::cQvString cVcuRestoreGrid::treeGridVirtualGetColHeaderLabel(unsigned column) const
{
    switch (column) {
    case 0:
        return qv3::cQvString("   ");
    case 1:
        return qv3::cQvString("Device");
    case 2:
        return qv3::cQvString("Matched Profile");
    default:
        return {};
    }
}

qv3::cQvString cVcuRestoreGrid::treeGridVirtualGetValue(unsigned column, unsigned gridRow)
{
    const unsigned i = gridRow / 3;
    const unsigned sub = gridRow % 3;
    if (i >= rows.size())
        return {};
    switch (column) {
    case 0: {
        static const char* const labels[3] = {"Device Name", "Serial Number", "Device Type"};
        return qv3::cQvString(labels[sub]);
    }
    case 1:
        if (sub == 0)
            return rows[i].item.name;
        if (sub == 1)
            return qv3::cQvString(serials[i]);
        return qv3::cQvString(qv3::cDevice::getInterfaceTypeAsString(interfaceTypes[i]));
    case 2: {
        if (sub == 0)
            return matchedIndices[i] < enumTexts.size() ? enumTexts[matchedIndices[i]]
                                                        : qv3::cQvString();
        const vcuSavedProfile::cModuleProfile* record = recordOf(matchedIndices[i]);
        if (record == nullptr)
            return {};
        return qv3::cQvString(sub == 1 ? record->serial : record->getDeviceType());
    }
    default:
        return {};
    }
}

treeGridVirtual::data_type cVcuRestoreGrid::treeGridVirtualGetColType(unsigned column) const
{
    return column == 2 ? treeGridVirtual::data_per_cell : treeGridVirtual::data_text;
}

treeGridVirtual::data_type cVcuRestoreGrid::treeGridVirtualGetCellDataType(unsigned column,
                                                                           unsigned row)
{
    return column == 2 && row % 3 == 0 ? treeGridVirtual::data_enumeration
                                       : treeGridVirtual::data_text;
}

gtkQvBitmap* cVcuRestoreGrid::treeGridVirtualGetBitmap(unsigned column, unsigned row)
{
    const unsigned i = row / 3;
    if (column != 0 || row % 3 != 0 || i >= matchTypes.size())
        return nullptr;
    return bitmaps[std::min<unsigned>(matchTypes[i], 3)].get();
}

bool cVcuRestoreGrid::treeGridVirtualIsEditable(unsigned column, unsigned row)
{
    return column == 2 && row % 3 == 0 && row / 3 < rows.size();
}

int64_t cVcuRestoreGrid::treeGridVirtualGetIntegerValue(unsigned column, unsigned row)
{
    if (column != 2 || row % 3 != 0 || row / 3 >= matchedIndices.size())
        return 0;
    return matchedIndices[row / 3];
}

void cVcuRestoreGrid::treeGridVirtualSetIntegerValue(unsigned column, unsigned row, int64_t value)
{
    const unsigned i = row / 3;
    if (column != 2 || row % 3 != 0 || i >= rows.size() || value < 0 ||
        value >= static_cast<int64_t>(enumTexts.size()))
        return;
    matchedIndices[i] = static_cast<unsigned>(value);
    matchTypes[i] = vcu::profile_match_none;
    if (const vcuSavedProfile::cModuleProfile* record = recordOf(matchedIndices[i])) {
        if (record->interfaceType == static_cast<uint32_t>(interfaceTypes[i]))
            matchTypes[i] = vcu::profile_match_device_type;
        if (!record->serial.empty() && record->serial == serials[i])
            matchTypes[i] = vcu::profile_match_serial;
    }
    redraw(true, false);
}

void cVcuRestoreGrid::treeGridVirtualGetEnumValues(unsigned, unsigned,
                                                   std::vector<qv3::cQvString>& texts,
                                                   std::vector<bool>& enabled)
{
    texts = enumTexts;
    enabled.assign(texts.size(), true);
}

bool cVcuRestoreGrid::treeGridVirtualGetCellColours(unsigned column, unsigned row, bool,
                                                    unsigned& text, unsigned& background)
{
    auto theme = [this](int slot) { return systemSettings().getSystemColor(slot); };
    text = theme(13);
    background = theme(0);
    const unsigned i = row / 3;
    const unsigned sub = row % 3;
    if (column != 2 || sub == 0 || i >= rows.size())
        return false;
    const vcuSavedProfile::cModuleProfile* record = recordOf(matchedIndices[i]);
    if (record == nullptr)
        return false;
    bool good = false;
    if (sub == 1)
        good = !serials[i].empty() && serials[i] == record->serial;
    else
        good = record->interfaceType == static_cast<uint32_t>(interfaceTypes[i]);
    background = theme(good ? 7 : 8);
    return true;
}

void cVcuRestoreGrid::sendRefusal(const std::string& text)
{
    cVcuAction message(14);
    message.stringArguments.emplace_back(text);
    message.intArguments.push_back(2);
    static_cast<void>(callBack.vcuVirtualCallBack(message));  // a notice
}

void cVcuRestoreGrid::applyProfile(bool voltages, bool currents, bool flagsAndMasks,
                                   bool rampSpeeds)
{
    const cConfirmationSuppression suppression(guiData);
    cDeviceProperty property;
    property.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        const vcuSavedProfile::cModuleProfile* record = recordOf(matchedIndices[i]);
        if (record == nullptr)
            continue;
        const vcuMainTreeGrid::cChannel& row = rows[i];
        const auto kind = static_cast<vcu::device_interface_type>(record->interfaceType);
        cVcuAction write(222);
        // The target's own channels: a record is written to the channel at its position.
        std::vector<cDeviceProperty> channels;
        if (row.device != nullptr)
            static_cast<void>(vcuSavedProfile::listModuleChannels(  // none when refused
                *row.device, static_cast<unsigned>(row.item.deviceId),
                static_cast<unsigned>(row.item.moduleIndex), channels));
        const size_t channelCount = std::min(record->channels.size(), channels.size());
        for (size_t j = 0; j < channelCount; ++j) {
            const vcuSavedProfile::cChannelProfile& saved = record->channels[j];
            for (unsigned k = 0;; ++k) {
                property.clear();
                property.deviceId = row.item.deviceId;
                property.moduleIndex = channels[j].moduleIndex;
                property.channelIndex = channels[j].channelIndex;
                if (!saved.convertToProperty(k, property, kind))
                    break;
                if (property.type == qv3::deviceProperty::type_none ||
                    !saved.checkTypeMatches(k, voltages, currents, flagsAndMasks, rampSpeeds))
                    continue;
                if (property.dataType == qv3::deviceProperty::data_double &&
                    !std::isfinite(property.doubleValue))
                    continue;
                double nominal = 0;
                const char* what = "";
                if (row.device != nullptr && readNominal(*row.device, property, nominal, what) &&
                    property.doubleValue > nominal) {
                    sendRefusal("The profile's value " + qv3::cQvString(property.doubleValue) +
                                " for " + std::string(channels[j].name) + " of " +
                                std::string(row.item.name) + " is above the " + what + " " +
                                qv3::cQvString(nominal) + "; it is not written.");
                    continue;
                }
                // A value write names its channel by the position among the module's
                // channels; the listed index may be another number (an SNMP crate lists
                // its output indices), which reads take.
                property.channelIndex = static_cast<int>(j);
                write.properties.push_back(property);
            }
        }
        for (unsigned k = 0;; ++k) {
            property.clear();
            property.deviceId = row.item.deviceId;
            property.moduleIndex = row.item.moduleIndex;
            property.channelIndex = -1;
            if (!record->convertToProperty(k, property, kind))
                break;
            if (property.type == qv3::deviceProperty::type_none ||
                !record->checkTypeMatches(k, voltages, currents, flagsAndMasks, rampSpeeds) ||
                !std::isfinite(property.doubleValue))
                continue;
            write.properties.push_back(property);
        }
        static_cast<void>(callBack.vcuVirtualCallBack(write));  // refusals are reported above
    }
}

// ---- the group panel -------------------------------------------------------------------------

cVcuRestoreFlags::cVcuRestoreFlags(gtkQvWidget* parent, cVcuGuiMainData& guiData)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, static_cast<qvSystemSettings::border_style>(0), 0)
{
    setWidgetLabel("cVcuRestoreFlags");
    bool hasVoltages = false;
    bool hasCurrents = false;
    bool hasFlags = false;
    bool hasRamps = false;
    guiData.savedProfile.getFlagsForRestoreDialog(hasVoltages, hasCurrents, hasFlags, hasRamps);
    voltages =
        new gtkQvCheckBox(this, qv3::cQvString("Load voltages."), hasVoltages, commandVoltages);
    currents =
        new gtkQvCheckBox(this, qv3::cQvString("Load currents."), hasCurrents, commandCurrents);
    rampSpeeds =
        new gtkQvCheckBox(this, qv3::cQvString("Load ramp speeds."), hasRamps, commandRampSpeeds);
    flagsAndMasks = new gtkQvCheckBox(this, qv3::cQvString("Load flags and masks."), false,
                                      commandFlagsAndMasks);
    voltages->enableWidget(hasVoltages);
    currents->enableWidget(hasCurrents);
    rampSpeeds->enableWidget(hasRamps);
    flagsAndMasks->enableWidget(hasFlags);
    auto* sizer = new cQvBoxSizer(4, 1);
    sizer->maxRowPadding = 2;
    sizer->maxColPadding = 2;
    sizer->setGrowableDefaults(false, true);
    setBoxSizer(sizer);
    for (gtkQvCheckBox* box : {voltages, currents, rampSpeeds, flagsAndMasks}) {
        sizer->addManagedWidget(box);
        box->showWidget();
    }
    int width = 0;
    int height = 0;
    sizer->computeMinimumSize(width, height, false);
    setWidgetMinimumSize(width, height);
}

void cVcuRestoreFlags::getFlags(bool& voltagesOut, bool& currentsOut, bool& flagsOut,
                                bool& rampsOut) const
{
    voltagesOut = voltages->isChecked();
    currentsOut = currents->isChecked();
    flagsOut = flagsAndMasks->isChecked();
    rampsOut = rampSpeeds->isChecked();
}

void cVcuRestoreFlags::on_commandEvent(long) {}

void cVcuRestoreFlags::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}

// ---- the body --------------------------------------------------------------------------------

cVcuRestore::cVcuRestore(gtkGenericDialog* dialog, cVcuGuiMainData& guiData, cVcuVirtual& callBack,
                         std::vector<vcuMainTreeGrid::cChannel>& moduleRows)
    : cQvDialogMain(dialog)
{
    setWidgetLabel("cVcuProfile");
    auto* sizer = new cQvBoxSizer(4, 1);
    sizer->maxRowPadding = 2;
    sizer->maxColPadding = 2;
    sizer->setOffset(10, 10, 10, 10);
    sizer->setGrowableDefaults(false, true);
    setBoxSizer(sizer);
    heading = new cQvGtkTextWidget(this, "The loaded profile wil be applied as follows:");
    grid = new cVcuRestoreGrid(this, guiData, callBack, moduleRows);
    flags = new cVcuRestoreFlags(this, guiData);
    buttonBar = new buttonBarType(this, true, true);
    buttonBar->pushButton("Cancel", commandCancel);
    buttonBar->pushButton("Ok", commandOk);
    defaultButtonId = commandOk;
    for (gtkQvWidget* item : std::initializer_list<gtkQvWidget*>{heading, grid, flags, buttonBar}) {
        sizer->addManagedWidget(item);
        item->showWidget();
    }
    sizer->setRowIsGrowable(1, true);
    int width = 0;
    int height = 0;
    sizer->computeMinimumSize(width, height, true);
    setWidgetMinimumSize(std::max(width, 500), std::max(height + 5 * 4, 350));
    static_cast<void>(resetTabTraversalIndex(-1));  // the focus on the last control
}

void cVcuRestore::on_commandEvent(long id)
{
    if (id == commandCancel) {
        closeDialog();
    } else if (id == commandOk) {
        bool voltages = false;
        bool currents = false;
        bool flagsAndMasks = false;
        bool rampSpeeds = false;
        flags->getFlags(voltages, currents, flagsAndMasks, rampSpeeds);
        grid->applyProfile(voltages, currents, flagsAndMasks, rampSpeeds);
        closeDialog();
    }
}

}  // namespace vcuRestoreProfileDialog

void cVcuRestoreProfileDialog::createDialog(cVcuGuiMainData& model, cVcuVirtual& callBack,
                                            std::vector<vcuMainTreeGrid::cChannel>& moduleRows)
{
    setContents("Apply Profile",
                new vcuRestoreProfileDialog::cVcuRestore(this, model, callBack, moduleRows));
}

vcuRestoreProfileDialog::cVcuRestore* cVcuRestoreProfileDialog::getContents() const
{
    return dynamic_cast<vcuRestoreProfileDialog::cVcuRestore*>(getBody());
}
