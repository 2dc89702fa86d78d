// A geometry on a recording model for the tests of the grid's row ordering (sorting,
// inverse sorting, expanders) without a grid, and random tables for them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "gui/widgets/base_widget/core/application_root.h"
#include "gui/widgets/tree_grid/tree_grid_row_ordering.h"
#include "recording_tree_grid_geometry.h"
#include "recording_tree_grid_model.h"

namespace qvTreeGridTest
{

class cRowOrderingTest : public ::testing::Test
{
protected:
    // The table (rows of cell texts) with its column types; every column shown in model
    // order, nothing sorted, data-row order.
    void load(const std::vector<std::vector<std::string>>& rows,
              const std::vector<treeGridVirtual::data_type>& types = {})
    {
        const size_t columns = rows.empty() ? types.size() : rows.front().size();
        std::vector<std::string> labels;
        for (size_t c = 0; c < columns; ++c) {
            labels.push_back("C" + std::to_string(c));
        }
        model.setTable(labels, rows);
        model.columnTypes = types;
        geometry = std::make_unique<cRecordingGeometry>(root, 1.0);
        geometry->dataChanged(false, static_cast<unsigned>(columns),
                              static_cast<unsigned>(rows.size()), false);
        for (unsigned c = 0; c < columns; ++c) {
            geometry->setTotalColType(c, model.treeGridVirtualGetColType(c));
        }
    }
    wxTreeGridRowOrdering ordering() { return wxTreeGridRowOrdering(model, *geometry, logger); }
    std::vector<unsigned> order() const { return geometry->rowPermutation; }
    // Display order: the model columns shown, left to right; the others hidden.
    void display(const std::vector<unsigned>& shown)
    {
        const unsigned n = geometry->totalColCount;
        std::vector<unsigned> positions(n, n);
        std::vector<bool> used(n, false);
        for (unsigned p = 0; p < shown.size(); ++p) {
            positions[shown[p]] = p;
            used[shown[p]] = true;
        }
        unsigned next = static_cast<unsigned>(shown.size());
        for (unsigned c = 0; c < n; ++c) {
            if (!used[c]) {
                positions[c] = next++;
            }
        }
        geometry->effectiveToTotalCol.assign(shown.begin(), shown.end());
        geometry->effectiveColCount = static_cast<unsigned>(shown.size());
        geometry->setTotalColPermutation(positions);
    }
    void ascending(unsigned column)
    {
        geometry->sortMarks[column] = treeGridGeometry::sort_ascending;
    }
    void descending(unsigned column)
    {
        geometry->sortMarks[column] = treeGridGeometry::sort_descending;
    }

    cApplicationRoot root;
    std::unique_ptr<cRecordingGeometry> geometry;
    cRecordingModel model;
    qv3::cQvLogger logger{7};
};

// Random tables whose columns hold texts (with case variants and empty texts), numbers
// (with NaN and repeats), vectors (with NaN, of different lengths) or bitmap texts.
struct cRandomTable
{
    std::vector<std::vector<std::string>> rows;
    std::vector<treeGridVirtual::data_type> types;
};

inline cRandomTable makeRandomTable(std::mt19937& random, unsigned rows, unsigned columns,
                                    cRecordingModel& model, bool caseVariants = true)
{
    static const std::vector<treeGridVirtual::data_type> kinds = {
        treeGridVirtual::data_text, treeGridVirtual::data_number,
        treeGridVirtual::data_number_vector, treeGridVirtual::data_bitmap,
        treeGridVirtual::data_complex};
    const auto pick = [&random](unsigned n) {
        return std::uniform_int_distribution<unsigned>(0, n - 1)(random);
    };
    cRandomTable table;
    for (unsigned c = 0; c < columns; ++c) {
        table.types.push_back(kinds[pick(static_cast<unsigned>(kinds.size()))]);
    }
    model.vectorValues.clear();
    const std::vector<std::string> texts =
        caseVariants ? std::vector<std::string>{"a", "A", "b", "B", "ab", "", "\xE9"}
                     : std::vector<std::string>{"a", "b", "ab", "", "B", "\xE9"};
    for (unsigned r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        for (unsigned c = 0; c < columns; ++c) {
            switch (table.types[c]) {
            case treeGridVirtual::data_number:
                row.push_back(pick(5) == 0 ? "-" : std::to_string(pick(4)));
                break;
            case treeGridVirtual::data_number_vector:
            case treeGridVirtual::data_complex: {
                std::vector<double> value(pick(3));
                for (double& x : value) {
                    x = pick(4) == 0 ? NAN : pick(2);
                }
                model.vectorValues[{c, r}] = value;
                row.push_back("v");
                break;
            }
            default:
                row.push_back(texts[pick(static_cast<unsigned>(texts.size()))]);
                break;
            }
        }
        table.rows.push_back(row);
    }
    return table;
}

}  // namespace qvTreeGridTest
