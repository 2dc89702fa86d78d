// One live curve: its name, units and ring-buffer columns of x and y values.
// Live-data buffers of the device layer.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "control/live_data/qv_wp_data_ring_buffer.h"
#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3
{

// Every operation runs under the plug-in mutex of the owning plug-in (the caller holds
// it). A copy reads exactly as the variable it was made from.
class cQvWpDataVariable
{
public:
    // Empty name, type 16 (own x column), no units, unsized columns.
    cQvWpDataVariable() = default;
    cQvWpDataVariable(const std::string& name, qv_wp_data_type type);

    // Appends (x, y); a full column overwrites its oldest value, a column of ring size 0
    // stores nothing. Sets flagChanged in every case. Never allocates.
    void pushDataLocked(double x, double y);
    // As pushDataLocked, except that a y equal to both newest stored y values only moves
    // the newest x (type 16) to x, so a flat curve keeps its first and its last point.
    // NaN never compares equal and is always appended.
    void pushDataAndReduceLocked(double x, double y);
    // The newest y and, for type 16, the newest x; false when the y column is empty.
    bool getLastValueLocked(double& x, double& y) const;
    // Overwrites the newest x and y and sets flagChanged; nothing when empty.
    void replaceLastValueLocked(double x, double y);

    // Oldest and newest value of a column; false when it is empty.
    bool getMinMax(const cQvWpDataRingBuffer<double>& column, double& first, double& last) const;
    // getMinMax of the x column; false for type 10.
    bool getMinMaxXLocked(double& first, double& last) const;
    bool getMinMaxYLocked(double& first, double& last) const;

    // Copies the values, oldest first, into `size` bytes: type 10 the y values; type 16
    // the x values into the first half and the y values into the second, each cut at
    // the half. A short destination receives the oldest values. 1 when `type` is not
    // the variable's type or neither 10 nor 16 (nothing written), else 0.
    int copyDataLocked(qv_wp_data_type type, void* destination, unsigned size) const;

    // Empties both columns (blocks stay) and sets flagChanged.
    void clearDataLocked();
    // Empties both columns; gives the y column (and for type 16 the x column) a block of
    // `points` values when its size differs; sets flagChanged. May throw std::bad_alloc.
    void resizeDataLocked(unsigned points);

    // Number of stored y values.
    std::uint32_t getNumberOfValues() const { return yData.count(); }

    // Text of the y unit for the viewer: storage that stays valid as long as the
    // variable lives, also after the unit text changes again (each distinct text that
    // was handed out is kept).
    const char* unitTextForViewerLocked();

    std::string name;
    qv_wp_data_type dataType = qv_wp_data_double_parameterized_double;
    cQvWpDataRingBuffer<double> xData;  // used only for type 16
    cQvWpDataRingBuffer<double> yData;
    bool flagChanged = true;  // values changed since the viewer last asked
    qv_wp_unit_type xUnit = qv_wp_unit_none;
    qv_wp_unit_type yUnit = qv_wp_unit_none;  // 1: the unit is unitText
    std::string unitText;

private:
    void appendLocked(double x, double y);
    // Type 16 with an x column of the y column's size (the sizing operations keep them
    // equal; the check keeps a column set up by hand from being written out of bounds).
    bool checkHasXColumn() const
    {
        return dataType == qv_wp_data_double_parameterized_double &&
               xData.capacity == yData.capacity;
    }

    std::list<std::string> unitTextsHandedOut;
};

}  // namespace qv3
