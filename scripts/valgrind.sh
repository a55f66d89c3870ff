#!/usr/bin/env bash
# valgrind memcheck over an existing build (it builds nothing; `make build` or `make test`
# makes one): the engine and command-line tests, zerkavo-calc on single cases and small CSV
# files, and the window started, used for one calculation and closed, on Qt's offscreen
# platform. Any memcheck error or leak fails the run. scripts/valgrind.supp holds the few
# things that are no fault of this code: a thread Qt leaves parked at exit, and GoogleTest
# printing the padding of test parameters.
# Usage: scripts/valgrind.sh [BUILD_DIR]   (default: build)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
calc=$build/cli/zerkavo-calc

bash "$root/scripts/install-deps.sh" valgrind

for exe in "$build/tests/engine/engine_tests" "$build/tests/cli/cli_tests" "$calc"; do
    [[ -x $exe ]] || { echo "valgrind.sh: $exe is missing; build $build first" >&2; exit 2; }
done

work=$(mktemp -d /tmp/zerkavo-valgrind.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen

# Not 1: zerkavo-calc exits 1 itself when a row has no result.
readonly VALGRIND_ERROR=97
memcheck=(valgrind --error-exitcode=$VALGRIND_ERROR --leak-check=full --num-callers=40
    --suppressions="$root/scripts/valgrind.supp")

failed=0
# check NAME EXPECTED_EXIT COMMAND... (standard input from $stdin, or /dev/null)
check() {
    local name=$1 expected=$2
    shift 2
    local log=$work/$name.log start=$SECONDS code=0
    "${memcheck[@]}" --log-file="$log.vg" "$@" <"${stdin:-/dev/null}" >"$log" 2>&1 || code=$?
    local took=$((SECONDS - start))
    if [[ $code -eq $VALGRIND_ERROR ]]; then
        echo "$name: memcheck errors (${took}s)"
        cat "$log.vg"
        failed=1
    elif [[ $code -ne $expected ]]; then
        echo "$name: exit $code, expected $expected (${took}s)"
        tail -n 40 "$log"
        failed=1
    else
        local reachable
        reachable=$(sed -n 's/.*still reachable: */still reachable: /p' "$log.vg")
        echo "$name: clean (${took}s${reachable:+; $reachable})"
    fi
}

check engine_tests 0 "$build/tests/engine/engine_tests"
check cli_tests 0 "$build/tests/cli/cli_tests"

check calc-general 0 "$calc" --method general --shape rectangle --Df 1 --c 10 --B 2 --L 4 \
    --phi 30 --gamma 18 --beta 10
check calc-terzaghi-water 0 "$calc" --method terzaghi --shape circle --shear local \
    --groundwater yes --Df 1 --c 10 --B 2 --phi 30 --gamma 18 --Dw 0.5 --gammaW 9.81 --gammaSat 20
check calc-no-finite-result 1 "$calc" --method general --shape square --Df 1 --c 10 --B 0 \
    --phi 30 --gamma 18 --beta 0
check calc-bad-usage 2 "$calc" --method general --shape square --Df x

cat >"$work/cases.csv" <<'EOF'
method,shape,shear,groundwater,Df,c,B,L,phi,gamma,beta,Dw,gammaW,gammaSat
general,square,,,1,10,2,,30,18,0,,,
general,rectangle,,,3,10,2,4,30,18,2.5,,,
terzaghi,strip,local,no,1,10,2,,0,18,,,,
terzaghi,circle,general,yes,1,10,2,,30,18,,0.5,9.81,20
EOF
check calc-csv 0 "$calc" --csv "$work/cases.csv"
# Failing rows, quoted fields and CR LF line ends, read from standard input.
printf '%s\r\n' 'phi,gamma,B,c,Df,shape,method,beta,L' '30,18,2,10,1,"square",general,0,' \
    '30,18,2,10,1,rectangle,general,0,0' '"3,0",18,2,10,1,square,general,0,' \
    '89.9,18,2,10,1,strip,general,0' >"$work/failing.csv"
stdin=$work/failing.csv check calc-csv-failing-rows 1 "$calc" --csv -

# The window: the program itself starts and leaves once shown; the window tests start it,
# calculate one worked case, and close it with Exit.
if [[ -x $build/app/zerkavo && -x $build/tests/ui/ui_tests ]]; then
    ZERKAVO_QUIT_WHEN_SHOWN=1 check window-start-exit 0 "$build/app/zerkavo"
    window_tests='WorkedValues/FullRunTest.TypedInputGivesTheWorkedReport/GeneralSquare'
    window_tests+=':WindowTest.ExitAndTheCloseBoxEndTheProgram'
    check window-calculate-exit 0 "$build/tests/ui/ui_tests" --gtest_filter="$window_tests"
    # A renamed test would leave the filter empty and pass without running anything.
    if ! grep -q '^\[  PASSED  \] 2 tests\.' "$work/window-calculate-exit.log"; then
        echo "window-calculate-exit: the two window tests did not both run ($window_tests)"
        failed=1
    fi
else
    echo "valgrind.sh: $build has no window (ZERKAVO_BUILD_UI=OFF?); window runs skipped"
fi

exit $failed
