// The FFT analysis: result curves, the two directions, the forward and inverse transforms
// into curves, windows, normalisation and the growing arrays.
#include "wave_parser/analysis/fft_analysis.h"

#include <algorithm>
#include <cmath>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/analysis/fft_analysis_arguments.h"
#include "wave_parser/analysis/fft_analysis_options.h"
#include "wave_parser/numeric/fft_backend.h"
#include "wave_parser/analysis/fft_grid_sampling.h"
#include "wave_parser/numeric/fft_interface.h"

namespace qv3
{

namespace
{

using namespace curvePlotProperties;
using curvePlotDataType::unit_herz;
using curvePlotDataType::unit_second;

constexpr const char* evenPointsMessage =
    "The FFT on real time values can only be computed on an even number of points.";
constexpr const char* memoryMessage = "Not enough memory for the FFT.";

// The parameterized arrays of a result curve (double x; double or double complex y).
struct cResultArrays
{
    double* x = nullptr;
    double* y = nullptr;
    double_complex* yComplex = nullptr;
};

cResultArrays resultArrays(cCurvePlotVariable& curve)
{
    cResultArrays arrays;
    float* xF = nullptr;
    float* yF = nullptr;
    float_complex* yCF = nullptr;
    std::uint64_t count = 0;
    derivedCurveFunction::value_monotony_type monotony;
    curve.computeDataVectorsParameterized(arrays.x, xF, arrays.y, yF, arrays.yComplex, yCF, count,
                                          monotony);
    return arrays;
}

// The naming rule of result curves: a curve whose name begins with name keeps it (a
// recomputation), any other gets the section's free variant of name.
void nameCurve(const cPostProcessCurveDescription& reference, const std::string& name,
               const std::string& fullName)
{
    cCurvePlotDataSection& section = *reference.section;
    cCurvePlotVariable& curve = section.mVariables[reference.curveIndex];
    if (curve.mName.compare(0, name.size(), name) != 0)
        section.mVariables[reference.curveIndex].mName = section.generateUniqueCurveName(name);
    if (!fullName.empty()) {
        cCurvePlotProperties list;
        list.addProperty("Full name", fullName);
        section.addCurveProperties(reference.curveIndex, list);
    }
}

template <typename T>
bool growArray(std::unique_ptr<T[]>& array, std::uint32_t& capacity, std::uint64_t needed,
               bool zeroFilled)
{
    if (needed <= capacity)
        return true;
    // Beyond the most points an analysis takes: the capacity must hold the count.
    if (needed > fftGridSampling::maximumPoints + 1)
        return false;
    return fftGridSampling::growArray(array, capacity, needed, zeroFilled);
}

}  // namespace

cFFTAnalysis::cFFTAnalysis(cFFTAnalysisOptions& options, cCurvePlotDataSection& resultSection,
                           cCurvePlotDataFile& dataFile)
    : options(options), resultSection(resultSection), dataFile(dataFile)
{}

cFFTAnalysis::~cFFTAnalysis() = default;

void cFFTAnalysis::clear()
{
    frequencyVector.reset();
    realTimeVector.reset();
    complexTimeVector.reset();
    realTimeVectorSize = 0;
    frequencyVectorSize = 0;
    complexTimeVectorSize = 0;
}

// ---- the whole analysis ----------------------------------------------------------------------

bool cFFTAnalysis::computeFFTAndAddCurve(cFFTAnalysisArguments& args)
{
    errorText.clear();
    if (!args.loadFirstArgument(errorText))
        return false;
    try {
        options.handleRedundantEntries();
        if (!createCurve(FFTAnalysis::curve_fft, args))
            return false;
        const bool done = options.getFlagFreqToTime() ? computeFFTAndAddCurveFreqToTime(args)
                                                      : computeFFTAndAddCurveTimeToFreq(args);
        options.handleRedundantEntries();
        return done;
    } catch (const std::bad_alloc&) {
        errorText = memoryMessage;
        return false;
    }
}

bool cFFTAnalysis::createCurveForFFT(cFFTAnalysisArguments& args)
{
    return createCurve(FFTAnalysis::curve_fft, args);
}

bool cFFTAnalysis::createCurve(unsigned kind, cFFTAnalysisArguments& args)
{
    return createCurve(kind, args, options.getFlagGenerateResampledCurves());
}

bool cFFTAnalysis::createCurve(unsigned kind, cFFTAnalysisArguments& args, bool withResampled)
{
    if (kind > FFTAnalysis::curve_fft) {
        errorText = "Bad type.";
        return false;
    }
    if (!args.checkFirstArgument(errorText))
        return false;
    const cCurvePlotVariable& first = args.firstArgument();
    const cCurvePlotDataType* firstType = first.mDataType;
    if (firstType == nullptr)
        return false;
    const std::string firstName = first.mName;
    const std::string firstFullName = args.getCompleteFirstArgumentName();
    const bool firstComplex = first.flagComplex();

    const bool twoArguments =
        kind == FFTAnalysis::curve_cross_correlation || kind == FFTAnalysis::curve_convolution;
    std::string secondName, secondFullName;
    const cCurvePlotDataType* secondType = nullptr;
    bool secondComplex = false;
    if (twoArguments) {
        if (!args.checkSecondArgument(errorText))
            return false;
        const cCurvePlotVariable& second = args.secondArgument();
        secondType = second.mDataType;
        if (secondType == nullptr)
            return false;
        secondName = second.mName;
        secondFullName = args.getCompleteSecondArgumentName();
        secondComplex = second.flagComplex();
    }

    cCurvePlotDataType* resultType;
    cCurvePlotDataType* resampledType;
    cCurvePlotDataType* secondResampledType = nullptr;
    cCurvePlotDataType* resultXType;
    cCurvePlotDataType* resampledXType;
    std::string name, fullName;
    if (kind == FFTAnalysis::curve_fft) {
        const std::string& typeName = firstType->mStringUnit;
        if (!options.getFlagFreqToTime()) {
            resultType =
                dataFile.addType(typeName, data_parameterized_double_complex, firstType->mUnit);
            resampledType = dataFile.addType(typeName,
                                             firstComplex ? data_parameterized_double_complex
                                                          : data_parameterized_double,
                                             firstType->mUnit);
            resultXType = dataFile.addType(std::string(), data_double, unit_herz);
            resampledXType = dataFile.addType(std::string(), data_double, unit_second);
            name = "FFT(" + firstName + ")";
            fullName = "FFT(" + firstFullName + ")";
        } else {
            resultType = dataFile.addType(typeName, data_parameterized_double, firstType->mUnit);
            resampledType =
                dataFile.addType(typeName, data_parameterized_double_complex, firstType->mUnit);
            resultXType = dataFile.addType(std::string(), data_double, unit_second);
            resampledXType = dataFile.addType(std::string(), data_double, unit_herz);
            name = "iFFT(" + firstName + ")";
            fullName = "iFFT(" + firstFullName + ")";
        }
    } else {
        const data_type code = firstComplex || secondComplex ? data_parameterized_double_complex
                                                             : data_parameterized_double;
        resultType = dataFile.addType(std::string(), code, std::string());
        resampledType = dataFile.addType(firstType->mStringUnit, code, firstType->mUnit);
        if (secondType != nullptr)
            secondResampledType =
                dataFile.addType(secondType->mStringUnit, code, secondType->mUnit);
        resultXType = dataFile.addType(std::string(), data_double, unit_second);
        resampledXType = resultXType;
        if (kind == FFTAnalysis::curve_auto_correlation) {
            name = "autocorr(" + firstName + ")";
            fullName = "autocorr(" + firstFullName + ")";
        } else if (kind == FFTAnalysis::curve_cross_correlation) {
            name = "xcorr(" + firstName + "," + secondName + ")";
            fullName = "xcorr(" + firstFullName + "," + secondFullName + ")";
        } else {
            name = firstName + "*" + secondName;
            fullName = "convolution(" + firstFullName + "," + secondFullName + ")";
        }
    }

    if (!args.createResultVariableIfNecessary(resultType, &resultSection, errorText))
        return false;
    nameCurve(args.resultDescription(), name, fullName);
    args.resultCurve().setType(resultType);
    args.resultCurve().mXAxisType = resultXType;

    if (!withResampled)
        return true;
    // Each new curve may move the curves of its section: fetch them again after it.
    if (!args.createFirstResampledVariableIfNecessary(resampledType, &resultSection, errorText))
        return false;
    args.firstResampledCurve().mXAxisType = resampledXType;
    nameCurve(args.firstResampledDescription(), "Resampled(" + firstName + ")",
              "Resampled(" + firstFullName + ")");
    if (twoArguments) {
        if (!args.createSecondResampledVariableIfNecessary(secondResampledType, &resultSection,
                                                           errorText))
            return false;
        args.secondResampledCurve().mXAxisType = resampledXType;
        nameCurve(args.secondResampledDescription(), "Resampled(" + secondName + ")",
                  "Resampled(" + secondFullName + ")");
    }
    return true;
}

// ---- the two directions ----------------------------------------------------------------------

namespace
{

// The first argument's arrays; false when there is no x or no y array.
struct cArgumentArrays : cCurveArrays
{
    std::uint64_t stride = 1;

    bool fetch(const cFFTAnalysisArguments& args)
    {
        const cPostProcessCurveDescription& reference = args.firstArgumentDescription();
        if (!reference.check())
            return false;
        reference.curve().computeDataVectors(*reference.section, reference.sweepVariableIndices,
                                             reference.sweepMatrixIndices, xD, xF, yD, yF, yCD, yCF,
                                             stride, count, monotony);
        return (xD != nullptr || xF != nullptr) &&
               (yD != nullptr || yF != nullptr || yCD != nullptr || yCF != nullptr);
    }

    // Calls run(x, y) with the arrays present.
    template <typename Run>
    bool dispatch(Run run) const
    {
        const auto withX = [&](const auto* x) {
            if (yD != nullptr)
                return run(x, yD);
            if (yF != nullptr)
                return run(x, yF);
            if (yCD != nullptr)
                return run(x, yCD);
            return run(x, yCF);
        };
        return xD != nullptr ? withX(xD) : withX(xF);
    }
};

}  // namespace

bool cFFTAnalysis::computeFFTAndAddCurveTimeToFreq(cFFTAnalysisArguments& args)
{
    cArgumentArrays arrays;
    if (!arrays.fetch(args)) {
        errorText = "Could not retrieve data.";
        return false;
    }
    const bool real = arrays.yD != nullptr || arrays.yF != nullptr;
    const bool sampled = arrays.dispatch([&](const auto* x, const auto* y) {
        using Y = std::remove_cv_t<std::remove_pointer_t<decltype(y)>>;
        if constexpr (std::is_arithmetic_v<Y>)
            return computeRealFFTTimeVector(x, y, arrays.count, arrays.stride, arrays.monotony);
        else
            return computeComplexFFTTimeVector(x, y, arrays.count, arrays.stride, arrays.monotony);
    });
    if (!sampled) {
        if (errorText.empty())
            errorText = "Failed to resample time domain data.";
        return false;
    }
    const bool transformed =
        real ? createFrequencyVariableRealFFT(args) : createFrequencyVariableComplexFFT(args);
    if (!transformed) {
        if (errorText.empty())
            errorText = "FFT failed.";
        return false;
    }
    return true;
}

bool cFFTAnalysis::computeFFTAndAddCurveFreqToTime(cFFTAnalysisArguments& args)
{
    cArgumentArrays arrays;
    if (!arrays.fetch(args)) {
        errorText = "Could not retrieve data.";
        return false;
    }
    const bool sampled = arrays.dispatch([&](const auto* x, const auto* y) {
        return computeFFTFrequencyVector(x, y, arrays.count, arrays.stride, arrays.monotony);
    });
    if (!sampled) {
        errorText = "Failed to resample frequency data.";
        return false;
    }
    const bool transformed =
        realSpectrum ? createTimeVariableRealFFT(args) : createTimeVariableComplexFFT(args);
    if (!transformed) {
        errorText = "Inverse FFT failed.";
        return false;
    }
    return true;
}

// ---- forward transforms ----------------------------------------------------------------------

const cCurvePlotDataType* cFFTAnalysis::argumentType(const cFFTAnalysisArguments& args) const
{
    const cCurvePlotVariable* first = args.firstArgumentDescription().getCurvePtr();
    return first != nullptr ? first->mDataType : nullptr;
}

bool cFFTAnalysis::sizeCurve(cCurvePlotVariable& curve, std::uint64_t points)
{
    // An explicit count left by a reader would hide the new size.
    curve.nbOfValues = 0;
    curve.setSize(points);
    return true;
}

void cFFTAnalysis::finishCurve(cCurvePlotVariable& curve)
{
    curve.resetMinMaxInitialized();
    curve.computeMinMaxValues(resultSection);
    curve.computeMonotonyTypeIfNecessary();
}

bool cFFTAnalysis::createFrequencyVariableRealFFT(cFFTAnalysisArguments& args)
{
    std::uint64_t n;
    if (!checkedDimension(n))
        return false;
    const double fs = options.getSamplingFrequency();
    const std::uint64_t bins = n / 2 + 1;
    if (realTimeVectorSize < n)
        return false;
    cCurvePlotVariable& result = args.resultCurve();
    sizeCurve(result, bins);
    cResultArrays out = resultArrays(result);
    for (std::uint64_t k = 0; k < bins; ++k)
        out.x[k] = static_cast<double>(k) * (fs / static_cast<double>(n));

    if (options.getFlagGenerateResampledCurves()) {
        const cCurvePlotDataType* xType = args.getFirstArgumentXAxisTypePtr();
        const cCurvePlotDataType* type = argumentType(args);
        if (xType == nullptr || type == nullptr || !args.firstResampledDescription().check())
            return false;
        cCurvePlotVariable& resampled = args.firstResampledCurve();
        resampled.setType(
            dataFile.addType(type->mStringUnit, data_parameterized_double, type->mUnit));
        resampled.mXAxisType = dataFile.addType(xType->mStringUnit, data_double, xType->mUnit);
        sizeCurve(resampled, n);
        const cResultArrays samples = resultArrays(resampled);
        for (std::uint64_t i = 0; i < n; ++i) {
            samples.x[i] = static_cast<double>(i) / fs;
            samples.y[i] = realTimeVector[i];
        }
        finishCurve(resampled);
    }

    cCurvePlotVariable& spectrum = args.resultCurve();
    out = resultArrays(spectrum);
    if (n % 2 != 0 || !fftBackend::transformRealForward(realTimeVector.get(), out.yComplex, n)) {
        sizeCurve(spectrum, 0);
        if (n % 2 != 0)
            errorText = evenPointsMessage;
        return false;
    }
    normalize(out.yComplex, bins, false);
    finishCurve(spectrum);
    return true;
}

bool cFFTAnalysis::createFrequencyVariableComplexFFT(cFFTAnalysisArguments& args)
{
    std::uint64_t n;
    if (!checkedDimension(n))
        return false;
    const double fs = options.getSamplingFrequency();
    if (complexTimeVectorSize < n)
        return false;
    cCurvePlotVariable& result = args.resultCurve();
    sizeCurve(result, n);
    realSpectrum = false;
    if (!resizeFrequencyVector()) {
        errorText = memoryMessage;
        return false;
    }
    if (!fftBackend::transformComplex(complexTimeVector.get(), frequencyVector.get(), n, false))
        return false;
    normalize(frequencyVector.get(), n, false);
    const std::uint64_t middle = (n - 1) / 2;
    const cResultArrays out = resultArrays(result);
    for (std::uint64_t j = 0; j < n; ++j) {
        out.x[j] =
            (static_cast<double>(j) - static_cast<double>(middle)) * (fs / static_cast<double>(n));
        out.yComplex[j] = frequencyVector[(j + n - middle) % n];
    }
    finishCurve(result);

    if (options.getFlagGenerateResampledCurves()) {
        const cCurvePlotDataType* xType = args.getFirstArgumentXAxisTypePtr();
        const cCurvePlotDataType* type = argumentType(args);
        if (xType == nullptr || type == nullptr || !args.firstResampledDescription().check())
            return false;
        cCurvePlotVariable& resampled = args.firstResampledCurve();
        resampled.setType(
            dataFile.addType(type->mStringUnit, data_parameterized_double_complex, type->mUnit));
        resampled.mXAxisType = dataFile.addType(xType->mStringUnit, data_double, xType->mUnit);
        sizeCurve(resampled, n);
        const cResultArrays samples = resultArrays(resampled);
        for (std::uint64_t i = 0; i < n; ++i) {
            samples.x[i] = static_cast<double>(i) / fs;
            samples.yComplex[i] = complexTimeVector[i];
        }
        finishCurve(resampled);
    }
    return true;
}

// ---- inverse transforms ----------------------------------------------------------------------

namespace
{

// L = N os, checked by the frequency-domain kernel that filled the bins.
std::uint64_t transformLength(const cFFTAnalysisOptions& options)
{
    const auto os =
        static_cast<std::uint64_t>(std::max<std::int64_t>(options.getOverSamplingFactor(), 1));
    return static_cast<std::uint64_t>(options.getDimension()) * os;
}

}  // namespace

bool cFFTAnalysis::createTimeVariableRealFFT(cFFTAnalysisArguments& args)
{
    const cCurvePlotDataType* type = argumentType(args);
    if (type == nullptr)
        return false;
    const std::uint64_t length = transformLength(options);
    const std::uint64_t points = length + (options.getFlagCompleteTimeDomainCurve() ? 1 : 0);
    const double fs = options.getSamplingFrequency();
    if (length == 0 || frequencyVectorSize < length / 2 + 1)
        return false;

    cCurvePlotVariable& result = args.resultCurve();
    result.mXAxisType = dataFile.addType("time", data_double, unit_second);
    result.setType(dataFile.addType(type->mStringUnit, data_parameterized_double, type->mUnit));
    sizeCurve(result, points);
    cResultArrays out = resultArrays(result);
    for (std::uint64_t i = 0; i < points; ++i)
        out.x[i] = static_cast<double>(i) / fs;

    if (options.getFlagGenerateResampledCurves()) {
        const cCurvePlotDataType* xType = args.getFirstArgumentXAxisTypePtr();
        if (xType == nullptr || !args.firstResampledDescription().check())
            return false;
        cCurvePlotVariable& resampled = args.firstResampledCurve();
        resampled.setType(
            dataFile.addType(type->mStringUnit, data_parameterized_double_complex, type->mUnit));
        resampled.mXAxisType = dataFile.addType(xType->mStringUnit, data_double, xType->mUnit);
        const std::uint64_t bins = length / 2 + 1;
        sizeCurve(resampled, bins);
        const cResultArrays spectrum = resultArrays(resampled);
        for (std::uint64_t k = 0; k < bins; ++k) {
            spectrum.x[k] = static_cast<double>(k) * fs / static_cast<double>(length);
            spectrum.yComplex[k] = frequencyVector[k];
        }
        finishCurve(resampled);
    }

    if (length % 2 != 0) {
        errorText = evenPointsMessage;
        return false;
    }
    out = resultArrays(args.resultCurve());
    if (!fftBackend::transformRealInverse(frequencyVector.get(), out.y, length))
        return false;
    if (options.getFlagCompleteTimeDomainCurve())
        out.y[length] = out.y[0];
    normalize(out.y, points, true);
    finishCurve(args.resultCurve());
    return true;
}

bool cFFTAnalysis::createTimeVariableComplexFFT(cFFTAnalysisArguments& args)
{
    const cCurvePlotDataType* type = argumentType(args);
    if (type == nullptr)
        return false;
    const std::uint64_t length = transformLength(options);
    const std::uint64_t points = length + (options.getFlagCompleteTimeDomainCurve() ? 1 : 0);
    const double fs = options.getSamplingFrequency();
    if (length == 0 || frequencyVectorSize < length)
        return false;

    cCurvePlotVariable& result = args.resultCurve();
    result.mXAxisType = dataFile.addType("time", data_double, unit_second);
    result.setType(
        dataFile.addType(type->mStringUnit, data_parameterized_double_complex, type->mUnit));
    sizeCurve(result, points);
    cResultArrays out = resultArrays(result);
    for (std::uint64_t i = 0; i < points; ++i)
        out.x[i] = static_cast<double>(i) / fs;

    if (options.getFlagGenerateResampledCurves()) {
        const cCurvePlotDataType* xType = args.getFirstArgumentXAxisTypePtr();
        if (xType == nullptr || !args.firstResampledDescription().check())
            return false;
        cCurvePlotVariable& resampled = args.firstResampledCurve();
        resampled.setType(
            dataFile.addType(type->mStringUnit, data_parameterized_double_complex, type->mUnit));
        resampled.mXAxisType = dataFile.addType(xType->mStringUnit, data_double, xType->mUnit);
        sizeCurve(resampled, length);
        const cResultArrays spectrum = resultArrays(resampled);
        const std::uint64_t middle = (length - 1) / 2;
        for (std::uint64_t j = 0; j < length; ++j) {
            spectrum.x[j] = (static_cast<double>(j) - static_cast<double>(middle)) * fs /
                            static_cast<double>(length);
            spectrum.yComplex[j] = frequencyVector[(j + length - middle) % length];
        }
        finishCurve(resampled);
    }

    out = resultArrays(args.resultCurve());
    if (!fftBackend::transformComplex(frequencyVector.get(), out.yComplex, length, true))
        return false;
    if (options.getFlagCompleteTimeDomainCurve())
        out.yComplex[length] = out.yComplex[0];
    normalize(out.yComplex, points, true);
    finishCurve(args.resultCurve());
    return true;
}

// ---- normalisation and windows -------------------------------------------------------------

namespace
{

// The factor of a direction (N is the dimension, not L); 0 means none.
double normalisationFactor(const cFFTAnalysisOptions& options, bool inverse)
{
    const double n = static_cast<double>(options.getDimension());
    const bool normalize = options.getFlagNormalize();
    const bool normalizeInverse = options.getFlagNormalizeInverse();
    if (!inverse)
        return !normalize ? 0.0 : normalizeInverse ? 1.0 / std::sqrt(n) : 1.0 / n;
    return !normalizeInverse ? 0.0 : normalize ? 1.0 / std::sqrt(n) : 1.0 / n;
}

}  // namespace

void cFFTAnalysis::normalize(double_complex* values, std::uint64_t count, bool inverse) const
{
    const double factor = normalisationFactor(options, inverse);
    if (factor != 0.0)
        for (std::uint64_t i = 0; i < count; ++i)
            values[i] *= factor;
}

void cFFTAnalysis::normalize(double* values, std::uint64_t count, bool inverse) const
{
    const double factor = normalisationFactor(options, inverse);
    if (factor != 0.0)
        for (std::uint64_t i = 0; i < count; ++i)
            values[i] *= factor;
}

bool cFFTAnalysis::computeWindowFunction(std::vector<double>& window) const
{
    const std::int64_t dimension = options.getDimension();
    if (dimension < 0 || static_cast<std::uint64_t>(dimension) > fftGridSampling::maximumPoints)
        return false;
    const auto n = static_cast<unsigned>(dimension);
    switch (options.getWindowFunctionType()) {
    case FFTAnalysisOptions::window_triangular:
        cFFTInterface::triang(n, window);
        return true;
    case FFTAnalysisOptions::window_kaiser:
        cFFTInterface::kaiser(n, 0.5, window);
        return true;
    case FFTAnalysisOptions::window_bartlett:
        cFFTInterface::bartlett(n, window);
        return true;
    case FFTAnalysisOptions::window_blackman:
        // The symmetric window, whatever the option's name says.
        cFFTInterface::blackman(n, window);
        return true;
    case FFTAnalysisOptions::window_hamming:
        cFFTInterface::hammingPeriodic(n, window);
        return true;
    case FFTAnalysisOptions::window_hann:
        cFFTInterface::hannPeriodic(n, window);
        return true;
    default:
        return false;
    }
}

const std::vector<double>* cFFTAnalysis::currentWindow()
{
    const std::uint32_t type = options.getWindowFunctionType();
    const std::int64_t length = options.getDimension();
    if (type != windowType || length != windowLength) {
        windowType = type;
        windowLength = length;
        windowPresent = computeWindowFunction(windowValues);
    }
    if (!windowPresent || windowValues.size() != static_cast<std::uint64_t>(length))
        return nullptr;
    return &windowValues;
}

void cFFTAnalysis::applyWindowFunctionReal()
{
    const std::vector<double>* window = currentWindow();
    if (realTimeVector == nullptr || window == nullptr || window->size() > realTimeVectorSize)
        return;
    for (std::size_t i = 0; i < window->size(); ++i)
        realTimeVector[i] *= (*window)[i];
}

void cFFTAnalysis::applyWindowFunctionComplex()
{
    const std::vector<double>* window = currentWindow();
    if (complexTimeVector == nullptr || window == nullptr || window->size() > complexTimeVectorSize)
        return;
    for (std::size_t i = 0; i < window->size(); ++i)
        complexTimeVector[i] *= (*window)[i];
}

// ---- arrays ----------------------------------------------------------------------------------

bool cFFTAnalysis::checkedDimension(std::uint64_t& n)
{
    const std::int64_t dimension = options.getDimension();
    if (dimension <= 0 || static_cast<std::uint64_t>(dimension) > fftGridSampling::maximumPoints) {
        errorText = dimension <= 0 ? "The number of FFT points is 0."
                                   : "The number of FFT points is too large.";
        return false;
    }
    n = static_cast<std::uint64_t>(dimension);
    return true;
}

bool cFFTAnalysis::resizeRealTimeVector()
{
    const std::int64_t n = options.getDimension();
    return n >= 0 &&
           growArray(realTimeVector, realTimeVectorSize, static_cast<std::uint64_t>(n), false);
}

bool cFFTAnalysis::resizeComplexTimeVector()
{
    const std::int64_t n = options.getDimension();
    return n >= 0 &&
           growArray(complexTimeVector, complexTimeVectorSize, static_cast<std::uint64_t>(n), true);
}

bool cFFTAnalysis::resizeFrequencyVector()
{
    const std::uint64_t length = transformLength(options);
    return growArray(frequencyVector, frequencyVectorSize, realSpectrum ? length / 2 + 1 : length,
                     true);
}

void cFFTAnalysis::avoidRoundingProblems(double& start, double& end, double step) const
{
    const double widening = roundingTolerance * std::fabs(step);
    start -= widening;
    end += widening;
}

void cFFTAnalysis::padBeginning(double& t, double limit, double dt, double_complex*& cursor,
                                double_complex* end, double_complex*& last)
{
    const double origin = t;
    const auto available = static_cast<std::uint64_t>(end - cursor);
    if (!(limit > origin) || available == 0)
        return;
    std::uint64_t k = available;
    if (dt > 0) {
        const double q = std::ceil((limit - origin) / dt);
        k = q < static_cast<double>(available) ? static_cast<std::uint64_t>(q) : available;
        // The quotient may be off by one after rounding.
        while (k > 0 && origin + static_cast<double>(k - 1) * dt >= limit)
            --k;
        while (k < available && origin + static_cast<double>(k) * dt < limit)
            ++k;
    }
    if (k == 0)
        return;
    last = cursor + (k - 1);
    cursor += k;
    t = origin + static_cast<double>(k) * dt;
}

}  // namespace qv3
