// Definitions of cGridExporter's export through a plug-in exporter: the section, its scopes
// and curves, then the rows of values. Included only where the template is instantiated
// (grid_exporter_instance.cpp).
#pragma once

#include <algorithm>
#include <limits>

#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_curve_hierarchy.h"
#include "wave_parser/curves/types/curve_plot_interface_common.h"
#include "wave_parser/plugins/curve_plot_parser_plugin.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"
#include "wave_parser/export_grid/formats/grid_exporter_marlex_impl.h"
#include "wave_parser/export_grid/formats/grid_exporter_tdms_impl.h"
#include "wave_parser/export_grid/formats/grid_exporter_vcd_impl.h"

namespace qv3
{

namespace gridExporter
{

// A part of a split complex column: the driver splits for exporters that take no complex
// values, so the part goes out as a real column.
inline bool checkPluginSplitPart(const cColumn& column)
{
    return column.mColumnType == curvePlotProperties::data_double_complex &&
           column.mConversion != derivedCurveFunction::conversion_identity;
}

// The type a column is defined with and its values are sent as.
inline curvePlotProperties::data_type pluginColumnType(const cColumn& column)
{
    return checkPluginSplitPart(column) ? curvePlotProperties::data_double : column.mColumnType;
}

}  // namespace gridExporter

template <class TABLE>
bool cGridExporter<TABLE>::generatePluginScopesRecursive(
    curvePlotParserPlugin::cPluginExporter& exporter, const cCurvePlotDataCurveHierarchy& node,
    const std::string& prefix, std::uint32_t rows)
{
    using gridExporter::replaceBlanks;
    std::string path = node.mFullHierarchicalName;
    bool defined = false;
    if (!path.empty()) {
        defined = exporter.defineScope(
            cQvString(replaceBlanks(path.substr(std::min(prefix.size(), path.size())))));
        path += '.';
    }
    const std::size_t sweeps = mTable.getNumberOfSweepVariables();
    for (const std::uint32_t k : node.mCurveIndices) {
        if (sweeps + k >= mColumns.size())
            continue;
        const gridExporter::cColumn& column = mColumns[sweeps + k];
        if (exporter.defineScopeVariable(
                static_cast<unsigned>(sweeps + k), gridExporter::nameInScope(column.mName, path),
                rows, gridExporter::pluginColumnType(column), column.mVcdType, column.mWidth))
            defined = true;
    }
    for (const cCurvePlotDataCurveHierarchy& child : node.mChildren)
        if (generatePluginScopesRecursive(exporter, child, path, rows))
            defined = true;
    if (!path.empty())
        static_cast<void>(exporter.upScope());
    return defined;
}

template <class TABLE>
bool cGridExporter<TABLE>::exportToPlugin(cCurvePlotParserPlugin& plugin,
                                          const std::string& exporterName,
                                          const std::string& fileName, bool splitComplex)
{
    using gridExporter::cColumn;
    mOptions.mExportType = curveFileExporterCommon::export_plugin;
    gridExporter::cInterpolationSetting<TABLE> interpolation(mTable, true);
    const bool strings = plugin.checkExporterSupportsStrings(exporterName);
    const bool logic = plugin.checkExporterSupportsLogic(exporterName);
    computeColumnVector(splitComplex, !strings, !logic);
    const std::size_t n = mColumns.size();

    // The row counts of the interface are 32-bit: refuse before the plug-in sees anything.
    gridExporter::cColumnBlocks<TABLE> blocks(mTable, n > 0 ? mColumns[0].mTableColumn : 0);
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    findTdmsRowRange(blocks, first, end);
    if (end - first > std::numeric_limits<std::uint32_t>::max()) {
        mOptions.mLogger.errorMsg("A plug-in export holds at most 4294967295 rows.");
        return false;
    }
    const auto rows = static_cast<std::uint32_t>(end - first);

    cCurvePlotDataCurveHierarchy root;
    computeHierarchyForScopes(root);
    double sweepScale = mTable.getVariableScaleFactor(0);
    if (!(sweepScale > 0.0))
        sweepScale = 1.0;
    double timeScale = 0.0;
    std::string timeScaleText;
    mOptions.computeVcdTimeScaleFactor(computeVcdScaleFactor(), timeScale, timeScaleText);
    if (!(timeScale > 0.0)) {
        mOptions.mLogger.debugMsg("Bad time scale.");
        timeScale = 1.0;
        timeScaleText = "1s";
    }

    curvePlotParserPlugin::cPluginExporter exporter;
    if (!plugin.openFileInExporter(exporterName, fileName, exporter))
        return false;
    static_cast<void>(exporter.defineNewSection(mOptions.mSection, timeScale, timeScaleText,
                                                static_cast<unsigned>(n)));
    if (!generatePluginScopesRecursive(exporter, root, std::string(), rows)) {
        for (std::size_t k = 0; k < n; ++k) {
            const cColumn& column = mColumns[k];
            static_cast<void>(exporter.defineNewCurve(static_cast<unsigned>(k), column.mName, rows,
                                                      gridExporter::pluginColumnType(column),
                                                      column.mVcdType, column.mWidth));
        }
    }

    constexpr std::size_t least_records = 16;
    std::vector<_qv_wp_value_type> records(std::max(n, least_records));
    for (std::size_t k = 0; k < n; ++k)
        records[k].data_type = cCurvePlotInterfaceCommon::convertToQvDataType(
            gridExporter::pluginColumnType(mColumns[k]));
    // NaN goes out in one form whatever payload the table's value carried.
    const auto quiet = [](double value) {
        return value == value ? value : std::numeric_limits<double>::quiet_NaN();
    };
    for (std::uint64_t r = first; r < end; ++r) {
        const auto row = static_cast<unsigned>(r);
        for (std::size_t k = 0; k < n; ++k) {
            cColumn& column = mColumns[k];
            _qv_wp_value_type& record = records[k];
            if (column.mColumnType == curvePlotProperties::data_double) {
                record.data_type = qv_wp_data_double;
                double value = quiet(mTable.getDoubleValueImpl(column.mTableColumn, row));
                if (column.mTableColumn == 0)
                    value *= sweepScale;
                record.real_value = value;
            } else if (column.mColumnType == curvePlotProperties::data_double_complex) {
                double re = std::numeric_limits<double>::quiet_NaN();
                double im = re;
                mTable.getDoubleVectorValueImpl(column.mTableColumn, row, re, im);
                if (gridExporter::checkPluginSplitPart(column)) {
                    // The first part carries the real part, the second the imaginary one.
                    record.data_type = qv_wp_data_double;
                    record.real_value = quiet(column.mPart == 0 ? re : im);
                } else {
                    record.data_type = qv_wp_data_double_complex;
                    record.real_value = quiet(re);
                    record.imag_value = quiet(im);
                }
            } else {
                column.mLastValueText.clear();
                appendCellText(column.mTableColumn, row, column.mLastValueText);
                record.data_type = qv_wp_data_string;
                record.string_value = column.mLastValueText.c_str();
            }
        }
        static_cast<void>(exporter.writeDataRow(static_cast<unsigned>(n), records.data()));
    }
    return true;
}

}  // namespace qv3
