// Definitions of cGridExporter's MATLAB level 5 export. Included only where the template
// is instantiated (grid_exporter_instance.cpp).
#pragma once

#include <cstring>
#include <limits>

#include "wave_parser/src/grid_exporter.h"
#include "wave_parser/src/grid_exporter_matlab.h"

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
    if (mColumns[0].mColumnType == curvePlotProperties::data_double && rows > 0) {
        const unsigned xColumn = mColumns[0].mTableColumn;
        first = rows;
        for (std::uint64_t r = 0; r < rows; ++r)
            if (mTable.getDoubleValueImpl(xColumn, static_cast<unsigned>(r)) >= mOptions.mStart) {
                first = r;
                break;
            }
        end = first;
        while (end < rows &&
               !(mTable.getDoubleValueImpl(xColumn, static_cast<unsigned>(end)) > mOptions.mStop))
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

    cMatlabBuffer matrix(8 + matrixSize);
    putData(matrix, matlab_mi_matrix);
    putData(matrix, static_cast<std::uint32_t>(matrixSize));
    putData(matrix, matlab_mi_uint32);
    putData(matrix, 8);
    putData(matrix, (mOptions.mDoublePrecision ? matlab_class_double : matlab_class_single) |
                        (complex ? matlab_flag_complex : 0u));
    putData(matrix, 0);
    putData(matrix, matlab_mi_int32);
    putData(matrix, 8);
    putData(matrix, static_cast<std::uint32_t>(R));
    putData(matrix, static_cast<std::uint32_t>(K));
    exportToMatlabV5ArrayName(matrix, mOptions.mMatrixVariableName, matlab_mi_int8);
    const std::uint64_t realStart = matrix.size() + 8;
    const std::uint64_t imagStart = realStart + partElement;
    for (int part = 0; part < (complex ? 2 : 1); ++part) {
        putData(matrix, mOptions.mDoublePrecision ? matlab_mi_double : matlab_mi_single);
        putData(matrix, static_cast<std::uint32_t>(partBytes));
        // Zeros: the padding and the imaginary part of real columns.
        matrix.reserve(matrix.size() + partElement - 8);
        std::memset(matrix.data + matrix.size(), 0, partElement - 8);
        matrix.used += partElement - 8;
    }
    // Row by row (the table moves along its rows cheaply), each value at its place in
    // column-major order.
    const auto store = [&](std::uint64_t start, std::uint64_t index, double value) {
        unsigned char* at = matrix.data + start + index * valueSize;
        if (valueSize == 8) {
            std::memcpy(at, &value, 8);
        } else {
            const float single = static_cast<float>(value);
            std::memcpy(at, &single, 4);
        }
    };
    for (std::uint64_t k = 0; k < R; ++k) {
        const unsigned row = static_cast<unsigned>(first + k);
        for (std::uint64_t c = 0; c < K; ++c) {
            const gridExporter::cColumn& column = mColumns[c];
            if (column.mColumnType == curvePlotProperties::data_double_complex) {
                double re = std::numeric_limits<double>::quiet_NaN();
                double im = re;
                mTable.getDoubleVectorValueImpl(column.mTableColumn, row, re, im);
                store(realStart, c * R + k, re);
                store(imagStart, c * R + k, im);
            } else {
                store(realStart, c * R + k, mTable.getDoubleValueImpl(column.mTableColumn, row));
            }
        }
    }
    writeElement(matrix);
    return written && static_cast<bool>(out.flush());
}

}  // namespace qv3
