#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs the whole test suite with ctest.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-test"
jobs="$(nproc)"

# shellcheck source=scripts/install-deps.sh
source "$root/scripts/install-deps.sh"
ombrel_install_packages "${OMBREL_BUILD_PACKAGES[@]}" libgtest-dev

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBREL_SANITIZE=ON -DOMBREL_BENCH=OFF
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Tests that touch the user's folders run with HOME in a temporary folder of their own.
cd "$build"
ctest --output-on-failure -j "$jobs"
