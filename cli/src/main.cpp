#include "zerkavo/cli/app.h"

#include <cstdio>

int main(int argc, char** argv) {
    return zerkavo::cli::RunCommandLine(argc, argv, stdin, stdout, stderr);
}
