// A small viewer-like client of the live-data plug-in for the tests: it reads the
// plug-in function table the way the waveform viewer does (property lists by number
// until code 0, sections below the file's count, curves copied in their own data type)
// and reloads incrementally.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qvtest
{

struct cLiveCurve
{
    std::string name;
    std::int64_t sweep = -1;
    std::int64_t dataType = -1;
    std::int64_t count = -1;
    std::int64_t stringSize = -1;
    std::int64_t yUnit = -1;  // -1 when the unit came as text
    std::string yUnitText;
    std::int64_t changed = -1;
    std::int64_t xUnit = -1;
    std::string color, lineStyle, symbol;
    int properties = 0;  // number of properties before code 0
    int loads = 0;       // copies of the values so far
    std::vector<double> x, y;
};

struct cLiveSection
{
    void* handle = nullptr;
    std::string name;
    std::int64_t sweepVariables = -1;
    std::int64_t variables = -1;
    std::int64_t changed = -1;
    std::int64_t identifier = -1;
    std::vector<cLiveCurve> curves;
};

class cLiveViewer
{
public:
    enum reload_result
    {
        reload_ok = 0,
        reload_end_of_file = 1,
        reload_failed = 2,
    };

    explicit cLiveViewer(const _qv_wp_plugin_functions_type& table) : table(table) {}

    // Plug-in properties by number until code 0: code → text, in order.
    std::vector<std::pair<int, std::string>> readPluginProperties() const;

    // parse_file; true when the plug-in gave a handle. Reads everything at once.
    bool open(const std::string& name);
    // reload_file, then the properties again, copying the curves whose changed flag is 1.
    reload_result reload();
    // release_file of the open handle (its result); the handles are dropped.
    int release();

    void* file() const { return fileHandle; }
    const cLiveSection* findSection(const std::string& name) const;

    std::map<int, std::int64_t> fileProperties;  // code → value of the last read
    std::vector<cLiveSection> sections;

    // Set when the plug-in breaks a rule of the interface (an endless list, a failed
    // copy of a curve it announced); the text says what.
    std::string fault;

private:
    void readFile();
    void readSection(cLiveSection& section);
    void readCurve(cLiveSection& section, int index, cLiveCurve& curve);

    _qv_wp_plugin_functions_type table;
    void* fileHandle = nullptr;
    std::uint64_t nextIdentifier = 1;
    std::map<void*, std::uint64_t> identifiers;
};

}  // namespace qvtest
