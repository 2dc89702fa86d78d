// The export driver: opening the streaming writers and passing sections on to them.
#include "wave_parser/writers/curve_file_exporter.h"

#include <exception>

#include "base/core/logged_exception.h"
#include "wave_parser/writers/curve_file_exporter_cou.h"
#include "wave_parser/writers/curve_file_exporter_csv.h"
#include "wave_parser/writers/curve_file_exporter_psf_ascii.h"
#include "wave_parser/writers/curve_file_exporter_psf_bin.h"
#include "wave_parser/writers/curve_file_exporter_psf_log_file.h"
#include "wave_parser/writers/curve_file_exporter_pwf.h"
#include "wave_parser/writers/curve_file_exporter_spi3.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"

namespace qv3
{

namespace cfe = curveFileExporterCommon;

cCurveFileExporter::cCurveFileExporter() = default;

cCurveFileExporter::~cCurveFileExporter()
{
    // The PSF writers go before the log index they write into.
    mActiveExporters.clear();
    mPsfAscii.reset();
    mPsfBin.reset();
    mPsfBinFloat.reset();
    mPsfLogFile.reset();
}

returnCode cCurveFileExporter::openFile(const std::string& name, std::int32_t code)
{
    switch (code) {
    case cfe::export_csv:
        return openCSVFile(name);
    case cfe::export_psf_bin:
        return openPsfBinFile(name);
    case cfe::export_psf_bin_float:
        return openPsfBinFloatFile(name);
    case cfe::export_psf_ascii:
        return openPsfAsciiFile(name);
    case cfe::export_spice3_bin:
        return openSpi3BinFile(name);
    case cfe::export_spice3_ascii:
        return openSpi3AsciiFile(name);
    case cfe::export_cou:
        return openCouFile(name);
    default:
        return returnCode::failed;
    }
}

returnCode cCurveFileExporter::openFile(const std::string& name, const std::string& formatName)
{
    return openFile(name, cfe::stringToType(formatName));
}

returnCode cCurveFileExporter::activateFileOutput(const std::string& name,
                                                  const std::string& formatName)
{
    return openFile(name, formatName);
}

template <class WRITER, class MAKE>
returnCode cCurveFileExporter::openWriter(std::unique_ptr<WRITER>& writer, const std::string& name,
                                          const char* format, MAKE make)
{
    if (!writer)
        writer = make();
    returnCode result = returnCode::failed;
    try {
        result = writer->open(name);
    } catch (const cLoggedException&) {
        mLogger.errorMsg(std::string("The ") + format + " output " + name +
                         " could not be opened.");
    } catch (const std::exception& e) {
        mLogger.errorMsg(std::string("The ") + format + " output " + name +
                         " could not be opened: " + e.what());
    }
    if (result == returnCode::ok) {
        mActiveExporters.insert(writer.get());
        return returnCode::ok;
    }
    mActiveExporters.erase(writer.get());
    writer.reset();
    return returnCode::failed;
}

returnCode cCurveFileExporter::openCSVFile(const std::string& name)
{
    return openWriter(mCsv, name, "CSV",
                      [this] { return std::make_unique<cCurveFileExporterCSV>(mWrittenFiles); });
}

cCurveFileExporterPsfLogFile& cCurveFileExporter::psfLogFile()
{
    if (!mPsfLogFile)
        mPsfLogFile = std::make_unique<cCurveFileExporterPsfLogFile>();
    return *mPsfLogFile;
}

returnCode cCurveFileExporter::openPsfBinFile(const std::string& name)
{
    return openWriter(mPsfBin, name, "PSF binary", [this] {
        return std::make_unique<cCurveFileExporterPsfBin>(mWrittenFiles, psfLogFile());
    });
}

returnCode cCurveFileExporter::openPsfBinFloatFile(const std::string& name)
{
    return openWriter(mPsfBinFloat, name, "PSF single-precision binary", [this] {
        return std::make_unique<cCurveFileExporterPsfBinFloat>(mWrittenFiles, psfLogFile());
    });
}

returnCode cCurveFileExporter::openPsfAsciiFile(const std::string& name)
{
    return openWriter(mPsfAscii, name, "PSF ASCII", [this] {
        return std::make_unique<cCurveFileExporterPsfAscii>(mWrittenFiles, psfLogFile());
    });
}

returnCode cCurveFileExporter::openCouFile(const std::string& name)
{
    return openWriter(mCou, name, "COU",
                      [this] { return std::make_unique<cCurveFileExporterCou>(mWrittenFiles); });
}

returnCode cCurveFileExporter::openSpi3BinFile(const std::string& name)
{
    return openWriter(mSpi3Bin, name, "SPICE3 binary", [this] {
        return std::make_unique<cCurveFileExporterSpi3Bin>(mWrittenFiles);
    });
}

returnCode cCurveFileExporter::openSpi3AsciiFile(const std::string& name)
{
    return openWriter(mSpi3Ascii, name, "SPICE3", [this] {
        return std::make_unique<cCurveFileExporterSpi3Ascii>(mWrittenFiles);
    });
}

returnCode cCurveFileExporter::openPwfFile(const std::string& name)
{
    if (!mPwf)
        mPwf = std::make_unique<cCurveFileExporterPWF>();
    if (mPwf->openOutputFile(name)) {
        mActiveExporters.insert(mPwf.get());
        return returnCode::ok;
    }
    mActiveExporters.erase(mPwf.get());
    mPwf.reset();
    return returnCode::failed;
}

void cCurveFileExporter::report(const char* what, const cCurvePlotDataSection* section)
{
    mLogger.errorMsg(std::string("Writing the data section ") +
                     (section != nullptr ? "\"" + section->name() + "\" " : std::string()) +
                     "stopped in a writer: " + what);
}

void cCurveFileExporter::passOn(void (cCurveFileExporterCommon::*step)(cCurvePlotDataSection*),
                                cCurvePlotDataSection* section)
{
    for (cCurveFileExporterCommon* writer : mActiveExporters) {
        // One writer's failure leaves the others writing.
        try {
            (writer->*step)(section);
        } catch (const cLoggedException&) {
            report("the section cannot be written in its format", section);
        } catch (const std::exception& e) {
            report(e.what(), section);
        }
    }
}

void cCurveFileExporter::finishExportingOfDataSection(cCurvePlotDataSection* section)
{
    if (section != nullptr && section == mFinishedSection &&
        section->mSectionId == mFinishedSectionId)
        return;
    if (section != nullptr) {
        mFinishedSection = section;
        mFinishedSectionId = section->mSectionId;
    }
    passOn(&cCurveFileExporterCommon::finishSection, section);
}

returnCode cCurveFileExporter::exportIfNecessary(cCurvePlotDataSection* section)
{
    if (section == nullptr || section->mSweepVariables.empty())
        return returnCode::nothing_to_do;
    const cCurvePlotSweepVariable& sweep = section->mSweepVariables.front();
    if (sweep.getNumberOfValues() != sweep.getAllocatedSize())
        return returnCode::nothing_to_do;
    if (section == mFinishedSection)
        forgetFinishedSection();
    passOn(&cCurveFileExporterCommon::exportSection, section);
    return returnCode::ok;
}

}  // namespace qv3
