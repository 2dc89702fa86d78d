// Definitions of cGridExporter's TDMS export: one segment of one group, a channel per
// column. Included only where the template is instantiated (grid_exporter_instance.cpp).
#pragma once

#include <limits>

#include "wave_parser/export_grid/formats/grid_exporter.h"
#include "wave_parser/export_grid/formats/grid_exporter_column_blocks.h"
#include "wave_parser/export_grid/formats/grid_exporter_marlex_impl.h"
#include "wave_parser/export_grid/formats/grid_exporter_text_output.h"

namespace qv3
{

namespace gridExporter
{

// A name inside a TDMS object path: between single quotes, inner ones doubled.
inline std::string quoteTdmsName(const std::string& name)
{
    std::string out = "'";
    for (const char c : name) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

inline void appendTdmsText(std::string& out, const std::string& text)
{
    appendLittleEndian(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

}  // namespace gridExporter

template <class TABLE>
void cGridExporter<TABLE>::findTdmsRowRange(gridExporter::cColumnBlocks<TABLE>& blocks,
                                            std::uint64_t& first, std::uint64_t& end)
{
    const std::uint64_t rows = mTable.getNumberOfRows();
    first = 0;
    end = rows;
    if (mColumns.empty() || mColumns[0].mColumnType != curvePlotProperties::data_double ||
        !(mOptions.mStart > -1e300 || mOptions.mStop < 1e300))
        return;
    for (std::uint64_t r = 0; r < rows; ++r) {
        const double x = blocks.key(r);
        if (x > mOptions.mStop) {
            end = r;
            break;
        }
        if (x < mOptions.mStart)
            first = r + 1;
    }
    if (first > end)
        first = end;
}

template <class TABLE>
bool cGridExporter<TABLE>::exportToTdms(std::ostream& out, const std::string& groupName)
{
    mOptions.mExportType = curveFileExporterCommon::export_tdms;
    computeColumnVector(false, false, false);
    mSegmentStart = 0;
    makeColumnNamesUnique();
    return exportSegmentToTdms(out, groupName);
}

template <class TABLE>
bool cGridExporter<TABLE>::exportSegmentToTdms(std::ostream& out, const std::string& groupName)
{
    using namespace gridExporter;
    if (mColumns.empty())
        return false;
    cColumnBlocks<TABLE> blocks(mTable, mColumns[0].mTableColumn);
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    findTdmsRowRange(blocks, first, end);
    const std::uint64_t rows = end - first;

    // Texts of the string channels first: their sizes go into the meta data, and offsets
    // beyond the format's 32-bit fields refuse the export before anything is written.
    struct cStrings
    {
        std::vector<std::uint32_t> ends;
        std::string texts;
    };
    std::vector<cStrings> strings(mColumns.size());
    std::uint64_t rawSize = 0;
    for (std::size_t c = 0; c < mColumns.size(); ++c) {
        cColumn& column = mColumns[c];
        if (column.mColumnType == curvePlotProperties::data_double) {
            rawSize += rows * 8;
        } else if (column.mColumnType == curvePlotProperties::data_double_complex) {
            rawSize += rows * 16;
        } else {
            cStrings& channel = strings[c];
            channel.ends.reserve(rows);
            for (std::uint64_t r = first; r < end; ++r) {
                appendCellText(column.mTableColumn, static_cast<unsigned>(r), channel.texts);
                if (channel.texts.size() > std::numeric_limits<std::uint32_t>::max()) {
                    mOptions.mLogger.errorMsg("The texts of the column \"" + column.mName +
                                              "\" are too large for a TDMS file.");
                    return false;
                }
                channel.ends.push_back(static_cast<std::uint32_t>(channel.texts.size()));
            }
            column.mStringDataSize = rows * 4 + channel.texts.size();
            rawSize += column.mStringDataSize;
        }
    }

    const std::string group = quoteTdmsName(groupName.empty() ? "group" : groupName);
    std::string meta;
    appendLittleEndian(meta, static_cast<std::uint32_t>(mColumns.size() + 2));
    for (const std::string& path : {std::string("/"), "/" + group}) {
        appendTdmsText(meta, path);
        appendLittleEndian(meta, std::uint32_t{0xFFFFFFFFu});
        appendLittleEndian(meta, std::uint32_t{0});
    }
    const std::streamoff start = out.tellp();
    mSegmentStart = start < 0 ? 0 : static_cast<std::uint64_t>(start);
    constexpr std::uint64_t lead_in_size = 28;
    for (cColumn& column : mColumns) {
        appendTdmsText(meta, "/" + group + "/" + quoteTdmsName(column.mName));
        const bool text = column.mColumnType != curvePlotProperties::data_double &&
                          column.mColumnType != curvePlotProperties::data_double_complex;
        appendLittleEndian(meta, std::uint32_t{text ? 28u : 20u});
        appendLittleEndian(
            meta, std::uint32_t{column.mColumnType == curvePlotProperties::data_double ? 10u
                                : column.mColumnType == curvePlotProperties::data_double_complex
                                    ? 0x10000Du
                                    : 32u});
        appendLittleEndian(meta, std::uint32_t{1});
        appendLittleEndian(meta, rows);
        if (text) {
            column.mStringSizePosition = mSegmentStart + lead_in_size + meta.size();
            appendLittleEndian(meta, column.mStringDataSize);
        }
        appendLittleEndian(meta, std::uint32_t{1});
        appendTdmsText(meta, "unit_string");
        appendLittleEndian(meta, std::uint32_t{32});
        appendTdmsText(meta, column.mUnit);
    }

    cTextOutput output(out);
    std::string& bytes = output.text();
    // Blocks of half a mebibyte.
    constexpr std::uint64_t block_rows = std::uint64_t{1} << 16;
    std::vector<double> block(block_rows);
    bytes += "TDSm";
    appendLittleEndian(bytes, std::uint32_t{14});
    appendLittleEndian(bytes, std::uint32_t{4712});
    appendLittleEndian(bytes, static_cast<std::uint64_t>(meta.size() + rawSize));
    appendLittleEndian(bytes, static_cast<std::uint64_t>(meta.size()));
    bytes += meta;
    for (std::size_t c = 0; c < mColumns.size(); ++c) {
        const cColumn& column = mColumns[c];
        if (column.mColumnType == curvePlotProperties::data_double) {
            // Values lying in order go out from where they are, others in blocks.
            if (const double* values = blocks.span(column.mTableColumn, first, rows)) {
                if (!output.writeDirect(values, rows * sizeof(double)))
                    return false;
                continue;
            }
            for (std::uint64_t r = first; r < end; r += block_rows) {
                const std::uint64_t n = std::min(block_rows, end - r);
                blocks.read(column.mTableColumn, r, n, block.data());
                if (!output.writeDirect(block.data(), n * sizeof(double)))
                    return false;
            }
        } else if (column.mColumnType == curvePlotProperties::data_double_complex) {
            for (std::uint64_t r = first; r < end; ++r) {
                double re = std::numeric_limits<double>::quiet_NaN();
                double im = re;
                mTable.getDoubleVectorValueImpl(column.mTableColumn, static_cast<unsigned>(r), re,
                                                im);
                appendLittleEndian(bytes, re);
                appendLittleEndian(bytes, im);
                if (!output.pass())
                    return false;
            }
        } else {
            for (const std::uint32_t e : strings[c].ends)
                appendLittleEndian(bytes, e);
            bytes += strings[c].texts;
            if (!output.pass())
                return false;
        }
    }
    return output.finish();
}

}  // namespace qv3
