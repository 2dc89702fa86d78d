// The writer interface's defaults and the export type names.
#include "wave_parser/writers/base/curve_file_exporter_common.h"

#include "base/text/qv_string.h"

namespace qv3
{

namespace curveFileExporterCommon
{

std::string typeToString(std::int32_t code)
{
    switch (code) {
    case export_csv:
        return "csv";
    case export_html:
        return "html";
    case export_psf_bin:
        return "psfbin";
    case export_psf_bin_float:
        return "psfbinf";
    case export_psf_ascii:
        return "psfascii";
    case export_spice3_bin:
        return "spice3bin";
    case export_spice3_ascii:
        return "spice3ascii";
    case export_cou:
        return "cou";
    case export_amf:
        return "amf";
    case export_dmf:
        return "dmf";
    case export_mmf:
        return "mmf";
    case export_nmf:
        return "nmf";
    case export_tmf:
        return "tmf";
    case export_marlex_auto:
        return std::string();
    case export_matlab_v5:
        return "mat";
    default:
        return "unknown";
    }
}

export_file_format_type stringToType(const std::string& text)
{
    const std::string name = qvString::to_lower_copy(text);
    if (name == "csv")
        return export_csv;
    if (name == "html")
        return export_html;
    if (name == "psf" || name == "psfbin")
        return export_psf_bin;
    if (name == "psffloat" || name == "psfbinf")
        return export_psf_bin_float;
    if (name == "psfascii")
        return export_psf_ascii;
    if (name == "spice3" || name == "spice3bin")
        return export_spice3_bin;
    if (name == "spice3ascii")
        return export_spice3_ascii;
    if (name == "cou")
        return export_cou;
    return export_none;
}

}  // namespace curveFileExporterCommon

cCurveFileExporterCommon::~cCurveFileExporterCommon() = default;

returnCode cCurveFileExporterCommon::open(const std::string&)
{
    return returnCode::failed;
}

void cCurveFileExporterCommon::finishSection(cCurvePlotDataSection*) {}

void cCurveFileExporterCommon::exportSection(cCurvePlotDataSection*) {}

returnCode cCurveFileExporterCommon::exportCurves(cCurvePlotDataFile&,
                                                  cCurveFileExporterCommonOptions&)
{
    return returnCode::failed;
}

}  // namespace qv3
