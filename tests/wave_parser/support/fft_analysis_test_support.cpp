// Test support of the FFT analysis tests: the reference cases.
#include "fft_analysis_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/numeric_reference.h"

namespace fftAnalysisTest
{

double cReferenceCase::number(const std::string& key) const
{
    const auto found = parameters.find(key);
    return found == parameters.end() ? 0.0 : qvNumericReference::toDouble(found->second);
}

std::vector<double> cReferenceCase::array(const std::string& field) const
{
    return qvNumericReference::readDoublesAt(folder + "/" + name + "." + field + ".f64");
}

std::vector<qv3::double_complex> cReferenceCase::complexArray(const std::string& field) const
{
    const std::vector<double> pairs = array(field);
    std::vector<qv3::double_complex> values;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        values.emplace_back(pairs[i], pairs[i + 1]);
    return values;
}

const std::vector<cReferenceCase>& referenceCases()
{
    static const std::vector<cReferenceCase> cases = [] {
        std::vector<cReferenceCase> list;
        const std::string folder =
            qvNumericReference::referenceFolder(QV_FFT_ANALYSIS_REFERENCE_SCRIPT, "fft_analysis");
        if (folder.empty())
            return list;
        for (const std::vector<std::string>& row :
             qvNumericReference::readTableAt(folder + "/cases.txt")) {
            cReferenceCase c;
            c.kind = row[0];
            c.name = row.size() > 1 ? row[1] : std::string();
            c.folder = folder;
            for (std::size_t i = 2; i < row.size(); ++i) {
                const std::size_t equal = row[i].find('=');
                if (equal != std::string::npos)
                    c.parameters[row[i].substr(0, equal)] = row[i].substr(equal + 1);
            }
            list.push_back(std::move(c));
        }
        return list;
    }();
    return cases;
}

const cReferenceCase& referenceCase(const std::string& name)
{
    static const cReferenceCase missing;
    for (const cReferenceCase& c : referenceCases())
        if (c.name == name)
            return c;
    ADD_FAILURE() << "no reference case " << name
                  << " (/usr/bin/python3 with NumPy and SciPy is needed)";
    return missing;
}

}  // namespace fftAnalysisTest
