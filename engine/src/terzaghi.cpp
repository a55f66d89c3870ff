#include "zerkavo/engine/angles.h"
#include "zerkavo/engine/bearing.h"

#include <cmath>
#include <limits>

namespace zerkavo::engine {

namespace {

enum class GroundwaterCase { NoEffect, AboveBase, BelowBase };

struct Coefficients {
    double kc;
    double kg;
};

Coefficients ShapeCoefficients(ShearMode shear, FootingShape shape) {
    const bool local = shear == ShearMode::LocalShear;
    switch (shape) {
    case FootingShape::Strip:
        return {local ? 2.0 / 3.0 : 1.0, 0.5};
    case FootingShape::Square:
        return {local ? 0.867 : 1.3, 0.4};
    case FootingShape::Circle:
    case FootingShape::Rectangle: // never computed: ComputeTerzaghi returns no Qu for it
        return {local ? 0.867 : 1.3, 0.3};
    }
    return {1.0, 0.5};
}

} // namespace

BearingFactors TerzaghiFactors(double a) {
    if (std::fabs(a) < UNDRAINED_PHI) {
        // Limits as phi -> 0; the formula itself multiplies cot(0) by zero.
        return {1 + 3 * PI_VALUE / 2, 1, 0};
    }
    const double C = CosD(45 + a / 2);
    const double A = 2 * (C * C);
    const double E = std::exp((2 * TanD(a)) * ((3 * PI_VALUE) / 4 - Rad(a) / 2));
    BearingFactors f;
    f.Nq = E / A;
    f.Nc = CotD(a) * (E / A - 1);
    const double Kp = Pow(TanD(45 + a / 2), 2);
    f.Ng = (0.5 * TanD(a)) * (Kp / Pow(CosD(a), 2) - 1);
    return f;
}

BearingResult ComputeTerzaghi(const BearingInput& in) {
    const BearingFactors f = TerzaghiFactors(in.phi);
    BearingResult r{0, f.Nc, f.Nq, f.Ng};
    if (in.shape == FootingShape::Rectangle) {
        // No formula for a rectangle: the factors depend on phi alone, Qu does not exist.
        r.Qu = std::numeric_limits<double>::quiet_NaN();
        return r;
    }

    GroundwaterCase gw = GroundwaterCase::NoEffect;
    double gammaSub = 0;
    if (in.hasGroundwater) {
        gammaSub = in.gammaSat - in.gammaW;
        if (in.Dw >= 0 && in.Dw < in.Df) {
            gw = GroundwaterCase::AboveBase;
        } else if ((in.Dw - in.Df) >= 0 && (in.Dw - in.Df) <= in.B) {
            gw = GroundwaterCase::BelowBase;
        }
    }

    double q = 0;
    double gammaEff = in.gamma;
    switch (gw) {
    case GroundwaterCase::AboveBase:
        q = in.Dw * in.gamma + (in.Df - in.Dw) * gammaSub;
        break;
    case GroundwaterCase::BelowBase:
        q = in.gamma * in.Df;
        gammaEff = gammaSub + ((in.Dw - in.Df) * (in.gamma - gammaSub)) / in.B;
        break;
    case GroundwaterCase::NoEffect:
        q = in.gamma * in.Df;
        break;
    }

    BearingFactors n = f;
    if (in.shear == ShearMode::LocalShear) {
        const double phiLocal = AtnD((2 * TanD(in.phi)) / 3);
        n = TerzaghiFactors(phiLocal);
    }

    const Coefficients k = ShapeCoefficients(in.shear, in.shape);
    r.Qu = ((k.kc * in.c) * n.Nc + q * n.Nq) + ((k.kg * gammaEff) * in.B) * n.Ng;
    return r;
}

} // namespace zerkavo::engine
