#include "zerkavo/engine/angles.h"

#include <cmath>

namespace zerkavo::engine {

double Rad(double x) {
    return (x * PI_VALUE) / 180;
}

double SinD(double x) {
    return std::sin(Rad(x));
}

double CosD(double x) {
    return std::cos(Rad(x));
}

double TanD(double x) {
    return std::tan(Rad(x));
}

double CotD(double x) {
    return 1 / TanD(x);
}

double AtnD(double x) {
    return std::atan(x) * 180 / PI_VALUE;
}

double Pow(double x, double y) {
    return std::pow(x, y);
}

} // namespace zerkavo::engine
