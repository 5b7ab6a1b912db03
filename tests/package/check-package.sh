#!/usr/bin/env bash
# Builds the Debian package with scripts/package, which also runs lintian,
# unpacks it and checks it: exactly the expected files, the control fields,
# the desktop entry and metainfo, and that the unpacked game answers on its
# command line, shows its desk and quits from its menu.
#   check-package.sh SOURCE_DIR VERSION
set -euo pipefail
source_dir=$1
version=$2
short_version=$(cut -d. -f1-3 <<<"$version")

"$source_dir/scripts/package"
package="$source_dir/build-package/velmo-dice_${version}_$(dpkg --print-architecture).deb"

source "$source_dir/scripts/xsession.sh"
work=$(mktemp -d)
trap 'stop_x_session; rm -rf "$work"' EXIT
root="$work/root"
dpkg-deb -x "$package" "$root"

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
expect_equal() {
    [ "$2" = "$3" ] || fail "$1: expected '$3', found '$2'"
}

# Exactly these files, nothing missing and nothing else.
app=io.velmodice.VelmoDice
expected=(
    usr/games/velmo
    usr/games/velmo-coach
    "usr/share/applications/$app.desktop"
    usr/share/doc/velmo-dice/changelog.gz
    usr/share/doc/velmo-dice/copyright
    "usr/share/icons/hicolor/scalable/apps/$app.svg"
    usr/share/man/man6/velmo.6.gz
    usr/share/man/man6/velmo-coach.6.gz
    "usr/share/metainfo/$app.metainfo.xml"
)
for size in 16 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
done
expect_equal "files in the package" "$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)" \
    "$(printf '%s\n' "${expected[@]}" | sort)"

field() {
    dpkg-deb -f "$package" "$1"
}
expect_equal Package "$(field Package)" velmo-dice
expect_equal Version "$(field Version)" "$version"
expect_equal Section "$(field Section)" games
for dependency in libqt6widgets6 qt6-qpa-plugins; do
    grep -qw "$dependency" <<<"$(field Depends)" || fail "Depends lacks $dependency: $(field Depends)"
done

# The newest entries of the histories name this version.
expect_equal "changelog's newest version" \
    "$(zcat "$root/usr/share/doc/velmo-dice/changelog.gz" | sed -n '1s/^velmo-dice (\([^)]*\)).*/\1/p')" "$version"
metainfo="$root/usr/share/metainfo/$app.metainfo.xml"
expect_equal "metainfo's newest release" \
    "$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)" "$short_version"

desktop="$root/usr/share/applications/$app.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
# The entry starts the game; its one action starts it with the coach.
expect_equal "desktop entry's commands" "$(sed -n 's/^Exec=//p' "$desktop")" \
    "$(printf '%s\n' /usr/games/velmo '/usr/games/velmo --coach')"
expect_equal "desktop entry's actions" "$(sed -n 's/^Actions=//p' "$desktop")" "coach;"

# The command line needs no window system.
game="$root/usr/games/velmo"
expect_equal "velmo --version" "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$game" --version)" \
    "velmo $version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$game" --help | grep -q '^Usage: velmo' ||
    fail "velmo --help shows no usage"
expect_equal "velmo-coach --version" "$("$root/usr/games/velmo-coach" --version)" "velmo-coach $version"

# Started under X with a window manager, the game shows its desk; Quit in
# its Game menu ends it with success.
start_x_session "$work"
unset QT_QPA_PLATFORM
XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" "$game" &
running=$!
if desk=$(window 'VELMO DICE'); then
    xdotool windowactivate --sync "$desk"
    press alt+g q
fi
if timeout 30 tail --pid="$running" -f /dev/null; then
    wait "$running" && status=0 || status=$?
    expect_equal "velmo's exit status after Quit" "$status" 0
else
    kill "$running"
    wait "$running" || true
    fail "velmo did not quit from its Game menu"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) of the package failed." >&2
    exit 1
fi
echo "The package $package holds what it should, and the game in it runs."
