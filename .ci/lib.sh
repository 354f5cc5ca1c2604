# Shared by the CI scripts: install Debian packages only when they are missing.

# ensure_packages PATH PACKAGE [PATH PACKAGE ...]: installs each PACKAGE whose
# PATH (a command name or an absolute file path) is absent, in one apt run.
ensure_packages() {
  local missing=()
  while [ $# -ge 2 ]; do
    case "$1" in
      /*) [ -e "$1" ] || missing+=("$2") ;;
      *) command -v "$1" >/dev/null 2>&1 || missing+=("$2") ;;
    esac
    shift 2
  done
  if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    if [ -z "${APT_UPDATED:-}" ]; then
      apt-get update
      APT_UPDATED=1
    fi
    apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# Builds and test runs use every core unless the caller says otherwise: the
# presets fix no job count.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# no_cmake_warnings LOG [LOG ...]: fails, showing each one, when any LOG holds
# a CMake warning (of any kind: "CMake Warning", "CMake Warning (dev)",
# "CMake Deprecation Warning").
no_cmake_warnings() {
  local pattern='^CMake (Deprecation )?Warning'
  if grep -n -A 8 -E "$pattern" "$@"; then
    echo "CMake warnings in: $(grep -l -E "$pattern" "$@" | tr '\n' ' ')"
    return 1
  fi
}
