// Member definitions of csvParser::cParser. Included only by the file that instantiates
// the scanner for its two input kinds.
#pragma once

#include "parsers/csv/csv_parser_scanner.h"

#include "base/text/qv_string.h"
#include "parsers/base/parser_base_byte_run.h"
#include "parsers/base/real_number_text.h"
#include "parsers/csv/csv_parser_temp_data.h"
#include "base/threads/qv_parallel_work.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <type_traits>

namespace qv3::csvParser
{

namespace detail
{

inline bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}
inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
inline bool isTextByte(char c)
{
    return (c >= 32 && c <= 126) || c == '\t';
}

}  // namespace detail

template <class Handler, class Iterator>
cParser<Handler, Iterator>::cParser(cCsvParserTempData& store) : cBase(store)
{}

template <class Handler, class Iterator>
cParser<Handler, Iterator>::~cParser() = default;

// ======================================================================================
// Whole scan
// ======================================================================================

template <class Handler, class Iterator>
returnCode cParser<Handler, Iterator>::parseCsvFile(Handler& handler)
{
    const Iterator begin = handler.begin();
    const Iterator end = handler.end();
    if (!checkMightBeACsvFile(begin, end))
        return returnCode::failed;
    clearKeepSeparator();
    if (m_separatorType == automatic_separator && !extractSeparator(begin, end))
        return returnCode::failed;
    if (!defineNbOfColumns(begin, end))
        return returnCode::failed;
    reserveCells(begin, end);
    if constexpr (std::is_same_v<Iterator, cParserBaseMappedIterator>) {
        m_mappedInput = &handler.memoryFile();
        m_releasedInput = 0;
        m_plainRowsRetryAt = 0;
        m_plainRowsBackoff = 0;
    }
    m_detectionPass = false;
    m_store->flagOverflowWarnings = true;
    Iterator it = begin;
    returnCode result = returnCode::failed;
    if (parseCsvDataAndHeader(it, end))
        result = m_partlyParsed ? returnCode::partly_parsed : returnCode::ok;
    if (m_validityLineCount != validity_off && m_store->getRowCounter() < m_validityLineCount) {
        if (m_store->getRowCounter() == 0 ||
            !m_store->checkDataFitsExpectations(0, m_validityA, m_validityB))
            return returnCode::failed;
    }
    return result;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::checkMightBeACsvFile(const Iterator& begin, const Iterator& end)
{
    Iterator p = begin;
    // Only the start of a line decides, so at most this many bytes of it are read.
    constexpr std::size_t prefix = 64;
    auto readLineStart = [&](std::string& line) {
        while (p < end && (detail::isBlank(*p) || detail::isLineEnd(*p)))
            ++p;
        line.clear();
        if (!(p < end))
            return false;
        while (p < end && !detail::isLineEnd(*p)) {
            if (line.size() < prefix)
                line.push_back(*p);
            ++p;
        }
        qvString::to_lower(line);
        return true;
    };
    std::string line;
    if (!readLineStart(line))
        return false;
    static const char* const foreign[] = {"<?xml", "<html", "<!doctype",
                                          "% matlab m-file converted by", "labview measurement"};
    for (const char* start : foreign) {
        if (line.rfind(start, 0) == 0)
            return false;
    }
    if (line.rfind("synopsys inc", 0) == 0) {
        if (!readLineStart(line))
            return false;
        return line.rfind("hsim", 0) != 0;
    }
    return true;
}

// ======================================================================================
// Probe passes, automatic choice and column count
// ======================================================================================

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::extractSeparator(const Iterator& begin, const Iterator& end,
                                                  SepT kind, bool detection)
{
    Iterator copy = begin;
    // The line limit and a given other separator survive the clearing.
    unsigned limit = m_lineLimit;
    char other = m_otherSeparator;
    clear();
    m_lineLimit = limit;
    m_otherSeparator = other;
    m_detectionPass = detection;
    m_store->flagOverflowWarnings = false;
    setSeparator(kind);
    while (copy < end) {
        if (!parseCsvDataAndHeader(copy, end))
            return false;
        if (m_lineLimit <= 29 && 2 * m_store->commentLines.size() > m_lineLimit) {
            m_lineLimit += 10;
            continueAfterLineLimit(copy, end);
            if (!parseCsvDataAndHeader(copy, end))
                return false;
        }
        if (m_store->getNbOfCols() >= 1)
            break;
        if (m_lineNumber < m_lineLimit)
            break;
        if (m_lineLimit > 29)
            break;
        m_lineLimit += 10;
        continueAfterLineLimit(copy, end);
    }
    m_probeBytes = copy.position() - begin.position();
    return true;
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::continueAfterLineLimit(Iterator& it, const Iterator& end)
{
    // The pass stopped on the line end of the row that reached the limit. Read on from
    // there, that line end would give the row a further empty cell.
    if (it < end && detail::isLineEnd(*it)) {
        m_store->newDataLine();
        while (it < end && detail::isLineEnd(*it))
            ++it;
    }
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::extractSeparator(const Iterator& begin, const Iterator& end)
{
    struct cMeasures
    {
        double h = 0;  // complete columns
        double g = 0;  // numbers per row
        double f = 0;  // fill ratio
        unsigned e = 0;
        unsigned c = 0;
        unsigned incomplete = 0;
        bool b = false;
    };
    auto measure = [this]() {
        cMeasures m;
        m_store->analyzeColumnTypes();
        m.c = m_store->getNbOfCols();
        m.incomplete = m_store->getNumberOfIncompleteCols(0.7);
        m.h = static_cast<double>(m.c - m.incomplete);
        // Per row read: the closed rows and the row a line limit left open. A pass that
        // reached the end of a short input has no open row; counting one would lower its
        // figure below that of a pass stopped at the limit over the same rows.
        const unsigned rows =
            m_store->getRowCounter() + (m_store->getCurrentColumn() > 0 ? 1u : 0u);
        m.g = static_cast<double>(m_store->getNumberOfDoubleNonEmptyEntries()) /
              static_cast<double>(std::max(rows, 1u));
        m.e = m_store->getNbOfErrors();
        m.f = m_store->getFillRatio();
        m.b = m_decimalCommaSeen;
        return m;
    };

    m_lineLimit = static_cast<unsigned>(m_linesPerDetectionStep);
    SepT bestKind = other_separator;
    cMeasures best;
    best.e = 4294967295u;
    if (extractSeparator(begin, end, comma_separator, true)) {
        best = measure();
        bestKind = comma_separator;
    }
    unsigned spaceIncomplete = 4294967295u;
    static const SepT candidates[] = {tab_separator,
                                      space_separator,
                                      multiple_space_separator,
                                      tab_or_multiple_space_separator,
                                      semicolon_separator,
                                      colon_separator,
                                      tab_or_space_separator};
    for (SepT kind : candidates) {
        if (!extractSeparator(begin, end, kind, true))
            continue;
        cMeasures m = measure();
        if (kind == space_separator)
            spaceIncomplete = m.incomplete;
        bool commaRule =
            m.h >= 0.5 * best.h && bestKind == comma_separator && m.g >= best.g && m.h > 1 && m.b;
        bool take = false;
        switch (kind) {
        case multiple_space_separator:
            take = (m.h > best.h && m.g >= best.g) || commaRule ||
                   (m.h >= best.h && bestKind == space_separator &&
                    ((m.g > best.g && m.e <= best.e) ||
                     (m.g >= best.g && (m.e < best.e || m.incomplete < spaceIncomplete))));
            break;
        case tab_or_multiple_space_separator:
            take = (m.h > best.h && m.g >= best.g) || commaRule ||
                   (m.h >= 0.5 * best.h && bestKind == tab_separator && m.g >= best.g && m.h > 1);
            break;
        case tab_or_space_separator:
            take = m.h > best.h || commaRule ||
                   (m.h >= best.h && (bestKind == tab_separator || bestKind == space_separator) &&
                    ((m.g >= best.g && m.e <= best.e && m.f > best.f) ||
                     (m.g >= best.g && m.e < best.e && m.f >= best.f) ||
                     (m.g > best.g && m.e <= best.e && m.f >= best.f)));
            break;
        default:
            take = m.h > best.h || commaRule;
            break;
        }
        if (!take)
            continue;
        bestKind = kind;
        // "Tab or Space" keeps the errors and the fill ratio of the best before it.
        unsigned keptErrors = best.e;
        double keptFill = best.f;
        best = m;
        if (kind == tab_or_space_separator) {
            best.e = keptErrors;
            best.f = keptFill;
        }
    }
    if (!best.b &&
        (bestKind == tab_or_space_separator || bestKind == tab_or_multiple_space_separator)) {
        if (extractSeparator(begin, end, tab_space_or_comma_separator, true)) {
            cMeasures m = measure();
            if (m.g > best.g && (m.h > best.h || (m.h >= best.h && m.h > 1))) {
                bestKind = tab_space_or_comma_separator;
                best.c = m.c;
            }
        }
    }
    clear();
    if (best.c == 0)
        return false;
    setSeparator(bestKind);
    m_store->resizeCols(0);
    return true;
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::reserveCells(const Iterator& begin, const Iterator& end)
{
    // The cells of the whole input estimated from the first lines, so that the store does
    // not grow (and copy) step by step. The estimate is bounded by 3 bytes per cell.
    if (m_probeCells < 16 || m_probeBytes == 0)
        return;
    double bytes = static_cast<double>(end.position() - begin.position());
    double perCell = static_cast<double>(m_probeBytes) / static_cast<double>(m_probeCells);
    double estimate = std::min(bytes / perCell * 1.02 + 64, bytes / 3);
    m_store->cells.reserve(static_cast<std::size_t>(estimate));
    // File input copies every cell text: together they are mostly shorter than the input
    // (complex cells and transliterated bytes add to them), so the block rarely grows.
    if constexpr (std::is_same_v<Iterator, cParserBaseFileIterator>)
        m_store->cells.reserveTexts(static_cast<std::size_t>(bytes));
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::defineNbOfColumns(const Iterator& begin, const Iterator& end)
{
    m_lineLimit = static_cast<unsigned>(m_linesPerDetectionStep);
    if (!extractSeparator(begin, end, m_separatorType, true)) {
        clearKeepSeparator();
        return false;
    }
    m_store->analyzeColumnTypes();
    unsigned n = m_store->getNbOfCols();
    m_probeCells = m_store->cells.size();
    clearKeepSeparator();
    m_store->resizeCols(n);
    return true;
}

// ======================================================================================
// Passes
// ======================================================================================

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseCsvDataAndHeader(Iterator& it, const Iterator& end)
{
    m_decimalCommaSeen = false;
    m_partlyParsed = false;
    if (parseData(it, end))
        return true;
    // A late failure keeps what was read: more than 3 rows and two thirds of the input.
    if (m_store->getRowCounter() > 3 &&
        static_cast<double>(it.position()) * 1.5 > static_cast<double>(end.position())) {
        m_partlyParsed = true;
        return true;
    }
    return false;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseData(Iterator& it, const Iterator& end)
{
    m_lineNumber = 1;
    SepT kind = m_separatorType;
    m_dateActive = m_detectionPass && (kind == colon_separator || kind == tab_or_space_separator ||
                                       kind == tab_or_multiple_space_separator ||
                                       kind == tab_space_or_comma_separator ||
                                       kind == tab_space_or_comma_decimal_comma_separator);
    if (m_dateActive)
        resetDateRecognition();
    updatePlainNumberEnds();
    if (checkZeroBytesEndTheText(it, end))
        return true;
    if (m_commentLinesRecognised && it < end && *it == m_commentChar)
        startCommentLine(it, end);

    enum class next
    {
        cell,
        success,
        failure
    };
    // At the start of a row (not in a comment row once one has started).
    bool rowStart = true;
    // The start of the next row, after the line ends of the last one.
    auto startRow = [&]() {
        rowStart = true;
        releaseConsumed(it);
        if (checkZeroBytesEndTheText(it, end))
            return next::success;
        if (m_commentLinesRecognised && it < end && *it == m_commentChar)
            startCommentLine(it, end);
        return it < end ? next::cell : next::success;
    };
    // The end of a line (or of the input right after a cell).
    auto endOfLine = [&]() {
        if (m_lineNumber == m_lineLimit) {
            // The row that reached the limit is left open.
            return m_store->checkDataFitsExpectations(0, m_validityA, m_validityB) ? next::success
                                                                                   : next::failure;
        }
        ++m_lineNumber;
        m_store->newDataLine();
        if (!m_store->checkDataFitsExpectations(m_validityLineCount, m_validityA, m_validityB))
            return next::failure;
        while (it < end && detail::isLineEnd(*it))
            ++it;
        return startRow();
    };

    while (it < end) {
        // Long runs of rows of plain numbers go through the bulk route, which ends after the
        // line ends of its last row.
        if (rowStart && readPlainRows(it, end) != 0) {
            const next step = startRow();
            if (step == next::success)
                return true;
            continue;
        }
        rowStart = false;
        if (!readPlainNumberCells(it, end)) {
            csvSkip(it, end, true);
            readCell(it, end);
        }

        next step;
        if (end < it) {
            step = next::success;
        } else if (!(it < end) || detail::isLineEnd(*it)) {
            step = endOfLine();
        } else if (checkIsSeparator(*it)) {
            ++it;
            if (m_separatorType == space_separator && m_store->getFlagCurrentRowIsComment()) {
                while (it < end && checkIsSeparator(*it))
                    ++it;
            }
            if (it < end && !checkZeroBytesEndTheText(it, end)) {
                step = next::cell;
            } else {
                // A separator at the very end: its empty cell and the end of the row, as
                // when a line break follows.
                m_store->addEmptyValue();
                step = endOfLine();
            }
        } else if (checkZeroBytesEndTheText(it, end)) {
            step = endOfLine();
        } else {
            step = next::failure;
        }
        if (step == next::success)
            return true;
        if (step == next::failure)
            return false;
    }
    return true;
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::readCell(Iterator& it, const Iterator& end)
{
    const Iterator cellStart = it;
    if (m_dateActive && !m_store->getFlagCurrentRowIsComment() && readDateCell(it, end))
        return;

    // A number is tried before the cell text is built: when it ends its cell the text
    // holds nothing but the number, so numeric cells cost no text.
    Iterator p = it;
    double value;
    bool commaUsed;
    Iterator numberFirst, numberLast;
    bool number =
        parseNumber(p, end, value, m_decimalCommaAllowed, commaUsed, numberFirst, numberLast);
    bool numberEndsCell = false;
    if (number) {
        csvSkip(p, end, false);
        numberEndsCell = checkEndsCell(p, end);
        if (numberEndsCell) {
            m_store->addDoubleValue(value, numberText(numberFirst, numberLast));
            m_decimalCommaSeen |= commaUsed;
            it = p;
            return;
        }
    }

    if (!parseDataString(it, end, m_cell)) {
        csvSkip(it, end, false);
        m_store->addEmptyValue();
        return;
    }
    if (number) {
        // A number with more text after it in its cell.
        m_store->addStringValue(m_cell);
        return;
    }
    double re, im;
    p = cellStart;
    if (csvParseComplex(p, end, re, im)) {
        Iterator complexEnd = p;
        csvSkip(p, end, false);
        if (checkEndsCell(p, end)) {
            m_store->addComplexValue(re, im, valueText(cellStart, complexEnd));
            it = p;
        } else {
            m_store->addStringValue(m_cell);
        }
        return;
    }
    if (m_detectionPass && m_cell.size() == 1) {
        if (checkIsPossibleSeparator(m_cell[0]))
            m_store->addEmptyValue();
        else
            m_store->addStringValue(m_cell);
        return;
    }
    bool xyceEnd = false;
    if (m_cell == "End") {
        Iterator q = cellStart;
        xyceEnd = this->checkMatchesCase(q, end, "End of Xyce(TM)");
    } else if (m_cell.size() >= 16 && m_cell.compare(0, 15, "End of Xyce(TM)") == 0) {
        xyceEnd = true;
    }
    if (xyceEnd) {
        m_store->flagXyce = true;
        --m_lineNumber;
        m_store->removeLastDataLine();
        moveToEnd(it, end);
        return;
    }
    m_store->addStringValue(m_cell);
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::updatePlainNumberEnds()
{
    // After a number the general route passes blanks with csvSkip (every blank under the
    // kinds that hand a blank run to the separator, otherwise the blanks the kind skips),
    // then tests checkEndsCell; with unit suffixes a letter after the number may belong
    // to it. Bytes that involve any of that are left to the general route.
    SepT kind = m_separatorType;
    bool blankRunKind = kind == tab_space_or_comma_separator ||
                        kind == tab_or_multiple_space_separator || kind == multiple_space_separator;
    for (unsigned b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        bool ends = c == '\n' || c == '\r' || c == '\0' || checkIsSeparator(c);
        if (detail::isBlank(c) && (blankRunKind || checkIsSkippedBlank(c)))
            ends = false;
        if (flagUnitSuffixesAllowed && parserBase::mayContinueWithUnits(c))
            ends = false;
        m_plainNumberEnds[b] = ends;
    }
    for (unsigned b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        m_plainRowSeparators[b] =
            m_plainNumberEnds[b] && checkIsSeparator(c) && !detail::isLineEnd(c);
    }
}

namespace detail
{

// The bulk route: after a try that read less than this (or an eighth of the window), it
// waits a distance before the next try, doubled after each such try up to the window.
constexpr std::size_t plain_rows_good_try = std::size_t{1} << 20;
constexpr std::size_t plain_rows_first_backoff = std::size_t{64} << 10;
constexpr unsigned plain_rows_most_parts = 64;

// The position after the next line feed at or after p (end when there is none).
inline const char* afterLineFeed(const char* p, const char* end)
{
    if (p >= end)
        return end;
    const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    return found != nullptr ? static_cast<const char*>(found) + 1 : end;
}

// The line feeds in [p, end), sixteen bytes at a time where SSE2 is there: a byte counter
// per lane, summed before it can overflow.
inline std::size_t countLineFeeds(const char* p, const char* end)
{
    std::size_t count = 0;
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        __m128i lanes = _mm_setzero_si128();
        for (int k = 0; k < 255 && end - p >= 16; ++k, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, feed));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    for (; p < end; ++p)
        count += *p == '\n';
    return count;
}

}  // namespace detail

template <class Handler, class Iterator>
unsigned cParser<Handler, Iterator>::readPlainRows(Iterator& it, const Iterator& end)
{
    if constexpr (!std::is_same_v<Iterator, cParserBaseMappedIterator>) {
        return 0;
    } else {
        const unsigned columns = m_store->getNbOfCols();
        if (m_detectionPass || m_lineLimit != 0 || m_dateActive || columns == 0 ||
            m_store->getCurrentColumn() != 0 || m_store->getFlagCurrentRowIsComment() ||
            it.position() < m_plainRowsRetryAt)
            return 0;
        const char* const first = it.data();
        const char* const inputEnd = end.data();
        const std::size_t left = static_cast<std::size_t>(inputEnd - first);
        if (left < bulkRoute.minimum || !m_store->checkRealRowsKeepExpectations())
            return 0;
        if (!m_store->cells.checkBlockCanGrow(columns, m_decimalCommaAllowed, first, inputEnd))
            return 0;
        // A row that is not plain (a header, say) is found out before any thread starts.
        bool probeComma = false;
        if (readPlainRow(first, inputEnd, columns, probeComma,
                         [](unsigned, double, std::string_view) { return true; }) == nullptr)
            return 0;
        const char* const windowEnd = detail::afterLineFeed(
            first + std::min(left, std::max<std::size_t>(bulkRoute.window, 1)), inputEnd);
        const std::size_t window = static_cast<std::size_t>(windowEnd - first);

        // Parts begin after a line feed; each reserves a row of cells per line feed in it.
        const unsigned threads = bulkRoute.threads != 0 ? bulkRoute.threads : availableProcessors();
        const unsigned count = static_cast<unsigned>(
            std::clamp<std::size_t>(window / std::max<std::size_t>(bulkRoute.part, 1), 1,
                                    std::min(threads, detail::plain_rows_most_parts)));
        std::vector<cPlainRowPart> parts(count);
        for (unsigned k = 0; k < count; ++k) {
            parts[k].begin =
                k == 0 ? first : detail::afterLineFeed(first + window / count * k, windowEnd);
            if (k > 0)
                parts[k - 1].end = parts[k].begin;
        }
        parts[count - 1].end = windowEnd;
        runInParallel(count, [&](unsigned k) {
            parts[k].slots = detail::countLineFeeds(parts[k].begin, parts[k].end);
        });
        std::size_t slots = 0;
        for (cPlainRowPart& part : parts) {
            part.firstRow = slots;
            slots += part.slots;
        }
        csvParserTempData::cCsvCells& cells = m_store->cells;
        const std::size_t base = cells.appendBlockRows(slots, columns, m_decimalCommaAllowed);
        std::atomic<unsigned> failedPart{count};
        runInParallel(count, [&](unsigned k) {
            parts[k].firstRow += base;
            readPlainRowPart(parts[k], k, inputEnd, failedPart);
        });

        // The parts in order, up to the first one that stopped early; rows of a later part
        // move down where an earlier part had fewer rows than line feeds.
        std::size_t rows = 0;
        const char* stop = first;
        bool comma = false;
        for (const cPlainRowPart& part : parts) {
            cells.moveBlockRows(part.firstRow, base + rows, part.rows);
            rows += part.rows;
            stop = part.stop;
            comma |= part.comma;
            if (!part.complete)
                break;
        }
        cells.cutBlockRows(base + rows);

        const bool whole = stop >= windowEnd;
        const std::uint64_t read = static_cast<std::uint64_t>(stop - first);
        const std::size_t widest = std::max<std::size_t>(bulkRoute.window, 1);
        if (whole || read >= std::min(detail::plain_rows_good_try, widest / 8)) {
            // The row that stopped the route (if any) goes the row-by-row way, then the
            // route is tried again.
            m_plainRowsBackoff = 0;
            m_plainRowsRetryAt = it.position() + read + (whole ? 0 : 1);
        } else {
            m_plainRowsBackoff = std::max<std::uint64_t>(
                m_plainRowsBackoff, std::min(detail::plain_rows_first_backoff, widest / 64));
            m_plainRowsRetryAt = it.position() + read + m_plainRowsBackoff;
            m_plainRowsBackoff = std::min<std::uint64_t>(2 * m_plainRowsBackoff, widest);
        }
        if (rows == 0)
            return 0;
        // 32-bit row counts wrap as the row-by-row route's do.
        const auto counted = static_cast<unsigned>(rows);
        m_store->countRealRowsAppended(counted);
        m_lineNumber += counted;
        m_decimalCommaSeen |= comma;
        it = parserBase::advancedBy(it, read);
        return counted != 0 ? counted : 1;
    }
}

template <class Handler, class Iterator>
template <class Put>
const char* cParser<Handler, Iterator>::readPlainRow(const char* q, const char* inputEnd,
                                                     unsigned columns, bool& comma, Put&& put) const
{
    const bool decimalComma = m_decimalCommaAllowed;
    const char* p = q;
    for (unsigned c = 0;; ++c) {
        const char* const start = p;
        // Branch-free: signs are as frequent as not in measured data. The input has
        // readable bytes after its end (mapped input).
        const bool negative = *p == '-';
        p += negative | (*p == '+');
        const char* const number = p;
        parserBase::cDecimalParts digits;
        p = parserBase::scanDecimal(p, inputEnd, decimalComma, digits);
        if (digits.digits == 0 || p == inputEnd)
            return nullptr;
        double value;
        // The exact conversion where the fast one cannot decide, as the row-by-row route
        // makes it.
        if (!parserBase::convertDecimalFast(digits, negative, value)) [[unlikely]]
            value = parserBase::convertRealText(number, static_cast<std::size_t>(p - number),
                                                negative, 0);
        if (!put(c, value, std::string_view(start, static_cast<std::size_t>(p - start))))
            return nullptr;
        comma |= digits.comma;
        const unsigned char after = static_cast<unsigned char>(*p);
        if (c + 1 == columns) {
            if (!detail::isLineEnd(*p) || !m_plainNumberEnds[after])
                return nullptr;
            break;
        }
        // The next cell begins right after the separator (no blank or zero byte there,
        // which the number test refuses).
        if (!m_plainRowSeparators[after])
            return nullptr;
        ++p;
    }
    while (p < inputEnd && detail::isLineEnd(*p))
        ++p;
    return p;
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::readPlainRowPart(cPlainRowPart& part, unsigned index,
                                                  const char* inputEnd,
                                                  std::atomic<unsigned>& failedPart)
{
    csvParserTempData::cCsvCells& cells = m_store->cells;
    const unsigned columns = m_store->getNbOfCols();
    const char* q = part.begin;
    // A part after the first begins after a line feed: further line ends belong to the
    // row before it, as the earlier part passes them.
    if (index != 0) {
        while (q < inputEnd && detail::isLineEnd(*q))
            ++q;
    }
    std::size_t rows = 0;
    std::size_t row = part.firstRow;
    bool comma = false;
    while (q < part.end && rows < part.slots) {
        if ((rows & 1023) == 0 && failedPart.load(std::memory_order_relaxed) < index)
            break;
        const char* next = readPlainRow(q, inputEnd, columns, comma,
                                        [&](unsigned c, double value, std::string_view) {
                                            cells.putBlockValue(row, c, value);
                                            return true;
                                        });
        if (next == nullptr)
            break;
        cells.putBlockRow(row, q);
        q = next;
        ++row;
        ++rows;
    }
    part.stop = q;
    part.rows = rows;
    part.comma = comma;
    part.complete = q >= part.end;
    if (!part.complete) {
        unsigned lowest = failedPart.load(std::memory_order_relaxed);
        while (index < lowest && !failedPart.compare_exchange_weak(lowest, index)) {
        }
    }
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::readPlainNumberCells(Iterator& it, const Iterator& end)
{
    if (m_dateActive)
        return false;
    parserBase::cByteRun run = parserBase::byteRun(it, end);
    const char* const first = run.first;
    // Within a window of file input a number must leave three loaded bytes after it, as
    // readRealInPlace wants them; at the end of the input it may end the input.
    const char* stop = first + run.length;
    if (!run.reachesEnd)
        stop = run.length > 3 ? stop - 3 : first;
    // Space separators in a comment row are taken in runs by parseData.
    const bool passSeparators =
        !(m_separatorType == space_separator && m_store->getFlagCurrentRowIsComment());
    const bool decimalComma = m_decimalCommaAllowed;
    // Cells go straight onto the store's cells while the row has room for them; their
    // counts are added before anything else reads or fills the store.
    csvParserTempData::cCsvCells& cells = m_store->cells;
    unsigned room = m_store->getFreeCellsOfCurrentRow();
    unsigned pushed = 0;
    const char* cell = first;
    for (;;) {
        const char* p = cell;
        bool negative = false;
        if (p < stop && (*p == '-' || *p == '+')) {
            negative = *p == '-';
            ++p;
        }
        parserBase::cDecimalParts parts;
        p = parserBase::scanDecimal(p, stop, decimalComma, parts);
        double value;
        bool plain =
            parts.digits != 0 &&
            (p == stop ? run.reachesEnd : m_plainNumberEnds[static_cast<unsigned char>(*p)]) &&
            parserBase::convertDecimalFast(parts, negative, value);
        if (!plain) {
            if (cell == first)
                return false;
            // A cell after a separator: parseData's loop would read it now (no blank to
            // skip, see below).
            m_store->countRealCellsPushed(pushed);
            it = parserBase::advancedBy(it, static_cast<std::size_t>(cell - first));
            readCell(it, end);
            return true;
        }
        std::string_view text(cell, static_cast<std::size_t>(p - cell));
        if (pushed < room) {
            cells.pushReal(value, text);
            ++pushed;
        } else {
            m_store->countRealCellsPushed(pushed);
            room = pushed = 0;
            m_store->addDoubleValue(value, text);
        }
        m_decimalCommaSeen |= parts.comma;
        // Passed as parseData passes a separator that is followed by a cell: not after a
        // line end (tested first there), and not before a blank, a zero byte or the end.
        if (p + 1 < stop && !detail::isLineEnd(*p) && checkIsSeparator(*p) && passSeparators &&
            !detail::isBlank(p[1]) && p[1] != '\0') {
            cell = p + 1;
            continue;
        }
        m_store->countRealCellsPushed(pushed);
        it = parserBase::advancedBy(it, static_cast<std::size_t>(p - first));
        return true;
    }
}

template <class Handler, class Iterator>
std::string_view cParser<Handler, Iterator>::valueText(const Iterator& first, const Iterator& last)
{
    if constexpr (!std::is_same_v<Iterator, cParserBaseFileIterator>) {
        const char* from = first.data();
        std::size_t length = static_cast<std::size_t>(last.data() - from);
        bool plain = true;
        for (std::size_t i = 0; i < length && plain; ++i)
            plain = static_cast<unsigned char>(from[i]) < 128;
        if (plain)
            return std::string_view(from, length);
    }
    // Copied (file input), with bytes above 127 transliterated as in every cell text.
    m_text.clear();
    unsigned transliterated = 0;
    Iterator p = first;
    while (p < last) {
        if (static_cast<unsigned char>(*p) < 128) {
            m_text.push_back(*p);
            ++p;
        } else if (!appendCharacter(p, last, m_text, transliterated)) {
            m_text.push_back('?');
            ++p;
        }
    }
    return m_text;
}

template <class Handler, class Iterator>
std::string_view cParser<Handler, Iterator>::numberText(const Iterator& first, const Iterator& last)
{
    if constexpr (!std::is_same_v<Iterator, cParserBaseFileIterator>) {
        // Only a unit (the degree sign) can put a byte above 127 into a number, and only
        // at its end.
        const char* from = first.data();
        std::size_t length = static_cast<std::size_t>(last.data() - from);
        if (!flagUnitSuffixesAllowed || length == 0 ||
            static_cast<unsigned char>(from[length - 1]) < 128)
            return std::string_view(from, length);
    }
    return valueText(first, last);
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::readDateCell(Iterator& it, const Iterator& end)
{
    unsigned col = m_store->getCurrentColumn();
    if (col == 0)
        ++m_dateRows;
    if (col < m_mayHoldDate.size() && !m_mayHoldDate[col])
        return false;
    bool own = col < m_columnRecognizer.size() && m_columnRecognizer[col] != no_recognizer;
    unsigned index =
        own ? m_columnRecognizer[col] : static_cast<unsigned>(m_recognizers.size() - 1);
    cDateRecognizer& recognizer = *m_recognizers[index];
    Iterator p = it;
    double stamp;
    bool isDate = recognizer.parseTimeAndDateString(p, end, stamp) !=
                      parserBaseDateAndTime::not_recognized_type &&
                  recognizer.checkTimeIsOk();
    if (isDate && !own) {
        // The recognizer that read the column's first date keeps learning that column;
        // a fresh one serves the columns that have none yet.
        if (m_columnRecognizer.size() <= col)
            m_columnRecognizer.resize(col + 1, no_recognizer);
        m_columnRecognizer[col] = index;
        m_recognizers.push_back(std::make_unique<cDateRecognizer>());
    }
    if (m_dateRows == 2) {
        if (m_mayHoldDate.size() <= col)
            m_mayHoldDate.resize(col + 1, 1);
        m_mayHoldDate[col] = isDate ? 1 : 0;
    }
    if (!isDate || !(it < p))
        return false;
    m_store->addStringValue(valueText(it, p));
    it = p;
    return true;
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::resetDateRecognition()
{
    m_recognizers.clear();
    m_recognizers.push_back(std::make_unique<cDateRecognizer>());
    m_columnRecognizer.clear();
    m_mayHoldDate.clear();
    m_dateRows = 0;
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::startCommentLine(Iterator& it, const Iterator& end)
{
    ++it;
    Iterator p = it;
    m_store->markCurrentRowAsCommentLine(this->getLine(p, end));
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::checkZeroBytesEndTheText(Iterator& it, const Iterator& end)
{
    // Zero bytes that fill the rest of a file end the text like the end of the input.
    if (!(it < end) || *it != '\0' || !checkOnlyZeroBytesFollow(it, end))
        return false;
    moveToEnd(it, end);
    return true;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::checkOnlyZeroBytesFollow(Iterator it, const Iterator& end)
{
    std::uint64_t counted = 0;
    while (it < end) {
        if (*it != '\0')
            return false;
        ++it;
        // A long run of zero bytes in a file read in blocks need not stay loaded.
        if constexpr (std::is_same_v<Iterator, cParserBaseFileIterator>) {
            if (!m_detectionPass && (++counted & 0xFFFF) == 0)
                it.advanceBuffer();
        }
    }
    return true;
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::moveToEnd(Iterator& it, const Iterator& end) const
{
    if constexpr (std::is_same_v<Iterator, cParserBaseFileIterator>) {
        // The end iterator of a file reads nothing; the position keeps its handler.
        it = cParserBaseFileIterator(it.line(), end.position(), it.handler());
    } else {
        it = end;
    }
}

template <class Handler, class Iterator>
void cParser<Handler, Iterator>::releaseConsumed(Iterator& it)
{
    if constexpr (std::is_same_v<Iterator, cParserBaseFileIterator>) {
        // Detection passes return to the start of the input, so nothing may go.
        if (!m_detectionPass)
            it.advanceBuffer();
    } else if constexpr (std::is_same_v<Iterator, cParserBaseMappedIterator>) {
        // A mapped file's scanned pages leave the resident memory in steps; the cell
        // texts that point into them stay readable (the pages come back from the file).
        constexpr std::uint64_t step = 8u << 20;
        if (!m_detectionPass && m_mappedInput != nullptr &&
            it.position() >= m_releasedInput + step) {
            m_releasedInput = it.position();
            m_mappedInput->releasePagesBefore(m_releasedInput);
        }
    }
}

// ======================================================================================
// Cell texts
// ======================================================================================

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::appendCharacter(Iterator& it, const Iterator& end,
                                                 std::string& cell, unsigned& transliterated)
{
    Iterator p = it;
    if (static_cast<unsigned char>(*p) >= 192 && this->convertUTF8Character(p, end, m_converted)) {
        // taken as its transliteration
    } else if (this->convertExtendedAsciiCharacter(*p, m_converted)) {
        ++p;
        ++transliterated;
    } else {
        return false;
    }
    if (m_converted == "...")
        cell.push_back('_');
    else
        cell += m_converted;
    it = p;
    return true;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseDataString(Iterator& it, const Iterator& end,
                                                 std::string& cell)
{
    cell.clear();
    const Iterator start = it;
    unsigned transliterated = 0;
    bool ok;
    if (it < end && *it == '"')
        ok = parseQuotedDataString(it, end, cell, '"', transliterated);
    else if (it < end && *it == '{' && m_store->flagXyce)
        ok = parseQuotedDataString(it, end, cell, '}', transliterated);
    else
        ok = parseStdDataString(it, end, cell, transliterated);
    // Mostly 8-bit bytes: binary data rather than text.
    if (ok && cell.size() > 1 &&
        static_cast<double>(transliterated) / static_cast<double>(cell.size()) > 0.5)
        ok = false;
    if (!ok)
        it = start;
    return ok;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseStdDataString(Iterator& it, const Iterator& end,
                                                    std::string& cell, unsigned& transliterated)
{
    cell.clear();
    Iterator p = it;
    while (p < end) {
        char c = *p;
        // A zero byte ends the text; what follows it decides whether the table ends.
        if (detail::isLineEnd(c) || checkIsSeparator(c) || c == '\0')
            break;
        if (detail::isTextByte(c)) {
            cell.push_back(c);
            ++p;
        } else if (!appendCharacter(p, end, cell, transliterated)) {
            return false;
        }
    }
    if (p < end && cell.empty())
        return false;
    it = p;
    return true;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseQuotedDataString(Iterator& it, const Iterator& end,
                                                       std::string& cell, char closing,
                                                       unsigned& transliterated)
{
    cell.clear();
    // Double quotes follow RFC 4180: a doubled quote is one quote character and line
    // breaks belong to the cell.
    const bool rfc = closing == '"';
    Iterator p = it;
    ++p;
    while (p < end) {
        char c = *p;
        if (c == closing) {
            ++p;
            if (rfc && p < end && *p == '"') {
                cell.push_back('"');
                ++p;
                continue;
            }
            it = p;
            return true;
        }
        if (detail::isLineEnd(c)) {
            if (rfc) {
                cell.push_back(c);
                ++p;
                continue;
            }
            if (cell.empty())
                return false;
            it = p;
            return true;
        }
        if (c == '\0')
            break;
        if (detail::isTextByte(c)) {
            cell.push_back(c);
            ++p;
        } else if (!appendCharacter(p, end, cell, transliterated)) {
            return false;
        }
    }
    // An unclosed quote runs to the end of the input; the line ends there close the
    // record, not the text.
    while (rfc && !cell.empty() && detail::isLineEnd(cell.back()))
        cell.pop_back();
    it = p;
    return true;
}

// ======================================================================================
// Numbers and blanks
// ======================================================================================

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::parseNumber(Iterator& it, const Iterator& end, double& value,
                                             bool commaAllowed, bool& commaUsed, Iterator& first,
                                             Iterator& last)
{
    commaUsed = false;
    if (!(it < end))
        return false;
    char quote = *it;
    Iterator p = it;
    if (quote != '"' && quote != '\'') {
        bool ok =
            flagUnitSuffixesAllowed
                ? this->parseDoubleWithUnits(p, end, value, false, commaAllowed, commaUsed, true)
                : this->parseDoubleNoUnits(p, end, value, false, commaAllowed, commaUsed);
        if (!ok) {
            commaUsed = false;
            ok = this->parseDoubleInfNan(p, end, value);
        }
        if (!ok)
            return false;
        first = it;
        last = p;
        it = p;
        return true;
    }
    // Inside quotes the decimal comma is always allowed.
    ++p;
    Iterator numberStart = p;
    bool ok = flagUnitSuffixesAllowed
                  ? this->parseDoubleWithUnits(p, end, value, false, true, commaUsed, true)
                  : this->parseDoubleNoUnits(p, end, value, false, true, commaUsed);
    if (!ok) {
        commaUsed = false;
        return false;
    }
    Iterator numberEnd = p;
    while (p < end && detail::isBlank(*p))
        ++p;
    if (!(p < end) || *p != quote) {
        commaUsed = false;
        return false;
    }
    ++p;
    first = numberStart;
    last = numberEnd;
    it = p;
    return true;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::csvParseDouble(Iterator& it, const Iterator& end, double& value,
                                                bool& commaUsed)
{
    return csvParseDouble(it, end, value, m_decimalCommaAllowed, commaUsed);
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::csvParseDouble(Iterator& it, const Iterator& end, double& value,
                                                bool commaAllowed, bool& commaUsed)
{
    Iterator first, last;
    return parseNumber(it, end, value, commaAllowed, commaUsed, first, last);
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::csvParseComplex(Iterator& it, const Iterator& end, double& re,
                                                 double& im)
{
    if (!flagComplexValuesAllowed || !(it < end) || *it != '(')
        return false;
    Iterator p = it;
    ++p;
    if (csvParseComplexImpl(p, end, re, im, false)) {
        it = p;
        return true;
    }
    if (m_decimalCommaAllowed) {
        p = it;
        ++p;
        if (csvParseComplexImpl(p, end, re, im, true)) {
            it = p;
            return true;
        }
    }
    return false;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::csvParseComplexImpl(Iterator& it, const Iterator& end, double& re,
                                                     double& im, bool commaAllowed)
{
    Iterator p = it;
    bool realComma = false, imagComma = false;
    if (!csvParseDouble(p, end, re, commaAllowed, realComma) || !(p < end))
        return false;
    char c = *p;
    if (!(c == '\t' || c == ' ' || c == ':' || c == ';' || (c == ',' && !realComma)))
        return false;
    ++p;
    if (!csvParseDouble(p, end, im, commaAllowed, imagComma) || !(p < end) || *p != ')')
        return false;
    ++p;
    m_decimalCommaSeen |= imagComma;
    it = p;
    return true;
}

template <class Handler, class Iterator>
bool cParser<Handler, Iterator>::csvSkip(Iterator& it, const Iterator& end, bool atCellStart)
{
    // Most cells have no blank around them; every form below leaves such a position alone
    // (a comma of kind 10 included: the position would step back onto it).
    if (!(it < end) || !detail::isBlank(*it))
        return false;
    SepT kind = m_separatorType;
    if (!atCellStart &&
        (kind == tab_space_or_comma_separator || kind == tab_or_multiple_space_separator ||
         kind == multiple_space_separator)) {
        // After a number the blank run (and with kind 10 one comma) belongs to the
        // separator: the position goes back onto its last character, so that it ends
        // the cell, unless the line or the input ends after the run.
        Iterator p = it;
        Iterator last = it;
        char lastChar = 0;
        bool passed = false;
        bool commaTaken = false;
        while (p < end) {
            char c = *p;
            if (detail::isBlank(c) ||
                (kind == tab_space_or_comma_separator && c == ',' && !commaTaken)) {
                commaTaken |= c == ',';
                last = p;
                lastChar = c;
                passed = true;
                ++p;
            } else {
                break;
            }
        }
        if (!(p < end) || detail::isLineEnd(*p)) {
            it = p;
        } else if (passed) {
            // "Multiple Space" steps back only onto a space; after a tab the next
            // character is not taken as a separator.
            it = (kind == multiple_space_separator && lastChar != ' ') ? p : last;
        }
        return false;
    }
    bool passed = false;
    while (it < end && checkIsSkippedBlank(*it)) {
        ++it;
        passed = true;
    }
    return passed;
}

}  // namespace qv3::csvParser
