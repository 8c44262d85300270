# Sourced by the scripts that need Debian packages.
# ensure_debian_packages PACKAGE... installs those that are missing. Callers
# may run at once (CI builds Qt for Windows in the background), so they take
# turns: apt refuses to run beside another apt instead of waiting.
ensure_debian_packages() {
    local missing=() package sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    (
        flock 8
        for package in "$@"; do
            if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
                missing+=("$package")
            fi
        done
        [ ${#missing[@]} -eq 0 ] && exit 0
        echo "installing: ${missing[*]}" >&2
        $sudo apt-get update -qq >&2
        $sudo env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
    ) 8>"${TMPDIR:-/tmp}/vorthane-apt.lock"
}
