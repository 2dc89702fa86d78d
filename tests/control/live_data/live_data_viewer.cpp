// A viewer-like client of the live-data plug-in for the tests.
#include "live_data_viewer.h"

#include <utility>

namespace qvtest
{

namespace
{

// Longest property list a test plug-in may give before the list counts as endless.
constexpr int propertyLimit = 1000;

std::string text(const _qv_wp_prop_type& property)
{
    return property.string_value ? property.string_value : "";
}

}  // namespace

std::vector<std::pair<int, std::string>> cLiveViewer::readPluginProperties() const
{
    std::vector<std::pair<int, std::string>> result;
    for (int n = 0; n < propertyLimit; ++n) {
        _qv_wp_prop_type property{};
        table.get_plugin_property(table.plugin_context, n, &property);
        if (property.id == qv_wp_prop_invalid)
            break;
        result.emplace_back(property.id, text(property));
    }
    return result;
}

bool cLiveViewer::open(const std::string& name)
{
    fileHandle = table.parser_parse_file(table.plugin_context, name.c_str());
    sections.clear();
    if (fileHandle)
        readFile();
    return fileHandle != nullptr;
}

cLiveViewer::reload_result cLiveViewer::reload()
{
    if (table.parser_reload_file(table.plugin_context, fileHandle) != 0) {
        _qv_wp_prop_type property{};
        table.parser_get_file_property(table.plugin_context, fileHandle, 0, &property);
        const bool end = property.id == qv_wp_prop_file_closed && property.integer_value != 0;
        return end ? reload_end_of_file : reload_failed;
    }
    readFile();
    return reload_ok;
}

int cLiveViewer::release()
{
    const int result = table.parser_release_file(table.plugin_context, fileHandle);
    fileHandle = nullptr;
    sections.clear();
    return result;
}

const cLiveSection* cLiveViewer::findSection(const std::string& name) const
{
    for (const cLiveSection& section : sections)
        if (section.name == name)
            return &section;
    return nullptr;
}

void cLiveViewer::readFile()
{
    fileProperties.clear();
    for (int n = 0;; ++n) {
        if (n == propertyLimit) {
            fault = "endless file property list";
            return;
        }
        _qv_wp_prop_type property{};
        table.parser_get_file_property(table.plugin_context, fileHandle, n, &property);
        if (property.id == qv_wp_prop_invalid)
            break;
        fileProperties[property.id] = property.integer_value;
    }
    const std::int64_t count = fileProperties.count(qv_wp_prop_file_number_of_sections)
                                   ? fileProperties[qv_wp_prop_file_number_of_sections]
                                   : 0;
    std::vector<cLiveSection> previous = std::move(sections);
    sections.clear();
    for (int i = 0; i < count; ++i) {
        void* handle = table.get_section_handle(table.plugin_context, fileHandle, i);
        if (!handle)
            continue;
        cLiveSection section;
        for (cLiveSection& old : previous)
            if (old.handle == handle)
                section = std::move(old);
        section.handle = handle;
        auto [entry, added] = identifiers.try_emplace(handle, nextIdentifier);
        if (added)
            ++nextIdentifier;
        _qv_wp_prop_type identifier{};
        identifier.id = qv_wp_prop_section_identifier;
        identifier.data_type = qv_wp_data_int;
        identifier.integer_value = static_cast<std::int64_t>(entry->second);
        table.set_section_property(table.plugin_context, fileHandle, handle, &identifier);
        readSection(section);
        sections.push_back(std::move(section));
    }
}

void cLiveViewer::readSection(cLiveSection& section)
{
    const std::string oldName = section.name;
    for (int n = 0;; ++n) {
        if (n == propertyLimit) {
            fault = "endless section property list";
            return;
        }
        _qv_wp_prop_type property{};
        table.get_section_property(table.plugin_context, fileHandle, section.handle, n, &property);
        if (property.id == qv_wp_prop_invalid)
            break;
        switch (property.id) {
        case qv_wp_prop_section_name:
            section.name = text(property);
            break;
        case qv_wp_prop_section_number_of_sweep_variables:
            section.sweepVariables = property.integer_value;
            break;
        case qv_wp_prop_section_total_number_of_variables:
            section.variables = property.integer_value;
            break;
        case qv_wp_prop_section_changed:
            section.changed = property.integer_value;
            break;
        case qv_wp_prop_section_identifier:
            section.identifier = property.integer_value;
            break;
        default:
            fault = "unexpected section property " + std::to_string(property.id);
        }
    }
    // A new section at the address of a removed one starts afresh.
    if (!oldName.empty() && oldName != section.name)
        section.curves.clear();
    section.curves.resize(static_cast<std::size_t>(section.variables < 0 ? 0 : section.variables));
    for (std::size_t i = 0; i < section.curves.size(); ++i)
        readCurve(section, static_cast<int>(i), section.curves[i]);
}

void cLiveViewer::readCurve(cLiveSection& section, int index, cLiveCurve& curve)
{
    curve.properties = 0;
    curve.changed = -1;
    for (int n = 0;; ++n) {
        if (n == propertyLimit) {
            fault = "endless curve property list";
            return;
        }
        _qv_wp_prop_type property{};
        table.get_variable_property(table.plugin_context, fileHandle, section.handle, index, n,
                                    &property);
        if (property.id == qv_wp_prop_invalid)
            break;
        ++curve.properties;
        const std::int64_t value = property.integer_value;
        switch (property.id) {
        case qv_wp_prop_variable_name:
            curve.name = text(property);
            break;
        case qv_wp_prop_variable_sweep_variable:
            curve.sweep = value;
            break;
        case qv_wp_prop_variable_data_type:
            curve.dataType = value;
            break;
        case qv_wp_prop_variable_number_of_values:
            curve.count = value;
            break;
        case qv_wp_prop_variable_string_data_size:
            curve.stringSize = value;
            break;
        case qv_wp_prop_variable_changed:
            curve.changed = value;
            break;
        case qv_wp_prop_variable_x_axis_unit:
            curve.xUnit = value;
            break;
        case qv_wp_prop_variable_plot_color:
            curve.color = text(property);
            break;
        case qv_wp_prop_variable_plot_line_style:
            curve.lineStyle = text(property);
            break;
        case qv_wp_prop_variable_plot_symbol:
            curve.symbol = text(property);
            break;
        case qv_wp_prop_variable_y_axis_unit:
            if (property.data_type == qv_wp_data_string) {
                curve.yUnit = -1;
                curve.yUnitText = text(property);
            } else {
                curve.yUnit = value;
                curve.yUnitText.clear();
            }
            break;
        default:
            fault = "unexpected curve property " + std::to_string(property.id);
        }
    }
    if (curve.changed != 1 && curve.loads > 0)
        return;
    ++curve.loads;
    curve.x.clear();
    curve.y.clear();
    if (curve.count <= 0)
        return;
    const auto n = static_cast<std::size_t>(curve.count);
    const bool pairs = curve.dataType == qv_wp_data_double_parameterized_double;
    std::vector<double> buffer(pairs ? 2 * n : n);
    const int result = table.copy_variable_data(
        table.plugin_context, fileHandle, section.handle, index, static_cast<int>(curve.dataType),
        buffer.data(), static_cast<unsigned>(buffer.size() * sizeof(double)));
    if (result != 0) {
        fault = "copy of curve " + curve.name + " failed";
        return;
    }
    if (pairs) {
        curve.x.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
        curve.y.assign(buffer.begin() + static_cast<std::ptrdiff_t>(n), buffer.end());
    } else {
        curve.y = std::move(buffer);
    }
}

}  // namespace qvtest
