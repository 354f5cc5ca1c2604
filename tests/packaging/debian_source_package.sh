#!/usr/bin/env bash
# Builds the project as Debian builds a package: a copy of the sources packed
# as the upstream tarball, movie-menu_VERSION.orig.tar.gz, and a debian/ of
# its own beside it (debhelper, the cmake build system, the "3.0 (quilt)"
# format of software that is not Debian's own), built with
# dpkg-buildpackage, which configures in obj-x86_64-linux-gnu (or the host's
# own obj-TYPE) inside the copy and runs every test there, the packaging
# tests included. Then lintian, where installed, checks the source and
# binary packages. The project ships no debian/: a distribution writes its
# own, and doc/packaging.md says what this one shows.
#   bash tests/packaging/debian_source_package.sh SCRATCH
# SCRATCH is made afresh: the copy goes in SCRATCH/movie-menu-VERSION and
# dpkg-buildpackage writes the .dsc, the tarballs and the .deb beside it.
# Fails unless the build and its tests pass, unless it leaves the .deb, if
# lintian reports an error, a warning or a hardening tag, and if the build
# folder holds more than BUILD_FOLDER_MAX_MB (200) once done: the tests' own
# copies are gone when they pass.
set -euo pipefail
scratch=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n '1s/^movie-menu (\([^)]*\)).*/\1/p' "$source_dir/doc/changelog")
copy="$scratch/movie-menu-$version"

rm -rf "$scratch"
mkdir -p "$copy"
# The sources as the work tree has them: git's files, or, outside git,
# every file but build folders.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z | xargs -0 cp --parents -t "$copy")
else
  (cd "$source_dir" && tar --exclude='./build*' --exclude=./.git -cf - .) |
    tar -xf - -C "$copy"
fi

# The upstream tarball is the copy as it is before debian/ is added, packed
# the same way whatever the umask and the time.
date=$(sed -n '/^ -- /{s/^ -- .*>  //p;q}' "$source_dir/doc/changelog")
tar -C "$scratch" --sort=name --owner=0 --group=0 --numeric-owner \
  --mode=u+rw,go=rX,go-w --mtime="$date" -cf - "movie-menu-$version" |
  gzip -9n >"$scratch/movie-menu_$version.orig.tar.gz"

mkdir -p "$copy/debian/source"
echo "3.0 (quilt)" >"$copy/debian/source/format"
# The package's first revision of the release, dated and signed as the
# release's own entry in doc/changelog.
{
  echo "movie-menu ($version-1) unstable; urgency=medium"
  echo
  echo "  * Debian package of release $version."
  echo
  sed -n '/^ -- /{p;q}' "$source_dir/doc/changelog"
} >"$copy/debian/changelog"
# What the tests need, so that none of them is left out (dpkg-dev comes
# with build-essential); `file` is what cpack asks which files are programs.
cat >"$copy/debian/control" <<'CONTROL'
Source: movie-menu
Section: utils
Priority: optional
Maintainer: Vidalto Movie Menu developers <movie-menu@vidalto.invalid>
Build-Depends: debhelper-compat (= 13), cmake (>= 3.25), pkg-config,
 libutf8proc-dev, libgtest-dev, file, groff-base, lintian, tmux
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: movie-menu
Architecture: any
Depends: ${shlibs:Depends}, ${misc:Depends}
Description: console menu for keeping a queue of movies to watch
 movie-menu keeps one person's queue of movies to watch for the length of
 one run, through numbered menus on the console.
CONTROL
cat >"$copy/debian/rules" <<'RULES'
#!/usr/bin/make -f
%:
	dh $@ --buildsystem=cmake
RULES
chmod +x "$copy/debian/rules"
# The package's own lintian override, with the reason for it, and one for
# this package alone: lintian asks a first upload to close the bug that
# asked for the package, and this one goes to no archive.
{
  cat "$source_dir/doc/lintian-overrides"
  echo
  echo "# Built by the project's own checks and uploaded nowhere: no bug asked for it."
  echo "movie-menu: initial-upload-closes-no-bugs [usr/share/doc/movie-menu/changelog.Debian.gz:1]"
} >"$copy/debian/movie-menu.lintian-overrides"
# debian/copyright in Debian's machine-readable form, from LICENSE: the
# holders from its copyright line, its text indented, each blank line a
# lone dot. Debian calls this form of the MIT licence "Expat".
holders=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: movie-menu"
  echo
  echo "Files: *"
  echo "Copyright: $holders"
  echo "License: Expat"
  echo
  echo "License: Expat"
  sed -e '1,/^Copyright (c) /d' "$source_dir/LICENSE" | sed -e '/./,$!d' |
    sed -e 's/^$/./' -e 's/^/ /'
} >"$copy/debian/copyright"

started=$SECONDS
(cd "$copy" && dpkg-buildpackage -us -uc -jauto) >"$scratch/build.log" 2>&1 ||
  { tail -n 100 "$scratch/build.log"; echo "dpkg-buildpackage failed"; exit 1; }
echo "dpkg-buildpackage: $((SECONDS - started)) s"
grep -E '^ *[0-9]+% tests passed|^Not run: ' "$scratch/build.log" || true

shopt -s nullglob
debs=("$scratch"/movie-menu_"$version"-1_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "dpkg-buildpackage left no movie-menu_${version}-1_*.deb in $scratch"
  exit 1
fi
builds=("$copy"/obj-*)
if [ ${#builds[@]} -ne 1 ]; then
  echo "no obj-* build folder in $copy"
  exit 1
fi

if command -v lintian >/dev/null 2>&1; then
  changes=("$scratch"/movie-menu_"$version"-1_*.changes)
  report=$(lintian --display-info --fail-on none "${changes[0]}") ||
    { echo "lintian failed on ${changes[0]}"; exit 1; }
  echo "lintian ${changes[0]##*/}:"
  [ -z "$report" ] || echo "$report"
  if grep -E '^([EW]: |I: [^ ]+ hardening-)' <<<"$report" >/dev/null; then
    echo "lintian reports errors, warnings or hardening tags"
    exit 1
  fi
else
  echo "Not run: lintian on the source and binary packages: it needs lintian"
fi

size=$(du -sm "${builds[0]}" | cut -f1)
echo "${builds[0]##*/}: $size MB after the build and its tests; ${debs[0]##*/}"
if [ "$size" -gt "${BUILD_FOLDER_MAX_MB:-200}" ]; then
  du -m -d 3 "${builds[0]}" | sort -rn | head -n 10
  echo "the build folder holds more than ${BUILD_FOLDER_MAX_MB:-200} MB"
  exit 1
fi
