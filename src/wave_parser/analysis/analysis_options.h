// cAnalysisOptions: the one option record of every post-processing kind (FFT and spectrum,
// eye diagram, data reduction): a kind number and five typed vectors whose entries mean
// what the typed view of the kind says (waveform post-processing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qv3
{

namespace analysisOptions
{

// Post-processing kind of a record. Kept with the viewer's settings and menu state: never
// renumber.
enum analysis_kind : std::int32_t
{
    kind_none = 0,
    kind_fft = 1,
    kind_eye_diagram = 5,
    kind_data_reduction = 6
};

// Appends the defaults a typed view's vector is missing at its end; entries it has stay.
template <typename T>
void completeVector(std::vector<T>& values, std::initializer_list<T> defaults)
{
    std::size_t index = 0;
    for (const T& value : defaults) {
        if (values.size() < index + 1)
            values.push_back(value);
        ++index;
    }
}

}  // namespace analysisOptions

// A plain value record: copies are deep. A vector may be shorter than its view expects
// until the view completes it; entries beyond those the view knows are carried along.
// The settings records that embed one store the five vectors in the order doubles,
// flags, integers, enumerations, strings; kind and auxiliaryValue are not stored.
class cAnalysisOptions
{
public:
    cAnalysisOptions() = default;

    // auxiliaryValue 0 and the double, flag, integer and string vectors emptied; kind and
    // enumValues stay, so a view's setDefaults keeps its enumeration entries.
    void clearOptionVectors();

    std::int32_t kind = analysisOptions::kind_none;
    // Copied with the record and cleared by clearOptionVectors; nothing reads it.
    std::int32_t auxiliaryValue = 0;
    std::vector<double> doubleValues;
    std::vector<bool> flags;
    std::vector<std::int64_t> integerValues;
    std::vector<std::uint32_t> enumValues;
    std::vector<std::string> stringValues;
};

}  // namespace qv3
