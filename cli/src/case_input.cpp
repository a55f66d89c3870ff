#include "zerkavo/cli/case_input.h"

#include "zerkavo/engine/number.h"

#include <utility>

namespace zerkavo::cli {

namespace {

using engine::BearingError;
using engine::BearingInput;
using engine::CalcMethod;
using engine::FootingShape;
using engine::ShearMode;

template <typename T> struct Choice {
    std::string_view word;
    T value;
};

constexpr Choice<CalcMethod> kMethods[] = {{"terzaghi", CalcMethod::Terzaghi},
                                           {"general", CalcMethod::General}};
constexpr Choice<FootingShape> kShapes[] = {{"strip", FootingShape::Strip},
                                            {"square", FootingShape::Square},
                                            {"circle", FootingShape::Circle},
                                            {"rectangle", FootingShape::Rectangle}};
constexpr Choice<ShearMode> kShears[] = {{"general", ShearMode::GeneralShear},
                                         {"local", ShearMode::LocalShear}};
constexpr Choice<bool> kYesNo[] = {{"yes", true}, {"no", false}};

// Spreadsheets like to capitalise words, so choices ignore ASCII case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (x != b[i]) {
            return false;
        }
    }
    return true;
}

template <typename T, std::size_t N>
const Choice<T>* FindChoice(const Choice<T> (&choices)[N], std::string_view text) {
    for (const auto& choice : choices) {
        if (EqualsIgnoringCase(text, choice.word)) {
            return &choice;
        }
    }
    return nullptr;
}

const engine::NumberSymbols& PlainSymbols() {
    static const engine::NumberSymbols symbols = engine::NumberSymbols::plainAscii();
    return symbols;
}

std::optional<std::string_view> ValueOf(const FieldValues& values, Field f) {
    return values[static_cast<std::size_t>(f)];
}

InputError Problem(Field f, InputProblem p, std::string_view value = {}) {
    return {f, p, std::string(value)};
}

// Reads a choice; `fallback` is used when the value is absent (nullopt means required).
template <typename T, std::size_t N>
std::optional<InputError> ReadChoice(const FieldValues& values, Field f,
                                     const Choice<T> (&choices)[N], std::optional<T> fallback,
                                     T& out) {
    const auto text = ValueOf(values, f);
    if (!text) {
        if (!fallback) {
            return Problem(f, InputProblem::Missing);
        }
        out = *fallback;
        return std::nullopt;
    }
    const Choice<T>* choice = FindChoice(choices, *text);
    if (choice == nullptr) {
        return Problem(f, InputProblem::BadChoice, *text);
    }
    out = choice->value;
    return std::nullopt;
}

double* NumberSlot(BearingInput& in, Field f) {
    switch (f) {
    case Field::Df:
        return &in.Df;
    case Field::C:
        return &in.c;
    case Field::B:
        return &in.B;
    case Field::L:
        return &in.L;
    case Field::Phi:
        return &in.phi;
    case Field::Gamma:
        return &in.gamma;
    case Field::Beta:
        return &in.beta;
    case Field::Dw:
        return &in.Dw;
    case Field::GammaW:
        return &in.gammaW;
    case Field::GammaSat:
        return &in.gammaSat;
    default:
        return nullptr;
    }
}

bool IsNeeded(const BearingInput& in, Field f) {
    const bool general = in.method == CalcMethod::General;
    switch (f) {
    case Field::L:
        return general && in.shape == FootingShape::Rectangle;
    case Field::Beta:
        return general;
    case Field::Dw:
    case Field::GammaW:
    case Field::GammaSat:
        return !general && in.hasGroundwater;
    default:
        return true;
    }
}

// Why a field that is not always read was needed, for the "missing" message.
std::string_view NeededBecause(Field f) {
    switch (f) {
    case Field::L:
        return " by the general method with a rectangle";
    case Field::Beta:
        return " by the general method";
    case Field::Dw:
    case Field::GammaW:
    case Field::GammaSat:
        return " by the Terzaghi method with groundwater";
    default:
        return "";
    }
}

template <typename T, std::size_t N> std::string Words(const Choice<T> (&choices)[N]) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) {
            out += i + 1 == N ? " or " : ", ";
        }
        out += choices[i].word;
    }
    return out;
}

} // namespace

std::string QuoteForMessage(std::string_view text) {
    constexpr std::size_t kMax = 40;
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < kMax; ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        out += (ch < 0x20 || ch == 0x7F) ? '?' : static_cast<char>(ch);
    }
    if (text.size() > kMax) {
        out += "...";
    }
    out += "'";
    return out;
}

std::optional<Field> FieldByName(std::string_view name) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (kFieldNames[i] == name) {
            return static_cast<Field>(i);
        }
    }
    return std::nullopt;
}

MappedInput MapInput(const FieldValues& values) {
    MappedInput mapped;
    BearingInput& in = mapped.input;
    if (auto e = ReadChoice<CalcMethod>(values, Field::Method, kMethods, std::nullopt, in.method)) {
        mapped.error = std::move(e);
        return mapped;
    }
    if (auto e = ReadChoice<FootingShape>(values, Field::Shape, kShapes, std::nullopt, in.shape)) {
        mapped.error = std::move(e);
        return mapped;
    }
    // Shear and groundwater are the Terzaghi method's options; the general method ignores them.
    if (in.method == CalcMethod::Terzaghi) {
        if (auto e = ReadChoice(values, Field::Shear, kShears,
                                std::optional(ShearMode::GeneralShear), in.shear)) {
            mapped.error = std::move(e);
            return mapped;
        }
        if (auto e = ReadChoice(values, Field::Groundwater, kYesNo, std::optional(false),
                                in.hasGroundwater)) {
            mapped.error = std::move(e);
            return mapped;
        }
    }
    // Refused before the numbers, so a missing L cannot hide the real problem.
    if (in.method == CalcMethod::Terzaghi && in.shape == FootingShape::Rectangle) {
        mapped.error = Problem(Field::Shape, InputProblem::TerzaghiRectangle);
        return mapped;
    }
    for (std::size_t i = static_cast<std::size_t>(Field::Df); i < kFieldCount; ++i) {
        const auto f = static_cast<Field>(i);
        if (!IsNeeded(in, f)) {
            continue;
        }
        const auto text = values[i];
        if (!text) {
            mapped.error = Problem(f, InputProblem::Missing);
            return mapped;
        }
        const auto number = engine::ParseNumber(*text, PlainSymbols());
        if (!number) {
            mapped.error = Problem(f, InputProblem::BadNumber, *text);
            return mapped;
        }
        *NumberSlot(in, f) = *number;
    }
    return mapped;
}

std::string DescribeInputError(const InputError& error, std::string_view namePrefix) {
    std::string name(namePrefix);
    name += FieldName(error.field);
    switch (error.problem) {
    case InputProblem::Missing:
        return name + " is required" + std::string(NeededBecause(error.field)) + ".";
    case InputProblem::BadChoice: {
        std::string words;
        switch (error.field) {
        case Field::Method:
            words = Words(kMethods);
            break;
        case Field::Shape:
            words = Words(kShapes);
            break;
        case Field::Shear:
            words = Words(kShears);
            break;
        default:
            words = Words(kYesNo);
            break;
        }
        return name + " must be " + words + ", not " + QuoteForMessage(error.value) + ".";
    }
    case InputProblem::BadNumber:
        return name + ": " + QuoteForMessage(error.value) + " is not a number.";
    case InputProblem::TerzaghiRectangle: {
        const std::string prefix(namePrefix);
        return prefix + "method terzaghi cannot be used with " + prefix +
               "shape rectangle: the Terzaghi method has no formula for a rectangular footing.";
    }
    }
    return name + " is not valid.";
}

std::string_view BearingErrorText(BearingError error) {
    switch (error) {
    case BearingError::None:
        return "";
    case BearingError::TerzaghiRectangle:
        return "The Terzaghi method has no formula for a rectangular footing; use the general "
               "method or another shape.";
    case BearingError::ZeroWidth:
        return "The footing width B is zero; with a zero width there is no finite result.";
    case BearingError::ZeroLength:
        return "The footing length L is zero; with a zero length there is no finite result.";
    case BearingError::PhiNear90:
        return "The angle of internal friction phi is so close to 90 degrees that the bearing "
               "capacity factors exceed the range of representable numbers.";
    case BearingError::NoFiniteResult:
        return "These data give no finite numeric result.";
    }
    return "These data give no finite numeric result.";
}

} // namespace zerkavo::cli
