// The PWF reader's part that needs no reader front end: the mapping of PWF types, units,
// expressions and properties onto the curve data container's codes, and the per-file
// bookkeeping of incremental reloads that the data file record keeps as its PWF access
// object (cCurvePlotParserPWFCurveData); waveform data.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/types/derived_curve_function.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace qv3
{

class cCurvePlotDataType;

namespace curvePlotParserPWF
{

using data_type = curvePlotProperties::data_type;
using dataUnit = curvePlotDataType::dataUnit;
using complex_data_conversion_type = derivedCurveFunction::complex_data_conversion_type;

// Storage code of a PWF data format (1 string, 2 to 9 the real, complex and parameterised
// forms, 14 the interleaved sparse logic vector); false for every other format.
bool convertDataFormat(std::uint64_t format, data_type& type);
// Container unit of a PWF unit code; false for code 0. Code 1 (own unit text) and codes
// above 16, which the format does not define, give unit 0 (the type's name stands in).
bool convertUnit(std::uint64_t unit, dataUnit& result);
// A PWF type as the container takes it: name (the unit text for unit code 1, else empty),
// storage code and unit. False for unit code 0 or a data format without storage code.
bool convertType(const pwf_variable_type_type& type, std::string& name, data_type& code,
                 dataUnit& unit);
// The sweep-matrix variant of a storage code (17 to 20 become 23 to 26); the others are
// their own variant.
data_type getSweepMatrixDataType(data_type type);
// The complex view of a derived curve's PWF expression code (1 to 5 and 7); false for 6
// and every other code.
bool convertExpression(std::uint64_t code, complex_data_conversion_type& view);

// How a property goes into a section's or a curve's property list.
enum class property_storage
{
    nothing,        // no text and no value
    real,           // name and real value
    text,           // name and text
    text_and_real,  // name, text and real value
    analysis_type,  // sections: the text becomes the section's analysis type
    run_parameter,  // sections: a run parameter named by the text with the value
    run_index,      // sections: the value, truncated, becomes the section's run index
};
// A section property: by its code, whether its text is absent, empty or not, and whether
// its value is set (1e-125 marks none).
property_storage classifySectionProperty(const pwf_property_type& property);
// A curve property: text and value, text, or else the real value.
property_storage classifyCurveProperty(const pwf_property_type& property);

}  // namespace curvePlotParserPWF

// The open PWF file of a data file record (kind 44) with what the reader has taken over
// of it, so that a reload reads only what was added. Created with the record's first
// open, emptied at every full reload, destroyed when the record is closed. Types are
// the container's (not owned). One thread at a time, like the database.
class cCurvePlotParserPWFCurveData : public cQvPWFDataBase
{
public:
    using data_type = curvePlotParserPWF::data_type;
    using dataUnit = curvePlotParserPWF::dataUnit;

    // The container type of a PWF type index; null past the end. With sweepMatrix the
    // sweep-matrix variant, made once in the container (CONTAINER_T: anything with
    // cCurvePlotDataType* addType(name, code, unit) that reuses an identical type) from
    // the type's unit text or name, the variant code and its unit.
    template <class CONTAINER_T>
    cCurvePlotDataType* getTypePtr(std::uint64_t index, bool sweepMatrix, CONTAINER_T& container);
    // Sizes the per-section lists to n sections (new entries 0 and not complete).
    void resizeIntermediate(std::uint64_t n);
    // Empties every list and map.
    void clearIntermediateStructures();
    // The change index kept for a curve of a sweep-matrix type; the section's list grows
    // with zeros to curve + 1 entries.
    std::uint64_t& changeIndex(std::uint64_t section, std::uint64_t curve);

    // One per PWF type index, in type-table order.
    std::vector<cCurvePlotDataType*> mTypes;
    // Indexed like mTypes; null until a variant is asked for.
    std::vector<cCurvePlotDataType*> mSweepMatrixTypes;
    // Per section: properties and curves taken over, and whether it was complete.
    std::vector<std::uint32_t> mPropertiesRead;
    std::vector<std::uint32_t> mCurvesRead;
    std::vector<bool> mComplete;
    std::map<std::uint64_t, std::vector<std::uint64_t>> mChangeIndices;

private:
    // The type itself when it is its own variant; else null with what the container
    // needs to make the variant.
    cCurvePlotDataType* makeSweepMatrixVariant(cCurvePlotDataType* type, std::string& name,
                                               data_type& code, dataUnit& unit) const;
};

template <class CONTAINER_T>
cCurvePlotDataType* cCurvePlotParserPWFCurveData::getTypePtr(std::uint64_t index, bool sweepMatrix,
                                                             CONTAINER_T& container)
{
    if (index >= mTypes.size() || mTypes[index] == nullptr)
        return nullptr;
    if (!sweepMatrix)
        return mTypes[index];
    if (mSweepMatrixTypes.size() < mTypes.size())
        mSweepMatrixTypes.resize(mTypes.size(), nullptr);
    if (mSweepMatrixTypes[index] == nullptr) {
        std::string name;
        data_type code = curvePlotProperties::data_unclear;
        dataUnit unit = curvePlotDataType::unit_undefined;
        cCurvePlotDataType* same = makeSweepMatrixVariant(mTypes[index], name, code, unit);
        mSweepMatrixTypes[index] = same != nullptr ? same : container.addType(name, code, unit);
    }
    return mSweepMatrixTypes[index];
}

}  // namespace qv3
