#!/usr/bin/env bash
# Builds the project as Debian builds a package: a copy of the sources with a
# minimal debian/ of its own (debhelper, the cmake build system), packed as
# a native source package and built with dpkg-buildpackage, which
# configures in obj-x86_64-linux-gnu (or the host's own obj-TYPE) inside the
# copy and runs every test there, the packaging tests included. The project
# ships no debian/: a distribution writes its own.
#   bash tests/packaging/debian_source_package.sh SCRATCH
# SCRATCH is made afresh: the copy goes in SCRATCH/movie-menu-VERSION and
# dpkg-buildpackage writes the .dsc, the source tarball and the .deb beside
# it. Fails unless the build and its tests pass, unless it leaves the .deb,
# and if the build folder holds more than BUILD_FOLDER_MAX_MB (200) once
# done: the tests' own copies are gone when they pass.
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

mkdir -p "$copy/debian/source"
echo "3.0 (native)" >"$copy/debian/source/format"
cp "$source_dir/doc/changelog" "$copy/debian/changelog"
# What the tests need, so that none of them is left out.
cat >"$copy/debian/control" <<'CONTROL'
Source: movie-menu
Section: utils
Priority: optional
Maintainer: Vidalto Movie Menu developers <movie-menu@vidalto.invalid>
Build-Depends: debhelper-compat (= 13), cmake (>= 3.25), pkg-config,
 libedit-dev, libutf8proc-dev, libgtest-dev, dpkg-dev, groff-base, lintian,
 tmux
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

started=$SECONDS
(cd "$copy" && dpkg-buildpackage -us -uc -jauto) >"$scratch/build.log" 2>&1 ||
  { tail -n 100 "$scratch/build.log"; echo "dpkg-buildpackage failed"; exit 1; }
echo "dpkg-buildpackage: $((SECONDS - started)) s"
grep -E '^ *[0-9]+% tests passed|^Not run: ' "$scratch/build.log" || true

shopt -s nullglob
debs=("$scratch"/movie-menu_"$version"_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "dpkg-buildpackage left no movie-menu_${version}_*.deb in $scratch"
  exit 1
fi
builds=("$copy"/obj-*)
if [ ${#builds[@]} -ne 1 ]; then
  echo "no obj-* build folder in $copy"
  exit 1
fi
size=$(du -sm "${builds[0]}" | cut -f1)
echo "${builds[0]##*/}: $size MB after the build and its tests; ${debs[0]##*/}"
if [ "$size" -gt "${BUILD_FOLDER_MAX_MB:-200}" ]; then
  du -m -d 3 "${builds[0]}" | sort -rn | head -n 10
  echo "the build folder holds more than ${BUILD_FOLDER_MAX_MB:-200} MB"
  exit 1
fi
