#include "zerkavo/cli/batch.h"

#include "zerkavo/cli/case_input.h"
#include "zerkavo/cli/csv.h"
#include "zerkavo/engine/bearing.h"
#include "zerkavo/engine/report.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace zerkavo::cli {

namespace {

constexpr std::size_t kChunk = 1 << 16;
constexpr std::array kRequiredColumns = {Field::Method, Field::Shape, Field::Df,   Field::C,
                                         Field::B,      Field::Phi,   Field::Gamma};

class Batch {
public:
    explicit Batch(const WriteFn& write) : write_(write) { out_.reserve(2 * kChunk); }

    void OnRecord(const CsvRecord& record) {
        if (stopped()) {
            return;
        }
        if (!sawHeader_) {
            sawHeader_ = true;
            ReadHeader(record);
        } else {
            WriteRow(record);
        }
        if (out_.size() >= kChunk) {
            Flush();
        }
    }

    void Flush() {
        if (!out_.empty() && !writeFailed_ && !write_(out_)) {
            writeFailed_ = true;
            Stop("the output could not be written");
        }
        out_.clear();
    }

    void Stop(std::string message) {
        if (summary_.exitCode != 2) {
            summary_.exitCode = 2;
            summary_.message = std::move(message);
        }
    }

    [[nodiscard]] bool stopped() const { return summary_.exitCode == 2; }
    [[nodiscard]] bool sawHeader() const { return sawHeader_; }

    BatchSummary Finish() {
        Flush();
        if (!stopped() && !sawHeader_) {
            Stop("the input is empty; the first line must name the columns");
        }
        if (!stopped()) {
            summary_.exitCode = summary_.failedRows > 0 ? 1 : 0;
        }
        return summary_;
    }

private:
    void ReadHeader(const CsvRecord& header) {
        std::array<bool, kFieldCount> seen{};
        for (const std::string& name : header.fields) {
            const auto field = FieldByName(name);
            if (!field) {
                Stop(name.empty() ? "the header has an empty column name"
                                  : "the header names an unknown column " + QuoteForMessage(name));
                return;
            }
            auto& once = seen[static_cast<std::size_t>(*field)];
            if (once) {
                Stop("the header names the column " + QuoteForMessage(name) + " twice");
                return;
            }
            once = true;
            columns_.push_back(*field);
        }
        for (const Field f : kRequiredColumns) {
            if (!seen[static_cast<std::size_t>(f)]) {
                Stop("the header has no column " + QuoteForMessage(FieldName(f)));
                return;
            }
        }
        for (std::size_t i = 0; i < header.fields.size(); ++i) {
            AppendCsvField(out_, header.fields[i]);
            out_ += ',';
        }
        out_ += "Qu,Nc,Nq,Ng,error\n";
    }

    void WriteRow(const CsvRecord& row) {
        ++summary_.rows;
        std::string error;
        engine::BearingResult result;
        if (row.fieldCount != columns_.size()) {
            error = "The row has " + std::to_string(row.fieldCount) +
                    " fields but the header has " + std::to_string(columns_.size()) + ".";
        } else {
            FieldValues values{};
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                // An empty cell is a value not given: a row leaves blank what it does not need.
                if (!row.fields[i].empty()) {
                    values[static_cast<std::size_t>(columns_[i])] = row.fields[i];
                }
            }
            const MappedInput mapped = MapInput(values);
            if (!mapped.ok()) {
                error = DescribeInputError(*mapped.error, "");
            } else {
                const engine::BearingOutcome outcome = engine::ComputeBearing(mapped.input);
                if (outcome.ok()) {
                    result = outcome.result;
                } else {
                    error = BearingErrorText(outcome.error);
                }
            }
        }

        // Cells are cut or padded to the header's width so the result columns stay aligned.
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (i < row.fields.size()) {
                AppendCsvField(out_, row.fields[i]);
            }
            out_ += ',';
        }
        if (error.empty()) {
            for (const double value : {result.Qu, result.Nc, result.Nq, result.Ng}) {
                out_ += engine::FormatNumber(value);
                out_ += ',';
            }
        } else {
            ++summary_.failedRows;
            out_ += ",,,,";
            AppendCsvField(out_, error);
        }
        out_ += '\n';
    }

    const WriteFn& write_;
    std::string out_;
    std::vector<Field> columns_;
    BatchSummary summary_;
    bool sawHeader_ = false;
    bool writeFailed_ = false;
};

} // namespace

BatchSummary RunBatch(const ReadFn& read, const WriteFn& write) {
    Batch batch(write);
    CsvReader reader([&batch](const CsvRecord& record) { batch.OnRecord(record); });
    std::vector<char> buffer(kChunk);
    while (!batch.stopped()) {
        const std::ptrdiff_t n = read(buffer.data(), buffer.size());
        if (n < 0) {
            batch.Stop("the input could not be read");
            break;
        }
        if (n == 0) {
            if (!reader.Finish()) {
                batch.Stop("the input has a field too large for the available memory");
            }
            break;
        }
        if (!reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
            batch.Stop("the input has a field too large for the available memory");
        }
    }
    return batch.Finish();
}

BatchSummary RunBatch(std::string_view csv, std::string& out, std::size_t maxPiece) {
    std::size_t pos = 0;
    const ReadFn read = [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
        const std::size_t n = std::min({size, maxPiece, csv.size() - pos});
        csv.copy(buffer, n, pos);
        pos += n;
        return static_cast<std::ptrdiff_t>(n);
    };
    const WriteFn write = [&out](std::string_view text) {
        out += text;
        return true;
    };
    return RunBatch(read, write);
}

} // namespace zerkavo::cli
