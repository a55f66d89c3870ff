// The numeric rule over any bytes. The first byte picks the locale's symbols, the rest is the
// text of a box, passed without a copy so that AddressSanitizer sees any read beyond it.
#include "check.h"
#include "zerkavo/engine/number.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

using zerkavo::engine::NumberSymbols;
using zerkavo::engine::ParseNumber;

const std::array<NumberSymbols, 5> kSymbolSets = {
    NumberSymbols::plainAscii(),                 // the command line
    NumberSymbols{".", ",", true},               // C or English locale in the window
    NumberSymbols{",", ".", true},               // comma decimal with dot grouping (German)
    NumberSymbols{"\xD9\xAB", "\xD9\xAC", true}, // Persian: U+066B decimal, U+066C group
    NumberSymbols{",", "\xE2\x80\xAF", true},    // comma decimal, narrow no-break space group
};

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The blanks the rule strips at both ends: space, tab, U+00A0, U+202F, U+2007.
std::string_view TrimBlanks(std::string_view s) {
    static constexpr std::array<std::string_view, 5> kBlanks = {" ", "\t", "\xC2\xA0",
                                                                "\xE2\x80\xAF", "\xE2\x80\x87"};
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view blank : kBlanks) {
            if (s.starts_with(blank)) {
                s.remove_prefix(blank.size());
                trimmed = true;
            }
            if (s.ends_with(blank)) {
                s.remove_suffix(blank.size());
                trimmed = true;
            }
        }
    }
    return s;
}

// The C library's reading of a plain ASCII number, as a second opinion.
bool StrtodReadsAll(const std::string& text, double& value) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    char* end = nullptr;
    value = strtod_l(text.c_str(), &end, cLocale);
    return end == text.c_str() + text.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t set = data[0] % kSymbolSets.size();
    const NumberSymbols& symbols = kSymbolSets[set];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto parsed = ParseNumber(text, symbols);
    if (!parsed) {
        return 0;
    }
    const double value = *parsed;
    FUZZ_CHECK(std::isfinite(value), "accepted a non-finite value %g", value);

    // 17 significant digits identify every double: written and read back, it is the same one,
    // sign of zero included.
    std::array<char, 64> buf{};
    const auto written =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 17);
    FUZZ_CHECK(written.ec == std::errc{}, "to_chars failed");
    const std::string digits17(buf.data(), written.ptr);
    const auto back = ParseNumber(digits17, NumberSymbols::plainAscii());
    FUZZ_CHECK(back.has_value(), "refused its own 17-digit form '%s'", digits17.c_str());
    FUZZ_CHECK(SameBits(*back, value), "'%s' read back as %.17g, not %.17g", digits17.c_str(),
               *back, value);

    if (set != 0) {
        return 0;
    }
    // Plain ASCII text: the C library must read exactly the same double from it.
    const std::string trimmed(TrimBlanks(text));
    double byStrtod = 0;
    FUZZ_CHECK(StrtodReadsAll(trimmed, byStrtod), "strtod stops early in '%s'", trimmed.c_str());
    FUZZ_CHECK(SameBits(byStrtod, value), "'%s': rule %.17g, strtod %.17g", trimmed.c_str(), value,
               byStrtod);

    // Digits, sign and exponent mean the same in every locale; '.' is a decimal separator
    // wherever it is not the group separator.
    const bool hasDot = trimmed.find('.') != std::string::npos;
    for (std::size_t other = 1; other < kSymbolSets.size(); ++other) {
        const auto again = ParseNumber(text, kSymbolSets[other]);
        const bool dotIsGroup = kSymbolSets[other].group == ".";
        if (hasDot && dotIsGroup) {
            FUZZ_CHECK(!again, "symbol set %zu took grouping '.' in '%s'", other, trimmed.c_str());
        } else {
            FUZZ_CHECK(again && SameBits(*again, value), "symbol set %zu reads '%s' differently",
                       other, trimmed.c_str());
        }
    }
    return 0;
}
