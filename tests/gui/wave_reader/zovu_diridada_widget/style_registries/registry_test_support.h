// Test support of the style registries: viewer settings with a registry over a real container
// whose sections the tests build, the expected wheel colours, the texts of thrown exceptions,
// a logger receiver that records messages and interrupts on request, and an owner that
// records progress reports with the thread that sent them.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/core/logged_exception.h"
#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_widget_virtual.h"
#include "gui/wave_reader/zovu_diridada_widget/style_registries/data_file_curve_description.h"
#include "gui/widgets/base_widget/core/colour_list.h"
#include "../support/curve_description_test_support.h"

namespace styleRegistryTest
{

// Colour n of the hue wheel as a new slot gets it.
inline unsigned wheel(unsigned n, bool whiteBackground = false)
{
    return colourList::get_colour_from_list(n, 255, whiteBackground ? 0 : 100);
}

// The texts of logged exceptions thrown while an instance lives.
class cExceptionTexts
{
public:
    cExceptionTexts()
    {
        texts().clear();
        qv3::cLoggedException::setNoclMessageObserver(&observe);
    }
    ~cExceptionTexts() { qv3::cLoggedException::setNoclMessageObserver(nullptr); }
    std::string last() const { return texts().empty() ? std::string() : texts().back(); }

private:
    static std::vector<std::string>& texts()
    {
        static std::vector<std::string> list;
        return list;
    }
    static void observe(const std::string& message, const std::string&)
    {
        texts().push_back(message);
    }
};

// Records every message; the interrupt request is set from the check numbered
// interruptAtCheck on (counting from 1; 0 never), and by setActionIsInterrupted.
class cRecordingReceiver : public qv3::cQvLoggerCallBack
{
public:
    struct cMessage
    {
        unsigned level;
        std::string text;
        bool operator==(const cMessage&) const = default;
    };

    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        messages.push_back({level, text});
    }
    void loggerCallBackVirtualSetActionIsInterrupted(bool flag) override { interrupted = flag; }
    bool loggerCallBackVirtualCheckActionIsInterrupted() override
    {
        ++checks;
        if (interruptAtCheck != 0 && checks >= interruptAtCheck)
            interrupted = true;
        return interrupted;
    }

    std::vector<cMessage> messages;
    unsigned checks = 0;
    unsigned interruptAtCheck = 0;
    bool interrupted = false;
};

// A viewer part's owner that records the progress reports and which thread sent them.
class cRecordingOwner : public wxZovuDiridadaWidgetVirtual
{
public:
    struct cProgress
    {
        std::string text;
        unsigned percent;
        bool fromThreadEntry;
        bool operator==(const cProgress&) const = default;
    };

    void zovuDiridadaVirtualCallBackAction(wxZovuDiridadaAction&) override {}
    bool zovuDiridadaVirtualLogProgress(const std::string& text, const std::string&,
                                        unsigned percent, bool) override
    {
        record(text, percent, false);
        return true;
    }
    bool zovuDiridadaVirtualLogProgressFromThread(const std::string& text, const std::string&,
                                                  unsigned percent, bool) override
    {
        record(text, percent, true);
        return true;
    }

    std::vector<cProgress> progress() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mProgress;
    }
    std::vector<std::thread::id> threads() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mThreads;
    }

private:
    void record(const std::string& text, unsigned percent, bool fromThreadEntry)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mProgress.push_back({text, percent, fromThreadEntry});
        mThreads.push_back(std::this_thread::get_id());
    }

    mutable std::mutex mMutex;
    std::vector<cProgress> mProgress;
    std::vector<std::thread::id> mThreads;
};

// Settings, a registry over a container and helpers to build sections for it.
class cRegistryFixture
{
public:
    cRegistryFixture() : registry(settings) { logger.setLoggerCallBack(&receiver); }
    ~cRegistryFixture()
    {
        // Entries and descriptions hold locks on the curve data: drop them first.
        settings.clipBoard.clear();
        settings.clipBoard.clearDragAndDrop();
        registry.clear();
    }

    qv3::cCurvePlotDataFile& container() { return data.container; }

    // A section in memory over a sweep variable of that unit ("time" in seconds unless
    // given), with one real double curve per name (three values each).
    qv3::cCurvePlotDataSection&
    memorySection(const std::string& name, const std::vector<std::string>& curves,
                  qv3::curvePlotDataType::dataUnit unit = qv3::curvePlotDataType::unit_second)
    {
        qv3::cCurvePlotDataSection& section = data.inMemory(name, data.folder / (name + ".csv"));
        const unsigned sweep = section.addSweepVariable(
            data.container.addType("x", qv3::curvePlotProperties::data_double, unit), "x", 0);
        setMemoryValues(section.mSweepVariables[sweep], {0, 1, 2});
        for (const std::string& curve : curves)
            data.addMemoryCurve(section, curve, {1, 2, 3});
        return section;
    }

    // A sweep matrix in memory: temp with `temps` values, then time (4 values, the x axis),
    // with curves of temps * 4 values.
    qv3::cCurvePlotDataSection&
    matrixSection(const std::string& name, const std::vector<std::string>& curves, unsigned temps)
    {
        qv3::cCurvePlotDataSection& section = data.inMemory(name, data.folder / (name + ".csv"));
        std::vector<double> temperatures;
        for (unsigned t = 0; t < temps; ++t)
            temperatures.push_back(25.0 * (t + 1));
        data.addMemorySweep(section, "temp", temperatures);
        data.addMemorySweep(section, "time", {0, 1, 2, 3});
        for (const std::string& curve : curves)
            data.addMemoryCurve(section, curve, std::vector<double>(temps * 4, 1.0));
        return section;
    }

    static void setMemoryValues(qv3::cCurvePlotVariable& item, const std::vector<double>& values)
    {
        item.mFlagDbAccess = false;
        item.setSize(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            item.doubleValues()[i] = values[i];
    }

    // The style of slot `index` as the rest of the viewer sees it.
    wxCurveStyle styleOf(qv3::cCurvePlotDataSection& section, unsigned index)
    {
        return registry.getCurveDescriptionBase(container(), &section, index).style;
    }

    std::vector<cRecordingReceiver::cMessage> messagesOfLevel(unsigned level) const
    {
        std::vector<cRecordingReceiver::cMessage> out;
        for (const auto& message : receiver.messages)
            if (message.level == level)
                out.push_back(message);
        return out;
    }

    curveDescriptionTest::cSections data;
    wxZovuDiridadaConfiguration settings;
    wxDataFileCurveDescription registry;
    cRecordingReceiver receiver;
    qv3::cQvLogger logger;
    cExceptionTexts exceptions;
};

}  // namespace styleRegistryTest
