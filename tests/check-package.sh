#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and checks what
# lands there: the programs, how they were linked and that they find each
# other, the desktop entry, the file type, the icons, the software-centre
# description, the manual pages, the copyright file, the changelog and the
# declared dependencies.
#   check-package.sh BUILD_DIR TST_MIME HARDENED FORTIFIED
# HARDENED is 1 when the build uses the hardening flags, FORTIFIED when it is
# also optimised (_FORTIFY_SOURCE needs that). With lintian installed, the
# package is checked by it too.
set -euo pipefail
build="$1"
tst_mime="$2"
hardened="$3"
fortified="$4"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null)
deb=$(ls "$work"/*.deb)
root="$work/quillo-package"
dpkg-deb -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)
app=io.example.tessary.quillo_editor
doc=usr/share/doc/quillo-editor

fail=0
problem() { echo "$*"; fail=1; }

for file in usr/bin/quillo-editor usr/bin/quillo-tool usr/libexec/quillo/quillo-tool-pictures \
    usr/share/applications/$app.desktop \
    usr/share/mime/packages/quillo-editor.xml \
    usr/share/metainfo/$app.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/quillo-editor.svg \
    usr/share/icons/hicolor/16x16/apps/quillo-editor.png \
    usr/share/icons/hicolor/48x48/apps/quillo-editor.png \
    usr/share/icons/hicolor/256x256/apps/quillo-editor.png \
    usr/share/icons/hicolor/scalable/mimetypes/application-x-quillo-model.svg \
    usr/share/icons/hicolor/16x16/mimetypes/application-x-quillo-model.png \
    usr/share/icons/hicolor/48x48/mimetypes/application-x-quillo-model.png \
    usr/share/quillo-editor/screenshots/screenshot.png \
    usr/share/man/man1/quillo-editor.1.gz usr/share/man/man1/quillo-tool.1.gz \
    $doc/copyright $doc/changelog.gz; do
    [ -s "$root/$file" ] || problem "missing from the package: $file"
done
uncompressed=$(find "$root/usr/share/man" -type f ! -name '*.gz')
[ -z "$uncompressed" ] || problem "manual pages not compressed: $uncompressed"

# The licence in Debian's machine-readable format; the changelog and the
# newest release of the metainfo name the package's version.
head -n 1 "$root/$doc/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    problem "the copyright file is not in the machine-readable format"
grep -qx 'License: MIT' "$root/$doc/copyright" || problem "the copyright file names no MIT licence"
zcat "$root/$doc/changelog.gz" >"$work/changelog" 2>/dev/null || true
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
    problem "the changelog's newest entry is not version $version"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app.metainfo.xml" ||
    problem "the metainfo has no release $version"
! grep -q LicenseRef "$root/usr/share/metainfo/$app.metainfo.xml" || problem "the metainfo names a LicenseRef"

depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libqt6widgets6 libqt6svg6 qt6-qpa-plugins; do
    grep -q "$dependency" <<<"$depends" || problem "not declared: $dependency ($depends)"
done

# Linked without a RUNPATH, and with the hardening flags: full RELRO, immediate
# binding, PIE, the stack protector and fortified functions.
for program in "$root"/usr/bin/* "$root"/usr/libexec/quillo/*; do
    name=$(basename "$program")
    dynamic=$(readelf -d "$program")
    ! grep -qE 'RUNPATH|RPATH' <<<"$dynamic" || problem "$name carries a RUNPATH"
    [ "$hardened" = 1 ] || continue
    grep -q 'BIND_NOW' <<<"$dynamic" || problem "$name is not bound immediately (-z now)"
    grep -qE 'FLAGS_1.*PIE' <<<"$dynamic" || problem "$name is not a PIE"
    readelf -lW "$program" | grep -q GNU_RELRO || problem "$name has no RELRO segment"
    symbols=$(readelf --dyn-syms -W "$program")
    grep -q '__stack_chk_fail' <<<"$symbols" || problem "$name is built without the stack protector"
    [ "$fortified" = 1 ] || continue
    grep -qE '__[a-z_]+_chk@' <<<"$symbols" || problem "$name calls no fortified function"
done

desktop="$root/usr/share/applications/$app.desktop"
desktop-file-validate "$desktop" || fail=1
grep -qx 'StartupNotify=true' "$desktop" || problem "the desktop entry lacks StartupNotify=true"
if command -v appstreamcli >/dev/null; then
    validation=$(appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$app.metainfo.xml" || true)
    ! grep -qE '^[EWIP]: ' <<<"$validation" || problem "appstreamcli validate --pedantic: $validation"
fi
update-mime-database "$root/usr/share/mime"
XDG_DATA_DIRS="$root/usr/share" "$tst_mime" || fail=1

if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" || problem "lintian found errors or warnings"
fi

"$root/usr/bin/quillo-tool" --version >/dev/null
# quillo-tool starts without Qt Gui; create is done by the program in
# usr/libexec, which quillo-tool must find.
! readelf -d "$root/usr/bin/quillo-tool" | grep -q 'libQt6Gui' || problem "quillo-tool loads Qt Gui"
printf 'A note' >"$work/note.txt"
"$root/usr/bin/quillo-tool" create "$work/made.pdb" "$work/note.txt" ||
    problem "quillo-tool create does not work from the package"
[ $fail -eq 0 ] && echo "package checked: $(basename "$deb")"
exit $fail
