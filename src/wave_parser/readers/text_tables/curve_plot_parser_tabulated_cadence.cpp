// Tabulated text reader: column-pair tables, in which every curve has its own x column
// ("name X", then "name Y", "name Logic" or "name LogicBus"), as one section of curves
// with their own x values and, for digital curves, a shared "time" sweep.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "base/text/qv_string.h"
#include "parsers/csv/csv_parser_temp_data.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/readers/text_tables/curve_plot_parser_tabulated_data.h"

namespace qv3
{

namespace codes = curvePlotProperties;
using namespace csvParserTempData;

bool cCurvePlotParserTabulatedData::copyCadenceFormatTmpCsvData(cCsvParserTempData& table)
{
    const unsigned columns = table.getNbOfCols();
    if (columns % 2 != 0)
        return false;
    takeSection();
    cCurvePlotDataSection& section = *mDataSection;
    clearReloadFillOrder();
    mReloadFillOrder.reserve(columns / 2);
    section.mSweepVariables.clear();

    const cCurvePlotDataType* xType = mDataFile.addType(
        std::string(), flagSinglePrecision ? codes::data_float : codes::data_double,
        std::string("time"));
    bool digital = false;
    for (unsigned k = 0; k < columns / 2; ++k) {
        const unsigned valueColumn = 2 * k + 1;
        const std::string& header = table.cols[valueColumn].name;
        const std::size_t blank = header.rfind(' ');
        std::string kind = blank == std::string::npos ? header : header.substr(blank + 1);
        std::string name = blank == std::string::npos ? std::string() : header.substr(0, blank);
        qvString::trim(kind);
        qvString::to_lower(kind);
        qvString::trim(name);
        const cCurvePlotDataType* type = nullptr;
        if (kind == "logic") {
            table.cols[valueColumn].type = string_col;
            type = mDataFile.addType(std::string(), codes::data_interleaved_sparse_logic,
                                     curvePlotDataType::unit_logic_state, 1);
            digital = true;
        } else if (kind == "logicbus") {
            table.cols[valueColumn].type = string_col;
            table.computeStringSizesForColumn(valueColumn, false);
            const unsigned width = table.cols[valueColumn].longestText;
            type =
                width > 0
                    ? mDataFile.addType(std::string(), codes::data_interleaved_sparse_logic_vector,
                                        curvePlotDataType::unit_logic_state, width)
                    : mDataFile.addType(std::string(), codes::data_interleaved_sparse_logic_vector,
                                        curvePlotDataType::unit_logic_state);
            digital = true;
        } else {
            const curvePlotDataType::dataUnit unit =
                cCurvePlotDataType::guessUnitFromVariableName(name);
            type = mDataFile.addType(std::string(),
                                     flagSinglePrecision ? codes::data_parameterized_float
                                                         : codes::data_parameterized_double,
                                     unit);
        }
        // Two pairs naming the same curve fill that one curve.
        unsigned index = static_cast<unsigned>(section.mVariables.size());
        for (const std::uint32_t earlier : mReloadFillOrder) {
            if (section.mVariables[earlier].mName == name) {
                index = earlier;
                break;
            }
        }
        if (index == section.mVariables.size())
            index = section.findClosingVariableDontCheckType(type, name);
        cCurvePlotVariable& curve = section.mVariables[index];
        curve.setType(type);
        curve.mXAxisType = xType;
        curve.setFlagMustClose(false);
        appendToReloadFillOrder(index);
    }
    createFillOrderFromReloadFillOrderMatrix(true, 0, false);

    if (digital) {
        section.mSweepVariables.emplace_back(section.mDbSupport, xType, "time", 0);
        cCurvePlotSweepVariable& time = section.mSweepVariables.back();
        time.setFlagMustClose(false);
        time.allowGrowth = true;
        time.clearValues();
    }

    const cCsvCells& cells = table.cells;
    const unsigned rows = table.getNbOfRows();
    std::set<double> positions;
    std::size_t nextComment = 0;
    for (unsigned r = 0; r < rows; ++r) {
        while (nextComment < table.commentLines.size() && table.commentLines[nextComment].row < r)
            ++nextComment;
        if (nextComment < table.commentLines.size() && table.commentLines[nextComment].row == r)
            continue;
        const std::size_t base = std::size_t(r) * columns;
        for (std::size_t k = 0; k < mFillOrder.size(); ++k) {
            cCurvePlotVariable& curve = *mFillOrder[k];
            const double x = cells.real(base + 2 * k);
            const std::size_t y = base + 2 * k + 1;
            const unsigned code = curve.getDataType();
            if (code == codes::data_interleaved_sparse_logic ||
                code == codes::data_interleaved_sparse_logic_vector) {
                const std::string_view text = cells.text(y);
                if (std::isnan(x) || text.size() != curve.getVectorSize())
                    continue;
                positions.insert(x);
                curve.pushBackInterleavedSparseValueVectorPair(x, text.data(), text.size());
            } else {
                const double value = cells.real(y);
                if (std::isnan(x) || std::isnan(value))
                    continue;
                if (flagSinglePrecision)
                    curve.pushBackValuePair(static_cast<float>(x), static_cast<float>(value));
                else
                    curve.pushBackValuePair(x, value);
            }
        }
    }

    std::map<double, std::uint64_t> indexOf;
    if (digital) {
        cCurvePlotSweepVariable& time = section.mSweepVariables.back();
        std::uint64_t i = 0;
        for (const double x : positions) {
            indexOf.emplace(x, i++);
            if (flagSinglePrecision)
                time.pushBackValue(static_cast<float>(x));
            else
                time.pushBackValue(x);
        }
    }
    // Each curve once, also when two pairs filled it.
    std::set<cCurvePlotVariable*> finished;
    for (cCurvePlotVariable* curve : mFillOrder) {
        if (!finished.insert(curve).second)
            continue;
        const unsigned code = curve->getDataType();
        if (code == codes::data_interleaved_sparse_logic ||
            code == codes::data_interleaved_sparse_logic_vector) {
            static_cast<void>(curve->convertDoubleParameterizedLogicToSparseLogic(indexOf));
        } else if (flagSinglePrecision) {
            curve->balanceParameterizedValues(0.0f, 0.0f);
        } else {
            curve->balanceParameterizedValues(0.0, 0.0);
        }
    }
    return true;
}

}  // namespace qv3
