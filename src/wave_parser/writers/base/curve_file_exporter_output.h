// cCurveFileExporterOutput: the output file of a streaming curve writer, written as a
// temporary file beside its target and renamed onto it when finished (curve file writers).
#pragma once

#include <fstream>
#include <string>

namespace qv3
{

// An existing file at the target stays as it was until the new one is finished, and a
// file that could not be written completely never replaces it.
class cCurveFileExporterOutput
{
public:
    cCurveFileExporterOutput() = default;
    cCurveFileExporterOutput(const cCurveFileExporterOutput&) = delete;
    cCurveFileExporterOutput& operator=(const cCurveFileExporterOutput&) = delete;
    // finish() when still open.
    ~cCurveFileExporterOutput();

    // Creates the temporary file beside target and opens it for binary writing; false
    // when it cannot be created. An output still open is finished first.
    bool open(const std::string& target);
    // Flushes and closes the file: when every write succeeded it replaces the target
    // (true), otherwise it is removed (false). True when nothing is open.
    bool finish();
    // Closes and removes the temporary file: the target stays as it was.
    void discard();
    bool isOpen() const { return mStream.is_open(); }
    std::ofstream& stream() { return mStream; }
    const std::string& target() const { return mTarget; }

private:
    std::ofstream mStream;
    std::string mTarget;
    std::string mTemporary;
};

}  // namespace qv3
