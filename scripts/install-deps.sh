#!/usr/bin/env bash
# Installs the Debian packages given as arguments that are not installed yet.
# Sourced by run.sh and test.sh; runs apt-get only when something is missing.
ombrel_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What every build needs: the compiler, CMake, JUCE with the libraries it links,
# expat, which parses preset files, and the benchmark library with GoogleTest, whose
# headers the benchmarks (built by default) include as the tests do.
OMBREL_BUILD_PACKAGES=(g++ make cmake pkg-config juce-modules-source
    libfreetype-dev libpng-dev libjpeg-dev zlib1g-dev
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libbenchmark-dev libgtest-dev libexpat1-dev)
