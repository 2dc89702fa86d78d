// cCurvePlotParserOptions: the settings every file reader is given, with the logger the
// reader front end and the readers report through and the sections of the current read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"

namespace qv3
{

class cCurvePlotDataSection;

// A plain record: the front end hands it by reference to every reader it creates and
// copies it whole into data plug-ins. Copying copies every field, the logger's receiver
// included. Fields that no reader consults yet are carried with their defaults so that
// callers and plug-ins see the same record.
class cCurvePlotParserOptions : public cQvLogger
{
public:
    cCurvePlotParserOptions() = default;

    // When set, a reload records each section before and compares it after.
    void setFlagMonitorReloadChangesInSections(bool flag) { mFlagMonitorReloadChanges = flag; }
    void setFlagParseSweepMatrices(bool flag) { mFlagParseSweepMatrices = flag; }
    // Name, name prefix and running number of the section made from imported text.
    void setImportParameters(const std::string& name, const std::string& prefix, unsigned count);
    // Options of the waveform data function interface: 121 true unless value is 0 (a NaN
    // gives true); 125, 126 and 137 true only for exactly 1. Other codes are ignored.
    void setOption(unsigned code, double value);
    // Whether setOption takes the code (121, 125, 126 and 137).
    static bool checkTakesOption(unsigned code);
    // The trimmed name gets the level when it is a normal number or zero; NaN, infinite
    // or subnormal levels remove the name's entry. An empty name does nothing.
    void defineEnumReductionLevel(const std::string& name, double level);
    // Does nothing.
    int fps() { return 0; }

    // ---- fields, in this order ------------------------------------------------------------
    // Copied from the viewer's settings before each read.
    std::int32_t mViewerValue = 0;
    bool mFlagMonitorReloadChanges = false;
    bool mFlagReader1 = false;  // interface property 98
    // Build the curve-name hierarchy of new and reloaded sections (property 85).
    bool mFlagGenerateInstanceHierarchy = true;
    // Handed to the container's hierarchy builder (its minimum instance size).
    std::uint32_t mHierarchyValue = 1;
    // Readers keep a sweep matrix as such.
    bool mFlagParseSweepMatrices = false;
    // First argument of the tabulated reader's empty-column removal.
    bool mFlagRemoveEmptyColumns = true;
    bool mFlagReader2 = true;
    // Column separator code of the tabulated reader; 0 chooses automatically.
    std::int32_t mSeparator = 0;
    // Property 83; cleared by the front end before the built-in readers run, so only data
    // plug-ins ever see it set.
    bool mFlagGenerateSweepVariable = false;
    bool mFlagConvertIntToReal = false;  // property 84 (with its second copy below)
    bool mFlagSinglePrecision = false;   // option code 77
    bool mFlagReader4 = false;
    // PSF and WSF text readers turn sparse curves into parameterized ones after reading.
    bool mFlagConvertSparseCurves = true;
    bool mFlagReader6 = true;
    std::string mImportName;
    std::string mImportPrefix;
    std::uint32_t mImportCount = 0;
    // Every section the readers created during the current read (not owned); emptied by
    // the front end before a read from text.
    std::vector<cCurvePlotDataSection*> mListOfDataSections;
    // Property 86: index files also read or reload every data file they name.
    bool mFlagParseReferencedFiles = true;
    bool mFlagConvertIntToReal2 = true;  // property 84
    bool mFlagReader8 = false;
    // The PWF reader marks digital curves with kind 45; the plug-in value loader replaces
    // the x representation of digital curves loaded as blocks.
    bool mFlagDigitalCurves = false;
    bool mFlagGenerateExpandedCurves = false;           // property 88
    bool mFlagGenerateExpandedLogicBusCurves = false;   // property 90
    bool mFlagGenerateExpandedScalarCurves = false;     // property 89
    bool mFlagCreateInstanceForExpandedCurves = false;  // property 91
    // Date and time interpretation code of the tabulated reader.
    std::int32_t mTimeStampConversion = 2;
    bool mFlagOption125 = true;
    bool mFlagOption126 = true;
    // reloadFile maps a ".dat" or ".sig" path to the data file it belongs to (option 137).
    bool mFlagReloadCompanionDataFiles = false;
    double mLogicLevel0 = 0.0;          // property 92
    double mLogicLevel1 = 1.0;          // property 93
    double mLogicLevelX = 0.5;          // property 94
    double mLogicLevelZ = 0.3;          // property 95
    double mLogicRiseFallTime = 1e-15;  // property 96, seconds
    // Levels of enumeration values by value text (property 97).
    std::map<std::string, double> mEnumReductionLevels;
    bool mFlagOption121 = false;
};

}  // namespace qv3
