#!/usr/bin/env bash
# Builds and runs the tests under the sanitizers; fails on any report.
#   1. ASan + UBSan (build-asan): every suite except the end-to-end,
#      accessibility (the real program over D-Bus, like end-to-end), package,
#      install and golden tests and the full release sweep, leak detection on.
#   2. TSan (build-tsan): the platform, playback, window and soak suites.
# Each phase prints how long its build and its run took.
# ZERTHANE_SANITIZE_SOAK_EVENTS sets the soak's length here (default 2000).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
supp=$root/tests/sanitizers
jobs=${ZERTHANE_JOBS:-2}
export QT_QPA_PLATFORM=offscreen
export ZERTHANE_SOAK_EVENTS=${ZERTHANE_SANITIZE_SOAK_EVENTS:-2000}

phase() {  # name, then the command; prints the seconds it took
    local name=$1 start
    shift
    start=$(date +%s)
    echo "==> $name"
    "$@"
    echo "==> $name: $(( $(date +%s) - start )) s"
}

# A sanitizer report ends the test with this code; a plain failure keeps its own.
report_code=66

# --- AddressSanitizer + UndefinedBehaviorSanitizer
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:exitcode=$report_code:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0:exitcode=$report_code"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=$report_code"
phase "asan configure" cmake --preset asan -DZERTHANE_BUILD_GUI=ON -DZERTHANE_BUILD_TESTS=ON >/dev/null
phase "asan build" cmake --build build-asan -j "$jobs"
# The golden files hold the optimised build's numbers: this Debug build sums
# the states in another order, so its last digits differ.
phase "asan tests" ctest --test-dir build-asan --output-on-failure -j "$jobs" \
    -LE '^(e2e|a11y|install|package|golden|web)$' -E 'ReleaseSweep\.FullSweepOfEveryMassAndSpringPosition'
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

# --- ThreadSanitizer
# Linux kernels with high mmap randomisation break TSan's fixed memory layout;
# setarch -R runs the tests without it.
# ignore_noninstrumented_modules: allocations, frees and copies that Debian's
# uninstrumented Qt makes (its event queue, its image thread pool) are not
# checked, since the locks ordering them are invisible too. Every access our
# own code makes is still checked: a race planted between the worker and the
# GUI thread is reported with these options.
export TSAN_OPTIONS="halt_on_error=1:exitcode=$report_code:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$supp/tsan.supp:print_suppressions=0"
phase "tsan configure" cmake --preset tsan -DZERTHANE_BUILD_GUI=ON -DZERTHANE_BUILD_TESTS=ON >/dev/null
phase "tsan build" cmake --build build-tsan -j "$jobs"
# The model's and the session's suites run single-threaded apart from the
# model's parallel loops, which the window's release already drives; only the
# threaded suites run here.
phase "tsan tests" setarch "$(uname -m)" -R \
    ctest --test-dir build-tsan --output-on-failure -j "$jobs" -LE '^(model|session|golden|e2e|a11y|install|package|web)$'
