# Debian packages the build, the game and the tests need, and a helper that
# installs whichever of them are missing. Sourced by the other scripts.

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libxkbcommon-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools)
GAME_PACKAGES=(fonts-comic-neue fonts-ipafont-gothic qt6-wayland)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream)
SCREENSHOT_PACKAGES=(xvfb openbox x11-utils xdotool imagemagick)

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}
