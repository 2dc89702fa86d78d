// The waveform data function interface: a section (or everything) written to a file by
// the export driver, its format chosen from an extension or set by a per-format call.
#include <algorithm>
#include <cctype>
#include <exception>
#include <string_view>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"
#include "wave_parser/plugins/curve_plot_parser_plugin.h"
#include "wave_parser/writers/curve_file_exporter.h"

namespace qv3
{

namespace
{

namespace cfe = curveFileExporterCommon;

// The export type of a normalised extension text, and whether it splits complex curves;
// false for a text the table does not name.
bool findExtensionExportType(const std::string& text, std::int32_t& type, bool& split, bool& tab)
{
    struct cExtensionFormat
    {
        std::string_view text;
        std::int32_t type;
        bool split;
    };
    static constexpr cExtensionFormat formats[] = {
        {"vcd", cfe::export_vcd, true},           {"csv", cfe::export_csv, false},
        {"tab", cfe::export_csv, false},          {"html", cfe::export_html, false},
        {"pwf", cfe::export_pwf, false},          {"tdms", cfe::export_tdms, true},
        {"pwl", cfe::export_spice_pwl, true},     {"spice_pwl", cfe::export_spice_pwl, true},
        {"mat", cfe::export_matlab_v5, false},    {"matlab", cfe::export_matlab_v5, false},
        {"mat_v5", cfe::export_matlab_v5, false}, {"matlab_v5", cfe::export_matlab_v5, false},
        {"amf", cfe::export_amf, false},          {"dmf", cfe::export_dmf, false},
        {"mmf", cfe::export_mmf, false},          {"nmf", cfe::export_nmf, false},
        {"tmf", cfe::export_tmf, false},          {"psf", cfe::export_psf_bin, false},
        {"psfbin", cfe::export_psf_bin, false},   {"marlex_compat", cfe::export_marlex_auto, false},
    };
    for (const cExtensionFormat& format : formats) {
        if (format.text == text) {
            type = format.type;
            split = format.split;
            tab = format.text == "tab";
            return true;
        }
    }
    return false;
}

}  // namespace

void cQvWaveformParserInterface::setExportCurves(cCurvePlotDataSection& section, int n)
{
    mExporterOptions.mCurves.clear();
    const auto total = static_cast<unsigned>(section.mVariables.size());
    const unsigned count =
        n < 0 || static_cast<unsigned>(n) > total ? total : static_cast<unsigned>(n);
    for (unsigned curve = 0; curve < count; ++curve)
        mExporterOptions.mCurves.emplace_back(&section, curve);
    mExporterOptions.mSection = &section;
}

cCurvePlotDataSection*
cQvWaveformParserInterface::beginSectionExport(int id, const char* fileName,
                                               cfe::export_file_format_type type)
{
    if (fileName == nullptr)
        return nullptr;
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr)
        return nullptr;
    mExporterOptions.mExportType = type;
    mExporterOptions.mFileName = fileName;
    mExporterOptions.mInterpolateMissingValues = false;
    return section;
}

int cQvWaveformParserInterface::runExport(bool all)
{
    mExporterOptions.mLogger.setLoggerCallBack(this);
    try {
        cCurveFileExporter exporter;
        exporter.mLogger.setLoggerCallBack(this);
        const returnCode result = all ? exporter.exportAll(mDataFile, mExporterOptions)
                                      : exporter.exportCurves(mDataFile, mExporterOptions);
        return result == returnCode::ok ? qv_return_ok : qv_return_error;
    } catch (const std::exception& error) {
        errorMsg(std::string("The export failed: ") + error.what());
        return qv_return_error;
    }
}

int cQvWaveformParserInterface::exportSectionFromExtension(int id, const char* fileName,
                                                           const char* extension)
{
    if (fileName == nullptr)
        return qv_return_bad_function_arguments;
    std::string text;
    if (extension != nullptr) {
        text = extension;
    } else {
        const std::string name(fileName);
        const std::size_t slash = name.find_last_of('/');
        const std::size_t dot = name.find_last_of('.');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            text = name.substr(dot + 1);
        if (text.empty())
            return qv_return_bad_function_arguments;
    }
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr)
        return qv_return_error;
    if (section->mVariables.empty())
        return qv_return_bad_selection;
    mExporterOptions.mSeparator = ",";
    mExporterOptions.mTextDelimiter = "\"";
    mExporterOptions.mExportType = cfe::export_none;
    mExporterOptions.mPluginExporterName.clear();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text.size() > 2) {
        if (text.front() == '*')
            text.erase(0, 1);
        if (!text.empty() && text.front() == '.')
            text.erase(0, 1);
    }
    if (text.empty())
        return qv_return_bad_function_arguments;
    mExporterOptions.mPluginExporterName = text;
    bool complexSupported = false;
    std::int32_t type = cfe::export_none;
    bool split = false;
    bool tab = false;
    if (mDataFile.findExporterPlugin(text, complexSupported) != nullptr) {
        type = cfe::export_plugin;
        split = !complexSupported;
    } else if (!findExtensionExportType(text, type, split, tab)) {
        type = cfe::export_plugin_by_name;
    }
    mExporterOptions.mExportType = static_cast<cfe::export_file_format_type>(type);
    if (split)
        mExporterOptions.mSplitComplexCurves = true;
    if (tab)
        mExporterOptions.mSeparator = "\t";
    mExporterOptions.mFileName = fileName;
    mExporterOptions.mInterpolateMissingValues = false;
    mExporterOptions.mUnixNewLine = false;
    setExportCurves(*section, -1);
    return runExport(false);
}

int cQvWaveformParserInterface::exportSectionAsCSV(int id, const char* fileName,
                                                   const char* separator, int precision,
                                                   int unixLineEnds, int curves, int maxRows)
{
    if (separator == nullptr)
        return qv_return_error;
    cCurvePlotDataSection* section = beginSectionExport(id, fileName, cfe::export_csv);
    if (section == nullptr)
        return qv_return_error;
    mExporterOptions.mSeparator = separator;
    mExporterOptions.mPrecision = precision;
    mExporterOptions.mUnixNewLine = unixLineEnds != 0;
    mExporterOptions.mMaxRows = maxRows > 0 ? static_cast<std::uint32_t>(maxRows) : 0xFFFFFFFFu;
    setExportCurves(*section, curves);
    return runExport(false);
}

int cQvWaveformParserInterface::exportSectionAsHtml(int id, const char* fileName, int precision,
                                                    int unixLineEnds)
{
    cCurvePlotDataSection* section = beginSectionExport(id, fileName, cfe::export_html);
    if (section == nullptr)
        return qv_return_error;
    mExporterOptions.mPrecision = precision;
    mExporterOptions.mUnixNewLine = unixLineEnds != 0;
    setExportCurves(*section, -1);
    return runExport(false);
}

int cQvWaveformParserInterface::exportSectionAsPwf(int id, const char* fileName)
{
    cCurvePlotDataSection* section = beginSectionExport(id, fileName, cfe::export_pwf);
    if (section == nullptr)
        return qv_return_error;
    mExporterOptions.mSplitComplexCurves = false;
    setExportCurves(*section, -1);
    return runExport(false);
}

int cQvWaveformParserInterface::exportSectionAsTdms(int id, const char* fileName)
{
    cCurvePlotDataSection* section = beginSectionExport(id, fileName, cfe::export_tdms);
    if (section == nullptr)
        return qv_return_error;
    mExporterOptions.mSplitComplexCurves = false;
    mExporterOptions.mTableSectionName = section->completeName(false);
    setExportCurves(*section, -1);
    return runExport(false);
}

int cQvWaveformParserInterface::exportSectionAsVcd(int id, const char* fileName,
                                                   const char* timeScale, int precision)
{
    if (timeScale == nullptr)
        return qv_return_bad_function_arguments;
    cCurvePlotDataSection* section = beginSectionExport(id, fileName, cfe::export_vcd);
    if (section == nullptr)
        return qv_return_error;
    mExporterOptions.mSeparator.clear();
    mExporterOptions.mPrecision = precision;
    mExporterOptions.mUnixNewLine = false;
    mExporterOptions.mSplitComplexCurves = true;
    if (!mExporterOptions.parseVcdTimeScale(timeScale))
        return qv_return_bad_function_arguments;
    setExportCurves(*section, -1);
    return runExport(false);
}

int cQvWaveformParserInterface::exportSectionAsSpicePwl(int id, const char* fileName, int precision,
                                                        int unixLineEnds)
{
    cCurvePlotDataSection* section = beginSectionExport(id, fileName, cfe::export_spice_pwl);
    if (section == nullptr)
        return qv_return_error;
    mExporterOptions.mUnixNewLine = unixLineEnds != 0;
    mExporterOptions.mSplitComplexCurves = true;
    mExporterOptions.mPrecision = precision;
    setExportCurves(*section, -1);
    return runExport(false);
}

int cQvWaveformParserInterface::exportAllSectionsAsPwf(const char* fileName)
{
    if (fileName == nullptr)
        return qv_return_error;
    mExporterOptions.mWaitRecordsUs = mPWFSectionPause;
    mExporterOptions.mWaitValuesUs = mPWFValuePause;
    mExporterOptions.mFileName = fileName;
    mExporterOptions.mExportType = cfe::export_pwf;
    mExporterOptions.mSection = nullptr;
    return runExport(true);
}

}  // namespace qv3
