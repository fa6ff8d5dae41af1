# Sourced by the scripts: where the checkout and the cache are, and how to build.

VOCTO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The engines and the converted models live outside the checkout, so that every clone shares them.
export VOCTO_CACHE=${VOCTO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vocto-build}

say() { printf '%s\n' "$*" >&2; }

fail() {
    say "$(basename "$0"): $*"
    exit 1
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f $VOCTO_ROOT/build/$preset/build.ninja ]] || cmake -S "$VOCTO_ROOT" --preset "$preset" >&2
    cmake --build "$VOCTO_ROOT/build/$preset" ${1:+--target "$@"} >&2
}

# How long a wait for another program may take before it counts as failed, in seconds: generous, because a machine
# busy with other work may be slow to start one. The tests' own waits use the same limit.
wait_limit=60
