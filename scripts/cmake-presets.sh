# shellcheck shell=bash
# Sourced by the scripts that build. Every build folder is a preset of
# CMakePresets.json; a script adds only what varies between runs.
# VORTHANE_WERROR=ON (CI sets it) turns warnings into errors.

# configure_preset PRESET [CMAKE OPTION...]
configure_preset() {
    local preset=$1
    shift
    cmake --preset "$preset" -DVORTHANE_WERROR="${VORTHANE_WERROR:-OFF}" --log-level=WARNING "$@"
}

# build_preset PRESET [CMAKE --build OPTION...]
build_preset() {
    local preset=$1
    shift
    cmake --build --preset "$preset" --parallel "$(nproc)" "$@"
}

# project_version BUILD_FOLDER prints the version that project() in
# CMakeLists.txt gives, as the configured build folder holds it.
project_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}
