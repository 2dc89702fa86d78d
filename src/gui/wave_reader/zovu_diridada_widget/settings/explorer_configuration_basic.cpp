// The viewer's basic appearance settings: colours, window size and layout, storage.
#include "gui/wave_reader/zovu_diridada_widget/settings/explorer_configuration_basic.h"

#include "gui/wave_reader/zovu_diridada_widget/settings/settings_record_fields.h"

std::uint32_t wxExplorerConfigurationBasic::getBackgroundColor() const
{
    return flagUseWhiteBackground ? 0xFFFFFFFFu : 0x00000000u;
}

std::uint32_t wxExplorerConfigurationBasic::getForegroundColor() const
{
    return flagUseWhiteBackground ? 0x00000000u : 0x00FFFFFFu;
}

void wxExplorerConfigurationBasic::setWindowLayout(const std::string& layout)
{
    if (layout == windowLayout)
        return;
    windowLayout = layout;
    flagWindowLayoutChanged = true;
}

void wxExplorerConfigurationBasic::setWindowDimensions(int width, int height)
{
    if (width == windowWidth && height == windowHeight)
        return;
    windowWidth = width;
    windowHeight = height;
    flagWindowLayoutChanged = true;
}

void wxExplorerConfigurationBasic::setDefaults()
{
    flagUseWhiteBackground = false;
    reservedFlag = false;
    windowLayout.clear();
    reservedNumber = 3;
}

void wxExplorerConfigurationBasic::serializedeserialize(qv3::cDataBaseSerializer& serializer)
{
    using settingsRecordFields::serdeser;
    serdeser(serializer, reservedNumber);
    serdeser(serializer, windowWidth);
    serdeser(serializer, windowHeight);
    serdeser(serializer, windowLayout);
    serdeser(serializer, flagUseWhiteBackground);
    serdeser(serializer, reservedFlag);
    serdeser(serializer, reservedTexts);
    serdeser(serializer, reservedValues);
}

void wxExplorerConfigurationBasic::serialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = true;
    serializedeserialize(serializer);
}

void wxExplorerConfigurationBasic::deserialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = false;
    serializedeserialize(serializer);
}
