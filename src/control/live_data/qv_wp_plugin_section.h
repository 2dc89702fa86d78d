// Generic part of a section of a data plug-in: its curves, its owning file and the
// identifier the viewer gives it. Live-data buffers of the device layer.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3
{

// Every operation expects the plug-in mutex held by the caller. Variables live in a
// deque so that appending one never moves the others: links to them and the texts
// handed to the viewer stay valid while more curves are created.
template <class File, class Variable>
class cQvWpPluginSection
{
public:
    explicit cQvWpPluginSection(File* file) : m_file(file) {}
    cQvWpPluginSection(const cQvWpPluginSection&) = delete;
    cQvWpPluginSection& operator=(const cQvWpPluginSection&) = delete;

    std::deque<Variable>& variables() { return m_variables; }
    const std::deque<Variable>& variables() const { return m_variables; }
    File* file() const { return m_file; }
    std::uint64_t getSectionIdentifier() const { return sectionIdentifier; }
    unsigned getNumberOfVariables() const { return static_cast<unsigned>(m_variables.size()); }

    // Property 38 (section identifier) with value type 13 stores the integer: 0.
    // Anything else, or null: 1 and nothing changes.
    int setSectionProperty(const _qv_wp_prop_type* property)
    {
        if (!property || property->id != qv_wp_prop_section_identifier ||
            property->data_type != qv_wp_data_int)
            return 1;
        sectionIdentifier = static_cast<std::uint64_t>(property->integer_value);
        return 0;
    }

    // A plug-in answers its own properties; the generic part has none (code 0, 1).
    int getSectionProperty(int /*n*/, _qv_wp_prop_type* property)
    {
        if (property)
            property->id = qv_wp_prop_invalid;
        return 1;
    }
    int getVariableProperty(unsigned /*index*/, int /*n*/, _qv_wp_prop_type* property)
    {
        if (property)
            property->id = qv_wp_prop_invalid;
        return 1;
    }
    void copyVariableDataDouble(unsigned /*index*/, const double* /*values*/, unsigned /*size*/) {}

    void setErrorMessage(const std::string& text) { m_file->setErrorMessage(text); }

    // Appends a variable with an empty name, type 16, unsized columns and no units.
    Variable* pushVariable()
    {
        m_variables.emplace_back();
        return &m_variables.back();
    }
    Variable* pushVariable(const std::string& name, qv_wp_data_type type)
    {
        m_variables.emplace_back(name, type);
        return &m_variables.back();
    }
    // Shrinks the list to n, or grows it with variables as from pushVariable().
    void setNumberOfVariables(unsigned n) { m_variables.resize(n); }

protected:
    File* m_file;
    std::deque<Variable> m_variables;

public:
    std::uint64_t sectionIdentifier = 0;  // given by the viewer (property 38)
};

}  // namespace qv3
