// A reader/writer plug-in driven by a script: the tests fill its files, sections, curves,
// values and exporters, switch function-table words off and read the calls it received.
// Header only and free of the program's libraries, so that the test plug-in library and
// the tests build the same class (tests reach the library's instance through
// qv_test_wp_plugin_script).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qvtest
{

// One property record as the plug-in hands it out.
struct cProp
{
    int id = 0;
    int dataType = qv_wp_data_int;
    std::string text;
    bool withText = false;
    std::string name;
    bool withName = false;
    double real = 0.0;
    double imag = 0.0;
    std::int64_t integer = 0;

    static cProp integer_(int id, std::int64_t value)
    {
        cProp p;
        p.id = id;
        p.integer = value;
        return p;
    }
    static cProp text_(int id, const std::string& value)
    {
        cProp p;
        p.id = id;
        p.dataType = qv_wp_data_string;
        p.text = value;
        p.withText = true;
        return p;
    }
    static cProp named(int id, const std::string& name, const std::string& value)
    {
        cProp p = text_(id, value);
        p.name = name;
        p.withName = true;
        return p;
    }
    void fill(_qv_wp_prop_type* record) const
    {
        record->id = id;
        record->data_type = dataType;
        record->string_value = withText ? text.c_str() : nullptr;
        record->name = withName ? name.c_str() : nullptr;
        record->real_value = real;
        record->imag_value = imag;
        record->integer_value = integer;
    }
};

// One value an iterator delivers.
struct cValue
{
    int dataType = qv_wp_data_double;
    double real = 0.0;
    std::string text;
    double imag = 0.0;
};

struct cCurve
{
    std::vector<cProp> properties;
    std::vector<cValue> iteratorValues;
    // Word 15: its result, the code and the blocks (a block is given when "has" is set).
    int blockResult = 0;
    int blockCode = qv_wp_data_double;
    bool hasXBlock = false;
    bool hasYBlock = true;
    std::vector<char> xBlock;
    std::vector<char> yBlock;
    // Word 14: its result and the bytes it copies (at most the destination's size); the
    // codes it was asked for.
    int copyResult = 0;
    std::vector<char> copyBytes;
    std::vector<int> copyCodes;
};

struct cSection
{
    std::vector<cProp> properties;
    std::vector<cCurve> curves;
    // Word 10 gives no handle for it.
    bool hidden = false;
    // Integer values of the records word 12 received.
    std::vector<std::int64_t> identifiers;
};

struct cFile
{
    std::vector<cProp> properties;
    std::vector<cSection> sections;
    int reloadResult = 0;
};

class cScriptedPlugin
{
public:
    static constexpr int nb_words = QV_WP_PLUGIN_FUNCTIONS_COUNT;

    cScriptedPlugin() { reset(); }

    void reset()
    {
        pluginProperties.clear();
        files.clear();
        exporters.clear();
        words.fill(true);
        calls.fill(0);
        initStatus = 0;
        versionWritten = 1;
        endless = false;
        exportLog.clear();
        sectionRecords.clear();
        rows.clear();
        nextOutput = 1;
        openIterators = 0;
        outputRefused = false;
    }

    // The table as a provider fills it: version 1, this script as context, the words that
    // are switched on.
    void fill(_qv_wp_plugin_functions_type& table)
    {
        std::memset(&table, 0, sizeof(table));
        table.interface_version = 1;
        table.plugin_context = this;
        table.get_plugin_property = &getPluginProperty;
        table.parser_parse_file = &parseFile;
        table.parser_reload_file = &reloadFile;
        table.parser_release_file = &releaseFile;
        table.parser_get_file_property = &getFileProperty;
        table.get_section_handle = &getSectionHandle;
        table.get_section_property = &getSectionProperty;
        table.set_section_property = &setSectionProperty;
        table.get_variable_property = &getVariableProperty;
        table.copy_variable_data = &copyVariableData;
        table.get_variable_data_blocks = &getVariableDataBlocks;
        table.open_variable_iterator = &openIterator;
        table.release_variable_iterator = &releaseIterator;
        table.get_next_variable_value = &nextValue;
        table.get_exporter_property = &getExporterProperty;
        table.open_output = &openOutput;
        table.close_output = &closeOutput;
        table.set_exporter_option = &setExporterOption;
        table.set_output_section_property = &setOutputSectionProperty;
        table.set_output_variable_property = &setOutputVariableProperty;
        table.write_data_row = &writeDataRow;
        table.open_scope = &openScope;
        table.close_scope = &closeScope;
        void** entries = reinterpret_cast<void**>(&table);
        for (int word = 2; word < nb_words; ++word) {
            if (!words[word])
                entries[word] = nullptr;
        }
    }

    // What qv_wp_plugin_initialize does: fills the table, writes versionWritten into word 0
    // and answers initStatus.
    int initializeEntry(_qv_wp_plugin_functions_type* table)
    {
        fill(*table);
        table->interface_version = versionWritten;
        return initStatus;
    }

    std::vector<cProp> pluginProperties;
    // Files by the name word 5 is given; their handles are the cFile addresses.
    std::map<std::string, cFile> files;
    std::map<std::string, std::vector<cProp>> exporters;
    std::array<bool, nb_words> words{};
    std::array<int, nb_words> calls{};
    int initStatus = 0;
    std::intptr_t versionWritten = 1;
    // Every property enumeration goes on for ever (code 1 at every index).
    bool endless = false;
    // Calls of words 20 to 28 as text lines.
    std::vector<std::string> exportLog;
    // Every record word 23 received, and the values of every row word 26 received (texts
    // copied).
    std::vector<cProp> sectionRecords;
    std::vector<std::vector<cValue>> rows;
    std::intptr_t nextOutput = 1;
    int openIterators = 0;
    // Word 20 answers null.
    bool outputRefused = false;

private:
    struct cIterator
    {
        const cCurve* curve = nullptr;
        std::size_t next = 0;
    };

    static cScriptedPlugin& self(void* context) { return *static_cast<cScriptedPlugin*>(context); }

    // Answers entry index of list, or code 0 past its end.
    static void answer(cScriptedPlugin& script, const std::vector<cProp>& list, int index,
                       _qv_wp_prop_type* record)
    {
        if (script.endless) {
            cProp::integer_(qv_wp_prop_integer, index).fill(record);
            return;
        }
        if (index >= 0 && static_cast<std::size_t>(index) < list.size())
            list[static_cast<std::size_t>(index)].fill(record);
    }

    static const cCurve* curveOf(void* section, int curve)
    {
        const auto* s = static_cast<const cSection*>(section);
        if (s == nullptr || curve < 0 || static_cast<std::size_t>(curve) >= s->curves.size())
            return nullptr;
        return &s->curves[static_cast<std::size_t>(curve)];
    }

    static std::string recordText(const _qv_wp_prop_type* record)
    {
        std::string line = std::to_string(record->id);
        switch (record->data_type) {
        case qv_wp_data_string:
            line += " '" + std::string(record->string_value ? record->string_value : "") + "'";
            break;
        case qv_wp_data_int:
            line += " " + std::to_string(record->integer_value);
            break;
        default:
            line += " t" + std::to_string(record->data_type);
            break;
        }
        if (record->name != nullptr)
            line += " name=" + std::string(record->name);
        return line;
    }

    static void getPluginProperty(void* context, int index, _qv_wp_prop_type* record)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[2];
        answer(script, script.pluginProperties, index, record);
    }
    static void* parseFile(void* context, const char* name)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[5];
        const auto found = script.files.find(name);
        return found != script.files.end() ? &found->second : nullptr;
    }
    static int reloadFile(void* context, void* file)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[6];
        return static_cast<cFile*>(file)->reloadResult;
    }
    static int releaseFile(void* context, void*)
    {
        ++self(context).calls[7];
        return 0;
    }
    static int getFileProperty(void* context, void* file, int index, _qv_wp_prop_type* record)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[9];
        answer(script, static_cast<cFile*>(file)->properties, index, record);
        return 0;
    }
    static void* getSectionHandle(void* context, void* file, int index)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[10];
        auto& sections = static_cast<cFile*>(file)->sections;
        if (index < 0 || static_cast<std::size_t>(index) >= sections.size() ||
            sections[static_cast<std::size_t>(index)].hidden)
            return nullptr;
        return &sections[static_cast<std::size_t>(index)];
    }
    static int getSectionProperty(void* context, void*, void* section, int index,
                                  _qv_wp_prop_type* record)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[11];
        answer(script, static_cast<cSection*>(section)->properties, index, record);
        return 0;
    }
    static int setSectionProperty(void* context, void*, void* section,
                                  const _qv_wp_prop_type* record)
    {
        ++self(context).calls[12];
        static_cast<cSection*>(section)->identifiers.push_back(record->integer_value);
        return 0;
    }
    static int getVariableProperty(void* context, void*, void* section, int curve, int index,
                                   _qv_wp_prop_type* record)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[13];
        if (const cCurve* c = curveOf(section, curve))
            answer(script, c->properties, index, record);
        return 0;
    }
    static int copyVariableData(void* context, void*, void* section, int curve, int code,
                                void* destination, unsigned int size)
    {
        ++self(context).calls[14];
        auto* c = const_cast<cCurve*>(curveOf(section, curve));
        if (c == nullptr)
            return 1;
        c->copyCodes.push_back(code);
        if (c->copyResult != 0)
            return c->copyResult;
        std::memcpy(destination, c->copyBytes.data(),
                    std::min<std::size_t>(size, c->copyBytes.size()));
        return 0;
    }
    static int getVariableDataBlocks(void* context, void*, void* section, int curve, int* code,
                                     const void** x, unsigned int* xSize, const void** y,
                                     unsigned int* ySize)
    {
        ++self(context).calls[15];
        const cCurve* c = curveOf(section, curve);
        if (c == nullptr)
            return 1;
        *code = c->blockCode;
        *x = c->hasXBlock ? c->xBlock.data() : nullptr;
        *xSize = static_cast<unsigned int>(c->xBlock.size());
        *y = c->hasYBlock ? c->yBlock.data() : nullptr;
        *ySize = static_cast<unsigned int>(c->yBlock.size());
        return c->blockResult;
    }
    static void* openIterator(void* context, void*, void* section, int curve)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[16];
        const cCurve* c = curveOf(section, curve);
        if (c == nullptr)
            return nullptr;
        ++script.openIterators;
        return new cIterator{c, 0};
    }
    static void releaseIterator(void* context, void*, void*, void* iterator)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[17];
        --script.openIterators;
        delete static_cast<cIterator*>(iterator);
    }
    static int nextValue(void* context, void*, void*, void* iterator, _qv_wp_value_type* x,
                         _qv_wp_value_type* y)
    {
        ++self(context).calls[18];
        auto* it = static_cast<cIterator*>(iterator);
        if (x != nullptr || it->next >= it->curve->iteratorValues.size())
            return 1;
        const cValue& value = it->curve->iteratorValues[it->next++];
        y->data_type = value.dataType;
        y->real_value = value.real;
        y->string_value = value.text.c_str();
        return 0;
    }
    static int getExporterProperty(void* context, const char* exporter, int index,
                                   _qv_wp_prop_type* record)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[19];
        answer(script, script.exporters[exporter], index, record);
        return 0;
    }
    static void* openOutput(void* context, const char* exporter, const char* path)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[20];
        script.exportLog.push_back(std::string("open ") + exporter + " " + path);
        if (script.outputRefused)
            return nullptr;
        return reinterpret_cast<void*>(script.nextOutput++);
    }
    static void closeOutput(void* context, void* output)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[21];
        script.exportLog.push_back("close " +
                                   std::to_string(reinterpret_cast<std::intptr_t>(output)));
    }
    static int setExporterOption(void* context, void*, const _qv_wp_prop_type* record)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[22];
        script.exportLog.push_back("option " + recordText(record));
        return 0;
    }
    static int setOutputSectionProperty(void* context, void*, int section,
                                        const _qv_wp_prop_type* record)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[23];
        script.exportLog.push_back("section " + std::to_string(section) + " " + recordText(record));
        cProp copy;
        copy.id = record->id;
        copy.dataType = record->data_type;
        copy.withText = record->string_value != nullptr;
        copy.text = copy.withText ? record->string_value : "";
        copy.real = record->real_value;
        copy.imag = record->imag_value;
        copy.integer = record->integer_value;
        script.sectionRecords.push_back(copy);
        return 0;
    }
    static int setOutputVariableProperty(void* context, void*, int section, int variable,
                                         const _qv_wp_prop_type* record)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[24];
        script.exportLog.push_back("curve " + std::to_string(section) + "." +
                                   std::to_string(variable) + " " + recordText(record));
        return 0;
    }
    static int writeDataRow(void* context, void*, int section, unsigned int count,
                            const _qv_wp_value_type* values)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[26];
        script.exportLog.push_back("row " + std::to_string(section) + " " + std::to_string(count));
        std::vector<cValue>& row = script.rows.emplace_back();
        for (unsigned int i = 0; values != nullptr && i < count; ++i) {
            cValue& value = row.emplace_back();
            value.dataType = values[i].data_type;
            value.real = values[i].real_value;
            value.imag = values[i].imag_value;
            if (values[i].data_type == qv_wp_data_string && values[i].string_value != nullptr)
                value.text = values[i].string_value;
        }
        return 0;
    }
    static int openScope(void* context, void*, const char* name)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[27];
        script.exportLog.push_back(std::string("scope ") + name);
        return 0;
    }
    static int closeScope(void* context, void*)
    {
        cScriptedPlugin& script = self(context);
        ++script.calls[28];
        script.exportLog.push_back("up");
        return 0;
    }
};

}  // namespace qvtest
