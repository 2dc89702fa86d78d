// Expression test scripts: cWaveformExpressionEvaluator::executeTestFile runs a script of
// command lines against the evaluator and its data container, and compareValues is its
// check of a curve's values.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include "base/files/qv_file_path.h"
#include "parsers/base/parser_base.h"
#include "parsers/base/parser_base_file_iterator.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/expressions/curves/algebraic_curve.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"
#include "wave_parser/readers/curve_plot_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace qv3
{

namespace expressionTestScript
{

using cScanner = cParserBase<cParserBaseFileIterator>;

// Texts of the script in messages: an expression line of a hostile script may be megabytes.
constexpr std::size_t maximumQuotedLength = 1000;
// Most bytes of a script held at once before the window grows block by block.
constexpr unsigned long long maximumWindow = 64ull << 20;

std::string quoted(const std::string& text)
{
    if (text.size() <= maximumQuotedLength)
        return text;
    return text.substr(0, maximumQuotedLength) + "...";
}

std::string trimmed(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// A number in general notation with 6 significant digits.
std::string general(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The expected value of a value check: a complex number, a real number or a text.
struct cExpectedValue
{
    enum class cKind
    {
        real,
        complex,
        text,
    };
    cKind kind = cKind::text;
    double_complex number{0.0, 0.0};
    std::string text;
};

// A passed value check. Equal values pass (equal infinities too); a value that is not
// finite fails against any other; a difference below 1e-12 passes (so an expected 0 takes
// sin(Pi)); otherwise the relative deviation must not exceed 1e-5.
bool checkValueMatches(const double_complex& expected, const double_complex& actual, bool complex)
{
    if (expected == actual)
        return true;
    const bool finite = std::isfinite(expected.real()) && std::isfinite(expected.imag()) &&
                        std::isfinite(actual.real()) && std::isfinite(actual.imag());
    if (!finite)
        return false;
    const double difference = std::abs(expected - actual);
    if (difference < 1e-12)
        return true;
    double deviation = 0.0;
    if (complex) {
        const double m = 0.5 * std::abs(expected + actual);
        deviation = m == 0.0 ? difference : difference / m;
    } else {
        deviation = difference / (std::fabs(expected.real() + actual.real()) * 0.5);
    }
    return deviation <= 1e-5;
}

// One run of a script: the scanner over the file, the evaluator and the result flag.
class cScriptRun
{
public:
    cScriptRun(cWaveformExpressionEvaluator& evaluator, const std::string& path)
        : m_evaluator(evaluator), m_path(path), m_parser(evaluator)
    {}

    bool run();

private:
    // Each answers false when an item the command needs cannot be read: the run stops.
    bool openFile(bool singlePrecision);
    bool evaluateExpression();
    bool defineAlgebraicWaveform();
    bool updateAlgebraicWaveformValues();

    void skipWhiteSpace() { m_scanner.skipNewLineAndWhiteSpace(m_it, m_end); }
    bool atEnd() const { return !(m_it < m_end); }
    bool readExpressionLine(std::string& line)
    {
        skipWhiteSpace();
        return !atEnd() && m_scanner.parseLine(m_it, m_end, line);
    }
    cExpectedValue readExpectedValue();
    // The expected lists of a curve check (each emptied first).
    void readExpectedValues(std::vector<double>& reals, std::vector<double_complex>& complexes,
                            std::string& text);
    // Parses and evaluates line: false (with the messages) when it does not parse, does not
    // evaluate or is malformed.
    // lhsName: the plain name the line assigns to, read before the evaluation turns an
    // assignment of a curve into that curve's name.
    bool parseAndEvaluate(const std::string& line, const std::string& parseMessage,
                          std::string& lhsName);
    // The line feeds passed up to the position, as the scanner counts them: those before it
    // and the one it stands on (so a line read up to its line feed gives its number).
    std::uint64_t lineCount();
    void fail(const std::string& message)
    {
        m_evaluator.errorMsg(message);
        m_result = false;
    }

    cWaveformExpressionEvaluator& m_evaluator;
    std::string m_path;
    cWaveformExpressionParser m_parser;
    cWaveformExpression m_node;
    cParserBaseFileIteratorHandler m_handler;
    cScanner m_scanner;
    cParserBaseFileIterator m_it;
    cParserBaseFileIterator m_end;
    // Line feeds before m_counted.
    std::uint64_t m_lineFeeds = 0;
    std::uint64_t m_counted = 0;
    bool m_result = true;
};

std::uint64_t cScriptRun::lineCount()
{
    const std::uint64_t position = m_it.position();
    for (; m_counted < position; ++m_counted)
        if (m_handler.getCharAtPosition(m_counted) == '\n')
            ++m_lineFeeds;
    const bool onLineFeed = m_it < m_end && m_handler.getCharAtPosition(position) == '\n';
    return m_lineFeeds + (onLineFeed ? 1 : 0);
}

bool cScriptRun::run()
{
    m_evaluator.initStd();
    if (m_handler.openTextFile(m_path, 0) != returnCode::ok) {
        m_evaluator.errorMsg("Can't open file \"" + m_path + "\"");
        return false;
    }
    // The window grows by one block per load while a line is read: a long line (an
    // expression of megabytes) would move its bytes again at every block. Room for the
    // whole script, up to a bound, avoids that.
    m_handler.resize(
        std::min<unsigned long long>(m_handler.fileSize() + m_handler.blockSize(), maximumWindow));
    m_it = m_handler.begin();
    m_end = m_handler.end();
    std::string command;
    while (true) {
        // The bytes before the command are done with: counted, then dropped from the window.
        static_cast<void>(lineCount());
        m_it.advanceBuffer();
        skipWhiteSpace();
        if (atEnd() || !m_scanner.parseLine(m_it, m_end, command))
            break;
        if (command[0] == '#')
            continue;
        bool goOn = true;
        if (command == "clear_evaluator") {
            m_evaluator.clearEvaluator();
            m_evaluator.initStd();
        } else if (command == "end") {
            break;
        } else if (command == "open_file") {
            goOn = openFile(false);
        } else if (command == "open_file_float") {
            goOn = openFile(true);
        } else if (command == "define_algebraic_waveform") {
            goOn = defineAlgebraicWaveform();
        } else if (command == "update_algebraic_waveform_values") {
            goOn = updateAlgebraicWaveformValues();
        } else if (command == "evaluate_expression") {
            goOn = evaluateExpression();
        } else {
            fail("File parser error ... in line #" + std::to_string(lineCount()));
        }
        if (!goOn)
            break;
    }
    return m_result;
}

bool cScriptRun::openFile(bool singlePrecision)
{
    skipWhiteSpace();
    std::string name;
    if (atEnd() || !m_scanner.parseString(m_it, m_end, name))
        return false;
    if (m_evaluator.dataFile == nullptr)
        return true;
    cQvFilePath filePath(m_path);
    filePath.directoryUp();
    filePath /= name;
    const std::string path = filePath.name();
    cCurvePlotParser reader;
    if (singlePrecision) {
        reader.mFlagSinglePrecision = true;
    } else {
        reader.setFlagParseSweepMatrices(true);
        reader.setOption(125, 1.0);
        reader.setOption(126, 1.0);
    }
    if (reader.parse(*m_evaluator.dataFile, path, curvePlotParser::parser_automatic) !=
        returnCode::ok) {
        // A script whose data is missing checks nothing: the run fails and ends.
        fail("Failed to parse wave file " + path + ".");
        return false;
    }
    return true;
}

cExpectedValue cScriptRun::readExpectedValue()
{
    skipWhiteSpace();
    cExpectedValue expected;
    double re = 0.0;
    double im = 0.0;
    if (m_scanner.parseComplex(m_it, m_end, re, im, false)) {
        expected.kind = cExpectedValue::cKind::complex;
        expected.number = double_complex(re, im);
        expected.text = general(re) + " + j * " + general(im);
    } else if (m_scanner.parseDoubleNoUnits(m_it, m_end, re, false)) {
        expected.kind = cExpectedValue::cKind::real;
        expected.number = double_complex(re, 0.0);
        expected.text = general(re);
    } else if (!atEnd()) {
        static_cast<void>(m_scanner.parseLine(m_it, m_end, expected.text));
    }
    return expected;
}

void cScriptRun::readExpectedValues(std::vector<double>& reals,
                                    std::vector<double_complex>& complexes, std::string& text)
{
    reals.clear();
    complexes.clear();
    text.clear();
    skipWhiteSpace();
    if (atEnd())
        return;
    if (m_scanner.parseVectorOfDoubleNoUnits(m_it, m_end, reals, false))
        return;
    reals.clear();
    if (m_scanner.parseVectorOfComplexNoUnits(m_it, m_end, complexes, false))
        return;
    complexes.clear();
    static_cast<void>(m_scanner.parseLine(m_it, m_end, text));
}

bool cScriptRun::parseAndEvaluate(const std::string& line, const std::string& parseMessage,
                                  std::string& lhsName)
{
    m_node = cWaveformExpression();
    lhsName.clear();
    if (!m_parser.parseString(line, m_node)) {
        fail(parseMessage + " ... (" + quoted(line) + ")");
        return false;
    }
    static_cast<void>(m_node.getLhsVariableName(lhsName));
    const baseExpression::op_type status = m_evaluator.topLevelEvaluate(m_node, true);
    if (status == baseExpression::failed_type || status == baseExpression::failure_passed_on_type) {
        fail("Expression evaluation error ... (" + quoted(line) + ")");
        return false;
    }
    if (m_evaluator.checkForMalformedExpression(m_node)) {
        fail("malformed expression ... (" + quoted(line) + ")");
        return false;
    }
    return true;
}

bool cScriptRun::evaluateExpression()
{
    std::string line;
    if (!readExpressionLine(line))
        return false;
    const cExpectedValue expected = readExpectedValue();
    std::string lhsName;
    if (!parseAndEvaluate(line, "Expression parser error", lhsName))
        return true;
    const std::string result = m_node.getExpressionAsString();
    bool passed = false;
    switch (expected.kind) {
    case cExpectedValue::cKind::real: {
        double value = 0.0;
        passed = m_node.getAsDouble(value) &&
                 checkValueMatches(expected.number, double_complex(value, 0.0), false);
        break;
    }
    case cExpectedValue::cKind::complex: {
        double_complex value;
        passed = m_node.getAsComplex(value) && checkValueMatches(expected.number, value, true);
        break;
    }
    case cExpectedValue::cKind::text:
        passed = result == expected.text;
        break;
    }
    if (passed)
        m_evaluator.infoMsg("Evaluation " + quoted(line) + " => " + quoted(result));
    else
        fail("Evaluation check error ... (" + quoted(line) + " => " + quoted(result) +
             " != " + quoted(expected.text) + ")");
    return true;
}

bool cScriptRun::defineAlgebraicWaveform()
{
    std::string line;
    if (!readExpressionLine(line))
        return false;
    std::string lhsName;
    if (!parseAndEvaluate(line, "Failed to parse expression", lhsName))
        return true;
    if (m_evaluator.dataFile == nullptr)
        return true;
    cCurvePlotDataSection& section = m_evaluator.temporarySection();
    // With a current section the evaluator has made the equation an algebraic curve there:
    // the script's curve is a copy of its equation.
    const cPostProcessCurveDescription* defined = m_evaluator.getResultCurvePtr(m_node);
    const cCurvePlotVariable* definedCurve = defined != nullptr ? defined->getCurvePtr() : nullptr;
    if (definedCurve != nullptr && definedCurve->mAlgebraicCurve != nullptr &&
        definedCurve->mDataType != nullptr && definedCurve->mDataType->checkIsAlgebraicCurve()) {
        unsigned index = 0;
        if (lhsName.empty()) {
            fail("Failed to define algebraic curve from ... (" + quoted(line) + ")");
            return true;
        }
        const cWaveformExpression equation = definedCurve->mAlgebraicCurve->getExpression();
        static_cast<void>(section.defineOrUpdateAlgebraicCurve(*m_evaluator.dataFile, line, lhsName,
                                                               equation, index));
        m_evaluator.insertLoadedCurve(lhsName, cPostProcessCurveDescription(&section, index));
        return true;
    }
    if (m_evaluator.getResultCurvePtr(m_node) != nullptr) {
        unsigned index = 0;
        const bool defined = !lhsName.empty() &&
                             m_evaluator.defineOrUpdateNumericCurve(
                                 section, *m_evaluator.getResultCurvePtr(m_node), lhsName, index);
        if (!defined)
            fail("Failed to define numeric curve from ... (" + quoted(line) + ")");
        std::vector<double> reals;
        std::vector<double_complex> complexes;
        std::string text;
        readExpectedValues(reals, complexes, text);
        const cPostProcessCurveDescription* result = m_evaluator.getResultCurvePtr(m_node);
        const cCurvePlotVariable* curve = result != nullptr ? result->getCurvePtr() : nullptr;
        if (curve == nullptr)
            return true;
        const std::string name = curve->mName;
        if (m_evaluator.compareValues(*curve, reals, complexes, text, 1e-5, 5)) {
            m_evaluator.infoMsg("Curve evaluation \"" + name + "\" OK");
        } else {
            fail("Curve comparison \"" + name + "\" failed.");
            std::cout << curve->pNValToString(5) << '\n';
        }
        if (defined)
            m_evaluator.insertLoadedCurve(name, cPostProcessCurveDescription(&section, index));
        return true;
    }
    unsigned index = 0;
    if (!section.defineOrUpdateAlgebraicCurve(*m_evaluator.dataFile, line, m_node, index)) {
        fail("Failed to define algebraic curve from ... (" + quoted(line) + ")");
        return true;
    }
    m_evaluator.insertLoadedCurve(lhsName, cPostProcessCurveDescription(&section, index));
    return true;
}

bool cScriptRun::updateAlgebraicWaveformValues()
{
    skipWhiteSpace();
    std::string name;
    if (atEnd() || !m_scanner.parseString(m_it, m_end, name))
        return false;
    double numbers[4] = {0.0, 0.0, 0.0, 0.0};
    for (double& number : numbers) {
        m_scanner.skipWhiteSpace(m_it, m_end);
        if (!m_scanner.parseDoubleNoUnits(m_it, m_end, number, false))
            return false;
    }
    std::vector<double> reals;
    std::vector<double_complex> complexes;
    std::string text;
    readExpectedValues(reals, complexes, text);
    cCurvePlotDataSection& section = m_evaluator.temporarySection();
    if (!section.updateAlgebraicCurveValues(name, numbers[0], numbers[1], numbers[2],
                                            numbers[3] != 0.0, 0.0)) {
        fail("Failed to update algebraic curve values for \"" + quoted(name) + "\".");
        return true;
    }
    const unsigned index = section.findVariableIndex(name);
    if (index >= section.mVariables.size())
        return true;
    const cCurvePlotVariable& curve = section.mVariables[index];
    if (m_evaluator.compareValues(curve, reals, complexes, text, 1e-5,
                                  std::numeric_limits<std::uint32_t>::max())) {
        m_evaluator.infoMsg("Curve evaluation \"" + quoted(name) + "\" OK");
    } else {
        fail("Curve comparison \"" + quoted(name) + "\" failed.");
        std::cout << curve.pNValToString(cWaveformExpressionEvaluator::maximumPrintedValues)
                  << '\n';
    }
    return true;
}

}  // namespace expressionTestScript

bool cWaveformExpressionEvaluator::executeTestFile(const std::string& path)
{
    expressionTestScript::cScriptRun run(*this, path);
    return run.run();
}

bool cWaveformExpressionEvaluator::compareValues(const cCurvePlotVariable& curve,
                                                 const std::vector<double>& reals,
                                                 const std::vector<double_complex>& complexes,
                                                 const std::string& text, double tolerance,
                                                 std::uint32_t maximumCount) const
{
    if (reals.empty() && complexes.empty() && !text.empty())
        return expressionTestScript::trimmed(curve.pValToString()) ==
               expressionTestScript::trimmed(text);
    cCurveArrays arrays;
    curve.computeDataVectorsParameterized(arrays);
    const std::uint64_t n = std::min<std::uint64_t>(arrays.count, maximumCount);
    double difference = 0.0;
    double magnitude = 0.0;
    if (arrays.yD != nullptr) {
        if (reals.size() != n)
            return false;
        for (std::uint64_t i = 0; i < n; ++i) {
            difference += std::fabs(reals[i] - arrays.yD[i]);
            magnitude += std::fabs(reals[i]) + std::fabs(arrays.yD[i]);
        }
    } else if (arrays.yCD != nullptr) {
        if (complexes.size() != n)
            return false;
        for (std::uint64_t i = 0; i < n; ++i) {
            difference += std::abs(complexes[i] - arrays.yCD[i]);
            magnitude += std::abs(complexes[i]) + std::abs(arrays.yCD[i]);
        }
    } else {
        return false;
    }
    const double relative = magnitude != 0.0 ? 0.5 * difference / magnitude : difference;
    return tolerance > relative;
}

}  // namespace qv3
