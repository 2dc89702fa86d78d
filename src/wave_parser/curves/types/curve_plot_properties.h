// Typed property lists of data files, sections and curves (waveform data): run
// parameters, temperature, x start and step, plot style hints, free name/value pairs.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "wave_parser/curves/types/curve_plot_data_codes.h"

namespace qv3
{
namespace curvePlotProperties
{

// Kind of a property. Stored with sections and exchanged through the data interface:
// never renumber; a new kind goes at the end.
enum property_type : std::uint32_t
{
    property_none = 0,
    property_user_defined = 1,   // identified by its own name
    property_run_parameter = 2,  // name and value of a run (step) parameter
    property_run_index = 3,
    property_alter_index = 4,
    property_temperature = 5,  // real: degrees centigrade
    property_file_name = 6,
    property_analysis_type = 7,
    property_analysis_name = 8,
    property_x_start = 9,  // first x of equidistant data
    property_x_stop = 10,
    property_x_step = 11,         // x increment of equidistant data
    property_x_name = 12,         // text: name of the x axis
    property_x_unit = 13,         // text: unit of the x axis
    property_scale = 14,          // real: value scale factor
    property_variable_type = 15,  // text, or an integer VCD variable type
    property_expression = 16,
    property_color = 17,  // text: plot colour
    property_line_style = 18,
    property_symbol = 19,
    property_initial_section = 20,
    property_initial_curve = 21,
    property_model = 22,
    property_region = 23,
    property_assert = 24,
    property_instance = 25,
    property_assert_expression = 26,
    property_severity = 27,
    property_status = 28,
    property_used_by_link_to_schematic = 29,
    property_parent_section_id = 30,
    property_file_variant = 31
};

// Display text of a kind ("Temperature"); "" for 0, 1, 12, 13 and unknown kinds.
std::string property_type_to_string(property_type kind);

// Integer value of a property whose integer is not set.
constexpr long long unset_integer = -2147483647LL;

// One property: a kind, a name (the property's own name for kind 1, an optional
// sub-label otherwise) and a text, real, complex or integer value. Unset reals are
// NaN, an unset integer is unset_integer, unset texts are empty.
class cProperty
{
public:
    cProperty();
    cProperty(property_type kind, long long value);
    cProperty(property_type kind, double re);
    cProperty(property_type kind, double re, double im);
    cProperty(property_type kind, const std::string& name, double re);
    cProperty(property_type kind, const std::string& name, double re, double im);
    cProperty(property_type kind, const std::string& text);
    cProperty(property_type kind, const std::string& name, const std::string& text);
    // User-named properties (kind 1).
    cProperty(const std::string& name, long long value);
    cProperty(const std::string& name, float re);
    cProperty(const std::string& name, double re);
    cProperty(const std::string& name, double re, double im);
    cProperty(const std::string& name, const std::string& text);
    cProperty(const std::string& name, const std::string& text, double re);
    cProperty(const std::string& name, const std::string& text, double re, double im);

    // A real: real set, imaginary NaN. A complex: both set. An integer: integer set.
    bool isInteger() const;
    bool isDouble() const;
    bool isComplex() const;
    // Text empty, real and integer unset.
    bool isEmpty() const;
    void clear();
    // Same kind and same name.
    bool corresponds(const cProperty& other) const;
    // Every field equal; two NaN reals count as equal.
    bool operator==(const cProperty& other) const;

    // Display text of the kind; for kind 1 the property's name.
    std::string getTypeAsString() const;
    // Name of a VCD variable type ("wire" for 17); "" outside 0 to 19.
    static std::string convertVcdVariableTypeToString(long long type);

    // Text forms: "Temperature : 27", "Run Parameter : vdd = 1.8", "(1,2)".
    void dumpProperty(std::ostream& out) const;
    void dumpValue(std::ostream& out) const;
    void dumpNumericValue(std::ostream& out) const;
    // As dumpNumericValue, also giving the real and imaginary values.
    void dumpNumericValue(std::ostream& out, double& re, double& im) const;

    property_type mType = property_none;
    std::string mName;
    std::string mText;
    double mReal = std::numeric_limits<double>::quiet_NaN();
    double mImag = std::numeric_limits<double>::quiet_NaN();
    long long mInteger = unset_integer;
};

}  // namespace curvePlotProperties

// An ordered list of properties in insertion order. Entries are not unique: searches
// take the first match, merges replace the first entry of the same kind and name.
// No lock: the owner of the file, section or curve serialises access.
class cCurvePlotProperties
{
public:
    using cProperty = curvePlotProperties::cProperty;
    using property_type = curvePlotProperties::property_type;

    cCurvePlotProperties() = default;

    unsigned getNbOfProperties() const;
    const std::vector<cProperty>& getProperties() const { return mProperties; }

    // Each appends one entry built by the cProperty constructor of the same arguments
    // and returns its index.
    unsigned addProperty(const std::string& name, const std::string& text);
    unsigned addProperty(const std::string& name, long long value);
    unsigned addProperty(const std::string& name, float re);
    unsigned addProperty(const std::string& name, double re);
    unsigned addProperty(const std::string& name, double re, double im);
    unsigned addProperty(const std::string& name, const std::string& text, double re);
    unsigned addProperty(const std::string& name, const std::string& text, double re, double im);
    unsigned addProperty(property_type kind, double re);
    unsigned addProperty(property_type kind, long long value);
    unsigned addProperty(property_type kind, double re, double im);
    unsigned addProperty(property_type kind, const std::string& text);
    unsigned addProperty(property_type kind, const std::string& name, const std::string& text);
    unsigned addProperty(property_type kind, const std::string& name, double re);
    unsigned addProperty(property_type kind, const std::string& name, double re, double im);
    unsigned addProperty(const cProperty& property);

    // For each entry of other in order: overwrites the first entry of the same kind and
    // name, or appends it. Both behave alike.
    void appendNewProperties(const cCurvePlotProperties& other);
    void mergeProperties(const cCurvePlotProperties& other);
    // Removes the first entry of that name, whatever its kind.
    void removeProperty(const std::string& name);
    // Removes the entries at the indices as they stood before the call, taking the
    // vector from its end; indices past the list are ignored.
    void removeProperties(const std::vector<unsigned>& indices);
    void clearProperties();

    // First entry of the kind, or null.
    const cProperty* findProperty(property_type kind) const;
    cProperty* findProperty(property_type kind);
    // First kind-1 entry of that name, or null.
    const cProperty* findStringDefinedProperty(const std::string& name) const;
    // First entry of the kind that holds a real; value unchanged when there is none.
    bool findDoubleProperty(property_type kind, double& value) const;
    bool findTemperatureProperty(double& value) const;
    // x start and step of equidistant data (NaN when not given; later entries win).
    void getXStartAndStep(double& start, double& step) const;
    // Name and unit of the x axis (empty when not given; later entries win).
    void getXNameAndUnit(std::string& name, std::string& unit) const;
    // Plot style hints; true when at least one was given.
    bool getCurvePlotProperties(std::string& colour, std::string& lineStyle,
                                std::string& symbol) const;
    // Text of the first variable-type entry, or the VCD name of its integer.
    std::string getVcdVariableTypeAsString() const;

    // The index-th entry in display order, which skips run parameters; false past the
    // end (index then lowered once per entry shown).
    bool getProperty(int& index, cProperty& out) const;
    // The same as display texts: name, text and value, with the storage code telling
    // which of them hold the value (2 text, 5 text and number, 18 number).
    bool getProperty(int& index, curvePlotProperties::data_type& type, std::string& name,
                     std::string& text, double& value) const;

    // Writes the entries with dumpProperty, one a line. all false skips the hidden
    // kinds (run parameters, plot style, link and parent ids). Returns whether the
    // stream holds text before or from this call (or lineBreakFirst).
    bool dumpProperties(std::stringstream& out, bool lineBreakFirst, bool all) const;
    // The whole list on standard output.
    void pProperties() const;

private:
    std::vector<cProperty> mProperties;
};

}  // namespace qv3
