// cCurveFileExporterCSV: the streaming writer of export type "csv"; curve tables in CSV
// are written by the table exporters, so this writer writes nothing (curve file writers).
#pragma once

#include <list>
#include <string>

#include "wave_parser/writers/base/curve_file_exporter_common.h"

namespace qv3
{

// open refuses (failed) and creates no file: the writer never writes data, so an empty
// file reported as written would be a failure reported as success. Sections passed to it
// and exportCurves change nothing (the base's answers).
class cCurveFileExporterCSV : public cCurveFileExporterCommon
{
public:
    // usedNames: the driver's list of written files; not owned, nothing is added to it.
    explicit cCurveFileExporterCSV(std::list<std::string>& usedNames);
    ~cCurveFileExporterCSV() override;

    returnCode open(const std::string& name) override;
    void clear() {}

private:
    std::list<std::string>& mUsedNames;
};

}  // namespace qv3
