// wxWaveformCalculatorConfiguration: the settings of the viewer's waveform calculator page
// (terminal font, keyboard shown, output and vector size limits), stored nested in the
// viewer settings record.
#pragma once

#include <cstdint>
#include <string>

namespace qv3
{
class cDataBaseSerializer;
}
class wxTreeGridProperties;

// A plain record. Only setFlagShowCalculatorKeyboard sets the changed flag; the viewer
// settings read it and clear it with their own.
class wxWaveformCalculatorConfiguration
{
public:
    wxWaveformCalculatorConfiguration() = default;

    // Resets every field but fontName (the viewer settings empty the fonts themselves).
    void setDefaults();
    // Stores a different value and marks the record changed; an equal value changes nothing.
    void setFlagShowCalculatorKeyboard(bool show);
    // fontName, flagShowCalculatorKeyboard, maximumOutputSize, maximumVectorSize.
    void serializedeserialize(qv3::cDataBaseSerializer& serializer);
    // The group "Calculator": its font, output size and vector size rows, bound to the
    // fields (the record must outlive the rows). The flag has no effect.
    void appendCalculatorConfigToGrid(bool flag, wxTreeGridProperties* grid);

    // A calculator setting changed since the last save; not stored.
    bool flagCalculatorChanged = false;
    // Font of the calculator's terminal.
    std::string fontName;
    bool flagShowCalculatorKeyboard = false;
    std::uint32_t maximumOutputSize = 300;
    std::uint64_t maximumVectorSize = 1000;
};
