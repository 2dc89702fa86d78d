// cGridExporter's PWF table export: the table as one section of a PWF file, one PWF curve
// per table column, through the PWF curve writer (curve file writers).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "wave_parser/writers/curve_file_exporter_pwf.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"

namespace qv3
{

namespace gridExporter
{

// For the time of a PWF export: logic cells as binary digits (a PWF logic value holds one
// character per bit); the table's interpolation setting and bus representation come back
// however the export ends.
template <class TABLE>
class cPwfTableSettings
{
public:
    explicit cPwfTableSettings(TABLE& table)
        : mTable(table), mInterpolate(table.getInterpolateMissingValues()),
          mBus(table.getGlobalDigitalBusType())
    {
        mTable.setGlobalDigitalBusType(derivedCurveFunction::digital_binary);
    }
    ~cPwfTableSettings()
    {
        mTable.setInterpolateMissingValues(mInterpolate);
        mTable.setGlobalDigitalBusType(mBus);
    }
    cPwfTableSettings(const cPwfTableSettings&) = delete;
    cPwfTableSettings& operator=(const cPwfTableSettings&) = delete;

private:
    TABLE& mTable;
    bool mInterpolate;
    derivedCurveFunction::digital_data_type mBus;
};

}  // namespace gridExporter

template <class TABLE>
bool cGridExporter<TABLE>::exportToPwf(const std::string& fileName, const std::string& sectionName)
{
    using namespace curvePlotProperties;
    mOptions.mExportType = curveFileExporterCommon::export_pwf;
    gridExporter::cPwfTableSettings<TABLE> settings(mTable);
    cCurveFileExporterPWF writer;
    if (!writer.openOutputFile(fileName)) {
        mOptions.mLogger.errorMsg("Failed to open the file \"" + fileName + "\".");
        return false;
    }
    // An existing file is replaced only when everything was written; a failed export
    // removes what it created.
    const auto fail = [&](const char* message) {
        mOptions.mLogger.errorMsg(message);
        static_cast<void>(writer.closeOutputFile(false));
        return false;
    };

    cQvPWFDataBase& db = writer.dataBase();
    std::uint64_t section = 0;
    if (!writer.createPwfSectionImpl(sectionName, section))
        return fail("Failed to create section.");

    mColumns.clear();
    const unsigned sweeps = mTable.getNumberOfSweepVariables();
    const unsigned columns = mTable.getNumberOfColumns();
    for (unsigned i = 0; i < columns; ++i) {
        gridExporter::cColumn column;
        column.mTableColumn = i;
        column.mColumnType = static_cast<data_type>(mTable.getColTypeImpl(i));
        column.mConversion = derivedCurveFunction::conversion_identity;
        column.mName =
            mTable.getColVariableName(i, derivedCurveFunction::conversion_identity, column.mUnit);
        unsigned width = 0;
        if (i >= sweeps && mTable.checkIfCurveIsDigital(i, width)) {
            column.mColumnType = data_interleaved_sparse_logic;
            column.mWidth = width;
        }
        const cCurvePlotDataType* type =
            mFile.addType(column.mUnit, column.mColumnType, std::string(), column.mWidth);
        std::uint64_t typeIndex = 0;
        if (!writer.createOrFindType(type, typeIndex, mOptions))
            return fail("Failed to create data type.");
        pwf_curve_type record;
        pwf_initialize_curve(&record);
        record.mName = column.mName.c_str();
        record.mTypeIndex = static_cast<std::int32_t>(typeIndex);
        record.mFlagSweepVariable = i < sweeps ? 1 : 0;
        if (db.createCurve(section, record, column.mPwfCurveId) != pwf_ok)
            return fail("Failed to create curve.");
        mColumns.push_back(std::move(column));
    }

    pwf_data_value_type value;
    pwf_initialize_value(&value);
    std::string text;
    const unsigned rows = mTable.getNumberOfRows();
    for (unsigned r = 0; r < rows; ++r) {
        for (const gridExporter::cColumn& column : mColumns) {
            const unsigned col = column.mTableColumn;
            value.mStringValue = nullptr;
            value.mIntegerValue = 0;
            // Logic cells as the table shows them, every other cell as the options say.
            mTable.setInterpolateMissingValues(column.mColumnType !=
                                                   data_interleaved_sparse_logic &&
                                               mOptions.mInterpolateMissingValues);
            switch (column.mColumnType) {
            case data_double:
                value.mDoubleRealValue = mTable.getDoubleValueImpl(col, r);
                break;
            case data_double_complex:
                mTable.getDoubleVectorValueImpl(col, r, value.mDoubleRealValue,
                                                value.mDoubleImagValue);
                break;
            case data_interleaved_sparse_logic:
                text = mTable.getValueImpl(col, r);
                // A logic curve has values only where the table shows one.
                if (text.empty())
                    continue;
                value.mStringValue = text.c_str();
                value.mIntegerValue = r;
                break;
            default:
                text = mTable.getValueImpl(col, r);
                value.mStringValue = text.c_str();
                break;
            }
            if (db.addCurveValues(section, column.mPwfCurveId, value) != pwf_ok)
                return fail("Failed to export a curve value.");
        }
    }

    for (const gridExporter::cColumn& column : mColumns)
        if (db.releaseCurve(section, column.mPwfCurveId) != pwf_ok)
            return fail("Failed to export release curve.");
    if (db.releaseSection(section) != pwf_ok)
        return fail("Failed to release section.");
    if (!writer.closeOutputFile(true)) {
        mOptions.mLogger.errorMsg("Could not finish the file " + fileName + ".");
        return false;
    }
    return true;
}

}  // namespace qv3
