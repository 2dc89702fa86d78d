// Definitions of cGridExporter's SPICE exports: piecewise-linear sources (plain and inside
// an XML curve list) and ".nodeset" initial conditions. Included only where the template
// is instantiated (grid_exporter_instance.cpp).
#pragma once

#include <cmath>
#include <limits>
#include <set>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"
#include "wave_parser/export_grid/formats/grid_exporter_text_output.h"
#include "wave_parser/curves/model/post_process_curve_description.h"

namespace qv3
{

namespace gridExporter
{

// The table's precision, scientific notation and no interpolation of missing values for the
// time of a SPICE source export.
template <class TABLE>
class cSpiceTableSettings
{
public:
    cSpiceTableSettings(TABLE& table, const cCurveFileExporterCommonOptions& options)
        : mText(table, options), mTable(table)
    {
        mTable.setInterpolateMissingValues(false);
    }

private:
    cTextTableSettings<TABLE> mText;
    TABLE& mTable;
};

// "i" for a unit beginning with i or I, else "v", then the name, with the characters SPICE
// takes as operators or separators replaced by "_".
inline std::string spiceSourceName(const std::string& name, const std::string& unit)
{
    std::string result = (!unit.empty() && (unit[0] == 'i' || unit[0] == 'I')) ? "i" : "v";
    result += name;
    for (char& c : result)
        if (std::string_view(" .()[]{}+-/*!").find(c) != std::string_view::npos)
            c = '_';
    return result;
}

}  // namespace gridExporter

template <class TABLE>
bool cGridExporter<TABLE>::exportSpiceNodeset(std::ostream& out,
                                              const gridExporter::cColumn& column,
                                              const char* lineEnd)
{
    const auto* description = mTable.getDescPtrFromColIndex(column.mTableColumn);
    if (description == nullptr || description->section == nullptr)
        return false;
    const cCurvePlotVariable* curve = description->getCurvePtrOrIdenticalDerived();
    if (curve == nullptr)
        return false;
    const cCurvePlotDataSection& section = *description->section;
    const unsigned sweep = description->getSweepVariableIndex();
    double x = mOptions.mInitialConditionX;
    const double low = curve->getMinXAxisValue(section, sweep);
    const double high = curve->getMaxXAxisValue(section, sweep);
    if (x < low)
        x = low;
    if (x > high)
        x = high;
    std::uint64_t index = 0;
    double real = 0.0;
    double imaginary = 0.0;
    if (!curve->findInterpolatedValue(section, x, index, real, imaginary, column.mConversion, false,
                                      0.0))
        return false;
    if (curve->getType() != nullptr &&
        curve->getType()->mDataType == curvePlotProperties::data_interleaved_sparse_logic_vector)
        real = real * mOptions.mLogicLevel1 + (1.0 - real) * mOptions.mLogicLevel0;
    std::string line = ".nodeset " + curve->mName + "=";
    appendScientific(line, real);
    line += lineEnd;
    out << line;
    return true;
}

template <class TABLE>
bool cGridExporter<TABLE>::exportToSpicePwl(std::ostream& out)
{
    mOptions.mExportType = curveFileExporterCommon::export_spice_pwl;
    return exportToSpicePwlImpl(out);
}

template <class TABLE>
bool cGridExporter<TABLE>::exportToXmlSpice(std::ostream& out)
{
    mOptions.mExportType = curveFileExporterCommon::export_xml_spice;
    return exportToSpicePwlImpl(out);
}

template <class TABLE>
bool cGridExporter<TABLE>::exportToSpicePwlImpl(std::ostream& out)
{
    using gridExporter::cColumn;
    if (mTable.getNumberOfSweepVariables() != 1)
        return false;
    computeColumnVector(true, true, false);
    if (mColumns.size() < 2) {
        mOptions.mLogger.debugMsg("There are not enough curves to export.");
        return false;
    }
    if (mColumns[0].mColumnType != curvePlotProperties::data_double) {
        mOptions.mLogger.debugMsg("The sweep variable is not a real variable.");
        return false;
    }
    gridExporter::cSpiceTableSettings<TABLE> settings(mTable, mOptions);
    const bool xml = mOptions.mExportType == curveFileExporterCommon::export_xml_spice;
    const std::string le = lineEnd();
    const std::string continuation = xml ? std::string(" ") : le + "+ ";

    // Source names; names the replacement made equal get "_1", "_2" ...
    std::vector<std::string> names;
    std::set<std::string> used;
    unsigned long long counter = 0;
    for (std::size_t c = 1; c < mColumns.size(); ++c) {
        std::string name = gridExporter::spiceSourceName(mColumns[c].mName, mColumns[c].mUnit);
        if (used.count(name) != 0) {
            std::string candidate;
            do
                candidate = name + "_" + std::to_string(++counter);
            while (used.count(candidate) != 0);
            name = candidate;
        }
        used.insert(name);
        names.push_back(std::move(name));
    }

    gridExporter::cTextOutput output(out);
    std::string& text = output.text();
    if (mOptions.mExportType == curveFileExporterCommon::export_spice_pwl) {
        text += "* Creation Date : " + mOptions.getCreationDate() + le;
        text += "* Created by Ostrel Software" + le;
        text += "* This file contains the following piecewise linear spice voltage and current "
                "sources :" +
                le;
        for (const std::string& name : names)
            text += "*       " + name + le;
    } else if (xml) {
        if (!output.finish())
            return false;
        mOptions.printXmlHeader(out);
    }

    const unsigned rows = mTable.getNumberOfRows();
    const unsigned xColumn = mColumns[0].mTableColumn;
    unsigned first = 0;
    if (rows > 0 && !(mTable.getDoubleValueImpl(xColumn, 0) >= mOptions.mStart)) {
        first = rows - 1;
        for (unsigned j = 1; j < rows; ++j)
            if (mTable.getDoubleValueImpl(xColumn, j) >= mOptions.mStart) {
                first = j;
                break;
            }
    }
    for (std::size_t c = 1; c < mColumns.size(); ++c) {
        const cColumn& column = mColumns[c];
        const auto* description = mTable.getDescPtrFromColIndex(column.mTableColumn);
        if (xml) {
            if (!output.finish())
                return false;
            mOptions.printXmlVar(out, description);
            text += "<spice_pwl_src>" + le;
        }
        // Source k lies between the nodes n(2k) and n(2k+1): several sources in one netlist
        // do not short each other.
        text += names[c - 1] + " n" + std::to_string(2 * (c - 1)) + " n" +
                std::to_string(2 * (c - 1) + 1) + " pwl ( " + continuation;
        // A point must lie after the one before: equal x values would be refused.
        double lastX = -std::numeric_limits<double>::infinity();
        const auto point = [&](double x, const auto& writeValue) {
            if (!(x > lastX))
                return;
            lastX = x;
            appendScientific(text, x);
            text += ' ';
            writeValue();
            text += continuation;
        };
        double previousTime = rows > 0 ? mTable.getDoubleValueImpl(xColumn, first) : 0.0;
        double level = 1e-300;
        double current = 0.0;
        std::string cell;
        for (unsigned j = first; j < rows; ++j) {
            const double x = mTable.getDoubleValueImpl(xColumn, j);
            if (x > mOptions.mStop)
                break;
            if (column.mColumnType == curvePlotProperties::data_double ||
                column.mColumnType == curvePlotProperties::data_double_complex) {
                double value = 0.0;
                if (column.mColumnType == curvePlotProperties::data_double) {
                    value = mTable.getDoubleValueImpl(column.mTableColumn, j);
                } else {
                    double re = std::numeric_limits<double>::quiet_NaN();
                    double im = re;
                    mTable.getDoubleVectorValueImpl(column.mTableColumn, j, re, im);
                    value = column.mPart == 0 ? re : im;
                }
                if (!std::isnan(value))
                    point(x, [&] { appendScientific(text, value); });
            } else {
                cell.clear();
                appendCellText(column.mTableColumn, j, cell);
                if (column.mWidth == 1 && cell.size() == 1) {
                    convertLogicValueToDouble(cell[0], current);
                    if (current != level || std::isnan(current) || std::isnan(level)) {
                        const double rise = mOptions.mLogicRiseFallTime;
                        if (rise >= 0.0 && x - rise > previousTime) {
                            const double old = level;
                            point(x - rise, [&] { appendScientific(text, old); });
                        }
                        point(x, [&] { appendScientific(text, current); });
                        previousTime = x;
                        level = current;
                    }
                } else if (!cell.empty()) {
                    point(x, [&] { text += cell; });
                }
            }
            if (!output.pass())
                return false;
        }
        text += ")" + le;
        if (xml) {
            text += "</spice_pwl_src>" + le + "<spice_nodeset>" + le;
            if (!output.finish())
                return false;
            exportSpiceNodeset(out, column, le.c_str());
            text += "</spice_nodeset>" + le;
            if (!output.finish())
                return false;
            mOptions.printXmlVarFooter(out);
        }
    }
    if (xml) {
        if (!output.finish())
            return false;
        mOptions.printXmlFooter(out);
    }
    return output.finish();
}

template <class TABLE>
bool cGridExporter<TABLE>::exportToSpiceIc(std::ostream& out)
{
    mOptions.mExportType = curveFileExporterCommon::export_spice_ic;
    if (mTable.getNumberOfSweepVariables() != 1)
        return false;
    computeColumnVector(true, true, false);
    if (mColumns.size() < 2) {
        mOptions.mLogger.debugMsg("There are not enough curves to export.");
        return false;
    }
    if (mColumns[0].mColumnType != curvePlotProperties::data_double) {
        mOptions.mLogger.debugMsg("The sweep variable is not a real variable.");
        return false;
    }
    const std::string le = lineEnd();
    std::string header = "* Creation Date : " + mOptions.getCreationDate() + le;
    header += "* Created by Ostrel Software" + le;
    header += "* This file contains initial condition settings for Spice simulations" + le;
    header += "* It was created for x = ";
    appendScientific(header, mOptions.mInitialConditionX);
    header += le;
    out << header;
    for (std::size_t c = 1; c < mColumns.size(); ++c)
        exportSpiceNodeset(out, mColumns[c], le.c_str());
    return static_cast<bool>(out.flush());
}

}  // namespace qv3
