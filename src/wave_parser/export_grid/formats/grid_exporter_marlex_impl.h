// Definitions of cGridExporter's Marlex-compatible binary tables (TMF real values, AMF
// complex pairs). Included only where the template is instantiated
// (grid_exporter_instance.cpp).
#pragma once

#include <cstring>
#include <limits>

#include "wave_parser/export_grid/formats/grid_exporter.h"
#include "wave_parser/export_grid/formats/grid_exporter_column_blocks.h"
#include "wave_parser/export_grid/formats/grid_exporter_text_output.h"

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
    const std::uint64_t rows = mTable.getNumberOfRows();
    gridExporter::cColumnBlocks<TABLE> blocks(mTable, mColumns[0].mTableColumn);
    // The range: from the first row at mStart or later, ended by the first row (from the
    // top) above mStop.
    std::uint64_t end = rows;
    std::uint64_t first = rows;
    for (std::uint64_t r = 0; r < rows; ++r) {
        const double x = blocks.key(r);
        if (x > mOptions.mStop) {
            end = r;
            break;
        }
        if (first == rows && x >= mOptions.mStart)
            first = r;
    }
    if (first > end)
        first = end;

    // Blocks of rows: each column's values, then the rows put together.
    constexpr std::uint64_t block_rows = gridExporter::cColumnBlocks<TABLE>::block_rows;
    const std::size_t columns = mColumns.size();
    const std::size_t rowValues = complexPairs ? 2 * columns - 1 : columns;
    std::vector<double> values(block_rows);
    std::vector<double> imaginary(block_rows);
    std::vector<double> block(block_rows * rowValues);
    for (std::uint64_t r0 = first; r0 < end; r0 += block_rows) {
        const std::uint64_t n = std::min(block_rows, end - r0);
        for (std::size_t k = 0; k < columns; ++k) {
            const gridExporter::cColumn& column = mColumns[k];
            double* buffer = values.data();
            // Where the column's values go in the rows: x first, then one value or a pair
            // per curve.
            const std::size_t at = complexPairs && k > 0 ? 2 * k - 1 : k;
            if (k > 0 && column.mColumnType == curvePlotProperties::data_double_complex) {
                for (std::uint64_t i = 0; i < n; ++i) {
                    double re = std::numeric_limits<double>::quiet_NaN();
                    double im = re;
                    mTable.getDoubleVectorValueImpl(column.mTableColumn,
                                                    static_cast<unsigned>(r0 + i), re, im);
                    buffer[i] =
                        complexPairs || column.mConversion == derivedCurveFunction::conversion_real
                            ? re
                            : im;
                    imaginary[i] = im;
                }
                for (std::uint64_t i = 0; i < n; ++i) {
                    block[i * rowValues + at] = buffer[i];
                    if (complexPairs)
                        block[i * rowValues + at + 1] = imaginary[i];
                }
                continue;
            }
            const double* in = blocks.span(column.mTableColumn, r0, n);
            if (in == nullptr) {
                blocks.read(column.mTableColumn, r0, n, buffer);
                in = buffer;
            }
            for (std::uint64_t i = 0; i < n; ++i)
                block[i * rowValues + at] = in[i];
            if (complexPairs && k > 0)
                for (std::uint64_t i = 0; i < n; ++i)
                    block[i * rowValues + at + 1] = 0.0;
        }
        if (!output.writeDirect(block.data(), n * rowValues * sizeof(double)))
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
