#!/usr/bin/env bash
# Builds Ombrel in Release, installs the VST3 bundle into ~/.vst3 and renders a
# short demo phrase through a VST3 host into a WAV file.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-release"
jobs="$(nproc)"

# shellcheck source=scripts/install-deps.sh
source "$root/scripts/install-deps.sh"
ombrel_install_packages "${OMBREL_BUILD_PACKAGES[@]}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DOMBREL_TESTS=OFF -DOMBREL_BENCH=ON
cmake --build "$build" -j "$jobs" --target Ombrel_VST3 ombrel-host ombrel-bench

bundle="$build/Ombrel_artefacts/Release/VST3/Ombrel.vst3"
install_dir="$HOME/.vst3"
mkdir -p "$install_dir"
rm -rf "$install_dir/Ombrel.vst3"
cp -R "$bundle" "$install_dir/"

mkdir -p "$root/out"
demo="$root/out/ombrel-demo.wav"
"$build/tools/ombrel-host" render "$install_dir/Ombrel.vst3" \
    --rate 48000 --block 512 --seconds 9 \
    --events "$root/scripts/demo-phrase.txt" --out "$demo"

echo
echo "Plug-in installed: $install_dir/Ombrel.vst3"
echo "Demo rendered:     $demo"
echo "Benchmarks:        $build/bench/ombrel-bench"
