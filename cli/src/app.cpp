#include "zerkavo/cli/app.h"

#include "zerkavo/cli/batch.h"
#include "zerkavo/cli/case_input.h"
#include "zerkavo/engine/bearing.h"
#include "zerkavo/engine/report.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace zerkavo::cli {

namespace {

constexpr const char* kProgram = "zerkavo-calc";

struct OptionHelp {
    const char* text;
    const char* valueName;
};

// In the order of kFieldNames.
constexpr OptionHelp kOptionHelp[kFieldCount] = {
    {"Method: terzaghi or general", "terzaghi|general"},
    {"Footing shape (rectangle: general method only)", "strip|square|circle|rectangle"},
    {"Shear failure, Terzaghi method only (default general)", "general|local"},
    {"Groundwater table, Terzaghi method only (default no)", "yes|no"},
    {"Depth of the footing base below ground", "X"},
    {"Cohesion of the soil", "X"},
    {"Footing width, or the circle's dimension", "X"},
    {"Footing length (general method, rectangle)", "X"},
    {"Angle of internal friction, degrees", "X"},
    {"Unit weight of the soil", "X"},
    {"Inclination of the load from the vertical, degrees (general method)", "X"},
    {"Depth of the water table below ground (Terzaghi, groundwater yes)", "X"},
    {"Unit weight of water (Terzaghi, groundwater yes)", "X"},
    {"Saturated unit weight of the soil (Terzaghi, groundwater yes)", "X"},
};

void Print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

void Complain(std::FILE* err, std::string_view message) {
    std::string line = kProgram;
    line += ": ";
    line += message;
    line += '\n';
    Print(err, line);
}

int RunSingleCase(const FieldValues& values, std::FILE* out, std::FILE* err) {
    const MappedInput mapped = MapInput(values);
    if (!mapped.ok()) {
        Complain(err, DescribeInputError(*mapped.error, "--"));
        return 2;
    }
    const engine::BearingOutcome outcome = engine::ComputeBearing(mapped.input);
    if (!outcome.ok()) {
        Complain(err, BearingErrorText(outcome.error));
        return 1;
    }
    // The report joins its lines with CR LF for the window; a terminal wants LF.
    std::string report = engine::FormatReport(outcome.result);
    std::string text;
    text.reserve(report.size() + 1);
    for (const char ch : report) {
        if (ch != '\r') {
            text += ch;
        }
    }
    text += '\n';
    Print(out, text);
    return 0;
}

int RunCsv(const std::string& path, std::FILE* in, std::FILE* out, std::FILE* err) {
    const bool fromStdin = path == "-";
    std::FILE* file = fromStdin ? in : std::fopen(path.c_str(), "rb");
    const std::string shownName = fromStdin ? "standard input" : path;
    if (file == nullptr) {
        Complain(err, shownName + ": " + std::strerror(errno));
        return 2;
    }
    int readErrno = 0;
    const ReadFn read = [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
        const std::size_t n = std::fread(buffer, 1, size, file);
        if (n == 0 && std::ferror(file)) {
            readErrno = errno;
            return -1;
        }
        return static_cast<std::ptrdiff_t>(n);
    };
    const WriteFn write = [out](std::string_view text) {
        return std::fwrite(text.data(), 1, text.size(), out) == text.size();
    };
    BatchSummary summary = RunBatch(read, write);
    if (!fromStdin) {
        std::fclose(file);
    }
    if (std::fflush(out) != 0 && summary.exitCode != 2) {
        summary.exitCode = 2;
        summary.message = "the output could not be written";
    }
    if (summary.exitCode == 2) {
        std::string message = shownName + ": " + summary.message;
        if (readErrno != 0) {
            message += " (";
            message += std::strerror(readErrno);
            message += ")";
        }
        Complain(err, message);
    } else if (summary.failedRows > 0) {
        Complain(err, std::to_string(summary.failedRows) + " of " + std::to_string(summary.rows) +
                          " rows have no result; see the error column.");
    }
    return summary.exitCode;
}

} // namespace

int RunCommandLine(int argc, const char* const* argv, std::FILE* in, std::FILE* out,
                   std::FILE* err) {
    CLI::App app{
        "Ultimate bearing capacity of a shallow foundation, by the Terzaghi method or the general\n"
        "bearing-capacity equation. Numbers use '.' as the decimal separator.\n\n"
        "  zerkavo-calc --method terzaghi|general --shape strip|square|circle|rectangle\n"
        "               [--shear general|local] [--groundwater yes|no]\n"
        "               --Df X --c X --B X --phi X --gamma X [--L X] [--beta X]\n"
        "               [--Dw X --gammaW X --gammaSat X]\n"
        "  zerkavo-calc --csv FILE        (FILE may be - for standard input)\n",
        kProgram};

    // Every value is taken as text: numbers go through the one numeric rule, not CLI11's.
    std::array<std::string, kFieldCount> texts;
    std::array<CLI::Option*, kFieldCount> options{};
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        options[i] =
            app.add_option("--" + std::string(kFieldNames[i]), texts[i], kOptionHelp[i].text)
                ->option_text(kOptionHelp[i].valueName);
    }
    std::string csvPath;
    CLI::Option* csv = app.add_option("--csv", csvPath,
                                      "Compute every row of a CSV file whose header names the "
                                      "columns as the options above, without dashes")
                           ->option_text("FILE");
    for (CLI::Option* option : options) {
        csv->excludes(option);
    }

    if (argc <= 1) {
        Print(err, app.help());
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        Print(out, app.help());
        return 0;
    } catch (const CLI::ParseError& e) {
        Complain(err, std::string(e.what()) + "\nRun with --help for more information.");
        return 2;
    }

    if (csv->count() > 0) {
        return RunCsv(csvPath, in, out, err);
    }
    FieldValues values{};
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (options[i]->count() > 0) {
            values[i] = texts[i];
        }
    }
    return RunSingleCase(values, out, err);
}

} // namespace zerkavo::cli
