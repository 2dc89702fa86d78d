// SPICE3 raw reader front: the input opened mapped, or buffered when it cannot be mapped.
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg.h"

#include "parsers/base/parser_base_file_iterator.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg_parser.h"

namespace qv3
{

cCurvePlotParserNutmeg::cCurvePlotParserNutmeg(cCurvePlotDataFile& file,
                                               cCurvePlotParserOptions& options)
    : mDataFile(file), mOptions(options)
{}

returnCode cCurvePlotParserNutmeg::parseFile(const std::string& path)
{
    return parseFileImpl(false, path, cSections());
}

returnCode cCurvePlotParserNutmeg::reloadFile(const std::string& path, const cSections& sections)
{
    return parseFileImpl(true, path, sections);
}

returnCode cCurvePlotParserNutmeg::parseFileImpl(bool reload, const std::string& path,
                                                 const cSections& sections)
{
    mFlagInterrupted = false;
    {
        cParserBaseMappedIteratorHandler mapped;
        if (mapped.openFile(path) == returnCode::ok) {
            curvePlotParserNutmeg::cParser<cParserBaseMappedIteratorHandler,
                                           cParserBaseMappedIterator>
                parser(mDataFile, mOptions);
            const returnCode result =
                parser.parseFileImpl(reload, path, sections, mapped, mapped.begin(), mapped.end());
            mFlagInterrupted = parser.mFlagInterrupted;
            return result;
        }
    }
    // Empty files, and files that cannot be mapped, are read through a buffer.
    cParserBaseFileIteratorHandler buffered;
    const returnCode opened = buffered.openBinaryFile(path, 0);
    if (opened != returnCode::ok)
        return opened;
    curvePlotParserNutmeg::cParser<cParserBaseFileIteratorHandler, cParserBaseFileIterator> parser(
        mDataFile, mOptions);
    const returnCode result =
        parser.parseFileImpl(reload, path, sections, buffered, buffered.begin(), buffered.end());
    mFlagInterrupted = parser.mFlagInterrupted;
    return result;
}

}  // namespace qv3
