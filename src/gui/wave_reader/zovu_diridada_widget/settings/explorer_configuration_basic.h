// wxExplorerConfigurationBasic: the viewer's basic appearance (dark or white background),
// the size and layout text of its top-level window and the two changed flags that tell
// the viewer settings to save; stored nested in the viewer settings record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv3
{
class cDataBaseSerializer;
}

// A plain record. Colours are 0xAABBGGRR. The changed flags are not stored.
class wxExplorerConfigurationBasic
{
public:
    wxExplorerConfigurationBasic() = default;

    // White (all bits set) with the white background, else black.
    std::uint32_t getBackgroundColor() const;
    // Black with the white background, else white (0x00FFFFFF).
    std::uint32_t getForegroundColor() const;
    // A different text (in length or any byte) is stored and marks the layout changed.
    void setWindowLayout(const std::string& layout);
    // A different width or height stores both and marks the layout changed.
    void setWindowDimensions(int width, int height);
    // Dark background, reserved flag off, layout empty, reserved number 3; the window size,
    // the two reserved vectors and the changed flags stay.
    void setDefaults();
    // reservedNumber, windowWidth, windowHeight, windowLayout, flagUseWhiteBackground,
    // reservedFlag, reservedTexts, reservedValues.
    void serializedeserialize(qv3::cDataBaseSerializer& serializer);
    void serialize(qv3::cDataBaseSerializer& serializer);
    void deserialize(qv3::cDataBaseSerializer& serializer);

    // The viewer settings changed since their last save; set and cleared through them.
    bool flagConfigChanged = false;
    // The window layout or size changed since the last save.
    bool flagWindowLayoutChanged = false;
    std::string windowLayout;
    std::int32_t windowWidth = 800;
    std::int32_t windowHeight = 600;
    // Stored and read back; nothing reads them.
    std::int32_t reservedNumber = 3;
    bool flagUseWhiteBackground = false;
    bool reservedFlag = false;
    std::vector<std::string> reservedTexts;
    std::vector<std::uint64_t> reservedValues;
};
