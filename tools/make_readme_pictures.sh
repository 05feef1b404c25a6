#!/usr/bin/env bash
# Makes the two pictures of README.md from the program itself, under Xvfb: the main window after
# Calculate (docs/main-window.png) and page 1 of its report exported to PDF through the print
# preview (docs/report-page-1.png).
# Run by hand from a built checkout: tools/make_readme_pictures.sh
# Needs xdotool and imagemagick (apt-get install xdotool imagemagick) besides the build's packages.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
program=${RDTQ_PROGRAM:-$top/build/bin/rdtq}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" docs

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
program=$1 work=$2
RDTQ_NO_NETWORK=1 RDTQ_PROGRAM_DIR="$work/program" "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# The main window is named after the project and its position; the splash closes after 5 s.
window=$(xdotool search --sync --onlyvisible --name "Position1" | head -n 1)
sleep 6
# Calculate is the fifth button of the tool bar (the window sits at 0,0 on this screen).
xdotool mousemove --window "$window" 193 29 click 1
sleep 3
xdotool mousemove --window "$window" 1200 900
sleep 1
import -window root -crop 1280x960+0+0 "$work/main.png"
# F3 opens the report's preview; its third button exports the PDF into the "Pdf" folder.
xdotool key --window "$window" F3
preview=$(xdotool search --sync --onlyvisible --name "Form_FR" | head -n 1)
sleep 3
xdotool mousemove --window "$preview" 115 25 click 1
sleep 3
xdotool key Return
for _ in $(seq 1 20); do
  [ -s "$work/program/Pdf/Position1.pdf" ] && break
  sleep 1
done
sleep 1
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s '-screen 0 1600x1000x24' "$work/drive.sh" "$program" "$work"

convert "$work/main.png" -resize 900x -strip -colors 128 docs/main-window.png
pdftoppm -png -r 75 -f 1 -l 1 -singlefile "$work/program/Pdf/Position1.pdf" "$work/page1"
convert "$work/page1.png" -strip -colors 64 docs/report-page-1.png
ls -l docs/main-window.png docs/report-page-1.png
