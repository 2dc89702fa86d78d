// Typed property lists: records, searches, merges and text forms.
#include "wave_parser/curves/types/curve_plot_properties.h"

#include <cmath>
#include <iostream>
#include <locale>
#include <iterator>
#include <ostream>
#include <utility>

namespace qv3
{
namespace curvePlotProperties
{

namespace
{

constexpr double notSet = std::numeric_limits<double>::quiet_NaN();

bool sameReal(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

void writeComplex(std::ostream& out, double re, double im)
{
    out << "(" << re << "," << im << ")";
}

// Kinds left out of the filtered dump.
bool isHiddenKind(property_type kind)
{
    return kind == property_run_parameter || kind == property_color ||
           kind == property_line_style || kind == property_symbol ||
           kind == property_used_by_link_to_schematic || kind == property_parent_section_id;
}

// Reals in display texts: default stream form, independent of the global locale.
std::string realText(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

}  // namespace

std::string property_type_to_string(property_type kind)
{
    static const char* const texts[] = {"",
                                        "",
                                        "Run Parameter",
                                        "Run Index",
                                        "Alter Index",
                                        "Temperature",
                                        "File Name",
                                        "Analysis Type",
                                        "Analysis Name",
                                        "X Start",
                                        "X Stop",
                                        "X Step",
                                        "",
                                        "",
                                        "Scale",
                                        "Variable Type",
                                        "Expression",
                                        "Color",
                                        "Line Style",
                                        "Symbol",
                                        "Initial Section",
                                        "Initial Curve",
                                        "Model",
                                        "Region",
                                        "Assert",
                                        "Instance",
                                        "Expression",
                                        "Severity",
                                        "Status",
                                        "Used By Link To Schematic",
                                        "Parent Section Id",
                                        "File Variant"};
    return kind < std::size(texts) ? texts[kind] : "";
}

cProperty::cProperty() = default;

cProperty::cProperty(property_type kind, long long value) : mType(kind), mInteger(value) {}

cProperty::cProperty(property_type kind, double re) : mType(kind), mReal(re) {}

cProperty::cProperty(property_type kind, double re, double im) : mType(kind), mReal(re), mImag(im)
{}

cProperty::cProperty(property_type kind, const std::string& name, double re)
    : mType(kind), mName(name), mReal(re)
{}

cProperty::cProperty(property_type kind, const std::string& name, double re, double im)
    : mType(kind), mName(name), mReal(re), mImag(im)
{}

cProperty::cProperty(property_type kind, const std::string& text) : mType(kind), mText(text) {}

cProperty::cProperty(property_type kind, const std::string& name, const std::string& text)
    : mType(kind), mName(name), mText(text)
{}

cProperty::cProperty(const std::string& name, long long value)
    : mType(property_user_defined), mName(name), mInteger(value)
{}

cProperty::cProperty(const std::string& name, float re)
    : mType(property_user_defined), mName(name), mReal(static_cast<double>(re))
{}

cProperty::cProperty(const std::string& name, double re)
    : mType(property_user_defined), mName(name), mReal(re)
{}

cProperty::cProperty(const std::string& name, double re, double im)
    : mType(property_user_defined), mName(name), mReal(re), mImag(im)
{}

cProperty::cProperty(const std::string& name, const std::string& text)
    : mType(property_user_defined), mName(name), mText(text)
{}

cProperty::cProperty(const std::string& name, const std::string& text, double re)
    : mType(property_user_defined), mName(name), mText(text), mReal(re)
{}

cProperty::cProperty(const std::string& name, const std::string& text, double re, double im)
    : mType(property_user_defined), mName(name), mText(text), mReal(re), mImag(im)
{}

bool cProperty::isInteger() const
{
    return mInteger != unset_integer;
}

bool cProperty::isDouble() const
{
    return !std::isnan(mReal) && std::isnan(mImag);
}

bool cProperty::isComplex() const
{
    return !std::isnan(mReal) && !std::isnan(mImag);
}

bool cProperty::isEmpty() const
{
    return mText.empty() && std::isnan(mReal) && !isInteger();
}

void cProperty::clear()
{
    *this = cProperty();
}

bool cProperty::corresponds(const cProperty& other) const
{
    return mType == other.mType && mName == other.mName;
}

bool cProperty::operator==(const cProperty& other) const
{
    return mType == other.mType && mName == other.mName && mText == other.mText &&
           sameReal(mReal, other.mReal) && sameReal(mImag, other.mImag) &&
           mInteger == other.mInteger;
}

std::string cProperty::getTypeAsString() const
{
    return mType == property_user_defined ? mName : property_type_to_string(mType);
}

std::string cProperty::convertVcdVariableTypeToString(long long type)
{
    static const char* const texts[] = {"",         "event", "integer", "parameter", "real",
                                        "realtime", "reg",   "supply0", "supply1",   "time",
                                        "triand",   "trior", "trireg",  "tri0",      "tri1",
                                        "tri",      "wand",  "wire",    "wor",       "port"};
    if (type < 0 || type >= static_cast<long long>(std::size(texts)))
        return std::string();
    return texts[type];
}

void cProperty::dumpNumericValue(std::ostream& out) const
{
    if (std::isnan(mReal)) {
        if (isInteger())
            out << mInteger;
        else if (mType != property_user_defined)
            out << mText;
    } else if (std::isnan(mImag)) {
        out << mReal;
    } else {
        writeComplex(out, mReal, mImag);
    }
}

void cProperty::dumpNumericValue(std::ostream& out, double& re, double& im) const
{
    dumpNumericValue(out);
    re = mReal;
    im = mImag;
}

void cProperty::dumpValue(std::ostream& out) const
{
    if (mType == property_variable_type && mText.empty()) {
        out << convertVcdVariableTypeToString(mInteger);
        return;
    }
    // The label before " = ": the text of a user-named entry, the sub-label of others.
    const bool user = mType == property_user_defined;
    const std::string& label = user ? mText : mName;
    if (label.empty()) {
        dumpNumericValue(out);
        return;
    }
    out << label;
    if (std::isnan(mReal)) {
        if (isInteger())
            out << " = " << mInteger;
        else if (!user && !mText.empty())
            out << " = " << mText;
    } else if (std::isnan(mImag)) {
        out << " = " << mReal;
    } else {
        out << " = ";
        writeComplex(out, mReal, mImag);
    }
}

void cProperty::dumpProperty(std::ostream& out) const
{
    out << getTypeAsString() << " : ";
    dumpValue(out);
}

}  // namespace curvePlotProperties

using namespace curvePlotProperties;

unsigned cCurvePlotProperties::getNbOfProperties() const
{
    return static_cast<unsigned>(mProperties.size());
}

unsigned cCurvePlotProperties::addProperty(const cProperty& property)
{
    mProperties.push_back(property);
    return static_cast<unsigned>(mProperties.size() - 1);
}

unsigned cCurvePlotProperties::addProperty(const std::string& name, const std::string& text)
{
    return addProperty(cProperty(name, text));
}

unsigned cCurvePlotProperties::addProperty(const std::string& name, long long value)
{
    return addProperty(cProperty(name, value));
}

unsigned cCurvePlotProperties::addProperty(const std::string& name, float re)
{
    return addProperty(cProperty(name, re));
}

unsigned cCurvePlotProperties::addProperty(const std::string& name, double re)
{
    return addProperty(cProperty(name, re));
}

unsigned cCurvePlotProperties::addProperty(const std::string& name, double re, double im)
{
    return addProperty(cProperty(name, re, im));
}

unsigned cCurvePlotProperties::addProperty(const std::string& name, const std::string& text,
                                           double re)
{
    return addProperty(cProperty(name, text, re));
}

unsigned cCurvePlotProperties::addProperty(const std::string& name, const std::string& text,
                                           double re, double im)
{
    return addProperty(cProperty(name, text, re, im));
}

unsigned cCurvePlotProperties::addProperty(property_type kind, double re)
{
    return addProperty(cProperty(kind, re));
}

unsigned cCurvePlotProperties::addProperty(property_type kind, long long value)
{
    return addProperty(cProperty(kind, value));
}

unsigned cCurvePlotProperties::addProperty(property_type kind, double re, double im)
{
    return addProperty(cProperty(kind, re, im));
}

unsigned cCurvePlotProperties::addProperty(property_type kind, const std::string& text)
{
    return addProperty(cProperty(kind, text));
}

unsigned cCurvePlotProperties::addProperty(property_type kind, const std::string& name,
                                           const std::string& text)
{
    return addProperty(cProperty(kind, name, text));
}

unsigned cCurvePlotProperties::addProperty(property_type kind, const std::string& name, double re)
{
    return addProperty(cProperty(kind, name, re));
}

unsigned cCurvePlotProperties::addProperty(property_type kind, const std::string& name, double re,
                                           double im)
{
    return addProperty(cProperty(kind, name, re, im));
}

void cCurvePlotProperties::appendNewProperties(const cCurvePlotProperties& other)
{
    // Copied first, so that merging a list into itself is well defined.
    const std::vector<cProperty> incoming = other.mProperties;
    for (const cProperty& property : incoming) {
        bool replaced = false;
        for (cProperty& own : mProperties) {
            if (own.corresponds(property)) {
                own = property;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            mProperties.push_back(property);
    }
}

void cCurvePlotProperties::mergeProperties(const cCurvePlotProperties& other)
{
    appendNewProperties(other);
}

void cCurvePlotProperties::removeProperty(const std::string& name)
{
    for (auto it = mProperties.begin(); it != mProperties.end(); ++it) {
        if (it->mName == name) {
            mProperties.erase(it);
            return;
        }
    }
}

void cCurvePlotProperties::removeProperties(const std::vector<unsigned>& indices)
{
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        if (*it < mProperties.size())
            mProperties.erase(mProperties.begin() + *it);
    }
}

void cCurvePlotProperties::clearProperties()
{
    mProperties.clear();
}

const cProperty* cCurvePlotProperties::findProperty(property_type kind) const
{
    for (const cProperty& property : mProperties) {
        if (property.mType == kind)
            return &property;
    }
    return nullptr;
}

cProperty* cCurvePlotProperties::findProperty(property_type kind)
{
    return const_cast<cProperty*>(std::as_const(*this).findProperty(kind));
}

const cProperty* cCurvePlotProperties::findStringDefinedProperty(const std::string& name) const
{
    for (const cProperty& property : mProperties) {
        if (property.mType == property_user_defined && property.mName == name)
            return &property;
    }
    return nullptr;
}

bool cCurvePlotProperties::findDoubleProperty(property_type kind, double& value) const
{
    for (const cProperty& property : mProperties) {
        if (property.mType == kind && property.isDouble()) {
            value = property.mReal;
            return true;
        }
    }
    return false;
}

bool cCurvePlotProperties::findTemperatureProperty(double& value) const
{
    return findDoubleProperty(property_temperature, value);
}

void cCurvePlotProperties::getXStartAndStep(double& start, double& step) const
{
    start = notSet;
    step = notSet;
    const auto take = [](const cProperty& property, double& value) {
        if (property.isDouble())
            value = property.mReal;
        if (property.isInteger())
            value = static_cast<double>(property.mInteger);
    };
    for (const cProperty& property : mProperties) {
        const bool user = property.mType == property_user_defined;
        if (property.mType == property_x_start || (user && property.mName == "wf_start_offset"))
            take(property, start);
        else if (property.mType == property_x_step || (user && property.mName == "wf_increment"))
            take(property, step);
    }
}

void cCurvePlotProperties::getXNameAndUnit(std::string& name, std::string& unit) const
{
    name.clear();
    unit.clear();
    for (const cProperty& property : mProperties) {
        const bool user = property.mType == property_user_defined;
        if (property.mType == property_x_name || (user && property.mName == "wf_xname"))
            name = property.mText;
        else if (property.mType == property_x_unit || (user && property.mName == "wf_xunit_string"))
            unit = property.mText;
    }
}

bool cCurvePlotProperties::getCurvePlotProperties(std::string& colour, std::string& lineStyle,
                                                  std::string& symbol) const
{
    bool found = false;
    for (const cProperty& property : mProperties) {
        std::string* target = nullptr;
        if (property.mType == property_color)
            target = &colour;
        else if (property.mType == property_line_style)
            target = &lineStyle;
        else if (property.mType == property_symbol)
            target = &symbol;
        if (target != nullptr) {
            *target = property.mText;
            found = true;
        }
    }
    return found;
}

std::string cCurvePlotProperties::getVcdVariableTypeAsString() const
{
    const cProperty* property = findProperty(property_variable_type);
    if (property == nullptr)
        return std::string();
    if (!property->mText.empty())
        return property->mText;
    return cProperty::convertVcdVariableTypeToString(property->mInteger);
}

bool cCurvePlotProperties::getProperty(int& index, cProperty& out) const
{
    for (const cProperty& property : mProperties) {
        if (property.mType == property_run_parameter)
            continue;
        if (index == 0) {
            out = property;
            return true;
        }
        --index;
    }
    return false;
}

bool cCurvePlotProperties::getProperty(int& index, data_type& type, std::string& name,
                                       std::string& text, double& value) const
{
    cProperty property;
    if (!getProperty(index, property))
        return false;
    name = property.getTypeAsString();
    const std::string complexText =
        "(" + realText(property.mReal) + "," + realText(property.mImag) + ")";
    if (!property.mText.empty()) {
        text = property.mText;
        type = data_string_double;
        if (property.isComplex()) {
            text += " = " + complexText;
            type = data_string;
        } else if (property.isDouble()) {
            value = property.mReal;
        } else if (property.isInteger()) {
            value = static_cast<double>(property.mInteger);
        } else {
            type = data_string;
        }
        return true;
    }
    type = data_double;
    if (property.isComplex()) {
        text = complexText;
        type = data_string;
    } else if (property.isDouble()) {
        value = property.mReal;
    } else if (property.isInteger()) {
        value = static_cast<double>(property.mInteger);
    } else {
        text.clear();
        type = data_string;
    }
    return true;
}

bool cCurvePlotProperties::dumpProperties(std::stringstream& out, bool lineBreakFirst,
                                          bool all) const
{
    bool started = lineBreakFirst || !out.str().empty();
    if (mProperties.empty())
        return started;
    if (all) {
        if (started)
            out << "\n";
        for (std::size_t i = 0; i < mProperties.size(); ++i) {
            if (i > 0)
                out << "\n";
            mProperties[i].dumpProperty(out);
        }
        return true;
    }
    for (const cProperty& property : mProperties) {
        if (isHiddenKind(property.mType))
            continue;
        if (started)
            out << "\n";
        property.dumpProperty(out);
        started = true;
    }
    return started;
}

void cCurvePlotProperties::pProperties() const
{
    std::stringstream out;
    dumpProperties(out, false, true);
    std::cout << out.str() << std::endl;
}

}  // namespace qv3
