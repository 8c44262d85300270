#!/usr/bin/env bash
# Builds, once, a minimal shared Qt for 64-bit Windows with MinGW-w64 from
# Debian's own qt6-base source package, and prints its install prefix as the
# last line of stdout:
#   qt_prefix=$(scripts/windows/build-qt.sh | tail -n1)
# Progress goes to stderr, compiler output to build-qt.log in the cache dir.
set -Eeuo pipefail

# One compound command: bash parses it whole before running, so an edit of this
# file during the hour-long build cannot change what the running copy does.
{
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
toolchain_src="$repo_root/cmake/mingw-w64-x86_64.cmake"
cache_dir=${VORTHANE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vorthane}

log() { printf 'build-qt: %s\n' "$*" >&2; }

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

ensure_packages() {
    # qt6-base-dev(-tools) supply the host moc/rcc/uic: a cross-built Qt
    # cannot run its own tools, and they must be the same Qt version.
    local packages=(mingw-w64 cmake ninja-build dpkg-dev xz-utils
                    qt6-base-dev qt6-base-dev-tools perl python3)
    local missing=() package
    for package in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing: ${missing[*]}"
    $sudo apt-get update -qq >&2
    $sudo env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

ensure_packages

# The target Qt must match the host tools' version, so build exactly the
# source version of the installed qt6-base-dev.
deb_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
upstream_version=${deb_version#*:}
upstream_version=${upstream_version%-*}   # 6.4.2+dfsg
qt_version=${upstream_version%%[+~]*}     # 6.4.2

prefix="$cache_dir/qt-$qt_version-mingw64"
stamp="$prefix/.build-complete"
work_dir="$cache_dir/work/qt-$qt_version-mingw64"
download_dir="$cache_dir/downloads"
apt_dir="$cache_dir/apt"
log_file="$cache_dir/build-qt.log"

# Only what the launcher uses; the bundled third-party copies are used so the
# DLLs need nothing that MinGW's sysroot lacks.
configure_options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_opengl=OFF
    -DINPUT_opengl=no
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_vulkan=OFF
    # Debian strips src/3rdparty/wintab (wintab.h) from the source.
    -DFEATURE_tabletevent=OFF
    # Direct2D would add a second Windows platform plugin that recompiles most
    # of qwindows; without it text is drawn by the GDI font engine, Qt 6.4's
    # default on Windows anyway.
    -DFEATURE_direct2d=OFF
    # Qt 6.4 compiles the DirectWrite 3 font database into QtGui only with
    # direct2d, but qwindows.dll uses it whenever directwrite3 is on: it would
    # not link.
    -DFEATURE_directwrite3=OFF
    # Host pkg-config would hand out Linux libraries.
    -DFEATURE_pkg_config=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_libb2=OFF
    -DFEATURE_system_textmarkdownreader=OFF
    # The launcher decodes JPEG and PNG covers.
    -DFEATURE_png=ON
    -DFEATURE_jpeg=ON
)
build_id="$deb_version ${configure_options[*]}"

# A second caller waits for the first one's build instead of sharing its
# build folder, then finds the stamp.
mkdir -p "$cache_dir"
exec 9>"$cache_dir/build-qt.lock"
flock 9

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$build_id" ]; then
    echo "$prefix"
    exit 0
fi

: >"$log_file"
trap 'log "failed; last lines of $log_file:"; tail -n 40 "$log_file" >&2' ERR
log "building Qt $qt_version ($deb_version) for Windows into $prefix (log: $log_file)"

# Reads URI, suites, components and keyring of the system's first enabled
# "deb" entry, tab-separated.
system_archive() {
    local deb822=(/etc/apt/sources.list.d/*.sources)
    if [ -e "${deb822[0]}" ]; then
        awk -v RS= '
            {
                types = ""; uris = ""; suites = ""; comps = ""; keyring = ""; enabled = "yes"
                n = split($0, lines, "\n")
                for (i = 1; i <= n; i++) {
                    line = lines[i]
                    if (line ~ /^[#[:space:]]/) continue
                    key = tolower(line); sub(/:.*/, "", key)
                    value = line; sub(/^[^:]*:[[:space:]]*/, "", value)
                    if (key == "types") types = value
                    else if (key == "uris") uris = value
                    else if (key == "suites") suites = value
                    else if (key == "components") comps = value
                    else if (key == "signed-by") keyring = value
                    else if (key == "enabled") enabled = tolower(value)
                }
                if ((" " types " ") ~ / deb / && enabled != "no" && uris != "") {
                    split(uris, uri, /[[:space:]]+/)
                    printf "%s\t%s\t%s\t%s\n", uri[1], suites, comps, keyring
                    exit
                }
            }' "${deb822[@]}"
    else
        awk '
            { sub(/#.*/, "") }
            $1 == "deb" {
                keyring = ""
                if (match($0, /\[[^]]*\]/)) {
                    options = substr($0, RSTART + 1, RLENGTH - 2)
                    $0 = substr($0, 1, RSTART - 1) substr($0, RSTART + RLENGTH)
                    if (match(options, /signed-by=[^[:space:]]+/))
                        keyring = substr(options, RSTART + 10, RLENGTH - 10)
                }
                comps = $4
                for (i = 5; i <= NF; i++) comps = comps " " $i
                printf "%s\t%s\t%s\t%s\n", $2, $3, comps, keyring
                exit
            }' /etc/apt/sources.list
    fi
}

# Downloads the source package through a private apt setup, so the system's
# sources and package lists stay as they are.
fetch_source() {
    local dsc="$download_dir/qt6-base_${deb_version#*:}.dsc"
    [ -f "$dsc" ] && return 0
    local uri suites comps keyring
    IFS=$'\t' read -r uri suites comps keyring < <(system_archive) || true
    [ -n "$uri" ] || { log "no deb entry found in the system's apt sources"; return 1; }
    mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache" "$download_dir"
    {
        echo "Types: deb-src"
        echo "URIs: $uri"
        echo "Suites: $suites"
        echo "Components: $comps"
        [ -z "$keyring" ] || echo "Signed-By: $keyring"
    } >"$apt_dir/sources/qt6-base-src.sources"
    local apt_options=(
        -o Dir::Etc::SourceList=/dev/null
        -o Dir::Etc::SourceParts="$apt_dir/sources"
        -o Dir::State::Lists="$apt_dir/lists"
        -o Dir::Cache="$apt_dir/cache"
    )
    # The _apt sandbox user cannot enter a root-owned home; apt would fall
    # back to root anyway, with a warning.
    [ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
    log "fetching qt6-base $deb_version source from $uri"
    apt-get "${apt_options[@]}" update >>"$log_file" 2>&1
    (cd "$download_dir" && apt-get "${apt_options[@]}" source --download-only "qt6-base=$deb_version") >>"$log_file" 2>&1
}

# Unpacks with Debian's patches applied (security fixes; all are harmless for
# a MinGW build).
unpack_source() {
    local src="$work_dir/src"
    [ -f "$work_dir/.unpacked" ] && return 0
    rm -rf "$work_dir"
    mkdir -p "$work_dir"
    log "unpacking and patching the source"
    dpkg-source --no-copy -x "$download_dir/qt6-base_${deb_version#*:}.dsc" "$src" >>"$log_file" 2>&1
    touch "$work_dir/.unpacked"
}

fetch_source
unpack_source

# A leftover of another build (or a failed install) must not mix in.
if [ -e "$prefix" ]; then
    rm -rf "$prefix"
fi
mkdir -p "$prefix"
# Qt's qt.toolchain.cmake chain-loads the toolchain it was built with by
# absolute path, so a copy inside the prefix keeps it usable from any checkout.
# -p keeps the timestamp so an unchanged file does not force a reconfigure.
cp -p "$toolchain_src" "$prefix/mingw-w64-x86_64.cmake"

build_dir="$work_dir/build"
# CMake keeps a -D value in its cache after the option is dropped from the
# command line; a changed option list starts from a fresh cache (the compiled
# objects are kept and rebuilt only where their flags changed).
if [ "$(cat "$build_dir/.configured-with" 2>/dev/null)" != "$build_id" ]; then
    rm -f "$build_dir/CMakeCache.txt"
fi
start=$(date +%s)
log "configuring"
nice -n 19 cmake -S "$work_dir/src" -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${configure_options[@]}" >>"$log_file" 2>&1
echo "$build_id" >"$build_dir/.configured-with"
# Other builds share this machine and keep priority.
log "compiling with $(nproc) jobs (tail -f $log_file to follow)"
nice -n 19 cmake --build "$build_dir" --parallel "$(nproc)" >>"$log_file" 2>&1
log "installing"
nice -n 19 cmake --install "$build_dir" >>"$log_file" 2>&1

if [ ! -f "$prefix/plugins/imageformats/qjpeg.dll" ] || [ ! -f "$prefix/plugins/platforms/qwindows.dll" ]; then
    log "install lacks qjpeg.dll or qwindows.dll"
    false
fi

# The stamp is written last: its presence means the install is complete.
echo "$build_id" >"$stamp"
rm -rf "$work_dir" "$download_dir" "$apt_dir"
rmdir "$cache_dir/work" 2>/dev/null || true
log "done in $(( ($(date +%s) - start) / 60 )) min: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
exit 0
}
