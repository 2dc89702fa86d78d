// Explicit instantiation of the two-curve forms of cPostProcessCurveDescriptionUser for one
// functor: both drivers and the 26 kernels (14 on one x vector, 12 interpolating) over the
// element types the drivers dispatch to (d double, f float, z double_complex, c
// float_complex). The functors are spread over several units so that they compile in
// parallel; each unit includes this header and names its functors.
#pragma once

#include "wave_parser/curve_operations/post_process_curve_description_user_impl.h"
#include "wave_parser/numeric/base_expression_operators.h"

// Shared x: (Op, result x, result y, x of a, y of a, y of b).
#define QV_TWO_CURVE_SHARED_X_KERNEL(OP, YRES, XA, YA, YB)                                         \
    template void qv3::cPostProcessCurveDescriptionUser::applyOperatorToTwoCurvesImpl<             \
        OP, double, YRES, XA, YA, YB>(double*, YRES*, std::uint64_t, const XA*, const YA*,         \
                                      std::int64_t, const YB*, std::int64_t, OP&,                  \
                                      qv3::derivedCurveFunction::value_monotony_type,              \
                                      qv3::derivedCurveFunction::value_monotony_type) const;

// Interpolating: (Op, result x, result y, x of a, y of a, x of b, y of b).
#define QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, YRES, XA, YA, XB, YB)                                \
    template void qv3::cPostProcessCurveDescriptionUser::applyOperatorToTwoCurvesImpl<             \
        OP, double, YRES, XA, YA, XB, YB>(const double*, YRES*, std::uint64_t, const XA*,          \
                                          const YA*, std::int64_t, std::uint64_t, const XB*,       \
                                          const YB*, std::int64_t, std::uint64_t, OP&,             \
                                          qv3::derivedCurveFunction::value_monotony_type,          \
                                          qv3::derivedCurveFunction::value_monotony_type) const;

#define QV_INSTANTIATE_TWO_CURVE_OPERATIONS(OP)                                                    \
    template bool qv3::cPostProcessCurveDescriptionUser::applyOperatorToTwoCurves<OP>(             \
        qv3::cPostProcessCurveDescription&, const qv3::cPostProcessCurveDescription&,              \
        const qv3::cPostProcessCurveDescription&, OP&) const;                                      \
    template bool qv3::cPostProcessCurveDescriptionUser::applyOperatorToTwoCurves<OP>(             \
        qv3::cPostProcessCurveDescription&, const qv3::cPostProcessCurveDescription&, OP&) const;  \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, double, double, double, double)                               \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, double, double, double, float)                                \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, double, double, float, double)                                \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, double, double, float, float)                                 \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, double, float, float, double)                                 \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, double, float, float, float)                                  \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, qv3::double_complex, double, qv3::double_complex, double)     \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, qv3::double_complex, double, qv3::double_complex,             \
                                 qv3::double_complex)                                              \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, qv3::double_complex, double, qv3::double_complex,             \
                                 qv3::float_complex)                                               \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, qv3::double_complex, double, double, qv3::double_complex)     \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, qv3::double_complex, double, double, qv3::float_complex)      \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, qv3::double_complex, float, qv3::float_complex, double)       \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, qv3::double_complex, float, qv3::float_complex,               \
                                 qv3::double_complex)                                              \
    QV_TWO_CURVE_SHARED_X_KERNEL(OP, qv3::double_complex, float, float, qv3::double_complex)       \
    QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, double, double, double, double, double)                  \
    QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, double, double, double, float, float)                    \
    QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, double, float, float, double, double)                    \
    QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, qv3::double_complex, double, qv3::double_complex,        \
                                      double, double)                                              \
    QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, qv3::double_complex, double, qv3::double_complex,        \
                                      double, qv3::double_complex)                                 \
    QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, qv3::double_complex, double, double, double,             \
                                      qv3::double_complex)                                         \
    QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, qv3::double_complex, double, qv3::double_complex, float, \
                                      float)                                                       \
    QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, qv3::double_complex, double, qv3::double_complex, float, \
                                      qv3::float_complex)                                          \
    QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, qv3::double_complex, double, double, float,              \
                                      qv3::float_complex)                                          \
    QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, qv3::double_complex, float, qv3::float_complex, double,  \
                                      double)                                                      \
    QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, qv3::double_complex, float, qv3::float_complex, double,  \
                                      qv3::double_complex)                                         \
    QV_TWO_CURVE_INTERPOLATING_KERNEL(OP, qv3::double_complex, float, float, double,               \
                                      qv3::double_complex)
