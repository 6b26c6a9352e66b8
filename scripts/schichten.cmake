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
# Inside the game, each folder of game/ includes only its own files and those
# of the folders below it:
#   game/kern/          nothing else of the game (screens, key codes, the services Dienste)
#   game/music/         kern/
#   game/hero/          kern/
#   game/field/         kern/, hero/
#   game/story/         kern/, hero/, music/, field/
#   game/combat/        kern/, hero/, music/, field/
#   game/saves/         kern/, hero/, field/
#   game/menues/        kern/, hero/, music/, field/, saves/
#   game/shell/, game/tests/, game/main.cpp   anything (they hold the whole game, Spiel)
# a module's test (*_test.cpp) may also drive the whole game through
# game/shell/ and the fixtures of game/tests/, and no header of game/ outside
# game/shell/ and game/tests/ takes the whole game (`Spiel&`).
# Run as: cmake -DWURZEL=<source root> -P schichten.cmake. Names every include
# that breaks a rule and fails when there is one.
if(NOT WURZEL)
  message(FATAL_ERROR "WURZEL fehlt")
endif()

file(GLOB_RECURSE dateien RELATIVE "${WURZEL}"
  "${WURZEL}/*.h" "${WURZEL}/*.hpp" "${WURZEL}/*.cpp" "${WURZEL}/*.cc")
# The folders of game/ below game/shell/ and what each may include.
set(spiel_darf_kern "")
set(spiel_darf_music "kern")
set(spiel_darf_hero "kern")
set(spiel_darf_field "kern;hero")
set(spiel_darf_story "kern;hero;music;field")
set(spiel_darf_combat "kern;hero;music;field")
set(spiel_darf_saves "kern;hero;field")
set(spiel_darf_menues "kern;hero;music;field;saves")
set(verstoesse 0)
foreach(datei IN LISTS dateien)
  if(datei MATCHES "^(build|\\.git)")
    continue()
  endif()
  if(datei MATCHES "^game/" AND NOT datei MATCHES "^game/(shell|tests)/" AND datei MATCHES "\\.(h|hpp)$")
    file(STRINGS "${WURZEL}/${datei}" ganzes_spiel REGEX "Spiel&")
    if(ganzes_spiel)
      message(SEND_ERROR "${datei}: Spiel&: nur game/shell/ arbeitet auf dem ganzen Spiel")
      math(EXPR verstoesse "${verstoesse} + 1")
    endif()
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
    if(NOT grund AND datei MATCHES "^game/([a-z]+)/")
      set(von "${CMAKE_MATCH_1}")
      if(NOT von MATCHES "^(shell|tests)$" AND ziel MATCHES "^game/([a-z]+)/")
        set(nach "${CMAKE_MATCH_1}")
        if(nach STREQUAL von OR (datei MATCHES "_test\\.cpp$" AND nach MATCHES "^(shell|tests)$"))
          # its own folder; a test that drives the whole game
        elseif(NOT DEFINED spiel_darf_${von})
          set(grund "game/${von}/ hat keinen Platz in den Schichten des Spiels")
        else()
          list(FIND spiel_darf_${von} "${nach}" stelle)
          if(stelle LESS 0)
            set(grund "game/${von}/ liegt unter game/${nach}/")
          endif()
        endif()
      endif()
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
