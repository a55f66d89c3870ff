#include "zerkavo/cli/case_input.h"

#include <gtest/gtest.h>

#include <ostream>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>

namespace zerkavo::cli {
namespace {

using engine::BearingError;
using engine::CalcMethod;
using engine::FootingShape;
using engine::ShearMode;

FieldValues Values(std::initializer_list<std::pair<Field, std::string_view>> given) {
    FieldValues values{};
    for (const auto& [field, text] : given) {
        values[static_cast<std::size_t>(field)] = text;
    }
    return values;
}

// The common soil of the worked examples: phi 30, c 10, gamma 18, B 2, Df 1.
FieldValues Soil(std::string_view method, std::string_view shape,
                 std::initializer_list<std::pair<Field, std::string_view>> more = {}) {
    FieldValues values = Values({{Field::Method, method},
                                 {Field::Shape, shape},
                                 {Field::Df, "1"},
                                 {Field::C, "10"},
                                 {Field::B, "2"},
                                 {Field::Phi, "30"},
                                 {Field::Gamma, "18"}});
    for (const auto& [field, text] : more) {
        values[static_cast<std::size_t>(field)] = text;
    }
    return values;
}

TEST(FieldNames, EveryFieldIsFoundByItsOwnNameOnly) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        EXPECT_EQ(FieldByName(kFieldNames[i]), static_cast<Field>(i));
    }
    EXPECT_EQ(FieldByName("df"), std::nullopt);
    EXPECT_EQ(FieldByName("--Df"), std::nullopt);
    EXPECT_EQ(FieldByName(""), std::nullopt);
}

TEST(MapInput, GeneralRectangleReadsEveryNumberItNeeds) {
    const MappedInput m =
        MapInput(Soil("general", "rectangle", {{Field::L, "4"}, {Field::Beta, "10"}}));
    ASSERT_TRUE(m.ok()) << DescribeInputError(*m.error, "");
    EXPECT_EQ(m.input.method, CalcMethod::General);
    EXPECT_EQ(m.input.shape, FootingShape::Rectangle);
    EXPECT_EQ(m.input.Df, 1);
    EXPECT_EQ(m.input.c, 10);
    EXPECT_EQ(m.input.B, 2);
    EXPECT_EQ(m.input.L, 4);
    EXPECT_EQ(m.input.phi, 30);
    EXPECT_EQ(m.input.gamma, 18);
    EXPECT_EQ(m.input.beta, 10);
}

TEST(MapInput, TerzaghiWithGroundwaterReadsTheWaterFields) {
    const MappedInput m = MapInput(Soil("terzaghi", "circle",
                                        {{Field::Shear, "local"},
                                         {Field::Groundwater, "yes"},
                                         {Field::Dw, "-0.5"},
                                         {Field::GammaW, "9.81"},
                                         {Field::GammaSat, "2e1"}}));
    ASSERT_TRUE(m.ok()) << DescribeInputError(*m.error, "");
    EXPECT_EQ(m.input.method, CalcMethod::Terzaghi);
    EXPECT_EQ(m.input.shape, FootingShape::Circle);
    EXPECT_EQ(m.input.shear, ShearMode::LocalShear);
    EXPECT_TRUE(m.input.hasGroundwater);
    EXPECT_EQ(m.input.Dw, -0.5);
    EXPECT_EQ(m.input.gammaW, 9.81);
    EXPECT_EQ(m.input.gammaSat, 20);
}

TEST(MapInput, ShearAndGroundwaterDefaultToGeneralAndNo) {
    const MappedInput m = MapInput(Soil("terzaghi", "strip"));
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m.input.shear, ShearMode::GeneralShear);
    EXPECT_FALSE(m.input.hasGroundwater);
}

TEST(MapInput, ChoiceWordsIgnoreCase) {
    const MappedInput m = MapInput(Soil("Terzaghi", "SQUARE", {{Field::Groundwater, "No"}}));
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m.input.method, CalcMethod::Terzaghi);
    EXPECT_EQ(m.input.shape, FootingShape::Square);
}

struct IgnoredCase {
    const char* name;
    FieldValues values;
};

void PrintTo(const IgnoredCase& c, std::ostream* os) {
    *os << c.name;
}

class MapInputIgnores : public ::testing::TestWithParam<IgnoredCase> {};

// A value the case does not read is not even looked at, whatever it holds.
TEST_P(MapInputIgnores, ValuesTheCaseDoesNotRead) {
    const MappedInput m = MapInput(GetParam().values);
    EXPECT_TRUE(m.ok()) << DescribeInputError(*m.error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, MapInputIgnores,
    ::testing::Values(
        IgnoredCase{"GeneralIgnoresWaterAndShear", Soil("general", "square",
                                                        {{Field::Beta, "0"},
                                                         {Field::Shear, "sideways"},
                                                         {Field::Groundwater, "yes"},
                                                         {Field::Dw, "x"},
                                                         {Field::GammaW, "x"}})},
        IgnoredCase{"GeneralSquareIgnoresL",
                    Soil("general", "square", {{Field::Beta, "0"}, {Field::L, "long"}})},
        IgnoredCase{"TerzaghiIgnoresBetaAndL",
                    Soil("terzaghi", "square", {{Field::Beta, "?"}, {Field::L, "?"}})},
        IgnoredCase{"TerzaghiWithoutWaterIgnoresWaterFields",
                    Soil("terzaghi", "square", {{Field::Groundwater, "no"}, {Field::Dw, "?"}})}),
    [](const ::testing::TestParamInfo<IgnoredCase>& info) { return info.param.name; });

struct ErrorCase {
    const char* name;
    FieldValues values;
    Field field;
    InputProblem problem;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class MapInputRefuses : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MapInputRefuses, NamingTheFirstBadField) {
    const MappedInput m = MapInput(GetParam().values);
    ASSERT_FALSE(m.ok());
    EXPECT_EQ(FieldName(m.error->field), FieldName(GetParam().field));
    EXPECT_EQ(m.error->problem, GetParam().problem);
}

FieldValues Without(FieldValues values, Field f) {
    values[static_cast<std::size_t>(f)] = std::nullopt;
    return values;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MapInputRefuses,
    ::testing::Values(
        ErrorCase{"MissingMethod", Without(Soil("general", "square"), Field::Method), Field::Method,
                  InputProblem::Missing},
        ErrorCase{"UnknownMethod", Soil("meyerhof", "square"), Field::Method,
                  InputProblem::BadChoice},
        ErrorCase{"MissingShape", Without(Soil("general", "square"), Field::Shape), Field::Shape,
                  InputProblem::Missing},
        ErrorCase{"UnknownShape", Soil("general", "triangle"), Field::Shape,
                  InputProblem::BadChoice},
        ErrorCase{"UnknownShear", Soil("terzaghi", "square", {{Field::Shear, "punching"}}),
                  Field::Shear, InputProblem::BadChoice},
        ErrorCase{"UnknownGroundwater", Soil("terzaghi", "square", {{Field::Groundwater, "1"}}),
                  Field::Groundwater, InputProblem::BadChoice},
        // Refused as such even though L, which a rectangle would need, is missing too.
        ErrorCase{"TerzaghiRectangle", Soil("terzaghi", "rectangle"), Field::Shape,
                  InputProblem::TerzaghiRectangle},
        ErrorCase{"MissingPhi", Without(Soil("terzaghi", "square"), Field::Phi), Field::Phi,
                  InputProblem::Missing},
        ErrorCase{"BetaNeededByGeneral", Soil("general", "square"), Field::Beta,
                  InputProblem::Missing},
        ErrorCase{"LNeededByGeneralRectangle", Soil("general", "rectangle", {{Field::Beta, "0"}}),
                  Field::L, InputProblem::Missing},
        ErrorCase{
            "DwNeededWithGroundwater",
            Soil("terzaghi", "square",
                 {{Field::Groundwater, "yes"}, {Field::GammaW, "9.81"}, {Field::GammaSat, "20"}}),
            Field::Dw, InputProblem::Missing},
        ErrorCase{"GammaSatNeededWithGroundwater",
                  Soil("terzaghi", "square",
                       {{Field::Groundwater, "yes"}, {Field::Dw, "0"}, {Field::GammaW, "9.81"}}),
                  Field::GammaSat, InputProblem::Missing},
        ErrorCase{"GroupedDigits", Soil("general", "square", {{Field::Beta, "1,000"}}), Field::Beta,
                  InputProblem::BadNumber},
        ErrorCase{"CommaDecimal", Soil("general", "square", {{Field::Beta, "0,5"}}), Field::Beta,
                  InputProblem::BadNumber},
        ErrorCase{"PersianDigits", Soil("general", "square", {{Field::Beta, "\u06F0"}}),
                  Field::Beta, InputProblem::BadNumber},
        ErrorCase{"Infinity", Soil("general", "square", {{Field::Beta, "inf"}}), Field::Beta,
                  InputProblem::BadNumber},
        ErrorCase{"Overflow", Soil("general", "square", {{Field::Beta, "1e999"}}), Field::Beta,
                  InputProblem::BadNumber},
        ErrorCase{"EmptyText", Soil("general", "square", {{Field::Beta, ""}}), Field::Beta,
                  InputProblem::BadNumber},
        ErrorCase{"FirstInFieldOrder",
                  Soil("general", "square", {{Field::Gamma, "x"}, {Field::Df, "y"}}), Field::Df,
                  InputProblem::BadNumber}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(DescribeInputError, NamesTheOptionOrColumn) {
    EXPECT_EQ(DescribeInputError({Field::Phi, InputProblem::BadNumber, "abc"}, "--"),
              "--phi: 'abc' is not a number.");
    EXPECT_EQ(DescribeInputError({Field::Beta, InputProblem::Missing, ""}, ""),
              "beta is required by the general method.");
    EXPECT_EQ(DescribeInputError({Field::GammaW, InputProblem::Missing, ""}, "--"),
              "--gammaW is required by the Terzaghi method with groundwater.");
    EXPECT_EQ(DescribeInputError({Field::Df, InputProblem::Missing, ""}, "--"),
              "--Df is required.");
    EXPECT_EQ(DescribeInputError({Field::Method, InputProblem::BadChoice, "x"}, "--"),
              "--method must be terzaghi or general, not 'x'.");
    EXPECT_EQ(DescribeInputError({Field::Shape, InputProblem::BadChoice, "x"}, ""),
              "shape must be strip, square, circle or rectangle, not 'x'.");
    EXPECT_EQ(DescribeInputError({Field::Shape, InputProblem::TerzaghiRectangle, ""}, "--"),
              "--method terzaghi cannot be used with --shape rectangle: the Terzaghi method has "
              "no formula for a rectangular footing.");
}

TEST(DescribeInputError, KeepsTheQuotedValueShortAndOnOneLine) {
    const std::string message = DescribeInputError(
        {Field::C, InputProblem::BadNumber, "1\n2\r3" + std::string(100, '9')}, "");
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos);
    EXPECT_LT(message.size(), 80u);
    EXPECT_EQ(message.rfind("c: '1?2?3", 0), 0u);
}

TEST(BearingErrorText, OneDistinctSentencePerCause) {
    EXPECT_EQ(BearingErrorText(BearingError::None), "");
    std::set<std::string_view> texts;
    for (const BearingError e :
         {BearingError::TerzaghiRectangle, BearingError::ZeroWidth, BearingError::ZeroLength,
          BearingError::PhiNear90, BearingError::NoFiniteResult}) {
        const std::string_view text = BearingErrorText(e);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '.');
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 5u);
    EXPECT_NE(BearingErrorText(BearingError::ZeroWidth).find("width B"), std::string_view::npos);
    EXPECT_NE(BearingErrorText(BearingError::ZeroLength).find("length L"), std::string_view::npos);
    EXPECT_NE(BearingErrorText(BearingError::PhiNear90).find("90 degrees"), std::string_view::npos);
}

} // namespace
} // namespace zerkavo::cli
