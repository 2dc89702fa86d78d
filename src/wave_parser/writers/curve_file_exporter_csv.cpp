// The streaming CSV writer, which writes no file.
#include "wave_parser/writers/curve_file_exporter_csv.h"

namespace qv3
{

cCurveFileExporterCSV::cCurveFileExporterCSV(std::list<std::string>& usedNames)
    : mUsedNames(usedNames)
{}

cCurveFileExporterCSV::~cCurveFileExporterCSV() = default;

returnCode cCurveFileExporterCSV::open(const std::string& /*name*/)
{
    return returnCode::failed;
}

}  // namespace qv3
