#include "zerkavo/engine/bearing.h"

#include <cmath>

namespace zerkavo::engine {

namespace {

bool AllFinite(const BearingResult& r) {
    return std::isfinite(r.Qu) && std::isfinite(r.Nc) && std::isfinite(r.Nq) && std::isfinite(r.Ng);
}

BearingError NonFiniteCause(const BearingInput& in, const BearingResult& r) {
    if (in.B == 0) {
        return BearingError::ZeroWidth;
    }
    if (in.method == CalcMethod::General && in.shape == FootingShape::Rectangle && in.L == 0) {
        return BearingError::ZeroLength;
    }
    // The factors depend on phi alone; one that overflows near 90 degrees is the cause.
    const bool factorOverflow =
        !std::isfinite(r.Nc) || !std::isfinite(r.Nq) || !std::isfinite(r.Ng);
    if (std::isfinite(in.phi) && std::fabs(std::fabs(in.phi) - 90) < 1 && factorOverflow) {
        return BearingError::PhiNear90;
    }
    return BearingError::NoFiniteResult;
}

} // namespace

BearingOutcome ComputeBearing(const BearingInput& in) {
    if (in.method == CalcMethod::Terzaghi && in.shape == FootingShape::Rectangle) {
        return {{}, BearingError::TerzaghiRectangle};
    }
    const BearingResult r =
        in.method == CalcMethod::Terzaghi ? ComputeTerzaghi(in) : ComputeGeneral(in);
    if (AllFinite(r)) {
        return {r, BearingError::None};
    }
    return {{}, NonFiniteCause(in, r)};
}

} // namespace zerkavo::engine
