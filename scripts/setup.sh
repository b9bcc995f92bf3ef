# Installs the Debian packages the game and its tests need, when missing.
# Sourced by play.sh and test.sh; run as root or through sudo.

game_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev libpugixml-dev libcurl4-openssl-dev ca-certificates
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-liberation2
)
test_packages=(
  googletest libgtest-dev python3 clang libclang-rt-14-dev
)

install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build_jobs() { nproc 2>/dev/null || echo 2; }
