// Text tables written by peer programs (sqlite3, Python's csv module, pandas, ngspice;
// tests/data/text_tables/make_text_tables.py): the CSV scanner chooses the separator
// itself and reads the cells the producing peer reads back, through every input; the
// HTML reader reads the peers' HTML tables.
#include "csv_scan_support.h"

#include "parsers/csv/html_parser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qv3::test::peer_fixtures_test
{
namespace
{

const std::string dataDir = std::string(QV_TEST_DATA_DIR) + "/text_tables/";

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out.push_back(text[i]);
            continue;
        }
        char c = text[++i];
        out.push_back(c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c);
    }
    return out;
}

// The cells the peer read back (NAME.cells).
std::vector<std::vector<std::string>> peerCells(const std::string& name)
{
    std::vector<std::vector<std::string>> rows;
    std::string text = readFile(dataDir + name + ".cells");
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        std::string line = text.substr(start, stop - start);
        start = stop == std::string::npos ? text.size() : stop + 1;
        std::vector<std::string> cells;
        std::size_t from = 0;
        for (;;) {
            std::size_t tab = line.find('\t', from);
            cells.push_back(unescape(line.substr(from, tab - from)));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

// Every cell of the store equals the peer's: reals the same double as the peer's text,
// texts the same bytes, empty cells empty.
void expectPeerCells(const cCsvParserTempData& store,
                     const std::vector<std::vector<std::string>>& rows)
{
    ASSERT_EQ(store.getRowCounter(), rows.size());
    ASSERT_EQ(store.getNbOfCols(), rows.front().size());
    for (unsigned r = 0; r < rows.size(); ++r) {
        for (unsigned c = 0; c < rows[r].size(); ++c) {
            SCOPED_TRACE("row " + std::to_string(r) + ", column " + std::to_string(c));
            const std::string& want = rows[r][c];
            cCsvParserTempDataEntry cell = store.getDataEntry(r, c);
            switch (cell.kind) {
            case csvParserTempDataEntry::real_entry:
                EXPECT_EQ(cell.real, std::strtod(want.c_str(), nullptr)) << want;
                break;
            case csvParserTempDataEntry::string_entry:
                EXPECT_EQ(cell.text, want);
                break;
            case csvParserTempDataEntry::empty_entry:
                EXPECT_EQ(want, "");
                break;
            default:
                ADD_FAILURE() << "complex cell for " << want;
            }
        }
    }
}

// The scanner set up as the tabulated-text reader sets it, separator automatic.
cScanSettings readerSettings()
{
    cScanSettings settings;
    settings.comment = '#';
    settings.units = true;
    settings.complex = true;
    settings.validityLines = 20;
    return settings;
}

TEST(PeerFixtures, CsvScannerReadsThePeersCells)
{
    struct cFixture
    {
        const char* name;
        csvParser::SepT kind;
    };
    const cFixture fixtures[] = {
        {"sqlite3.csv", csvParser::comma_separator},
        {"python_csv.csv", csvParser::comma_separator},
        {"pandas.csv", csvParser::comma_separator},
        {"pandas_semicolon.csv", csvParser::semicolon_separator},
        {"ngspice_wrdata.txt", csvParser::multiple_space_separator},
    };
    for (const cFixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const std::string path = dataDir + f.name;
        const std::string text = readFile(path);
        const auto rows = peerCells(f.name);

        cQvLogger logger;
        cCsvParserTempData mappedStore(logger);
        cParserBaseMappedIteratorHandler mapped;
        ASSERT_EQ(mapped.openFile(path), returnCode::ok);
        mappedStore.setTextSource(mapped.memoryFile().data, mapped.memoryFile().size);
        csvParser::cMappedParser mappedParser(mappedStore);
        configureScanner(mappedParser, readerSettings());
        EXPECT_EQ(mappedParser.parseCsvFile(mapped), returnCode::ok);
        EXPECT_EQ(mappedParser.getSeparatorType(), f.kind);
        expectPeerCells(mappedStore, rows);

        cCsvParserTempData bufferedStore(logger);
        cParserBaseFileIteratorHandler buffered;
        ASSERT_EQ(buffered.openBinaryFile(path, 0), returnCode::ok);
        csvParser::cFileParser bufferedParser(bufferedStore);
        configureScanner(bufferedParser, readerSettings());
        EXPECT_EQ(bufferedParser.parseCsvFile(buffered), returnCode::ok);
        EXPECT_EQ(bufferedParser.getSeparatorType(), f.kind);
        expectPeerCells(bufferedStore, rows);

        cCsvParser facade(logger);
        facade.setCommentChar('#');
        facade.setValidityCriteria(20, 0.7, 0.3);
        facade.flagUnitSuffixesAllowed = true;
        facade.flagComplexValuesAllowed = true;
        EXPECT_EQ(facade.parseCsvString(text), returnCode::ok);
        expectPeerCells(facade.getTempData(), rows);
    }
}

TEST(PeerFixtures, HtmlReaderReadsThePeersCells)
{
    for (const char* name : {"sqlite3.html", "pandas.html"}) {
        SCOPED_TRACE(name);
        cQvLogger logger;
        cHtmlParser reader(logger);
        EXPECT_EQ(reader.parseHtmlFile(dataDir + name), returnCode::ok);
        expectPeerCells(reader.getTempData(), peerCells(name));
    }
    // pandas writes its header into "th" cells, which the reader refuses.
    cQvLogger logger;
    cHtmlParser reader(logger);
    EXPECT_EQ(reader.parseHtmlFile(dataDir + "pandas_header.html"), returnCode::failed);
}

}  // namespace
}  // namespace qv3::test::peer_fixtures_test