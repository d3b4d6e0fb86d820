#!/usr/bin/env bash
# Takes the metainfo's screenshots from the game itself: the built program runs
# packaging/screenshots.script headless at a phone's size, once in each language (chosen by the
# locale, as a desktop would), and the pictures land in OUT_DIR as NAME-en.png and NAME-vi.png.
# Then every picture the metainfo names must be among them. They belong on the homepage, under
# screenshots/, where the metainfo points.
# Usage: packaging/make-screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/chess-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for lang in en vi; do
  locale=$([[ $lang == vi ]] && echo vi_VN.UTF-8 || echo C.UTF-8)
  mkdir "$work/$lang"
  (cd "$work/$lang" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$locale" \
    "$build/chess" --headless --size 720x1280 --data-dir "$work/$lang/data" \
    --script "$here/screenshots.script" >"$work/$lang/answers") ||
    { cat "$work/$lang/answers" >&2; echo "error: the $lang screenshots failed" >&2; exit 1; }
  for shot in "$work/$lang"/*.png; do
    name=$(basename "$shot" .png)
    mv "$shot" "$out/$name-$lang.png"
  done
done
metainfo=$(ls "$build"/packaging/*.metainfo.xml)
while read -r url; do
  [[ -s "$out/$(basename "$url")" ]] || { echo "error: the metainfo names $url, which was not made" >&2; exit 1; }
done < <(sed -n 's|.*<image[^>]*>\(.*\)</image>.*|\1|p' "$metainfo")
echo "screenshots in $out: $(cd "$out" && ls | tr '\n' ' ')"
