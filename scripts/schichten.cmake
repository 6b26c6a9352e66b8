# Checks that the includes of the source tree follow its layers:
#   basis/              nothing else of the project
#   formats/            basis/ only, and no Qt
#   platform/           basis/, platform/ and formats/
#   oberflaeche/        basis/, platform/ and formats/
#   world/, editor/, musicdb/, launcher/, testhilfe/   anything but game/
#   game/, bench/       anything (the benchmarks measure every program)
# and inside the field editor: its document (editor/dokument.*), the access of
# its tool windows (editor/werkzeugzugang.*) and the tool windows themselves
# (filter and conversion editor/werkzeuge.*, music chooser editor/musikwahl.*,
# sign editor editor/schildedit.*, dialog editor editor/dialogedit.*) work on
# the field, not on the window: they include neither editor/editor.h nor the
# window's grid editor/raster.h.
# Run as: cmake -DWURZEL=<source root> -P schichten.cmake. Names every include
# that breaks a rule and fails when there is one.
if(NOT WURZEL)
  message(FATAL_ERROR "WURZEL fehlt")
endif()

file(GLOB_RECURSE dateien RELATIVE "${WURZEL}"
  "${WURZEL}/*.h" "${WURZEL}/*.hpp" "${WURZEL}/*.cpp" "${WURZEL}/*.cc")
set(verstoesse 0)
foreach(datei IN LISTS dateien)
  if(datei MATCHES "^(build|\\.git)")
    continue()
  endif()
  file(STRINGS "${WURZEL}/${datei}" zeilen REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(zeile IN LISTS zeilen)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" ziel "${zeile}")
    set(grund "")
    if(NOT datei MATCHES "^(game|bench)/" AND ziel MATCHES "^game/")
      set(grund "nur das Spiel selbst darf game/ einbinden")
    elseif(datei MATCHES "^basis/" AND ziel MATCHES "^(formats|platform|oberflaeche|game|world|editor|musicdb|launcher)/")
      set(grund "basis/ baut auf nichts anderem des Projekts auf")
    elseif(datei MATCHES "^formats/" AND ziel MATCHES "^Q|^(platform|oberflaeche|game|world|editor|musicdb|launcher)/")
      set(grund "formats/ kennt weder Qt noch eine hoehere Schicht")
    elseif(datei MATCHES "^(platform|oberflaeche)/" AND ziel MATCHES "^(game|world|editor|musicdb|launcher)/")
      set(grund "platform/ und oberflaeche/ kennen kein Programm")
    elseif(datei MATCHES "^platform/" AND ziel MATCHES "^oberflaeche/")
      set(grund "platform/ liegt unter oberflaeche/")
    elseif(datei MATCHES "^editor/(dokument|werkzeugzugang|werkzeuge|musikwahl|schildedit|dialogedit)\\.(h|cpp)$"
           AND ziel MATCHES "^editor/(editor|raster)\\.h$")
      set(grund "das Felddokument und die Werkzeugfenster des Editors kennen das Fenster nicht")
    endif()
    if(grund)
      message(SEND_ERROR "${datei}: #include ${ziel}: ${grund}")
      math(EXPR verstoesse "${verstoesse} + 1")
    endif()
  endforeach()
endforeach()
list(LENGTH dateien anzahl)
if(verstoesse GREATER 0)
  message(FATAL_ERROR "${verstoesse} Verstoesse gegen die Schichten")
endif()
message(STATUS "Schichten eingehalten (${anzahl} Dateien)")
