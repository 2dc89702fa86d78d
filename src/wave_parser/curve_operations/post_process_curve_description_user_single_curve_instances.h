// Explicit instantiation of the single-curve forms of cPostProcessCurveDescriptionUser for
// one functor: in place and into a result curve. The functors are spread over several
// units so that they compile in parallel; each unit includes this header and names its
// functors.
#pragma once

#include "wave_parser/curve_operations/post_process_curve_description_user_single_curve_impl.h"

#define QV_INSTANTIATE_SINGLE_CURVE_IN_PLACE(OP)                                                   \
    template bool qv3::cPostProcessCurveDescriptionUser::applyOperatorToSingleCurve<OP>(           \
        qv3::cPostProcessCurveDescription&, OP&) const;

#define QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(OP)                                                 \
    QV_INSTANTIATE_SINGLE_CURVE_IN_PLACE(OP)                                                       \
    template bool qv3::cPostProcessCurveDescriptionUser::applyOperatorToSingleCurve<OP>(           \
        qv3::cPostProcessCurveDescription&, const qv3::cPostProcessCurveDescription&, OP&) const;
