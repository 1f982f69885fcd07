#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and checks what
# lands there: the programs, the desktop entry, the file type, the icons, the
# software-centre description, the manual pages and the declared dependencies.
#   check-package.sh BUILD_DIR TST_MIME
set -euo pipefail
build="$1"
tst_mime="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null)
deb=$(ls "$work"/*.deb)
root="$work/quillo-package"
dpkg-deb -x "$deb" "$root"

fail=0
for file in usr/bin/quillo-editor usr/bin/quillo-tool \
    usr/share/applications/quillo-editor.desktop \
    usr/share/mime/packages/quillo-editor.xml \
    usr/share/metainfo/io.example.tessary.QuilloEditor.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/quillo-editor.svg \
    usr/share/icons/hicolor/16x16/apps/quillo-editor.png \
    usr/share/icons/hicolor/48x48/apps/quillo-editor.png \
    usr/share/icons/hicolor/256x256/apps/quillo-editor.png \
    usr/share/man/man1/quillo-editor.1.gz usr/share/man/man1/quillo-tool.1.gz; do
    if [ ! -s "$root/$file" ] && [ ! -s "$root/${file%.gz}" ]; then
        echo "missing from the package: $file"
        fail=1
    fi
done

depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libqt6widgets6 libqt6svg6 qt6-qpa-plugins; do
    grep -q "$dependency" <<<"$depends" || { echo "not declared: $dependency ($depends)"; fail=1; }
done

desktop-file-validate "$root/usr/share/applications/quillo-editor.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.example.tessary.QuilloEditor.metainfo.xml" >/dev/null
update-mime-database "$root/usr/share/mime"
XDG_DATA_DIRS="$root/usr/share" "$tst_mime"

"$root/usr/bin/quillo-tool" --version >/dev/null
[ $fail -eq 0 ] && echo "package checked: $(basename "$deb")"
exit $fail
