#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zerkavo::cli {

// Fills the buffer; returns the number of bytes read, 0 at the end, -1 on a read error.
using ReadFn = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;
// Writes all of the text; false when it could not.
using WriteFn = std::function<bool(std::string_view text)>;

struct BatchSummary {
    // 0 every row computed, 1 some row failed, 2 the input could not be read or its header is
    // unusable (then `message` says why).
    int exitCode = 0;
    std::size_t rows = 0;
    std::size_t failedRows = 0;
    std::string message;
};

// Reads a CSV of cases (header first) and writes it back with the columns Qu, Nc, Nq, Ng and
// error added. Rows are streamed: memory does not grow with the number of rows.
BatchSummary RunBatch(const ReadFn& read, const WriteFn& write);

// The same over text in memory, read in pieces of at most maxPiece bytes.
BatchSummary RunBatch(std::string_view csv, std::string& out,
                      std::size_t maxPiece = static_cast<std::size_t>(-1));

} // namespace zerkavo::cli
