#!/usr/bin/env bash
# Installs the Debian packages that the project needs and this machine lacks.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache git
  clang clang-format clang-tidy libclang-rt-dev
  libprotobuf-dev protobuf-compiler libboost-dev libtbb-dev nettle-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgsf-bin
  mono-mcs mono-runtime
)

missing=()
for package in "${packages[@]}"; do
  [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

as_root=()
((EUID == 0)) || as_root=(sudo)
echo "Installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
