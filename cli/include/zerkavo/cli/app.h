#pragma once

#include <cstdio>

namespace zerkavo::cli {

// The whole of zerkavo-calc: parses the arguments, runs one case or a CSV batch, writes the
// results to `out` and problems to `err`. Returns the exit code: 0 done, 1 no finite result
// (or a failed CSV row), 2 bad usage or unreadable input.
int RunCommandLine(int argc, const char* const* argv, std::FILE* in, std::FILE* out,
                   std::FILE* err);

} // namespace zerkavo::cli
