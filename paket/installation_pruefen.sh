#!/usr/bin/env bash
# installation_pruefen.sh <build folder> <temporary prefix>
# Installs the build into the prefix and checks what a desktop sees of it: the
# layout, the programs' links, the desktop entries, the AppStream file and the
# icons, and that the installed game, field editor, launcher and music-database
# editor each open their window on an X display (Xvfb), found through the
# installed links. Every failure is named; the exit code is 1 when there is one.
set -uo pipefail
bau=$1
p=$2
fehler=0
falsch() { echo "FEHLER: $*" >&2; fehler=1; }

rm -rf "$p"
if ! cmake --install "$bau" --prefix "$p" >"$p.log" 2>&1; then
  cat "$p.log" >&2
  echo "FEHLER: cmake --install scheiterte" >&2
  exit 1
fi

# The layout.
for f in lib/morvandel/morvandel lib/morvandel/link lib/morvandel/Spielfeld/editor/editor \
         lib/morvandel/Musik/tonarchiv/tonarchiv; do
  [ -x "$p/$f" ] && file -L "$p/$f" | grep -q ELF || falsch "$f ist kein Programm"
done
[ "$(tr -d '\r\n' <"$p/lib/morvandel/morvandel-spielordner")" = "../../share/morvandel" ] ||
  falsch "lib/morvandel/morvandel-spielordner nennt nicht ../../share/morvandel"
for f in Spielfeld/Introtext.dat Spielfeld/1/feld1.fd Spielfeld/1/feld1.jpg Musik/musikdaten.dtb \
         grafiken/start.jpg grafiken/personen/held/M/gesicht.gif; do
  [ -f "$p/share/morvandel/$f" ] || falsch "share/morvandel/$f fehlt"
done
[ -n "$(find "$p/share/morvandel/SOUND" -iname '*.wav' -print -quit)" ] || falsch "keine Klänge in share/morvandel/SOUND"
# share/ holds data only: no program, nothing executable, no save game.
ausfuehrbar=$(find "$p/share" -type f -perm /111)
[ -z "$ausfuehrbar" ] || falsch "ausführbar unter share/: $ausfuehrbar"
[ -z "$(find "$p/share" -type f -exec file {} + | grep ELF)" ] || falsch "ein Programm unter share/"
[ -z "$(find "$p/share/morvandel" -iname 'save0*.sav')" ] || falsch "Spielstände im installierten Spielordner"
for befehl in morvandel:../lib/morvandel/morvandel morvandel-editor:../lib/morvandel/Spielfeld/editor/editor; do
  name=${befehl%%:*}
  ziel=${befehl#*:}
  [ -L "$p/bin/$name" ] && [ "$(readlink "$p/bin/$name")" = "$ziel" ] || falsch "bin/$name ist kein Verweis auf $ziel"
  [ -x "$p/bin/$name" ] || falsch "bin/$name führt ins Leere"
done

# Desktop entries, AppStream and icons.
for d in "$p"/share/applications/*.desktop; do
  desktop-file-validate "$d" || falsch "desktop-file-validate $(basename "$d")"
done
[ "$(ls "$p"/share/applications/*.desktop | wc -l)" -eq 2 ] || falsch "nicht zwei .desktop-Einträge"
grep -qx 'Exec=morvandel' "$p/share/applications/de.morvandel.Morvandel.desktop" || falsch "Exec des Spiels"
grep -qx 'Exec=morvandel-editor' "$p/share/applications/de.morvandel.Morvandel.Editor.desktop" || falsch "Exec des Editors"
appstreamcli validate --no-net "$p"/share/metainfo/*.metainfo.xml || falsch "appstreamcli validate"
for n in 48 64 128 256; do
  for symbol in morvandel morvandel-editor; do
    f=$p/share/icons/hicolor/${n}x${n}/apps/$symbol.png
    file "$f" | grep -q "PNG image data, $n x $n," || falsch "$f ist kein PNG von $n × $n"
  done
done
for m in morvandel morvandel-editor; do
  [ -f "$p/share/man/man6/$m.6.gz" ] || falsch "Handbuchseite $m fehlt"
done

# The programs start: each shows its window on a display of its own.
heim=$p/heim
mkdir -p "$heim"
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null; }
xvfb=$XVFB_PID
nummer=""
read -r -t 30 -u "${XVFB[0]}" nummer || true
gestartet=()
aufraeumen() {
  for pid in "${gestartet[@]}"; do kill "$pid" 2>/dev/null; done
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap aufraeumen EXIT
if [ -z "$nummer" ]; then
  falsch "Xvfb nannte keine Anzeige"
  exit 1
fi
umgebung=(env -u XDG_DATA_HOME DISPLAY=":$nummer" QT_QPA_PLATFORM=xcb HOME="$heim" SDL_AUDIODRIVER=dummy)

# Starts a program and waits (at most 60 s) until its window is shown; the
# program must still be running then. $3: the program ends by itself (the launcher).
fenster_pruefen() {
  local programm=$1 titel=$2 endet=${3:-}
  "${umgebung[@]}" "$p/$programm" >"$p/$(basename "$programm").log" 2>&1 &
  local pid=$!
  gestartet+=("$pid")
  # A window closing meanwhile makes xdotool fail (BadWindow): it looks again.
  if ! DISPLAY=":$nummer" timeout 60 bash -c \
      'until xdotool search --sync --onlyvisible --name "$1" >/dev/null 2>&1; do :; done' _ "^$titel\$"; then
    falsch "$programm zeigt kein Fenster „$titel“"
    cat "$p/$(basename "$programm").log" >&2
  elif [ -n "$endet" ]; then
    timeout 60 tail --pid="$pid" -f /dev/null || falsch "$programm endet nicht"
  elif ! kill -0 "$pid" 2>/dev/null; then
    falsch "$programm lief nicht weiter"
  fi
  # The window of a failed start-up would say "Fehler!".
  if DISPLAY=":$nummer" xdotool search --onlyvisible --name '^Fehler!$' >/dev/null; then
    falsch "$programm meldet einen Fehler"
  fi
  for w in $(DISPLAY=":$nummer" xdotool search --onlyvisible --name "^$titel\$" 2>/dev/null); do
    DISPLAY=":$nummer" xdotool getwindowpid "$w" 2>/dev/null
  done | xargs -r kill 2>/dev/null
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
fenster_pruefen bin/morvandel Morvandel
# The editor's title names the field it opened ("FeldDatenEditor – Feld 11").
fenster_pruefen bin/morvandel-editor "FeldDatenEditor .* Feld [0-9]+"
fenster_pruefen lib/morvandel/link "FeldDatenEditor .* Feld [0-9]+" endet
fenster_pruefen lib/morvandel/Musik/tonarchiv/tonarchiv "Musikdaten Editor"
# A sanitizer's report in any program's output fails the check.
for log in "$p"/*.log; do
  if grep -q -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error:' "$log"; then
    falsch "Sanitizer-Meldung in $(basename "$log")"
    cat "$log" >&2
  fi
done
# Starting wrote nothing into the game folder.
[ -z "$(find "$p/share/morvandel" -newer "$p.log" -type f)" ] || falsch "etwas wurde in den Spielordner geschrieben"

if [ "$fehler" -eq 0 ]; then
  echo "Installation in $p geprüft"
fi
exit "$fehler"
