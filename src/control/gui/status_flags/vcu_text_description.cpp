// The flag description label and the read-only text-field view.
#include "control/gui/status_flags/vcu_text_description.h"

#include "base/files/qv_file_path.h"
#include "control/gui/status_flags/vcu_flag_explanations.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"

namespace qv3
{

cVcuTextDescription::cVcuTextDescription(gtkQvWidget* parent, cVcuGuiMainData& data)
    : cQvGtkTextWidget(parent, cQvString()), guiData(data)
{
    setWidgetLabel("cVcuTextDescription");
    setAlignment(1);
}

cVcuTextDescription::~cVcuTextDescription() = default;

bool cVcuTextDescription::executeAction(cVcuAction& action)
{
    switch (action.commandId) {
    case 192:
        return generateStatusFlagText(action);
    case 398:
        showFlagDescription(static_cast<int>(action.getIntArgument(0)));
        return true;
    case 400:
        clearFlagDescription();
        return true;
    case 402:
        clearFlagDescriptionSnmp();
        return true;
    default:
        return false;
    }
}

void cVcuTextDescription::showFlagDescription(int type)
{
    if (type == shownItem)
        return;
    shownItem = type;
    setLabel(vcuFlagExplanations::buildExplanation(type));
}

void cVcuTextDescription::clearFlagDescription()
{
    if (shownItem == shownGeneralHelp)
        return;
    setLabel(vcuFlagExplanations::buildGeneralHelp(guiData.flagSimplifiedFlagView));
    shownItem = shownGeneralHelp;
}

void cVcuTextDescription::clearFlagDescriptionSnmp()
{
    if (shownItem == shownSnmpHelp)
        return;
    setLabel(vcuFlagExplanations::buildSnmpHelp(guiData.flagSimplifiedFlagView));
    shownItem = shownSnmpHelp;
}

void cVcuTextDescription::setLabel(const std::string& text)
{
    cQvGtkTextWidget::setLabel(cQvString(text));
    int lineHeight = 0;
    getWidgetTextHeight(lineHeight);
    const int height = lineHeight * getNbOfNonEmptyTokens();
    if (height > 0 && height < minimumHeight)
        setWidgetMinimumSize(minimumWidth, height);
}

bool cVcuTextDescription::generateStatusFlagText(cVcuAction& action)
{
    return generateStatusFlagText(action, cQvFilePath::getTmpFolderStatic());
}

bool cVcuTextDescription::generateStatusFlagText(cVcuAction& action, const std::string& folder)
{
    std::string path;
    std::string error;
    // Each explanation is built and shown, then read back from the label.
    const bool written = vcuFlagExplanations::writeStatusFlagTextFile(
        folder,
        [this](int type) {
            showFlagDescription(type);
            return std::string(getLabel());
        },
        path, error);
    if (!written) {
        const std::string message = "Could not write the status flag text file: " + error;
        guiData.addMessage(vcuGuiMainData::cMessage(3, message));
        action.setStringReturnValue(cQvString(message), 1);
        return false;
    }
    action.setStringReturnValue(cQvString(path), 0);
    return true;
}

// ---- read-only text field ------------------------------------------------------------------

cVcuTextEdit::cVcuTextEdit(gtkQvWidget* parent) : gtkQvMultiLineEdit(parent)
{
    setWidgetLabel("cVcuTextEdit");
    setFlagReadOnly(true);
}

cVcuTextEdit::~cVcuTextEdit() = default;

void cVcuTextEdit::replaceText(const std::string& text)
{
    // The native field keeps no change marks or undo history to drop.
    setFlagReadOnly(false);
    setText(text);
    setFlagReadOnly(true);
}

bool cVcuTextEdit::executeAction(cVcuAction& action)
{
    switch (action.commandId) {
    case 398: {
        const int type = static_cast<int>(action.getIntArgument(0));
        if (type != shownType) {
            shownType = type;
            replaceText(cDeviceProperty::getTypeAsString(type, ""));
        }
        return true;
    }
    case 400:
    case 402:
        if (shownType != 0) {
            shownType = 0;
            replaceText("Select a flag to see it's description.");
        }
        return true;
    default:
        return false;
    }
}

}  // namespace qv3
