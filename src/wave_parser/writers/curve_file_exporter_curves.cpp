// The export driver's curve exports: the table of the listed curves written in a table
// format, and the whole container written into one PWF file.
#include <algorithm>
#include <exception>
#include <iterator>
#include <ostream>

#include "base/core/logged_exception.h"
#include "base/files/qv_file_path.h"
#include "wave_parser/writers/curve_file_exporter.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"
#include "wave_parser/writers/base/curve_file_exporter_output.h"
#include "wave_parser/writers/curve_file_exporter_pwf.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/export_grid/export_grid_data.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"

namespace qv3
{
namespace
{

namespace cfe = curveFileExporterCommon;
using cTableExporter = cGridExporter<cExportGridData>;

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// How a format wants complex curves in its table: as the options say, or always or never
// split into a real and an imaginary part.
enum class complexSplit
{
    options,
    yes,
    no,
};

// A table format written into a stream.
struct cStreamFormat
{
    std::int32_t code;
    complexSplit split;
    bool (*write)(cTableExporter& exporter, std::ostream& out);
};

const cStreamFormat streamFormats[] = {
    {cfe::export_csv, complexSplit::options,
     [](cTableExporter& e, std::ostream& o) { return e.exportToCsv(o); }},
    {cfe::export_html, complexSplit::options,
     [](cTableExporter& e, std::ostream& o) { return e.exportToHtml(o); }},
    {cfe::export_tdms, complexSplit::options,
     [](cTableExporter& e, std::ostream& o) {
         return e.exportToTdms(o, e.mOptions.mTableSectionName);
     }},
    {cfe::export_vcd, complexSplit::options,
     [](cTableExporter& e, std::ostream& o) { return e.exportToVcd(o); }},
    {cfe::export_amf, complexSplit::no,
     [](cTableExporter& e, std::ostream& o) { return e.exportToAmf(o); }},
    {cfe::export_dmf, complexSplit::yes,
     [](cTableExporter& e, std::ostream& o) { return e.exportToTmf(o); }},
    {cfe::export_mmf, complexSplit::yes,
     [](cTableExporter& e, std::ostream& o) { return e.exportToTmf(o); }},
    {cfe::export_nmf, complexSplit::yes,
     [](cTableExporter& e, std::ostream& o) { return e.exportToTmf(o); }},
    {cfe::export_tmf, complexSplit::yes,
     [](cTableExporter& e, std::ostream& o) { return e.exportToTmf(o); }},
    {cfe::export_spice_pwl, complexSplit::options,
     [](cTableExporter& e, std::ostream& o) { return e.exportToSpicePwlImpl(o); }},
    {cfe::export_matlab_v5, complexSplit::no,
     [](cTableExporter& e, std::ostream& o) { return e.exportToMatlabV5(o); }},
};

const cStreamFormat* findStreamFormat(std::int32_t code)
{
    const auto found = std::find_if(std::begin(streamFormats), std::end(streamFormats),
                                    [code](const cStreamFormat& f) { return f.code == code; });
    return found != std::end(streamFormats) ? found : nullptr;
}

// The options' complex split as the format wants it while the table is filled; the
// options' own setting comes back at the end.
class cSplitSetting
{
public:
    cSplitSetting(cCurveFileExporterCommonOptions& options, complexSplit split)
        : mOptions(options), mSaved(options.mSplitComplexCurves)
    {
        if (split != complexSplit::options)
            options.mSplitComplexCurves = split == complexSplit::yes;
    }
    ~cSplitSetting() { mOptions.mSplitComplexCurves = mSaved; }
    cSplitSetting(const cSplitSetting&) = delete;
    cSplitSetting& operator=(const cSplitSetting&) = delete;

private:
    cCurveFileExporterCommonOptions& mOptions;
    bool mSaved;
};

// The Marlex-compatible table of the automatic choice (19), by the unit of the first
// curve's only sweep variable; 19 when there is no such section.
std::int32_t chooseMarlexType(const cCurveFileExporterCommonOptions& options)
{
    if (options.mCurves.empty())
        return cfe::export_marlex_auto;
    const cCurvePlotDataSection* section = options.mCurves.front().section;
    if (section == nullptr || section->mSweepVariables.size() != 1)
        return cfe::export_marlex_auto;
    switch (section->mSweepVariables.front().getUnitIdentifier()) {
    case curvePlotDataType::unit_herz:
        return section->containsComplexCurves() ? cfe::export_amf : cfe::export_nmf;
    case curvePlotDataType::unit_second:
    case curvePlotDataType::unit_date:
        return cfe::export_tmf;
    default:
        return cfe::export_dmf;
    }
}

// The name under which a curve is reported; a reference that does not resolve has no
// complete name.
std::string curveName(const cPostProcessCurveDescription& curve)
{
    return curve.check() ? curve.getCompleteName() : curve.getName();
}

returnCode tableResult(bool written, bool complete)
{
    if (!written)
        return returnCode::failed;
    return complete ? returnCode::ok : returnCode::partially_ok;
}

// The table written into a temporary file beside mFileName that replaces it when the
// format's writer succeeded.
returnCode writeTableStream(cCurveFileExporter& driver, cCurvePlotDataFile& file,
                            cCurveFileExporterCommonOptions& options, const cStreamFormat& format)
{
    cCurveFileExporterOutput output;
    if (!output.open(options.mFileName)) {
        options.mLogger.errorMsg("Failed to open the file " + quoted(options.mFileName) + ".");
        return returnCode::failed;
    }
    bool complete = false;
    bool written = false;
    try {
        cExportGridData table;
        cTableExporter exporter(file, options, table);
        {
            const cSplitSetting setting(options, format.split);
            complete = driver.createGrid(table, options);
        }
        written = format.write(exporter, output.stream());
    } catch (...) {
        output.discard();
        throw;
    }
    if (!written) {
        output.discard();
        return returnCode::failed;
    }
    if (!output.finish()) {
        options.mLogger.errorMsg("Failed to write the file " + quoted(options.mFileName) + ".");
        return returnCode::failed;
    }
    return tableResult(true, complete);
}

}  // namespace

bool cCurveFileExporter::createGrid(cExportGridData& table,
                                    cCurveFileExporterCommonOptions& options)
{
    namespace dcf = derivedCurveFunction;
    table.setFlagCheckIfCurveAlreadyExists(false);
    table.setPrecision(static_cast<unsigned>(std::clamp(options.mPrecision, 0, 99)));
    table.setInterpolateMissingValues(options.mInterpolateMissingValues);
    table.setFlagSplitComplexCurves(options.mSplitComplexCurves);
    bool complete = true;
    for (const cPostProcessCurveDescription& listed : options.mCurves) {
        cPostProcessCurveDescription curve = listed;
        curve.initForSweepMatrixIfNecessary();
        std::string text;
        if (!curve.load(false, text)) {
            if (!text.empty())
                options.mLogger.noclMsg(text);
            options.mLogger.errorMsg("The curve " + quoted(curveName(curve)) +
                                     " could not be loaded.");
            complete = false;
            continue;
        }
        bool added = false;
        if (options.mSplitComplexCurves && curve.checkCurveIsComplex()) {
            const bool real = table.addCurveToPlotData(curve, dcf::conversion_real);
            const bool imaginary = table.addCurveToPlotData(curve, dcf::conversion_imaginary);
            added = real && imaginary;
        } else {
            added = table.addCurveToPlotData(curve, dcf::conversion_identity);
        }
        if (!added) {
            if (!table.errorMessage().empty())
                options.mLogger.noclMsg(table.errorMessage());
            table.clearErrorMessage();
            options.mLogger.errorMsg("The curve " + quoted(curveName(curve)) +
                                     " can't be exported.");
            complete = false;
        }
    }
    static_cast<void>(table.checkIfSparseModeChanged());
    // False for a table without rows, which the formats report themselves; a table too
    // large to build leaves its reason.
    if (!table.handleAddedSectionData() && !table.errorMessage().empty())
        options.mLogger.errorMsg(table.errorMessage());
    table.setFlagCheckIfCurveAlreadyExists(true);
    return complete;
}

returnCode cCurveFileExporter::exportCurves(cCurvePlotDataFile& file,
                                            cCurveFileExporterCommonOptions& options)
{
    cQvFilePath path(options.mFileName);
    if (options.mExportType == cfe::export_marlex_auto) {
        const std::int32_t chosen = chooseMarlexType(options);
        if (chosen != cfe::export_marlex_auto) {
            options.mExportType = static_cast<cfe::export_file_format_type>(chosen);
            const std::string extension = cfe::typeToString(chosen);
            if (!extension.empty())
                path.changeExtension(extension);
        }
    }
    cCurvePlotParserPlugin* plugin = nullptr;
    bool pluginTakesComplex = false;
    if (options.mExportType == cfe::export_plugin_by_name ||
        options.mExportType == cfe::export_plugin) {
        options.mExportType = cfe::export_plugin_by_name;
        plugin = file.findExporterPlugin(options.mPluginExporterName, pluginTakesComplex);
        if (plugin != nullptr)
            options.mExportType = cfe::export_plugin;
    }
    options.mFileName = path.name();

    try {
        if (const cStreamFormat* format = findStreamFormat(options.mExportType))
            return writeTableStream(*this, file, options, *format);
        switch (options.mExportType) {
        case cfe::export_psf_bin: {
            // PSF binary files are written by the streaming writer only: the table is built
            // (its messages appear) and nothing is written.
            cExportGridData table;
            const cSplitSetting split(options, complexSplit::yes);
            static_cast<void>(createGrid(table, options));
            return returnCode::failed;
        }
        case cfe::export_pwf: {
            cExportGridData table;
            cTableExporter exporter(file, options, table);
            const bool complete = createGrid(table, options);
            return tableResult(exporter.exportToPwf(options.mFileName, options.mTableSectionName),
                               complete);
        }
        case cfe::export_plugin: {
            // The plug-in opens and writes its own file; complex curves are split for an
            // exporter that cannot take them.
            cExportGridData table;
            cTableExporter exporter(file, options, table);
            const bool split = !pluginTakesComplex;
            const cSplitSetting setting(options, split ? complexSplit::yes : complexSplit::no);
            const bool complete = createGrid(table, options);
            return tableResult(exporter.exportToPlugin(*plugin, options.mPluginExporterName,
                                                       options.mFileName, split),
                               complete);
        }
        default:
            // Not a table format (streaming writers, codes without writer, 19 without a
            // section to decide, 1 without plug-in): nothing is written or removed.
            return returnCode::failed;
        }
    } catch (const cLoggedException&) {
        options.mLogger.errorMsg("The export to the file " + quoted(options.mFileName) +
                                 " stopped on an error.");
    } catch (const std::exception& e) {
        options.mLogger.errorMsg("The export to the file " + quoted(options.mFileName) +
                                 " stopped on an error: " + e.what());
    }
    return returnCode::failed;
}

returnCode cCurveFileExporter::exportAll(cCurvePlotDataFile& file,
                                         cCurveFileExporterCommonOptions& options)
{
    if (options.mExportType != cfe::export_pwf)
        return returnCode::failed;
    try {
        if (openPwfFile(options.mFileName) != returnCode::ok) {
            options.mLogger.errorMsg("Failed to open the file " + quoted(options.mFileName) + ".");
            return returnCode::failed;
        }
        const returnCode result = mPwf->exportAll(file, options);
        // Nothing was written: what the output created goes, an earlier file stays.
        if (result == returnCode::failed)
            static_cast<void>(mPwf->closeOutputFile(false));
        return result;
    } catch (const cLoggedException&) {
        options.mLogger.errorMsg("The export to the file " + quoted(options.mFileName) +
                                 " stopped on an error.");
    } catch (const std::exception& e) {
        options.mLogger.errorMsg("The export to the file " + quoted(options.mFileName) +
                                 " stopped on an error: " + e.what());
    }
    if (mPwf)
        static_cast<void>(mPwf->closeOutputFile(false));
    return returnCode::failed;
}

}  // namespace qv3
