#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing (with sudo when not root).
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libbox2d-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libmimalloc-dev
    fonts-dejavu-core default-jdk-headless
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    libcpp-httplib-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
