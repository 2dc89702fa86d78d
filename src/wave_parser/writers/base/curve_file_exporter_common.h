// cCurveFileExporterCommon: the interface of the streaming curve file writers, and the
// export type codes with their names (curve file writers).
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

#include "base/core/logged_exception.h"
#include "base/core/return_code.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurveFileExporterCommonOptions;

namespace curveFileExporterCommon
{

// Export type codes; stored as int in options, commands and the waveform data function
// interface: never renumber, new codes at the end.
enum export_file_format_type : std::int32_t
{
    export_none = 0,
    export_plugin_by_name = 1,  // a plug-in exporter looked up by name; becomes 2
    export_plugin = 2,
    export_csv = 3,
    export_html = 4,
    export_psf_bin = 5,
    export_psf_bin_float = 6,
    export_psf_ascii = 7,
    export_spice3_bin = 8,
    export_spice3_ascii = 9,
    export_cou = 10,
    export_pwf = 11,
    export_tdms = 12,
    export_vcd = 13,
    export_amf = 14,  // Marlex-compatible complex table
    export_dmf = 15,  // Marlex-compatible real tables, 15 to 18
    export_mmf = 16,
    export_nmf = 17,
    export_tmf = 18,
    export_marlex_auto = 19,  // resolved to 14, 15, 17 or 18 by the export driver
    export_spice_pwl = 20,
    export_matlab_v5 = 21,
    export_xml_spice = 22,  // SPICE piecewise-linear sources inside an XML curve list
    export_spice_ic = 23,   // SPICE initial conditions
};

// The format's name: "csv", "html", "psfbin", "psfbinf", "psfascii", "spice3bin",
// "spice3ascii", "cou", "amf", "dmf", "mmf", "nmf", "tmf", "mat", "" for 19, "unknown" for
// every other code.
std::string typeToString(std::int32_t code);
// The code of a name, compared lower-cased: the names above for 3 to 10 and "psf" (5),
// "psffloat" (6), "spice3" (8); 0 for every other text.
export_file_format_type stringToType(const std::string& text);

// Ends a write that cannot go on: throws cCurveFileExporterException with the text.
[[noreturn]] inline void refuse(const std::string& text)
{
    throw cCurveFileExporterException(text);
}

// Appends the shortest text that reads back as exactly `value` (text formats' values).
inline void appendNumber(std::string& text, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

}  // namespace curveFileExporterCommon

// The streaming writers (and the PWF curve writer) as the export driver holds them. The
// base answers failed to open and exportCurves and does nothing when told of sections; a
// writer overrides what its format needs.
class cCurveFileExporterCommon
{
public:
    cCurveFileExporterCommon() = default;
    cCurveFileExporterCommon(const cCurveFileExporterCommon&) = delete;
    cCurveFileExporterCommon& operator=(const cCurveFileExporterCommon&) = delete;
    virtual ~cCurveFileExporterCommon();

    // Opens the output file of that name.
    virtual returnCode open(const std::string& name);
    // The data section is complete.
    virtual void finishSection(cCurvePlotDataSection* section);
    // Writes the data section.
    virtual void exportSection(cCurvePlotDataSection* section);
    // Writes the curves the options name from the container.
    virtual returnCode exportCurves(cCurvePlotDataFile& file,
                                    cCurveFileExporterCommonOptions& options);
};

}  // namespace qv3
