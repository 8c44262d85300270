#!/usr/bin/env bash
# Builds a Release launcher and lays out a relocatable Linux game folder that
# runs without Qt installed, and a .tar.gz of it:
#   dist/linux/Vorthane Launcher/
#   dist/linux/Vorthane-Launcher-<version>-linux-x86_64.tar.gz
# The folder holds the launcher (which finds lib/ through its RPATH
# $ORIGIN/lib), language/, the desktop entry and its icon, qt.conf (plugins in
# lib/plugins) and lib/: the Qt libraries, SDL, the plugins the launcher can load,
# and every library these need beyond a base system, as the dynamic linker
# resolves them. The build goes to build-bundle/ (preset "release").
set -Eeuo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=cmake-presets.sh
source scripts/cmake-presets.sh

log() { printf 'bundle: %s\n' "$*" >&2; }

scripts/setup.sh
build_dir=build-bundle
configure_preset release
build_preset release

version=$(project_version "$build_dir")
dist_root=dist/linux
folder="$dist_root/Vorthane Launcher"
archive="$dist_root/Vorthane-Launcher-$version-linux-x86_64.tar.gz"
rm -rf "$folder" "$archive"
mkdir -p "$dist_root"
cmake --install "$build_dir" --prefix "$folder" --strip >/dev/null

# The plugins Qt may load for this launcher: the X and Wayland platforms with
# their integrations, JPEG (PNG is built into Qt's GUI library) and the input
# methods that compose accented letters.
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
plugins=(
    platforms/libqxcb.so
    xcbglintegrations/libqxcb-glx-integration.so
    xcbglintegrations/libqxcb-egl-integration.so
    platforms/libqwayland-generic.so
    platforms/libqwayland-egl.so
    wayland-shell-integration/libxdg-shell.so
    wayland-shell-integration/libwl-shell-plugin.so
    wayland-shell-integration/libivi-shell.so
    wayland-shell-integration/libqt-shell.so
    wayland-shell-integration/libfullscreen-shell-v1.so
    wayland-decoration-client/libbradient.so
    wayland-graphics-integration-client/libqt-plugin-wayland-egl.so
    imageformats/libqjpeg.so
    platforminputcontexts/libcomposeplatforminputcontextplugin.so
    platforminputcontexts/libibusplatforminputcontextplugin.so
)
for plugin in "${plugins[@]}"; do
    mkdir -p "$folder/lib/plugins/$(dirname "$plugin")"
    cp "$qt_plugins/$plugin" "$folder/lib/plugins/$plugin"
done
# SDL, which the launcher loads at run time for the game controllers; the
# libraries it needs are gathered below with Qt's.
sdl_library=libSDL2-2.0.so.0
cp -L "$(pkg-config --variable=libdir sdl2)/$sdl_library" "$folder/lib/$sdl_library"

# Libraries every desktop system has, or that must be the system's own: the
# C library, the C++ and compiler run time, the graphics drivers, the X and
# Wayland client libraries, the font stack, GLib, D-Bus and systemd with the
# compression and crypto libraries beneath them. Everything else is bundled.
is_base_system() {
    case "$1" in
        linux-vdso.so.* | ld-linux*.so.* | libc.so.* | libm.so.* | libdl.so.* | libpthread.so.* | \
        librt.so.* | libresolv.so.* | libutil.so.* | libstdc++.so.* | libgcc_s.so.* | \
        libGL.so.* | libEGL.so.* | libGLX.so.* | libOpenGL.so.* | libGLdispatch.so.* | \
        libdrm.so.* | libgbm.so.* | libvulkan.so.* | \
        libX11.so.* | libX11-xcb.so.* | libxcb.so.* | libXau.so.* | libXdmcp.so.* | \
        libXext.so.* | libXrender.so.* | libSM.so.* | libICE.so.* | libwayland-*.so.* | \
        libfontconfig.so.* | libfreetype.so.* | libharfbuzz.so.* | libgraphite2.so.* | \
        libpng16.so.* | libexpat.so.* | libz.so.* | libbz2.so.* | libbrotli*.so.* | \
        libglib-2.0.so.* | libgthread-2.0.so.* | libpcre2-8.so.* | libffi.so.* | \
        libdbus-1.so.* | libsystemd.so.* | libcap.so.* | libgcrypt.so.* | libgpg-error.so.* | \
        liblzma.so.* | liblz4.so.* | libzstd.so.* | libuuid.so.* | libbsd.so.* | libmd.so.*)
            return 0 ;;
    esac
    return 1
}

# Every library the launcher and its plugins load, as `ldd` resolves them on
# this system (the whole tree of dependencies, not only direct ones).
elf_files() {
    find "$folder" -type f \( -name '*.so' -o -name '*.so.*' -o -name vorthane-launcher \)
}
mapfile -t loaded_files < <(elf_files)
declare -A bundled=()
for elf in "${loaded_files[@]}"; do
    dependencies=$(ldd "$elf")
    while read -r name arrow path _; do
        [ "$arrow" = "=>" ] || continue
        if [ "$path" = "not" ]; then
            log "$elf needs $name, which this system lacks"
            exit 1
        fi
        is_base_system "$name" && continue
        [ -n "${bundled[$name]:-}" ] && continue
        bundled[$name]=1
        cp -L "$path" "$folder/lib/$name"
    done <<<"$dependencies"
done

# The launcher finds lib/ beside it, each bundled library its neighbours in
# lib/, each plugin the libraries two folders up. As RPATH, not RUNPATH: a
# player's LD_LIBRARY_PATH (another Qt, say) must not come first.
patchelf --force-rpath --set-rpath '$ORIGIN/lib' "$folder/vorthane-launcher"
for library in "$folder"/lib/*.so*; do
    patchelf --force-rpath --set-rpath '$ORIGIN' "$library"
done
for plugin in "${plugins[@]}"; do
    patchelf --force-rpath --set-rpath '$ORIGIN/../..' "$folder/lib/plugins/$plugin"
done
chmod 644 "$folder"/lib/*.so* "$folder"/lib/plugins/*/*.so

# Qt reads qt.conf beside the executable: its plugins lie in lib/plugins.
cat > "$folder/qt.conf" <<'EOF'
[Paths]
Prefix = lib
Plugins = plugins
EOF

# No Qt library may be resolved from outside the folder.
inside="$(realpath "$folder")/"
while read -r elf; do
    dependencies=$(ldd "$elf")
    while read -r name path; do
        if [ "${path#"$inside"}" = "$path" ]; then
            log "$elf resolves $name outside the bundle: $path"
            exit 1
        fi
    done < <(sed -n 's/^[[:space:]]*\(libQt6[^ ]*\) => \(.*\) (0x[0-9a-f]*)$/\1 \2/p' <<<"$dependencies")
done < <(elf_files)

# A reproducible archive: sorted names, no owners, the last commit's time.
timestamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$timestamp" \
    -C "$dist_root" -cf - "Vorthane Launcher" | gzip -9 -n > "$archive"

# In the README's unit, decimal megabytes.
megabytes() { du -s --bytes "$1" | awk '{ printf "%.1f MB", $1 / 1e6 }'; }
log "$folder: $(megabytes "$folder"), ${#bundled[@]} libraries"
log "$archive: $(megabytes "$archive")"
