// Definitions of cGridExporter's value change dump (VCD) export and the VCD time scale of
// a table. Included only where the template is instantiated (grid_exporter_instance.cpp).
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "wave_parser/curves/model/curve_plot_data_curve_hierarchy.h"
#include "wave_parser/export_grid/export_grid_sweep_value.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"
#include "wave_parser/export_grid/formats/grid_exporter_text_output.h"

namespace qv3
{

namespace gridExporter
{

// Blanks become "_".
inline std::string replaceBlanks(std::string text)
{
    for (char& c : text)
        if (c == ' ')
            c = '_';
    return text;
}

// A curve column's name within its scope: the scope's path (with its ".") taken out, blanks
// replaced.
inline std::string nameInScope(std::string name, const std::string& path)
{
    if (!path.empty()) {
        const std::size_t at = name.find(path);
        if (at != std::string::npos)
            name.erase(at, path.size());
    }
    return replaceBlanks(std::move(name));
}

// The table's precision, scientific flag, interpolation and bus representation for the
// time of a VCD export.
template <class TABLE>
class cVcdTableSettings
{
public:
    cVcdTableSettings(TABLE& table, const cCurveFileExporterCommonOptions& options)
        : mText(table, options), mTable(table), mBus(table.getGlobalDigitalBusType())
    {
        mTable.setGlobalDigitalBusType(derivedCurveFunction::digital_binary);
    }
    ~cVcdTableSettings() { mTable.setGlobalDigitalBusType(mBus); }
    cVcdTableSettings(const cVcdTableSettings&) = delete;
    cVcdTableSettings& operator=(const cVcdTableSettings&) = delete;

private:
    cTextTableSettings<TABLE> mText;
    TABLE& mTable;
    derivedCurveFunction::digital_data_type mBus;
};

// x·factor rounded half away from zero; false when that is not a signed 64-bit number.
inline bool computeVcdTime(double x, double factor, std::int64_t& time)
{
    const double t = std::round(x * factor);
    // 2^63: the first double beyond the signed 64-bit range.
    constexpr double beyond = 9223372036854775808.0;
    if (!(t < beyond && t >= -beyond))
        return false;
    time = static_cast<std::int64_t>(t);
    return true;
}

}  // namespace gridExporter

template <class TABLE>
void cGridExporter<TABLE>::appendScientific(std::string& out, double value) const
{
    exportGridSectionData::appendRealText(
        out, value, static_cast<unsigned>(std::clamp(mOptions.mPrecision, 0, 99)), true);
}

template <class TABLE>
double cGridExporter<TABLE>::computeVcdScaleFactor()
{
    const double scale = mTable.getVariableScaleFactor(0);
    double result = 0.0;
    bool automatic = mOptions.mVcdTimeScale.empty();
    if (!automatic) {
        if (!mOptions.parseVcdTimeScale(mOptions.mVcdTimeScale)) {
            mOptions.mLogger.debugMsg("The time scale string has incompatible format.");
            result = 0.0;
        } else if (mOptions.mVcdTimeScale.empty()) {
            automatic = true;
        } else {
            result = scale;
        }
    }
    if (automatic) {
        if (scale > 0.0) {
            mOptions.setVcdTimeScaleFactor(scale);
            result = scale;
        } else {
            const double grain = mTable.getLargestGrain(0);
            mOptions.setVcdTimeScaleFactor(grain == 0.0 ? 1e-15 : grain);
            result = 0.0;
        }
    }
    if (!(mOptions.mVcdTimeScaleFactor > 0.0))
        result = -1.0;
    return result;
}

template <class TABLE>
void cGridExporter<TABLE>::generateVcdScopeRecursive(std::string& out,
                                                     const cCurvePlotDataCurveHierarchy& node,
                                                     const std::string& prefix)
{
    using gridExporter::replaceBlanks;
    std::string path = node.mFullHierarchicalName;
    if (!path.empty()) {
        out += "$scope module ";
        out += replaceBlanks(path.substr(std::min(prefix.size(), path.size())));
        out += " $end\n";
        path += '.';
    }
    const std::size_t sweeps = mTable.getNumberOfSweepVariables();
    for (const std::uint32_t k : node.mCurveIndices) {
        if (sweeps + k >= mColumns.size())
            continue;
        const gridExporter::cColumn& column = mColumns[sweeps + k];
        out += "$var " + column.mVcdType + " " + column.mVcdCode + " " +
               gridExporter::nameInScope(column.mName, path) + " $end\n";
    }
    for (const cCurvePlotDataCurveHierarchy& child : node.mChildren)
        generateVcdScopeRecursive(out, child, path);
    if (!path.empty())
        out += "$upscope $end\n";
}

template <class TABLE>
bool cGridExporter<TABLE>::exportToVcd(std::ostream& out)
{
    using gridExporter::cColumn;
    if (mTable.getNumberOfSweepVariables() != 1)
        return false;
    mOptions.mExportType = curveFileExporterCommon::export_vcd;
    const double r = computeVcdScaleFactor();
    if (r <= 0.0)
        mOptions.mLogger.debugMsg("Bad time scale.");
    const double factor =
        r > 0.0 ? r / mOptions.mVcdTimeScaleFactor : 1.0 / mOptions.mVcdTimeScaleFactor;
    computeColumnVector(true, false, false);
    if (mColumns.size() < 2) {
        mOptions.mLogger.debugMsg("There are not enough curves to export.");
        return false;
    }
    if (mColumns[0].mColumnType != curvePlotProperties::data_double) {
        mOptions.mLogger.debugMsg("The sweep variable is not a real variable.");
        return false;
    }
    gridExporter::cVcdTableSettings<TABLE> settings(mTable, mOptions);

    // The dumped row and the end of the rows, and every time of them checked before a
    // byte is written.
    const unsigned rows = mTable.getNumberOfRows();
    const unsigned xColumn = mColumns[0].mTableColumn;
    unsigned dumped = 0;
    unsigned end = rows;
    if (rows > 1 && !(mTable.getDoubleValueImpl(xColumn, 0) >= mOptions.mStart)) {
        dumped = rows - 1;
        for (unsigned j = 1; j < rows; ++j)
            if (mTable.getDoubleValueImpl(xColumn, j) >= mOptions.mStart) {
                dumped = j;
                break;
            }
    }
    for (unsigned j = dumped; j < rows; ++j) {
        const double x = mTable.getDoubleValueImpl(xColumn, j);
        std::int64_t time = 0;
        if (j > dumped && x > mOptions.mStop) {
            end = j;
            break;
        }
        if (!gridExporter::computeVcdTime(x, factor, time)) {
            mOptions.mLogger.errorMsg("The sweep value " + std::to_string(x) +
                                      " gives a time beyond the range of a VCD file.");
            return false;
        }
    }

    gridExporter::cTextOutput output(out);
    std::string& text = output.text();
    cCurvePlotDataCurveHierarchy hierarchy;
    computeHierarchyForScopes(hierarchy);
    text += "$date " + mOptions.getCreationDate() + " $end\n";
    text += "$version  Ostrel Lumzo Wave $end\n";
    text += "$timescale " + mOptions.mVcdTimeScale + " $end\n";
    generateVcdScopeRecursive(text, hierarchy, "");
    text += "$enddefinitions $end\n";
    if (rows == 0)
        return output.finish();

    std::string value;
    // The text of column c's value at row j into value; false when nothing is to be
    // written for it (a NaN or an empty text outside the dump).
    const auto valueText = [&](cColumn& column, unsigned j, bool dump) {
        value.clear();
        if (column.mColumnType == curvePlotProperties::data_double ||
            column.mColumnType == curvePlotProperties::data_double_complex) {
            double v = 0.0;
            if (column.mColumnType == curvePlotProperties::data_double) {
                v = mTable.getDoubleValueImpl(column.mTableColumn, j);
            } else {
                double re = std::numeric_limits<double>::quiet_NaN();
                double im = re;
                mTable.getDoubleVectorValueImpl(column.mTableColumn, j, re, im);
                v = column.mPart == 0 ? re : im;
            }
            if (std::isnan(v) && !dump)
                return false;
            appendScientific(value, v);
        } else {
            appendCellText(column.mTableColumn, j, value);
            if (value.empty() && !dump)
                return false;
        }
        return true;
    };
    const auto writeValue = [&](cColumn& column) {
        if (column.mColumnType == curvePlotProperties::data_string) {
            if (column.mWidth <= 1) {
                text += value;
                text += column.mVcdCode;
            } else {
                text += 'b';
                text += value;
                text += ' ';
                text += column.mVcdCode;
            }
        } else {
            text += 'r';
            text += value;
            text += ' ';
            text += column.mVcdCode;
        }
        text += '\n';
    };

    std::int64_t previous = 0;
    gridExporter::computeVcdTime(mTable.getDoubleValueImpl(xColumn, dumped), factor, previous);
    text += "#" + std::to_string(previous) + "\n$dumpvars\n";
    for (std::size_t c = 1; c < mColumns.size(); ++c) {
        valueText(mColumns[c], dumped, true);
        mColumns[c].mLastValueText = value;
        writeValue(mColumns[c]);
    }
    text += "$end\n";
    for (unsigned j = dumped + 1; j < end; ++j) {
        std::int64_t time = 0;
        gridExporter::computeVcdTime(mTable.getDoubleValueImpl(xColumn, j), factor, time);
        if (time <= previous)
            continue;
        previous = time;
        text += '#';
        text += std::to_string(time);
        text += '\n';
        for (std::size_t c = 1; c < mColumns.size(); ++c) {
            cColumn& column = mColumns[c];
            if (!valueText(column, j, false) || value == column.mLastValueText)
                continue;
            column.mLastValueText = value;
            writeValue(column);
        }
        if (!output.pass())
            return false;
    }
    return output.finish();
}

}  // namespace qv3
