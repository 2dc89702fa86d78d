// Definitions of cGridExporter's core: construction, the column list, unique names, the
// scope tree and the table settings of text exports. Included only where the template is
// instantiated (grid_exporter_instance.cpp).
#pragma once

#include <algorithm>
#include <set>

#include "base/text/qv_string.h"
#include "wave_parser/export_grid/formats/curve_parser_vcd_code_array.h"
#include "wave_parser/curves/model/curve_plot_data_curve_hierarchy.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"

namespace qv3
{

namespace gridExporter
{

template <class TABLE>
cTextTableSettings<TABLE>::cTextTableSettings(TABLE& table,
                                              const cCurveFileExporterCommonOptions& options)
    : mTable(table), mPrecision(table.getPrecision()), mScientific(table.getFlagScientific()),
      mInterpolate(table.getInterpolateMissingValues())
{
    // A precision beyond any use would only make every cell text huge.
    constexpr int mostPrecision = 99;
    mTable.setPrecision(static_cast<unsigned>(std::clamp(options.mPrecision, 0, mostPrecision)));
    mTable.setFlagScientific(true);
    mTable.setInterpolateMissingValues(options.mInterpolateMissingValues);
}

template <class TABLE>
cTextTableSettings<TABLE>::~cTextTableSettings()
{
    mTable.setPrecision(mPrecision);
    mTable.setFlagScientific(mScientific);
    mTable.setInterpolateMissingValues(mInterpolate);
}

}  // namespace gridExporter

template <class TABLE>
cGridExporter<TABLE>::cGridExporter(cCurvePlotDataFile& file,
                                    cCurveFileExporterCommonOptions& options, TABLE& table)
    : mFile(file), mOptions(options), mTable(table)
{}

template <class TABLE>
void cGridExporter<TABLE>::appendCellText(unsigned col, unsigned row, std::string& text)
{
    if constexpr (requires(TABLE & t, std::string & s) { t.appendValueText(0u, 0u, s); })
        mTable.appendValueText(col, row, text);
    else
        text += mTable.getValueImpl(col, row);
}

template <class TABLE>
void cGridExporter<TABLE>::computeColumnVector(bool splitComplex, bool skipNonNumeric,
                                               bool skipAllNonNumeric)
{
    using namespace derivedCurveFunction;
    mColumns.clear();
    const unsigned sweeps = mTable.getNumberOfSweepVariables();
    const unsigned columns = sweeps + mTable.getNumberOfOrdinaryVariables();
    const bool vcd = mOptions.mExportType == curveFileExporterCommon::export_vcd;
    unsigned vcdCounter = 0;
    for (unsigned i = 0; i < columns; ++i) {
        const unsigned type = mTable.getColTypeImpl(i);
        unsigned width = 0;
        const std::string vcdType = mTable.getColVcdType(i, width);
        if (i >= sweeps) {
            if (i < mOptions.mColumnMask.size() && !mOptions.mColumnMask[i])
                continue;
            if (vcd && vcdType.empty())
                continue;
        }
        if (type == curvePlotProperties::data_string && skipNonNumeric &&
            (skipAllNonNumeric || width != 1))
            continue;

        const std::size_t first = mColumns.size();
        gridExporter::cColumn column;
        column.mTableColumn = i;
        column.mColumnType = static_cast<curvePlotProperties::data_type>(type);
        column.mVcdType = vcdType;
        column.mWidth = width;
        if (type == curvePlotProperties::data_double_complex && splitComplex) {
            complex_data_conversion_type view = conversion_real_imaginary;
            const bool reported = i < sweeps ? mTable.checkIfSweepVariableIsComplex(i, view)
                                             : mTable.checkIfCurveIsComplex(i, view);
            if (!reported || view == conversion_own_values || view == conversion_none ||
                view == conversion_identity)
                view = conversion_real_imaginary;
            complex_data_conversion_type parts[2] = {view, view};
            split_conversion_type(view, parts[0], parts[1]);
            for (std::uint32_t part = 0; part < 2; ++part) {
                if (parts[part] == conversion_none)
                    continue;
                column.mPart = part;
                column.mConversion = parts[part];
                column.mName = mTable.getColVariableName(i, parts[part], column.mUnit);
                mColumns.push_back(column);
            }
        } else {
            column.mConversion = conversion_identity;
            column.mName = mTable.getColVariableName(i, conversion_identity, column.mUnit);
            mColumns.push_back(column);
        }
        if (vcd && i >= sweeps) {
            for (std::size_t k = first; k < mColumns.size(); ++k)
                mColumns[k].mVcdCode = cCurveParserVcdCodeArray::indexToCode(vcdCounter++);
        }
    }
}

template <class TABLE>
void cGridExporter<TABLE>::makeColumnNamesUnique()
{
    std::set<std::string> used;
    unsigned long long counter = 0;
    for (gridExporter::cColumn& column : mColumns) {
        if (used.count(column.mName) != 0) {
            std::string candidate;
            do
                candidate = column.mName + "_" + std::to_string(++counter);
            while (used.count(candidate) != 0);
            column.mName = candidate;
        }
        used.insert(column.mName);
    }
}

template <class TABLE>
void cGridExporter<TABLE>::computeHierarchyForScopes(cCurvePlotDataCurveHierarchy& hierarchy) const
{
    const std::size_t sweeps = mTable.getNumberOfSweepVariables();
    std::vector<std::string> names;
    std::vector<std::uint32_t> order;
    for (std::size_t i = sweeps; i < mColumns.size(); ++i) {
        std::string name = mColumns[i].mName;
        if (!mOptions.mKeepCase)
            qvString::to_lower(name);
        const std::size_t open = name.find('(');
        if (open != std::string::npos) {
            const std::size_t close = name.find(')', open + 1);
            name = name.substr(open + 1,
                               close == std::string::npos ? std::string::npos : close - open - 1);
        }
        order.push_back(static_cast<std::uint32_t>(names.size()));
        names.push_back(std::move(name));
    }
    hierarchy.computeCurveHierarchyForExport(names, order);
}

template <class TABLE>
bool cGridExporter<TABLE>::checkForComplexColumn() const
{
    return std::any_of(mColumns.begin(), mColumns.end(), [](const gridExporter::cColumn& c) {
        return c.mColumnType == curvePlotProperties::data_double_complex;
    });
}

template <class TABLE>
void cGridExporter<TABLE>::getVariableNames(std::vector<std::string>& names) const
{
    names.clear();
    for (const gridExporter::cColumn& column : mColumns)
        names.push_back(column.mName);
}

template <class TABLE>
void cGridExporter<TABLE>::getVariableUnits(std::vector<std::string>& units) const
{
    units.clear();
    for (const gridExporter::cColumn& column : mColumns)
        units.push_back(column.mUnit);
}

template <class TABLE>
void cGridExporter<TABLE>::convertLogicValueToDouble(char state, double& value) const
{
    switch (cDerivedCurveFunction::simplifyDigitalValue(state)) {
    case '0':
        value = mOptions.mLogicLevel0;
        break;
    case '1':
        value = mOptions.mLogicLevel1;
        break;
    case 'z':
        value = (mOptions.mLogicLevel0 + mOptions.mLogicLevel1) / 2.0;
        break;
    default:
        break;
    }
}

template <class TABLE>
bool cGridExporter<TABLE>::exportToPsfBinReal(std::ostream&)
{
    return false;
}

}  // namespace qv3
