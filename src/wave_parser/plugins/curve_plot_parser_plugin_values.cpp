// Reader/writer plug-ins: loading curve values from a plug-in through its value iterator,
// its value blocks or a copy into the curve's buffer.
#include <cstring>
#include <exception>
#include <limits>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/plugins/curve_plot_parser_plugin.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

namespace codes = curvePlotProperties;

namespace
{

unsigned elementSizeOf(const cCurvePlotVariable& curve)
{
    return curve.getType() != nullptr ? curve.getType()->getDataSize() : 0;
}

// The index of curve among the section's curves; false when it is not one of them.
bool curveIndexInSection(const cCurvePlotDataSection& section, const cCurvePlotVariable& curve,
                         unsigned& index)
{
    for (std::size_t i = 0; i < section.mVariables.size(); ++i) {
        if (&section.mVariables[i] == &curve) {
            index = static_cast<unsigned>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

void cCurvePlotParserPlugin::finishLoadedCurve(cCurvePlotDataSection& section,
                                               cCurvePlotVariable& curve)
{
    const unsigned t = curve.getDataType();
    // Both conversions keep the values as they are when they do not apply.
    if (t == codes::data_constant_size_string)
        static_cast<void>(curve.convertToEnumeratedTypeIfPossible(mDataFile, true));
    else if (t == codes::data_double && curve.getUnitIdentifier() == curvePlotDataType::unit_date)
        static_cast<void>(curve.convertTimeStampFormat(section));
}

bool cCurvePlotParserPlugin::loadThroughIterator(cCurvePlotDataSection& section,
                                                 cCurvePlotVariable& curve, void* pluginFile,
                                                 void* pluginSection, int index)
{
    if (mFunctions.open_variable_iterator == nullptr ||
        mFunctions.get_next_variable_value == nullptr)
        return false;
    void* iterator = mFunctions.open_variable_iterator(mFunctions.plugin_context, pluginFile,
                                                       pluginSection, index);
    if (iterator == nullptr)
        return false;
    const auto release = [&] {
        if (mFunctions.release_variable_iterator != nullptr)
            mFunctions.release_variable_iterator(mFunctions.plugin_context, pluginFile,
                                                 pluginSection, iterator);
    };
    const unsigned t = curve.getDataType();
    if (t != codes::data_constant_size_string && t != codes::data_double) {
        release();
        return false;
    }
    curve.clearValues();
    _qv_wp_value_type value;
    const auto next = [&] {
        clearValue(&value);
        return mFunctions.get_next_variable_value(mFunctions.plugin_context, pluginFile,
                                                  pluginSection, iterator, nullptr, &value) == 0;
    };
    if (!next()) {
        release();
        return false;
    }
    const bool growth = curve.allowGrowth;
    curve.allowGrowth = true;
    try {
        if (t == codes::data_constant_size_string) {
            do {
                if (value.data_type == qv_wp_data_constant_size_string &&
                    value.string_value != nullptr)
                    curve.pushBackConstantSizeString(value.string_value);
            } while (next());
        } else {
            // Room for the values the plug-in announced, so that appending rarely grows.
            const std::uint64_t announced = curve.getDbSize();
            if (announced > 1 && announced < std::numeric_limits<std::uint64_t>::max() / 8)
                curve.resizeStorage(announced * sizeof(double));
            const double nan = std::numeric_limits<double>::quiet_NaN();
            do {
                curve.pushBackValue(value.data_type == qv_wp_data_double ? value.real_value : nan);
            } while (next());
        }
    } catch (...) {
        curve.allowGrowth = growth;
        release();
        curve.clearValues();
        throw;
    }
    curve.allowGrowth = growth;
    release();
    finishLoadedCurve(section, curve);
    return true;
}

bool cCurvePlotParserPlugin::loadThroughBlocks(cCurvePlotDataSection& section,
                                               cCurvePlotVariable& curve, void* pluginFile,
                                               void* pluginSection, int index)
{
    if (mFunctions.get_variable_data_blocks == nullptr)
        return false;
    int code = qv_wp_data_error;
    const void* x = nullptr;
    const void* y = nullptr;
    unsigned int xSize = 0;
    unsigned int ySize = 0;
    if (mFunctions.get_variable_data_blocks(mFunctions.plugin_context, pluginFile, pluginSection,
                                            index, &code, &x, &xSize, &y, &ySize) != 0)
        return false;
    curve.clearValues();
    const unsigned t = curve.getDataType();
    const unsigned e = elementSizeOf(curve);
    if (e == 0)
        return false;
    // Blocks must hold whole elements: a partial element would be copied past the buffer
    // sized for the whole ones.
    const bool yOnly = x == nullptr && y != nullptr && ySize != 0 && ySize % e == 0;
    switch (t) {
    case codes::data_constant_size_string:
    case codes::data_double:
        if ((t == codes::data_constant_size_string ? code != qv_wp_data_constant_size_string
                                                   : code != qv_wp_data_double) ||
            !yOnly)
            return false;
        curve.setSize(ySize / e);
        std::memcpy(curve.getBuffer(), y, ySize);
        finishLoadedCurve(section, curve);
        return true;
    case codes::data_parameterized_double:
    case codes::data_parameterized_discrete: {
        const int wanted = t == codes::data_parameterized_double
                               ? qv_wp_data_double_parameterized_double
                               : qv_wp_data_double_parameterized_uint8_enum;
        // All x values (doubles), then all y values of the rest of the element.
        const unsigned xWidth = sizeof(double);
        const unsigned yWidth = e > xWidth ? e - xWidth : 0;
        if (code != wanted || x == nullptr || y == nullptr || xSize == 0 || ySize == 0 ||
            yWidth == 0 || xSize % xWidth != 0 || ySize % yWidth != 0 ||
            xSize / xWidth != ySize / yWidth)
            return false;
        curve.setSize(xSize / xWidth);
        std::memcpy(curve.getBuffer(), x, xSize);
        std::memcpy(curve.getBuffer() + xSize, y, ySize);
        return true;
    }
    case codes::data_interleaved_sparse_logic_vector: {
        if (code != qv_wp_data_uint64_sparse_logic_vector || !yOnly)
            return false;
        const std::uint64_t n = ySize / e;
        // Room for one more record, which duplicating the last value may append.
        curve.resizeStorage((n + 1) * e);
        curve.setSize(n);
        std::memcpy(curve.getBuffer(), y, ySize);
        if (mOptions.mFlagDigitalCurves)
            curve.replaceDigitalXRepresentation();
        unsigned curveIndex = 0;
        if (curveIndexInSection(section, curve, curveIndex))
            static_cast<void>(section.duplicateLastValueIfNecessary(curveIndex));
        return true;
    }
    default:
        return false;
    }
}

bool cCurvePlotParserPlugin::loadThroughCopy(cCurvePlotDataSection& section,
                                             cCurvePlotVariable& curve, void* pluginFile,
                                             void* pluginSection, int index)
{
    const std::uint64_t n = curve.getDbSize();
    if (mFunctions.copy_variable_data == nullptr || n == 0)
        return false;
    int code = qv_wp_data_error;
    switch (curve.getDataType()) {
    case codes::data_constant_size_string:
        code = qv_wp_data_constant_size_string;
        break;
    case codes::data_float:
        code = qv_wp_data_float;
        break;
    case codes::data_double:
        code = qv_wp_data_double;
        break;
    case codes::data_parameterized_double:
        code = qv_wp_data_double_parameterized_double;
        break;
    default:
        return false;
    }
    const unsigned e = elementSizeOf(curve);
    // The size travels as a 32-bit number of bytes.
    if (e == 0 || n > std::numeric_limits<unsigned int>::max() / e)
        return false;
    curve.clearValues();
    curve.setSize(n);
    const auto bytes = static_cast<unsigned int>(n * e);
    if (mFunctions.copy_variable_data(mFunctions.plugin_context, pluginFile, pluginSection, index,
                                      code, curve.getBuffer(), bytes) != 0) {
        curve.clearValues();
        return false;
    }
    finishLoadedCurve(section, curve);
    return true;
}

bool cCurvePlotParserPlugin::loadVariableData(cCurvePlotDataSection& section,
                                              cCurvePlotVariable& curve, void* pluginFile,
                                              void* pluginSection, int pluginCurveIndex)
{
    try {
        return loadThroughIterator(section, curve, pluginFile, pluginSection, pluginCurveIndex) ||
               loadThroughBlocks(section, curve, pluginFile, pluginSection, pluginCurveIndex) ||
               loadThroughCopy(section, curve, pluginFile, pluginSection, pluginCurveIndex);
    } catch (const std::exception&) {
        // A buffer that cannot be held: the load fails like any other.
        curve.clearValues();
        return false;
    }
}

void cCurvePlotParserPlugin::loadSectionVariableData(cCurvePlotDataSection& section,
                                                     const cSectionHandle& handle, bool all,
                                                     const std::set<int>& indices)
{
    const auto loadCurve = [&](int k, unsigned index) {
        static_cast<void>(loadVariableData(section, section.mVariables[index], handle.mPluginFile,
                                           handle.mPluginSection, k));
    };
    const auto loadSweep = [&](int k, unsigned index) {
        static_cast<void>(loadVariableData(section, section.mSweepVariables[index],
                                           handle.mPluginFile, handle.mPluginSection, k));
    };
    if (!indices.empty()) {
        for (const int k : indices) {
            const auto curve = handle.mCurveMap.find(k);
            if (curve != handle.mCurveMap.end() && curve->second < section.mVariables.size()) {
                loadCurve(k, curve->second);
                continue;
            }
            const auto sweep = handle.mSweepMap.find(k);
            if (sweep != handle.mSweepMap.end() && sweep->second < section.mSweepVariables.size())
                loadSweep(k, sweep->second);
        }
        return;
    }
    if (!all)
        return;
    for (const auto& [k, index] : handle.mSweepMap) {
        if (index < section.mSweepVariables.size())
            loadSweep(k, index);
    }
    for (const auto& [k, index] : handle.mCurveMap) {
        if (index < section.mVariables.size())
            loadCurve(k, index);
    }
}

bool cCurvePlotParserPlugin::loadVariableDataDbAccess(cCurvePlotDataSection* section,
                                                      int curveIndex, cCurvePlotVariable& curve)
{
    const cSectionHandle* handle = findSectionHandle(section);
    int index = curveIndex;
    if (handle == nullptr || !handle->findVariableIndex(index))
        return false;
    return loadVariableData(*section, curve, handle->mPluginFile, handle->mPluginSection, index);
}

bool cCurvePlotParserPlugin::loadSweepVariableDataDbAccess(cCurvePlotDataSection* section,
                                                           int sweepIndex,
                                                           cCurvePlotVariable& curve)
{
    const cSectionHandle* handle = findSectionHandle(section);
    if (handle == nullptr)
        return false;
    int index = sweepIndex;
    if (handle->findSweepVariableIndex(index))
        return loadVariableData(*section, curve, handle->mPluginFile, handle->mPluginSection,
                                index);
    // A generated x axis is no plug-in curve: its values come from its start and step,
    // which the file of a plug-in that loads values itself cannot be opened for.
    const std::uint64_t n = curve.getDbSize();
    const unsigned e = elementSizeOf(curve);
    if (curve.mLocalDbType != fileDbSupport::db_generated_sweep || n == 0 || e == 0)
        return false;
    curve.setSize(n, e);
    bool arrival = false;
    return curve.loadDataFromDbByStorageCode(arrival) == returnCode::ok;
}

bool cCurvePlotParserPlugin::readDoubleParameterizedDoubleFromIteratorToTmpData(void*, int)
{
    mTmpX.clear();
    mTmpY.clear();
    return false;
}

}  // namespace qv3
