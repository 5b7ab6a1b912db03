# Debian packages the build, the game and the tests need, and a helper that
# installs whichever of them are missing. Sourced by the other scripts.

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libxkbcommon-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools)
GAME_PACKAGES=(fonts-comic-neue fonts-ipafont-gothic qt6-wayland)
# Driving the real windows from outside: a virtual X server, a window
# manager, keys and clicks.
X_PACKAGES=(xvfb openbox x11-utils xdotool)
PACKAGE_PACKAGES=(dpkg-dev lintian)
# The benchmarks, built with the tests; the start-up probe watches and types
# on an X display through Xlib and XTest.
BENCH_PACKAGES=(libbenchmark-dev libx11-dev libxtst-dev)
# Playing through the accessibility interface, as a screen reader does: a
# private D-Bus session, the accessibility bus, and the client's bindings.
# Orca itself, Debian's screen reader, with speech-dispatcher (its dummy
# output module needs no sound device).
ACCESSIBILITY_PACKAGES=(dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher)
# The coach's widget tests stand for a screen reader through Qt's platform
# accessibility, whose header is private.
TEST_PACKAGES=(libgtest-dev libgmock-dev qt6-base-private-dev desktop-file-utils appstream
    "${BENCH_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${X_PACKAGES[@]}" "${ACCESSIBILITY_PACKAGES[@]}")
SCREENSHOT_PACKAGES=("${X_PACKAGES[@]}" imagemagick)

# Installs the missing packages, through sudo when not run as root.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing packages: ${missing[*]}. Install them as root, or install sudo." >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
