#include "zerkavo/cli/batch.h"
#include "zerkavo/cli/case_input.h"
#include "zerkavo/cli/csv.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace zerkavo::cli;

// Rows of every kind the batch meets: both methods, all shapes, water, local shear.
std::string MakeCsv(int rows) {
    const char* const kinds[] = {
        "general,square,,,1,10,2,,30,18,0,,,",
        "general,rectangle,,,3,10,2,4,30,18,10,,,",
        "terzaghi,strip,local,no,1,10,2,,30,18,,,,",
        "terzaghi,circle,general,yes,1,10,2,,30,18,,0.5,9.81,20",
    };
    std::string csv = "method,shape,shear,groundwater,Df,c,B,L,phi,gamma,beta,Dw,gammaW,gammaSat\n";
    for (int i = 0; i < rows; ++i) {
        csv += kinds[i % 4];
        csv += '\n';
    }
    return csv;
}

void BM_CsvBatch(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string csv = MakeCsv(rows);
    std::string out;
    for (auto _ : state) {
        out.clear();
        BatchSummary summary = RunBatch(csv, out);
        benchmark::DoNotOptimize(summary);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(csv.size()));
}
BENCHMARK(BM_CsvBatch)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CsvReadOnly(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string csv = MakeCsv(rows);
    for (auto _ : state) {
        std::size_t fields = 0;
        ReadCsv(csv, [&](const CsvRecord& r) { fields += r.fieldCount; });
        benchmark::DoNotOptimize(fields);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(csv.size()));
}
BENCHMARK(BM_CsvReadOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MapInput(benchmark::State& state) {
    FieldValues values{};
    const std::pair<Field, std::string_view> given[] = {{Field::Method, "general"},
                                                        {Field::Shape, "rectangle"},
                                                        {Field::Df, "3"},
                                                        {Field::C, "10"},
                                                        {Field::B, "2"},
                                                        {Field::L, "4"},
                                                        {Field::Phi, "30"},
                                                        {Field::Gamma, "18"},
                                                        {Field::Beta, "10"}};
    for (const auto& [field, text] : given) {
        values[static_cast<std::size_t>(field)] = text;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(values);
        MappedInput mapped = MapInput(values);
        benchmark::DoNotOptimize(mapped);
    }
}
BENCHMARK(BM_MapInput);

} // namespace
