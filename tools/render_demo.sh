#!/bin/sh
# Renders every shipped panel through its scenario with panel-host: the
# snapshots, texts, elements, key events, sounds and GDI logs of each under
# OUT/<name>, the glass displays again in 16-bit images under OUT/glass_16bit
# with the sheet that sets the two HSIs side by side. `make demo` runs it.
#
# usage: tools/render_demo.sh PANEL_HOST OUT
set -u
if [ $# -ne 2 ]; then
  echo "usage: $0 PANEL_HOST OUT" >&2
  exit 2
fi
panel_host=$1
out=$2
failed=0
found=0
for scenario in panels/*.scenario; do
  [ -e "$scenario" ] || continue
  found=1
  name=$(basename "$scenario" .scenario)
  panel=panels/$name.panel.ini
  echo "== $name: $panel through $scenario -> $out/$name"
  mkdir -p "$out/$name"
  rm -f "$out/$name/registry.reg"
  if [ -d "panels/${name}_host" ]; then
    "$panel_host" --out "$out/$name" --registry "$out/$name/registry.reg" --host-folder "panels/${name}_host" \
      "$panel" "$scenario" || failed=1
  else
    "$panel_host" --out "$out/$name" --registry "$out/$name/registry.reg" "$panel" "$scenario" || failed=1
  fi
done
if [ $found -eq 0 ]; then
  echo "no panels/*.scenario to run" >&2
  exit 1
fi
echo "== glass in 16-bit images -> $out/glass_16bit"
mkdir -p "$out/glass_16bit"
"$panel_host" --image-bits 16 --out "$out/glass_16bit" panels/glass.panel.ini panels/glass.scenario || failed=1
/usr/bin/python3 tools/hsi_comparison_sheet.py panels/glass.panel.ini panels/glass.scenario \
  "$out/glass" "$out/glass_16bit" "$out/glass/hsi_8_and_16_bit.png" || failed=1
exit $failed
