// cCurvePlotParserPWF: the reader of portable waveform files (PWF, file kind 44) into the
// curve data container, with the incremental reload of files still being written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/core/return_code.h"
#include "wave_parser/readers/base/curve_parser_intermediate.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotParserOptions;
class cCurvePlotParserPWFCurveData;
class cCurvePlotVariable;

// Maps the types, sections, curves and properties of a PWF file onto container types,
// sections, sweep variables and curves; values stay in the file and load on first use
// (each curve's single entry is its section index and its curve index in the file).
//
// The file is opened through the data file record's PWF access object, which keeps what
// this reader took over (types, properties and curves per section, complete sections).
// A reload of a record that is still open is incremental: only what was added is read,
// sections that were still being written are read again from the counts they had, and
// the values of held curves that grew are loaded again. A reload of a record that was
// closed, or whose file is another writing now, reads everything again and takes over
// the sections and curves it finds by position and name.
//
// Made for one read on the caller's thread (the caller holds the container); messages go
// to the options' logger at level 7.
class cCurvePlotParserPWF : public cCurveParserIntermediate
{
public:
    cCurvePlotParserPWF(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    // Full read false (and the base's run-parameter sets emptied).
    void clear();

    // Reads a PWF file into new sections: 0, 15 when some sections failed, 3 when the file
    // is not a PWF file (or cannot be opened), 16 when it is one but its types or every
    // section failed.
    returnCode parseFile(const std::string& path);
    // Refreshes the container's sections of the file (in file order): 0, 15, or 3 when the
    // file cannot be opened, its types fail or no new section could be read.
    returnCode reloadFile(const std::string& path,
                          const std::vector<cCurvePlotDataSection*>& sections);

    // Takes over the types past those already known; false at the first type without
    // storage code or unit (the types before it stay).
    bool parseDataTypes(cCurvePlotParserPWFCurveData& access);
    // Reads the sections (and in an incremental reload refreshes the unfinished ones): 0
    // when every new section was read, 15 when some were, 3 when none was.
    returnCode parseSections(cCurvePlotParserPWFCurveData& access);
    // Reads one section (new properties and curves past the counts already read); false
    // with a message on the first fault (what was added before it stays).
    bool parseSingleSection(cCurvePlotParserPWFCurveData& access, std::uint64_t sectionIndex);
    // Attaches the PWF properties of curve curveIndex of the section to the current
    // section's curve (or sweep variable) at position.
    void addCurveProperties(cCurvePlotParserPWFCurveData& access, unsigned position,
                            std::uint64_t sectionIndex, std::uint64_t curveIndex,
                            bool sweepVariable);
    // Updates the sizes of the current section's items that the file server reports as
    // changed (all of them without server or in a full read), reloads the values of the
    // held ones and sets the section's value-change flags.
    void reloadCurvesIfNecessary(cCurvePlotParserPWFCurveData& access, std::uint64_t sectionIndex);
    // Records the value count and the single entry (section index, curve index); true.
    bool initDbVariable(cCurvePlotVariable& curve, std::uint64_t sectionIndex,
                        std::uint64_t curveIndex, std::uint64_t size);

    // True while everything is read from the start; false in an incremental reload.
    bool mFlagFullRead = false;

private:
    // The section properties from the count already read on.
    void parseSectionProperties(cCurvePlotParserPWFCurveData& access, std::uint64_t sectionIndex);
    // The curve records of a section from the count already read on.
    bool parseSectionCurves(cCurvePlotParserPWFCurveData& access, std::uint64_t sectionIndex);
    // Reloads one held item and recomputes its extrema.
    void reloadHeldItem(cCurvePlotVariable& item, unsigned index, bool sweepVariable);
};

}  // namespace qv3
