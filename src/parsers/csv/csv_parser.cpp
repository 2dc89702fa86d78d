// The CSV scanner's facade: input handling and the settings handed to the scanner.
#include "parsers/csv/csv_parser.h"

#include "parsers/base/parser_base_file_iterator.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "parsers/csv/csv_parser_scanner.h"

namespace qv3
{

cCsvParser::cCsvParser(cQvLogger& logger) : m_tempData(logger) {}

cCsvParser::~cCsvParser()
{
    releaseInput();
}

void cCsvParser::setCommentChar(char c)
{
    m_commentChar = c;
    m_commentCharSet = true;
}

void cCsvParser::setSeparator(csvParser::SepT kind)
{
    m_separator = kind;
    m_separatorSet = true;
}

void cCsvParser::setValidityCriteria(unsigned lines, double a, double b)
{
    m_validityLineCount = lines;
    m_validityA = a;
    m_validityB = b;
}

template <class Parser>
void cCsvParser::configure(Parser& parser) const
{
    if (m_commentCharSet)
        parser.setCommentChar(m_commentChar);
    if (m_separatorSet)
        parser.setSeparator(m_separator);
    parser.setValidityCriteria(m_validityLineCount, m_validityA, m_validityB);
    parser.flagUnitSuffixesAllowed = flagUnitSuffixesAllowed;
    parser.flagComplexValuesAllowed = flagComplexValuesAllowed;
}

void cCsvParser::releaseInput()
{
    m_tempData.clear();
    m_tempData.setTextSource(nullptr, 0);
    m_tempData.releaseTextSourceBefore = nullptr;
    m_input.reset();
}

returnCode cCsvParser::parseCsvFile(const std::string& path)
{
    releaseInput();
    auto mapped = std::make_unique<cParserBaseMappedIteratorHandler>();
    if (mapped->openFile(path) == returnCode::ok) {
        m_input = std::move(mapped);
        cQvMemoryFile& memory = m_input->memoryFile();
        m_tempData.setTextSource(memory.data, static_cast<std::size_t>(memory.size));
        m_tempData.releaseTextSourceBefore = [&memory](std::size_t offset) {
            memory.releasePagesBefore(offset);
        };
        csvParser::cMappedParser parser(m_tempData);
        configure(parser);
        return parser.parseCsvFile(*m_input);
    }
    cParserBaseFileIteratorHandler file;
    if (file.openBinaryFile(path, 0) != returnCode::ok)
        return returnCode::failed;
    csvParser::cFileParser parser(m_tempData);
    configure(parser);
    return parser.parseCsvFile(file);
}

returnCode cCsvParser::parseCsvString(const std::string& text)
{
    releaseInput();
    m_input = std::make_unique<cParserBaseMappedIteratorHandler>();
    m_input->copyStringData(text);
    const cQvMemoryFile& memory = m_input->memoryFile();
    m_tempData.setTextSource(memory.data, static_cast<std::size_t>(memory.size));
    csvParser::cMappedParser parser(m_tempData);
    configure(parser);
    return parser.parseCsvFile(*m_input);
}

std::string cCsvParser::getSeparatorTypeAsString(csvParser::SepT kind)
{
    return csvParser::SepT_to_string(kind);
}

void cCsvParser::getSeparatorTypeStringVector(std::vector<std::string>& texts)
{
    texts.clear();
    for (std::uint32_t kind = 0; kind <= csvParser::tab_or_multiple_space_separator; ++kind)
        texts.push_back(csvParser::SepT_to_string(kind));
}

}  // namespace qv3
