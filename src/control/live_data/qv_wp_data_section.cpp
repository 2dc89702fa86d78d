// One section of the live-data file: curve creation, pushes, units and the viewer's
// section and variable properties.
#include "control/live_data/qv_wp_data_section.h"

#include <utility>

#include "control/live_data/qv_wp_data_file.h"
#include "control/live_data/qv_wp_data_plugin.h"
#include "control/live_data/qv_wp_property_answer.h"

namespace qv3
{

template class cQvWpPluginSection<cQvWpDataFile, cQvWpDataVariable>;

using namespace qvWpPropertyAnswer;

cQvWpDataSection::cQvWpDataSection(cQvWpDataFile* file, const std::string& name)
    : cQvWpPluginSection(file), name(name)
{}

cQvMutex& cQvWpDataSection::mutex() const
{
    return m_file->mutex();
}

unsigned cQvWpDataSection::findOrPushVariableLocked(const std::string& variableName,
                                                    unsigned bufferSize)
{
    for (std::size_t i = 0; i < m_variables.size(); ++i)
        if (m_variables[i].name == variableName)
            return static_cast<unsigned>(i);
    // Sized before it is appended, so a failed allocation leaves the section unchanged.
    auto pushSized = [this, bufferSize](const std::string& text, qv_wp_data_type type) {
        cQvWpDataVariable variable(text, type);
        variable.resizeDataLocked(bufferSize);
        m_variables.push_back(std::move(variable));
    };
    if (flagOwnXBuffers) {
        pushSized(variableName, qv_wp_data_double_parameterized_double);
    } else {
        if (m_variables.empty())
            pushSized("time", qv_wp_data_double);
        pushSized(variableName, qv_wp_data_double);
    }
    return static_cast<unsigned>(m_variables.size() - 1);
}

void cQvWpDataSection::pushLocked(unsigned index, double x, double y, bool reduce)
{
    if (index >= m_variables.size())
        return;
    if (!flagOwnXBuffers) {
        // Every column must stay aligned with "time": no reduction here.
        if (index == 1)
            m_variables[0].pushDataLocked(x, x);
        m_variables[index].pushDataLocked(x, y);
    } else if (reduce) {
        m_variables[index].pushDataAndReduceLocked(x, y);
    } else {
        m_variables[index].pushDataLocked(x, y);
    }
    m_file->flagChanged = true;
}

void cQvWpDataSection::lockAndPushData(unsigned index, double x, double y)
{
    cQvWpProducerLock lock(*m_file->plugin());
    pushLocked(index, x, y, false);
}

void cQvWpDataSection::lockAndPushDataAndReduce(unsigned index, double x, double y)
{
    cQvWpProducerLock lock(*m_file->plugin());
    pushLocked(index, x, y, true);
}

bool cQvWpDataSection::lockAndGetLastValue(unsigned index, double& x, double& y)
{
    cQvWpProducerLock lock(*m_file->plugin());
    if (index >= m_variables.size())
        return false;
    if (flagOwnXBuffers)
        return m_variables[index].getLastValueLocked(x, y);
    const cQvWpDataRingBuffer<double>& time = m_variables[0].yData;
    if (time.count())
        x = time.data[time.newestIndex()];
    const cQvWpDataRingBuffer<double>& values = m_variables[index].yData;
    if (values.count() == 0)
        return false;
    y = values.data[values.newestIndex()];
    return true;
}

void cQvWpDataSection::lockAndReplaceLastValue(unsigned index, double x, double y)
{
    cQvWpProducerLock lock(*m_file->plugin());
    if (!flagOwnXBuffers || index >= m_variables.size())
        return;
    m_variables[index].replaceLastValueLocked(x, y);
    m_file->flagChanged = true;
}

void cQvWpDataSection::lockAndClearData()
{
    cQvWpProducerLock lock(*m_file->plugin());
    for (cQvWpDataVariable& variable : m_variables)
        variable.clearDataLocked();
    m_file->flagChanged = true;
}

void cQvWpDataSection::lockAndClearData(unsigned index)
{
    cQvWpProducerLock lock(*m_file->plugin());
    if (index >= m_variables.size())
        return;
    m_variables[index].clearDataLocked();
    m_file->flagChanged = true;
}

void cQvWpDataSection::lockAndCloseSection()
{
    cQvWpDataPlugin* plugin = m_file->plugin();
    cQvWpProducerLock lock(*plugin);
    flagClosed = true;
    m_file->flagChanged = true;
    // May destroy this section: nothing of it is touched afterwards.
    plugin->destroyReleasedSectionsLocked();
}

void cQvWpDataSection::lockAndSetVariableUnits(unsigned index, qv_wp_unit_type xUnit,
                                               qv_wp_unit_type yUnit)
{
    cQvWpProducerLock lock(*m_file->plugin());
    if (index >= m_variables.size())
        return;
    if (!flagOwnXBuffers)
        m_variables[0].xUnit = m_variables[0].yUnit = xUnit;
    m_variables[index].xUnit = xUnit;
    m_variables[index].yUnit = yUnit;
}

void cQvWpDataSection::lockAndSetVariableUnits(unsigned index, qv_wp_unit_type xUnit,
                                               const std::string& unitText)
{
    cQvWpProducerLock lock(*m_file->plugin());
    if (index >= m_variables.size())
        return;
    if (!flagOwnXBuffers)
        m_variables[0].xUnit = m_variables[0].yUnit = xUnit;
    m_variables[index].xUnit = xUnit;
    m_variables[index].yUnit = qv_wp_unit_text;
    m_variables[index].unitText = unitText;
}

void cQvWpDataSection::resizeDataBuffersLocked(unsigned points)
{
    for (cQvWpDataVariable& variable : m_variables)
        variable.resizeDataLocked(points);
}

int cQvWpDataSection::copyVariableDataLocked(unsigned index, qv_wp_data_type type,
                                             void* destination, unsigned size) const
{
    if (!destination || size == 0 || index >= m_variables.size())
        return 1;
    return m_variables[index].copyDataLocked(type, destination, size);
}

int cQvWpDataSection::getSectionProperty(int n, _qv_wp_prop_type* property)
{
    if (!property)
        return 1;
    property->id = qv_wp_prop_invalid;
    switch (n) {
    case 0:
        setInteger(property, qv_wp_prop_section_number_of_sweep_variables, flagOwnXBuffers ? 0 : 1);
        break;
    case 1:
        setInteger(property, qv_wp_prop_section_total_number_of_variables,
                   static_cast<std::int64_t>(m_variables.size()));
        break;
    case 2:
        setString(property, qv_wp_prop_section_name, name.c_str());
        break;
    case 3:
        // A live section always counts as changed; code 48 tells which curves did.
        setInteger(property, qv_wp_prop_section_changed, 1);
        break;
    case 4:
        setInteger(property, qv_wp_prop_section_identifier,
                   static_cast<std::int64_t>(sectionIdentifier));
        break;
    default:
        return 1;
    }
    return 0;
}

int cQvWpDataSection::getVariableProperty(unsigned index, int n, _qv_wp_prop_type* property)
{
    if (!property)
        return 1;
    property->id = qv_wp_prop_invalid;
    if (index >= m_variables.size())
        return 1;
    cQvWpDataVariable& variable = m_variables[index];
    switch (n) {
    case 0:
        setString(property, qv_wp_prop_variable_name, variable.name.c_str());
        break;
    case 1:
        setInteger(property, qv_wp_prop_variable_sweep_variable,
                   index == 0 && !flagOwnXBuffers ? 1 : 0);
        break;
    case 2:
        setInteger(property, qv_wp_prop_variable_data_type, variable.dataType);
        break;
    case 3:
        setInteger(property, qv_wp_prop_variable_number_of_values, variable.getNumberOfValues());
        break;
    case 4:
        setInteger(property, qv_wp_prop_variable_string_data_size, 0);
        break;
    case 5:
        if (variable.yUnit == qv_wp_unit_text)
            setString(property, qv_wp_prop_variable_y_axis_unit,
                      variable.unitTextForViewerLocked());
        else
            setInteger(property, qv_wp_prop_variable_y_axis_unit, variable.yUnit);
        break;
    case 6:
        setInteger(property, qv_wp_prop_variable_changed, variable.flagChanged ? 1 : 0);
        variable.flagChanged = false;
        break;
    case 7:
        setInteger(property, qv_wp_prop_variable_x_axis_unit, variable.xUnit);
        break;
    case 8:
        setString(property, qv_wp_prop_variable_plot_color, "");
        break;
    case 9:
        setString(property, qv_wp_prop_variable_plot_line_style, "solid_line");
        break;
    case 10:
        setString(property, qv_wp_prop_variable_plot_symbol, "no_symbol");
        break;
    default:
        return 1;
    }
    return 0;
}

}  // namespace qv3
