# Sourced by the scripts that cross-build a library from Debian's own source
# package (and brings ensure_debian_packages along), once, into a cache.
# fetch_debian_source PACKAGE VERSION DOWNLOAD_DIR APT_DIR LOG_FILE downloads
# PACKAGE=VERSION's source into DOWNLOAD_DIR through a private apt set-up in
# APT_DIR (a deb-src entry of the same archive, suite and keyring as the
# system's first deb entry), so the system's sources and lists stay as they are.

# shellcheck source=../debian-packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/../debian-packages.sh"

# Reads URI, suites, components and keyring of the system's first enabled
# "deb" entry, tab-separated.
debian_system_archive() {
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

fetch_debian_source() {
    local package=$1 version=$2 download_dir=$3 apt_dir=$4 log_file=$5
    local dsc="$download_dir/${package}_${version#*:}.dsc"
    [ -f "$dsc" ] && return 0
    local uri suites comps keyring
    IFS=$'\t' read -r uri suites comps keyring < <(debian_system_archive) || true
    [ -n "$uri" ] || { echo "no deb entry found in the system's apt sources" >&2; return 1; }
    mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache" "$download_dir"
    {
        echo "Types: deb-src"
        echo "URIs: $uri"
        echo "Suites: $suites"
        echo "Components: $comps"
        [ -z "$keyring" ] || echo "Signed-By: $keyring"
    } >"$apt_dir/sources/debian-src.sources"
    local apt_options=(
        -o Dir::Etc::SourceList=/dev/null
        -o Dir::Etc::SourceParts="$apt_dir/sources"
        -o Dir::State::Lists="$apt_dir/lists"
        -o Dir::Cache="$apt_dir/cache"
    )
    # The _apt sandbox user cannot enter a root-owned home; apt would fall
    # back to root anyway, with a warning.
    [ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
    apt-get "${apt_options[@]}" update >>"$log_file" 2>&1
    (cd "$download_dir" && apt-get "${apt_options[@]}" source --download-only "$package=$version") >>"$log_file" 2>&1
}

# The scripts that build a library once into the cache dir ($cache_dir) share
# these steps.
# cached_build_paths NAME PACKAGE sets deb_version and upstream_version (of
# the installed PACKAGE's source), and prefix, stamp, work_dir and log_file.
cached_build_paths() {
    local name=$1 package=$2
    deb_version=$(dpkg-query -W -f='${source:Version}' "$package")
    upstream_version=${deb_version#*:}
    upstream_version=${upstream_version%-*}
    prefix="$cache_dir/$name-$upstream_version-mingw64"
    stamp="$prefix/.build-complete"
    work_dir="$cache_dir/work/$name-$upstream_version-mingw64"
    log_file="$cache_dir/build-$name.log"
}

# cached_build_is_complete NAME BUILD_ID waits while another caller builds
# NAME (instead of sharing its build folder) and keeps the lock until the
# script ends; it succeeds when the stamp says BUILD_ID is installed.
# Otherwise it starts the log and, for a failure, shows the log's last lines.
cached_build_is_complete() {
    mkdir -p "$cache_dir"
    exec 9>"$cache_dir/build-$1.lock"
    flock 9
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$2" ]; then
        return 0
    fi
    : >"$log_file"
    trap 'log "failed; last lines of $log_file:"; tail -n 40 "$log_file" >&2' ERR
    return 1
}
