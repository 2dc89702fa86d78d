// Definitions of cGridExporter's Marlex-compatible binary tables (TMF real values, AMF
// complex pairs). Included only where the template is instantiated
// (grid_exporter_instance.cpp).
#pragma once

#include <cstring>
#include <limits>

#include "wave_parser/src/grid_exporter.h"
#include "wave_parser/src/grid_exporter_text_output.h"

namespace qv3
{

namespace gridExporter
{

template <typename T>
void appendLittleEndian(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Saves the table's interpolation setting and sets it; the old one comes back at the end.
template <class TABLE>
class cInterpolationSetting
{
public:
    cInterpolationSetting(TABLE& table, bool interpolate)
        : mTable(table), mSaved(table.getInterpolateMissingValues())
    {
        mTable.setInterpolateMissingValues(interpolate);
    }
    ~cInterpolationSetting() { mTable.setInterpolateMissingValues(mSaved); }
    cInterpolationSetting(const cInterpolationSetting&) = delete;
    cInterpolationSetting& operator=(const cInterpolationSetting&) = delete;

private:
    TABLE& mTable;
    bool mSaved;
};

}  // namespace gridExporter

template <class TABLE>
bool cGridExporter<TABLE>::exportMarlexHeader(std::ostream& out)
{
    using gridExporter::appendLittleEndian;
    std::string header;
    const std::uint32_t n = static_cast<std::uint32_t>(mColumns.size() - 1);
    appendLittleEndian(header, n);
    for (std::uint32_t k = 1; k <= n; ++k) {
        const std::string& name = mColumns[k].mName;
        appendLittleEndian(header, static_cast<std::uint32_t>(name.size() + 1));
        header += name;
        header += '\0';
        if (k < n)
            appendLittleEndian(header, static_cast<std::uint16_t>(k));
    }
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    return static_cast<bool>(out);
}

template <class TABLE>
bool cGridExporter<TABLE>::exportMarlexRows(std::ostream& out, bool complexPairs)
{
    using gridExporter::appendLittleEndian;
    // The header's 16-bit separators number the columns.
    constexpr std::size_t most_curves = std::numeric_limits<std::uint16_t>::max();
    if (mColumns.size() < 2 || mTable.getNumberOfSweepVariables() != 1)
        return false;
    if (mColumns.size() - 1 > most_curves || mColumns[0].mName.size() >= 0xFFFFFFFFu) {
        mOptions.mLogger.errorMsg("A Marlex-compatible table holds at most 65535 curves.");
        return false;
    }
    for (std::size_t k = 1; k < mColumns.size(); ++k)
        if (mColumns[k].mName.size() >= 0xFFFFFFFFu) {
            mOptions.mLogger.errorMsg("A curve name is too long for a Marlex-compatible table.");
            return false;
        }
    gridExporter::cInterpolationSetting<TABLE> interpolation(mTable, true);
    if (!exportMarlexHeader(out))
        return false;
    gridExporter::cTextOutput output(out);
    std::string& bytes = output.text();
    const unsigned rows = mTable.getNumberOfRows();
    const unsigned xColumn = mColumns[0].mTableColumn;
    bool begun = false;
    for (unsigned r = 0; r < rows; ++r) {
        const double x = mTable.getDoubleValueImpl(xColumn, r);
        if (x > mOptions.mStop)
            break;
        if (x >= mOptions.mStart)
            begun = true;
        else if (!begun)
            continue;
        appendLittleEndian(bytes, x);
        for (std::size_t k = 1; k < mColumns.size(); ++k) {
            const gridExporter::cColumn& column = mColumns[k];
            if (column.mColumnType == curvePlotProperties::data_double_complex) {
                double re = std::numeric_limits<double>::quiet_NaN();
                double im = re;
                mTable.getDoubleVectorValueImpl(column.mTableColumn, r, re, im);
                if (complexPairs) {
                    appendLittleEndian(bytes, re);
                    appendLittleEndian(bytes, im);
                } else {
                    appendLittleEndian(
                        bytes,
                        column.mConversion == derivedCurveFunction::conversion_real ? re : im);
                }
            } else {
                appendLittleEndian(bytes, mTable.getDoubleValueImpl(column.mTableColumn, r));
                if (complexPairs)
                    appendLittleEndian(bytes, 0.0);
            }
        }
        if (!output.pass())
            return false;
    }
    return output.finish();
}

template <class TABLE>
bool cGridExporter<TABLE>::exportToTmf(std::ostream& out)
{
    mOptions.mExportType = curveFileExporterCommon::export_tmf;
    computeColumnVector(true, true, true);
    return exportMarlexRows(out, false);
}

template <class TABLE>
bool cGridExporter<TABLE>::exportToAmf(std::ostream& out)
{
    mOptions.mExportType = curveFileExporterCommon::export_amf;
    computeColumnVector(false, true, true);
    return exportMarlexRows(out, true);
}

}  // namespace qv3
