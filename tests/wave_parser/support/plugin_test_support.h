// Test support of the reader/writer plug-ins: copies of the scripted plug-in library under
// plug-in names, a fixture with a container, a string logger and a scripted plug-in
// registered from its table, and builders of scripted files, sections and curves.
#pragma once

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_curve_reader.h"
#include "plugin/scripted_plugin.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/plugins/curve_plot_parser_plugin.h"

namespace qvtest
{

// A copy of a built plug-in library in a folder, opened by the test as well so that the
// test reaches the script of exactly that copy (the loader hands the container the same
// instance). Closed again when the object goes; the container must have let it go first.
class cPluginLibraryCopy
{
public:
    cPluginLibraryCopy(const cTemporaryDirectory& directory, const std::string& name,
                       const std::string& built = QV_TEST_WP_PLUGIN)
        : path(directory / name)
    {
        std::filesystem::copy_file(built, path);
    }
    ~cPluginLibraryCopy()
    {
        if (handle != nullptr)
            dlclose(handle);
    }
    cPluginLibraryCopy(const cPluginLibraryCopy&) = delete;
    cPluginLibraryCopy& operator=(const cPluginLibraryCopy&) = delete;

    // The script of this copy (the library is opened on first use).
    cScriptedPlugin& script()
    {
        if (handle == nullptr)
            handle = dlopen(path.c_str(), RTLD_NOW);
        EXPECT_NE(handle, nullptr) << dlerror();
        using cGet = cScriptedPlugin* (*)();
        return *reinterpret_cast<cGet>(dlsym(handle, "qv_test_wp_plugin_script"))();
    }

    std::string path;
    void* handle = nullptr;
};

// Property builders.
inline cProp intProp(int id, std::int64_t value)
{
    return cProp::integer_(id, value);
}
inline cProp textProp(int id, const std::string& value)
{
    return cProp::text_(id, value);
}

// A curve of the script: its name, interface data type, count and values (iterator values
// of value type 10 and the same as a y block and as copy bytes).
inline cCurve scriptedCurve(const std::string& name, const std::vector<double>& values,
                            bool sweep = false, int dataType = qv_wp_data_double)
{
    cCurve curve;
    curve.properties = {
        textProp(qv_wp_prop_variable_name, name), intProp(qv_wp_prop_variable_data_type, dataType),
        intProp(qv_wp_prop_variable_number_of_values, static_cast<std::int64_t>(values.size()))};
    if (sweep)
        curve.properties.push_back(intProp(qv_wp_prop_variable_sweep_variable, 1));
    for (const double v : values)
        curve.iteratorValues.push_back(cValue{qv_wp_data_double, v, std::string(), 0.0});
    curve.yBlock.resize(values.size() * sizeof(double));
    if (!values.empty())
        std::memcpy(curve.yBlock.data(), values.data(), curve.yBlock.size());
    curve.copyBytes = curve.yBlock;
    return curve;
}

// A section "name" whose property 35 counts its curves.
inline cSection scriptedSection(const std::string& name, std::vector<cCurve> curves)
{
    cSection section;
    section.properties = {textProp(qv_wp_prop_section_name, name),
                          intProp(qv_wp_prop_section_total_number_of_variables,
                                  static_cast<std::int64_t>(curves.size()))};
    section.curves = std::move(curves);
    return section;
}

// A file with these sections; database access (kind 49) or not (kind 48).
inline cFile scriptedFile(bool dbAccess, std::vector<cSection> sections)
{
    cFile file;
    file.properties = {
        intProp(qv_wp_prop_file_data_base_access, dbAccess ? 1 : 0),
        intProp(qv_wp_prop_file_number_of_sections, static_cast<std::int64_t>(sections.size()))};
    file.sections = std::move(sections);
    return file;
}

// The typical file: section "tran" with sweep "time" (0, 1, 2) and curves v1, v2.
inline cFile timeFile(bool dbAccess)
{
    return scriptedFile(dbAccess, {scriptedSection("tran", {scriptedCurve("time", {0, 1, 2}, true),
                                                            scriptedCurve("v1", {10, 11, 12}),
                                                            scriptedCurve("v2", {20, 21, 22})})});
}

// A container, a logger (no time in the lines) and a scripted plug-in registered from its
// table; the script handles every extension.
class cPluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logger.setLoggerCallBack(&receiver);
        script.pluginProperties = {textProp(qv_wp_prop_plugin_name, "scripted"),
                                   textProp(qv_wp_prop_plugin_handled_extension, "*")};
    }
    // Registers the script (after the test set it up); the plug-in registered.
    qv3::cCurvePlotParserPlugin& registerScript()
    {
        _qv_wp_plugin_functions_type table;
        script.fill(table);
        EXPECT_TRUE(data.registerPlugin(logger, &table));
        return data.mPlugins.back();
    }
    // Reads name through the front end (plug-ins first).
    qv3::returnCode parse(const std::string& name)
    {
        parser.setLoggerCallBack(&receiver);
        return parser.parse(data, name, qv3::curvePlotParser::parser_automatic);
    }
    qv3::returnCode reload(const std::string& path)
    {
        parser.setLoggerCallBack(&receiver);
        qv3::cFileDbSupport* record = data.findDbSupportPtr(path);
        EXPECT_NE(record, nullptr);
        return record != nullptr ? parser.reload(data, *record, path) : qv3::returnCode::failed;
    }
    // The messages logged since the last clearMessages.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> all = loggedMessages(receiver);
        all.erase(all.begin(),
                  all.begin() + static_cast<std::ptrdiff_t>(std::min(mMessagesSeen, all.size())));
        return all;
    }
    void clearMessages() { mMessagesSeen = loggedMessages(receiver).size(); }
    qv3::cCurvePlotDataSection& section(unsigned index = 0)
    {
        return *data.getDataSectionFromIndex(index);
    }
    // The loaded values of a curve of section 0 as doubles.
    std::vector<double> values(qv3::cCurvePlotVariable& curve) const
    {
        const double* v = curve.doubleValues();
        return v != nullptr ? std::vector<double>(v, v + curve.getNumberOfValues())
                            : std::vector<double>();
    }

    cInterruptibleLogger receiver;
    qv3::cQvLogger logger;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParser parser;
    cScriptedPlugin script;
    std::size_t mMessagesSeen = 0;
};

}  // namespace qvtest
