// Test support of the reader front end: scripted readers on the reader base, a reader table
// of them recording every call, and a string logger's messages as level letter and text.
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/logging/qv_string_logger.h"
#include "base/core/return_code.h"
#include "wave_parser/readers/base/curve_parser_intermediate.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/readers/curve_plot_parser.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"

namespace qvtest
{

// A string logger whose interrupt request the test sets.
class cInterruptibleLogger : public qv3::cQvStringLogger
{
public:
    cInterruptibleLogger() { flagLocalTime = false; }
    bool loggerCallBackVirtualCheckActionIsInterrupted() override { return interrupt; }

    bool interrupt = false;
};

// The logged lines as "E The file ..." (the level tag's letter, a blank and the text).
inline std::vector<std::string> loggedMessages(const qv3::cQvStringLogger& logger)
{
    std::vector<std::string> messages;
    const std::string all = logger.getBufferAsString();
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\n', start);
        const std::string line = all.substr(start, end - start);
        start = end + 1;
        // " - E - " then the time, " - " and the text; the time holds no " - ".
        const std::size_t text = line.find(" - ", 7);
        if (line.size() > 7 && text != std::string::npos)
            messages.push_back(line.substr(3, 1) + " " + line.substr(text + 3));
    }
    return messages;
}

// One section a fake reader writes: a sweep "x" over x and one curve per name holding
// x times (curve position + 1).
struct cFakeSection
{
    explicit cFakeSection(std::string name_ = "run",
                          std::vector<std::string> curves_ = {"v1", "v2"},
                          std::vector<double> x_ = {0.0, 1.0, 2.0})
        : name(std::move(name_)), curves(std::move(curves_)), x(std::move(x_))
    {}

    std::string name;
    std::vector<std::string> curves;
    std::vector<double> x;
    std::vector<std::pair<std::string, double>> parameters;
    std::uint32_t alterIndex = 0;
    // On a reload: the position in the reload list to refill, or -1 for the next one.
    int reloadIndex = -1;
};

// What a fake reader does when it is called.
struct cFakeScript
{
    qv3::returnCode result = qv3::returnCode::failed;
    std::vector<cFakeSection> sections = {cFakeSection()};
    // Kind of the file record (texts have an empty path); 51 inserts result sections at
    // the front.
    qv3::fileDbSupport::db_type kind = qv3::fileDbSupport::db_csv;
    bool interrupted = false;
    enum class eThrow
    {
        nothing,
        runtimeError,
        badAlloc,
        integer
    } throws = eThrow::nothing;
};

// Every call of the front end into the fake readers, as "kind operation argument".
struct cFakeCalls
{
    std::vector<std::string> calls;
    // The option the front end clears before the built-in readers run, as each reader saw it.
    std::vector<bool> generateSweepVariableSeen;
};

class cFakeReader : public qv3::cCurveParserIntermediate
{
public:
    cFakeReader(qv3::cCurvePlotDataFile& file, qv3::cCurvePlotParserOptions& options,
                const std::string& kind, const cFakeScript& script, cFakeCalls& calls)
        : cCurveParserIntermediate(file, options), mKind(kind), mScript(script), mCalls(calls)
    {}

    qv3::returnCode parseFile(const std::string& path)
    {
        note("parse " + path);
        mFileName = path;
        for (const cFakeSection& section : mScript.sections) {
            createNewDataSection(section.name, path, mScript.kind);
            fill(section);
            throwAsScripted();
        }
        return finish();
    }

    qv3::returnCode parseString(const std::string& text)
    {
        note("text " + text);
        for (const cFakeSection& section : mScript.sections) {
            createNewDataSection(section.name, std::string(), mScript.kind);
            fill(section);
            throwAsScripted();
        }
        return finish();
    }

    qv3::returnCode reloadFile(const std::string& path,
                               const std::vector<qv3::cCurvePlotDataSection*>& sections)
    {
        note("reload " + path);
        mFileName = path;
        mFlagReload = true;
        mDataSectionsToReload = sections;
        for (const cFakeSection& section : mScript.sections) {
            if (section.reloadIndex < 0)
                static_cast<void>(findExistingDataSectionOrCreateNewOne(section.name, path));
            else
                static_cast<void>(findExistingDataSectionOrCreateNewOne(
                    static_cast<unsigned>(section.reloadIndex), section.name, path));
            fill(section);
            throwAsScripted();
        }
        return finish();
    }

private:
    void note(const std::string& call)
    {
        mCalls.calls.push_back(mKind + " " + call);
        mCalls.generateSweepVariableSeen.push_back(mOptions.mFlagGenerateSweepVariable);
    }

    void fill(const cFakeSection& description)
    {
        if (mDataSection == nullptr)
            return;
        qv3::cCurvePlotDataSection& section = *mDataSection;
        section.mAlterIndex = description.alterIndex;
        for (const auto& [name, value] : description.parameters)
            section.pushBackStepParameter(name, value);
        qv3::cCurvePlotDataType* xType = mDataFile.addType();
        qv3::cCurvePlotDataType* yType = mDataFile.addType("voltage", false, false, "V");
        if (section.mSweepVariables.empty())
            section.mSweepVariables.emplace_back(section.mDbSupport, xType, "x", 0);
        clearReloadFillOrder();
        appendToReloadFillOrder(0);
        for (const std::string& name : description.curves)
            static_cast<void>(pushVariableToFillOrder(yType, name));
        createFillOrderFromReloadFillOrder(true, 0);
        for (double x : description.x) {
            mFillOrder[0]->pushBackValue(x);
            for (std::size_t i = 1; i < mFillOrder.size(); ++i)
                mFillOrder[i]->pushBackValue(x * static_cast<double>(i));
        }
    }

    void throwAsScripted() const
    {
        switch (mScript.throws) {
        case cFakeScript::eThrow::runtimeError:
            throw std::runtime_error("scripted failure");
        case cFakeScript::eThrow::badAlloc:
            throw std::bad_alloc();
        case cFakeScript::eThrow::integer:
            throw 7;
        case cFakeScript::eThrow::nothing:
            break;
        }
    }

    qv3::returnCode finish()
    {
        mFlagInterrupted = mScript.interrupted;
        return mScript.result;
    }

    std::string mKind;
    const cFakeScript& mScript;
    cFakeCalls& mCalls;
};

// A reader table of fake readers, one script per reader kind; it must outlive the front
// ends it is given to.
class cFakeReaders
{
public:
    cFakeReaders()
    {
        using namespace qv3::curvePlotParser;
        const char* names[nb_reader_kinds] = {"nutmeg", "pwf", "html", "csv",
                                              "dat",    "psf", "wsf",  "wsf"};
        for (unsigned k = 0; k < nb_reader_kinds; ++k) {
            cReaderEntry& entry = mTable[k];
            entry.shortName = names[k];
            entry.parseFile = [this, k](qv3::cCurvePlotParserCommon& common,
                                        qv3::cCurvePlotDataFile& file, const std::string& path) {
                cFakeReader reader(file, common, mTable[k].shortName, scripts[k], calls);
                return common.parseFromFile(reader, file, path);
            };
            entry.parseString = [this, k](qv3::cCurvePlotParserCommon& common,
                                          qv3::cCurvePlotDataFile& file, const std::string& text) {
                cFakeReader reader(file, common, mTable[k].shortName, scripts[k], calls);
                return common.parseFromString(reader, file, text);
            };
            entry.reloadFile = [this, k](qv3::cCurvePlotParserCommon& common,
                                         qv3::cCurvePlotDataFile& file,
                                         qv3::cFileDbSupport& record) {
                cFakeReader reader(file, common, mTable[k].shortName, scripts[k], calls);
                return common.reloadFromFile(reader, file, record);
            };
        }
    }
    cFakeReaders(const cFakeReaders&) = delete;
    cFakeReaders& operator=(const cFakeReaders&) = delete;

    const qv3::curvePlotParser::cReaderTable* table() const { return &mTable; }
    cFakeScript& script(qv3::curvePlotParser::reader_kind kind) { return scripts[kind]; }

    cFakeScript scripts[qv3::curvePlotParser::nb_reader_kinds];
    cFakeCalls calls;

private:
    qv3::curvePlotParser::cReaderTable mTable;
};

}  // namespace qvtest
