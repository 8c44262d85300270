# shellcheck shell=bash
# Sourced by the scripts that build. Every build folder is a preset of
# CMakePresets.json; a script adds only what varies between runs.
# VORTHANE_WERROR=ON (CI sets it) turns warnings into errors.

# refuse_unbuildable_folder stops the script where the build tools cannot
# work: CMake fails on a double quote in the folder's path, Qt's resource
# compiler on an ampersand.
refuse_unbuildable_folder() {
    if [[ $PWD == *[\"\&]* ]]; then
        echo "$(basename "$0") cannot build in $PWD: CMake and Qt's resource compiler" \
            "take no \" or & in a folder's path. Move the folder, or clone the repository," \
            "to a path without them." >&2
        exit 1
    fi
}

# configure_preset PRESET [CMAKE OPTION...]
configure_preset() {
    refuse_unbuildable_folder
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
