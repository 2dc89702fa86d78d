// Fuzz target: arbitrary text for the XML curve-list and command reader. Every input must
// end; what was read is written again, and the writer's document must read back with the
// same curves, sections and instances.
#include "parsers/csv/lmz_wave_xml_parser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qv3;
    const std::string text(reinterpret_cast<const char*>(data), size);
    cLmzWaveXmlParser reader;
    if (!reader.parseXmlString(text))
        return 0;
    for (unsigned i = 0; i < reader.curves.size(); ++i)
        reader.findSectionIndexForCurve(i);
    std::string top;
    reader.findHighestLevelInstanceName(top);

    cLmzWaveXmlParser again;
    if (!again.parseXmlString(reader.generateXmlString()))
        std::abort();
    if (again.curves.size() != reader.curves.size() ||
        again.sections.size() != reader.sections.size() ||
        again.instances.size() != reader.instances.size() || again.instanceId != reader.instanceId)
        std::abort();
    for (std::size_t i = 0; i < reader.curves.size(); ++i) {
        if (again.curves[i].name != reader.curves[i].name ||
            again.curves[i].sectionName != reader.curves[i].sectionName ||
            again.curves[i].unit != reader.curves[i].unit)
            std::abort();
    }
    for (std::size_t i = 0; i < reader.sections.size(); ++i) {
        if (again.sections[i].id != reader.sections[i].id ||
            again.sections[i].file != reader.sections[i].file)
            std::abort();
    }
    return 0;
}
