// The annotation-state predicates of the plot window: which kind of measurement an
// annotation state (the plot's measurement mode, 0 none, 1 to 42) belongs to. The states of
// one kind form a run, its first state the kind's start and the others its later stages.
// Free functions here, so that the menu-activation flags and the plot window share them.
#pragma once

namespace singlePlotWidgetImpl
{

// First and last state of each kind.
inline constexpr unsigned valueAnnotationStates[2] = {1, 2};
inline constexpr unsigned nameAnnotationStates[2] = {3, 4};
inline constexpr unsigned tangentLineAnnotationStates[2] = {5, 6};
inline constexpr unsigned linearInterpolationAnnotationStates[2] = {7, 10};
inline constexpr unsigned splineInterpolationAnnotationStates[2] = {11, 14};
inline constexpr unsigned polynomialInterpolationAnnotationStates[2] = {15, 18};
inline constexpr unsigned compareSameCurveAnnotationStates[2] = {19, 22};
inline constexpr unsigned measureDxSameCurveAnnotationStates[2] = {23, 26};
inline constexpr unsigned measureDySameCurveAnnotationStates[2] = {27, 30};
inline constexpr unsigned compareAnnotationStates[2] = {31, 34};
inline constexpr unsigned measureDxAnnotationStates[2] = {35, 38};
inline constexpr unsigned measureDyAnnotationStates[2] = {39, 42};

constexpr bool checkAnnotationStateIn(unsigned state, const unsigned (&states)[2])
{
    return state >= states[0] && state <= states[1];
}

constexpr bool checkValueAnnotationIsActive(unsigned state)
{
    return checkAnnotationStateIn(state, valueAnnotationStates);
}
constexpr bool checkNameAnnotationIsActive(unsigned state)
{
    return checkAnnotationStateIn(state, nameAnnotationStates);
}
constexpr bool checkTangentLineAnnotationIsActive(unsigned state)
{
    return checkAnnotationStateIn(state, tangentLineAnnotationStates);
}
constexpr bool checkLinearInterpolationAnnotationIsActive(unsigned state)
{
    return checkAnnotationStateIn(state, linearInterpolationAnnotationStates);
}
constexpr bool checkSplineInterpolationAnnotationIsActive(unsigned state)
{
    return checkAnnotationStateIn(state, splineInterpolationAnnotationStates);
}
constexpr bool checkPolynomialInterpolationAnnotationIsActive(unsigned state)
{
    return checkAnnotationStateIn(state, polynomialInterpolationAnnotationStates);
}
constexpr bool checkCompareSameCurveAnnotationIsActive(unsigned state)
{
    return checkAnnotationStateIn(state, compareSameCurveAnnotationStates);
}
constexpr bool checkMeasureDxSameCurveAnnotationIsActive(unsigned state)
{
    return checkAnnotationStateIn(state, measureDxSameCurveAnnotationStates);
}
constexpr bool checkMeasureDySameCurveAnnotationIsActive(unsigned state)
{
    return checkAnnotationStateIn(state, measureDySameCurveAnnotationStates);
}
constexpr bool checkCompareAnnotationIsActive(unsigned state)
{
    return checkAnnotationStateIn(state, compareAnnotationStates);
}
constexpr bool checkMeasureDxAnnotationIsActive(unsigned state)
{
    return checkAnnotationStateIn(state, measureDxAnnotationStates);
}
constexpr bool checkMeasureDyAnnotationIsActive(unsigned state)
{
    return checkAnnotationStateIn(state, measureDyAnnotationStates);
}

}  // namespace singlePlotWidgetImpl
