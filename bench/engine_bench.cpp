#include "zerkavo/engine/bearing.h"
#include "zerkavo/engine/number.h"
#include "zerkavo/engine/report.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zerkavo::engine;

BearingInput Soil(CalcMethod method, FootingShape shape) {
    BearingInput in;
    in.method = method;
    in.shape = shape;
    in.Df = 1;
    in.c = 10;
    in.B = 2;
    in.L = 4;
    in.phi = 30;
    in.gamma = 18;
    in.gammaW = 9.81;
    in.gammaSat = 20;
    return in;
}

void RunCompute(benchmark::State& state, BearingInput in) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        BearingOutcome out = ComputeBearing(in);
        benchmark::DoNotOptimize(out);
    }
}

void BM_ComputeGeneralSquare(benchmark::State& state) {
    RunCompute(state, Soil(CalcMethod::General, FootingShape::Square));
}
BENCHMARK(BM_ComputeGeneralSquare);

void BM_ComputeGeneralRectangleInclined(benchmark::State& state) {
    BearingInput in = Soil(CalcMethod::General, FootingShape::Rectangle);
    in.Df = 3; // the arctangent branch of the depth factors
    in.beta = 10;
    RunCompute(state, in);
}
BENCHMARK(BM_ComputeGeneralRectangleInclined);

void BM_ComputeTerzaghiGeneralShear(benchmark::State& state) {
    RunCompute(state, Soil(CalcMethod::Terzaghi, FootingShape::Square));
}
BENCHMARK(BM_ComputeTerzaghiGeneralShear);

// Local shear computes the factors twice (phi and the reduced angle).
void BM_ComputeTerzaghiLocalShear(benchmark::State& state) {
    BearingInput in = Soil(CalcMethod::Terzaghi, FootingShape::Square);
    in.shear = ShearMode::LocalShear;
    RunCompute(state, in);
}
BENCHMARK(BM_ComputeTerzaghiLocalShear);

void BM_ComputeTerzaghiGroundwater(benchmark::State& state) {
    BearingInput in = Soil(CalcMethod::Terzaghi, FootingShape::Square);
    in.hasGroundwater = true;
    in.Dw = 2;
    RunCompute(state, in);
}
BENCHMARK(BM_ComputeTerzaghiGroundwater);

void BM_FormatReport(benchmark::State& state) {
    BearingResult r{1422.29532460863, 30.1396277915189, 18.4011222187085, 22.4024862711044};
    for (auto _ : state) {
        benchmark::DoNotOptimize(r);
        std::string text = FormatReport(r);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatReport);

void RunParse(benchmark::State& state, std::string_view text, const NumberSymbols& symbols) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        auto value = ParseNumber(text, symbols);
        benchmark::DoNotOptimize(value);
    }
}

void BM_ParseNumberAscii(benchmark::State& state) {
    RunParse(state, "1422.29532460863", NumberSymbols::plainAscii());
}
BENCHMARK(BM_ParseNumberAscii);

void BM_ParseNumberShort(benchmark::State& state) {
    RunParse(state, "30", NumberSymbols::plainAscii());
}
BENCHMARK(BM_ParseNumberShort);

// A Persian box: Persian digits and the Arabic decimal separator.
void BM_ParseNumberPersian(benchmark::State& state) {
    RunParse(state, "\u06F1\u06F8\u066B\u06F5", NumberSymbols{"\u066B", "\u066C", true});
}
BENCHMARK(BM_ParseNumberPersian);

} // namespace
