// cCurvePlotParserNutmeg: the SPICE3 raw ("nutmeg") reader as the reader front end runs it:
// text and binary raw files, one section per plot, reloads into the sections of the file.
#pragma once

#include <string>
#include <vector>

#include "base/core/return_code.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotParserOptions;

// Text values are read at once; binary values stay in the file (their byte order and
// precision found from the data) and load on demand. The file is mapped when possible, else
// read through a buffer. Messages go to the options' logger. Runs on the calling thread; the
// caller holds the container.
class cCurvePlotParserNutmeg
{
public:
    using cSections = std::vector<cCurvePlotDataSection*>;

    cCurvePlotParserNutmeg(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    // Reads the file into new sections: 0, 15 (a later plot failed), 16 (a raw file that
    // could not be read), 3 (not a raw file) or 4 (the file does not open).
    returnCode parseFile(const std::string& path);
    // Reads the file again into the given sections of that file, in their order; sections
    // without a plot any more stay marked for the caller to close.
    returnCode reloadFile(const std::string& path, const cSections& sections);
    returnCode parseFileImpl(bool reload, const std::string& path, const cSections& sections);

    cCurvePlotDataFile& mDataFile;
    cCurvePlotParserOptions& mOptions;
    // Copied from the reader after each read; this reader is never interrupted.
    bool mFlagInterrupted = false;
};

}  // namespace qv3
