// One section of the live-data file: the curves of one device or module, pushed by
// its driver and read by the embedded viewer. Live-data buffers of the device layer.
#pragma once

#include <string>

#include "base/threads/qv_mutex.h"
#include "control/live_data/qv_wp_data_variable.h"
#include "control/live_data/qv_wp_plugin_section.h"

namespace qv3
{

class cQvWpDataFile;

extern template class cQvWpPluginSection<cQvWpDataFile, cQvWpDataVariable>;

// lockAnd... operations take the plug-in mutex, ...Locked ones and the property answers
// expect it held. Out-of-range variable indices change nothing.
class cQvWpDataSection : public cQvWpPluginSection<cQvWpDataFile, cQvWpDataVariable>
{
public:
    cQvWpDataSection(cQvWpDataFile* file, const std::string& name);

    // The plug-in mutex.
    cQvMutex& mutex() const;

    // Index of the variable of that name ("time" included), created when absent: type 16
    // in a section with own x columns; type 10 in a shared-time section, whose first
    // creation also creates "time" as variable 0. A new variable gets columns of
    // `bufferSize` points. May throw std::bad_alloc.
    unsigned findOrPushVariableLocked(const std::string& name, unsigned bufferSize);

    // Push (x, y) into variable `index` and mark the file changed. In a shared-time section
    // a push into variable 1 first appends x to "time" (variable 1 advances the time axis).
    void lockAndPushData(unsigned index, double x, double y);
    // As lockAndPushData, with the reduction of flat curves in a section with own x
    // columns (never in a shared-time section, whose columns must stay aligned).
    void lockAndPushDataAndReduce(unsigned index, double x, double y);
    // Newest x and y of variable `index`; false when it holds no value. In a shared-time
    // section x is the newest time stamp and may be written even when the result is false.
    bool lockAndGetLastValue(unsigned index, double& x, double& y);
    // Overwrites the newest point (own x columns only) and marks it changed.
    void lockAndReplaceLastValue(unsigned index, double x, double y);
    // Empties every variable, or one; blocks stay. Marks the file changed.
    void lockAndClearData();
    void lockAndClearData(unsigned index);
    // Marks the section closed: the viewer's next reload removes it. A section of a file
    // the viewer has already released is destroyed here, so the caller must drop its
    // link afterwards in either case.
    void lockAndCloseSection();
    // Units of variable `index`; in a shared-time section both units of "time" become
    // xUnit. The text form sets yUnit to 1. No change flag is set.
    void lockAndSetVariableUnits(unsigned index, qv_wp_unit_type xUnit, qv_wp_unit_type yUnit);
    void lockAndSetVariableUnits(unsigned index, qv_wp_unit_type xUnit,
                                 const std::string& unitText);
    // Empties every variable and gives its columns `points` points where the size differs.
    void resizeDataBuffersLocked(unsigned points);
    // 1 for a null destination, size 0 or an index out of range; else copyDataLocked.
    int copyVariableDataLocked(unsigned index, qv_wp_data_type type, void* destination,
                               unsigned size) const;

    // Answers of the viewer's property enumerations: 0 when the record was filled, 1 with
    // code 0 otherwise. Texts point at storage that lives as long as the section or the
    // variable. Reading the changed flag of a variable (number 6) clears it.
    int getSectionProperty(int n, _qv_wp_prop_type* property);
    int getVariableProperty(unsigned index, int n, _qv_wp_prop_type* property);

    std::string name;
    bool flagClosed = false;      // closed by its producer; removed at the next reload
    bool flagOwnXBuffers = true;  // false: shared time axis, variable 0 is "time"

private:
    void pushLocked(unsigned index, double x, double y, bool reduce);
};

}  // namespace qv3
