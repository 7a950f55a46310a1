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
cmake --build "$build" -j "$jobs" --target Ombrel_VST3 ombrel-host ombrel-presets ombrel-bench

bundle="$build/Ombrel_artefacts/Release/VST3/Ombrel.vst3"
install_dir="$HOME/.vst3"
mkdir -p "$install_dir"
rm -rf "$install_dir/Ombrel.vst3"
cp -R "$bundle" "$install_dir/"

# The demo: a short phrase through a few factory sounds of different categories, one
# after the other. Each sound's host state record is written by the plug-in's own code
# and restored by the host before its part is rendered.
mkdir -p "$root/out"
demo="$root/out/ombrel-demo.wav"
parts="$(mktemp -d)"
trap 'rm -rf "$parts"' EXIT

sounds=(
    "Warm Poly Keys|demo-phrase.txt"
    "Crystal Pluck|demo-phrase.txt"
    "Warm Horizon|demo-phrase.txt"
    "Sub Anchor|demo-bassline.txt"
)

part_files=()
echo
echo "Demo sounds:"
for entry in "${sounds[@]}"; do
    name="${entry%%|*}"
    phrase="${entry##*|}"
    n="${#part_files[@]}"
    echo -n "  "
    "$build/tools/ombrel-presets" state "$name" "$parts/$n.state"
    "$build/tools/ombrel-host" render "$install_dir/Ombrel.vst3" \
        --rate 48000 --block 512 --seconds 4.5 --state "$parts/$n.state" \
        --events "$root/scripts/$phrase" --out "$parts/$n.wav" > /dev/null
    part_files+=("$parts/$n.wav")
done
"$build/tools/ombrel-presets" join "$demo" "${part_files[@]}"

echo
echo "Plug-in installed: $install_dir/Ombrel.vst3"
echo "Demo rendered:     $demo"
echo "Benchmarks:        $build/bench/ombrel-bench"
