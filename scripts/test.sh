#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs the whole test suite with ctest; then builds the concurrency test with
# ThreadSanitizer and runs it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-test"
threads_build="$root/build-tsan"
jobs="$(nproc)"

# shellcheck source=scripts/install-deps.sh
source "$root/scripts/install-deps.sh"
# The editor tests paint text (a font and its configuration) and a few open real
# windows, on a virtual X server of their own, which gets an XSETTINGS manager
# (scripts/with-xsettings.sh says why).
ombrel_install_packages "${OMBREL_BUILD_PACKAGES[@]}" \
    xvfb xauth fonts-dejavu-core fontconfig-config xsettingsd

# Light optimisation and line tables only: enough for readable sanitizer reports,
# and the JUCE modules compile much faster than at -O2 with full debug information.
light_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBREL_SANITIZE=ON -DOMBREL_BENCH=OFF "${light_flags[@]}"
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Each test executable points HOME at a temporary folder of its own for the run.
cd "$build"
xvfb-run -a -s "-screen 0 2560x1440x24" bash "$root/scripts/with-xsettings.sh" ctest --output-on-failure -j "$jobs"

# ThreadSanitizer cannot share a build with AddressSanitizer: a build of its own, of
# the plug-in's library and the concurrency test only (its ctest runs nothing else).
# A data race in the project's code fails the run.
cmake -S "$root" -B "$threads_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBREL_SANITIZE_THREAD=ON -DOMBREL_BENCH=OFF \
    "${light_flags[@]}"
cmake --build "$threads_build" -j "$jobs" --target ombrel-thread-tests
cd "$threads_build"
ctest --output-on-failure -j "$jobs"
