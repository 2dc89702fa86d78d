// cCurvePlotFileReference: one data file that a Cadence PSF log file names (the analysis
// instance, its data file, parent and format) and the section it produced.
#pragma once

#include <cstdint>
#include <string>

#include "wave_parser/curves/types/curve_plot_properties.h"

namespace qv3
{

class cCurvePlotDataSection;

// A plain value: copies are member-wise; the section is not owned.
class cCurvePlotFileReference
{
public:
    // The name of the "analysisInst" curve value that names the file.
    std::string mName;
    // Absolute, normalised path of the data file.
    std::string mDataFile;
    // The name of the parent analysis instance, or empty.
    std::string mParent;
    // The reader choice for the front end's parse (curvePlotParser::parser_type): 1 when
    // the format is "psf" in any letter case, else 0.
    std::int32_t mParserType = 0;
    // A copy of the properties of the "analysisInst" curve.
    cCurvePlotProperties mProperties;
    // The section the data file produced (after it was read), and its identifier.
    std::uint32_t mSectionId = 0;
    cCurvePlotDataSection* mSection = nullptr;
    // The links to the parent were made (addSectionPropertiesFromLogFile).
    bool mFlagPropertiesAdded = false;
};

}  // namespace qv3
