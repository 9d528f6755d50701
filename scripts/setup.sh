#!/usr/bin/env bash
# Installs every Debian 12 package that the build, the tests and the demo need.
# Idempotent; run as root (or through sudo).
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ ccache pkg-config
  # tests, benchmarks, fuzzing
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # libraries
  libssl-dev openssl libpng-dev libneon27-dev libboost-dev libpugixml-dev
  # a conforming XML parser: pugixml takes texts that are not well formed
  libexpat1-dev
  qt6-base-dev qt6-multimedia-dev libx11-dev libxtst-dev
  # test peers
  xvfb xdotool xauth nginx-light fonts-dejavu-core nlohmann-json3-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages are installed"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# The avatar tests start nginx themselves, on 127.0.0.1 with a configuration
# of their own; the package would otherwise start a system-wide web server on
# port 80 and enable it at every boot. A policy-rc.d that refuses keeps the
# install from starting it (unless the machine has a policy of its own), and
# the service is then disabled and stopped. Only an nginx this run installs is
# touched.
installs_nginx=false
[[ " ${missing[*]} " == *" nginx-light "* ]] && installs_nginx=true
policy=/usr/sbin/policy-rc.d
own_policy=false
if $installs_nginx && [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
  $SUDO chmod 755 "$policy"
  own_policy=true
fi
remove_policy() { if $own_policy; then $SUDO rm -f "$policy"; fi; }
trap remove_policy EXIT

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"

if $installs_nginx; then
  if command -v systemctl >/dev/null; then
    $SUDO systemctl disable nginx.service >/dev/null 2>&1 || true
    if [ -d /run/systemd/system ]; then $SUDO systemctl stop nginx.service || true; fi
  elif command -v update-rc.d >/dev/null; then
    $SUDO update-rc.d nginx disable >/dev/null 2>&1 || true
    $SUDO service nginx stop >/dev/null 2>&1 || true
  fi
  echo "setup: the nginx service is disabled and stopped (the avatar tests run their own)"
fi
echo "setup: done"
