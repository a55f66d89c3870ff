#include "zerkavo/engine/report.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zerkavo::engine {

std::string FormatNumber(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) {
        return "?";
    }
    if (value == 0) {
        value = 0; // no "-0": a leading minus is for negative numbers only
    }
    // to_chars is locale-independent, unlike printf under a Persian LC_NUMERIC.
    std::array<char, 64> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 15);
    std::string out;
    out.reserve(static_cast<std::size_t>(res.ptr - buf.data()) + decimalSeparator.size());
    for (const char* p = buf.data(); p != res.ptr; ++p) {
        if (*p == '.') {
            out += decimalSeparator;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string FormatReport(const BearingResult& result, std::string_view decimalSeparator) {
    std::string out;
    out.reserve(96);
    out += "Qu=";
    out += FormatNumber(result.Qu, decimalSeparator);
    out += "\r\nNc=";
    out += FormatNumber(result.Nc, decimalSeparator);
    out += "\r\nNq=";
    out += FormatNumber(result.Nq, decimalSeparator);
    out += "\r\nNg=";
    out += FormatNumber(result.Ng, decimalSeparator);
    return out;
}

} // namespace zerkavo::engine
