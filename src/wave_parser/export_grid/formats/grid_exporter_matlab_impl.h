// Definitions of cGridExporter's MATLAB level 5 export. Included only where the template
// is instantiated (grid_exporter_instance.cpp).
#pragma once

#include <cstring>
#include <limits>

#include "wave_parser/export_grid/formats/grid_exporter.h"
#include "wave_parser/export_grid/formats/grid_exporter_column_blocks.h"
#include "wave_parser/export_grid/formats/grid_exporter_matlab.h"

namespace qv3
{

template <class TABLE>
bool cGridExporter<TABLE>::exportToMatlabV5(std::ostream& out)
{
    using namespace gridExporter;
    if (mOptions.mMatrixVariableName.empty()) {
        mOptions.mLogger.errorMsg("No matrix name defined.");
        return false;
    }
    computeColumnVector(false, true, true);
    if (mColumns.empty()) {
        mOptions.mLogger.errorMsg("No data to export.");
        return false;
    }
    const bool complex = checkForComplexColumn();

    // The rows from the first one at mStart or later up to the first after mStop; none
    // when no row reaches mStart.
    const std::uint64_t rows = mTable.getNumberOfRows();
    std::uint64_t first = 0;
    std::uint64_t end = rows;
    cColumnBlocks<TABLE> blocks(mTable, mColumns[0].mTableColumn);
    if (mColumns[0].mColumnType == curvePlotProperties::data_double && rows > 0) {
        first = rows;
        for (std::uint64_t r = 0; r < rows; ++r)
            if (blocks.key(r) >= mOptions.mStart) {
                first = r;
                break;
            }
        end = first;
        while (end < rows && !(blocks.key(end) > mOptions.mStop))
            ++end;
    }
    const std::uint64_t R = end - first;
    const std::uint64_t K = mColumns.size();

    // Every size must fit its 32-bit field: refuse before anything is written.
    const std::uint64_t valueSize = mOptions.mDoublePrecision ? 8 : 4;
    constexpr std::uint64_t most_dimension = std::numeric_limits<std::int32_t>::max();
    const std::uint64_t most_bytes = std::numeric_limits<std::uint32_t>::max();
    const bool dimensionsFit = R <= most_dimension && K <= most_dimension;
    const std::uint64_t partBytes = dimensionsFit ? R * K * valueSize : 0;
    const std::uint64_t partElement = 8 + (partBytes + 7) / 8 * 8;
    const std::uint64_t matrixSize = 32 +
                                     matlabV5TextElementSize(mOptions.mMatrixVariableName.size()) +
                                     partElement * (complex ? 2 : 1);
    std::vector<std::string> names;
    std::vector<std::string> units;
    getVariableNames(names);
    getVariableUnits(units);
    cMatlabBuffer namesElement;
    cMatlabBuffer unitsElement;
    if (!dimensionsFit || partBytes > most_bytes || matrixSize > most_bytes ||
        (!mOptions.mColumnVectorVariableName.empty() &&
         !exportStringVectorToMatlabV5(namesElement, mOptions.mColumnVectorVariableName, names)) ||
        (!mOptions.mUnitVectorVariableName.empty() &&
         !exportStringVectorToMatlabV5(unitsElement, mOptions.mUnitVectorVariableName, units))) {
        mOptions.mLogger.errorMsg("The table is too large for a MATLAB level 5 file.");
        return false;
    }

    cStreamWrapper wrapper(out);
    cMatlabBuffer scratch;
    bool written = true;
    const auto writeElement = [&](const cMatlabBuffer& element) {
        if (element.empty())
            return;
        if (mOptions.mCompress) {
            // A failed compression wrote the element as it is; only a stream error counts.
            exportCompressedToMatlabV5(wrapper, element, scratch);
            written = written && static_cast<bool>(out);
        } else {
            written = wrapper.put(element.data, element.size()) && written;
        }
    };
    {
        cMatlabBuffer header;
        exportMatlabV5Header(header, mOptions.getCreationDate());
        written = wrapper.put(header.data, header.size());
    }
    writeElement(namesElement);
    writeElement(unitsElement);

    // The matrix goes out as its bytes are made, column by column in blocks of rows: the
    // values of a real part in column-major order, then its padding.
    cMatlabBuffer head;
    putData(head, matlab_mi_matrix);
    putData(head, static_cast<std::uint32_t>(matrixSize));
    putData(head, matlab_mi_uint32);
    putData(head, 8);
    putData(head, (mOptions.mDoublePrecision ? matlab_class_double : matlab_class_single) |
                      (complex ? matlab_flag_complex : 0u));
    putData(head, 0);
    putData(head, matlab_mi_int32);
    putData(head, 8);
    putData(head, static_cast<std::uint32_t>(R));
    putData(head, static_cast<std::uint32_t>(K));
    exportToMatlabV5ArrayName(head, mOptions.mMatrixVariableName, matlab_mi_int8);
    cMatlabBuffer partTag;
    putData(partTag, mOptions.mDoublePrecision ? matlab_mi_double : matlab_mi_single);
    putData(partTag, static_cast<std::uint32_t>(partBytes));

    constexpr std::uint64_t block_rows = cColumnBlocks<TABLE>::block_rows;
    std::vector<double> values(block_rows);
    std::vector<float> singles(block_rows);
    const auto putValues = [&](cMatlabElementSink& sink, std::uint64_t n) {
        if (valueSize == 8) {
            sink.put(values.data(), n * 8);
        } else {
            convertToSingle(values.data(), n, singles.data());
            sink.put(singles.data(), n * 4);
        }
    };
    const auto writeMatrix = [&](cMatlabElementSink& sink) {
        sink.put(head.data, head.size());
        for (int part = 0; part < (complex ? 2 : 1); ++part) {
            sink.put(partTag.data, partTag.size());
            for (std::uint64_t c = 0; c < K; ++c) {
                const gridExporter::cColumn& column = mColumns[c];
                const bool pair = column.mColumnType == curvePlotProperties::data_double_complex;
                if (part == 1 && !pair) {
                    // The imaginary part of a real column.
                    sink.putZeros(R * valueSize);
                    continue;
                }
                if (valueSize == 8 && !pair) {
                    // Values lying in order go out from where they are.
                    if (const double* span = blocks.span(column.mTableColumn, first, R)) {
                        sink.put(span, R * 8);
                        continue;
                    }
                }
                for (std::uint64_t k = 0; k < R; k += block_rows) {
                    const std::uint64_t n = std::min(block_rows, R - k);
                    if (pair) {
                        for (std::uint64_t i = 0; i < n; ++i) {
                            double re = std::numeric_limits<double>::quiet_NaN();
                            double im = re;
                            mTable.getDoubleVectorValueImpl(
                                column.mTableColumn, static_cast<unsigned>(first + k + i), re, im);
                            values[i] = part == 0 ? re : im;
                        }
                    } else {
                        blocks.read(column.mTableColumn, first + k, n, values.data());
                    }
                    putValues(sink, n);
                }
            }
            sink.putZeros(partElement - 8 - partBytes);
        }
        return sink.finish();
    };
    bool matrixWritten = false;
    if (mOptions.mCompress) {
        cMatlabElementSink sink(wrapper, true, scratch, 8 + matrixSize);
        matrixWritten = writeMatrix(sink);
        // zlib failed: the matrix goes out as it is, as a failed compression does.
        if (!matrixWritten && sink.compressionFailed()) {
            cMatlabElementSink plain(wrapper, false, scratch, 8 + matrixSize);
            matrixWritten = writeMatrix(plain);
        }
    } else {
        cMatlabElementSink sink(wrapper, false, scratch, 8 + matrixSize);
        matrixWritten = writeMatrix(sink);
    }
    written = written && matrixWritten;
    return written && static_cast<bool>(out.flush());
}

}  // namespace qv3
