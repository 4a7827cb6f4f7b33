# Who may include what, checked over the source tree (cmake -P, SOURCE_DIR=the tree).
# An allow list: each folder names the include prefixes its files MAY use, and anything
# else is refused, so a new header reaches a folder only once its rule allows it.
# Standard and system headers (<...>) are not checked. A file follows the rule of the
# deepest folder that holds it; a source file that no rule covers is refused too, so a
# new folder needs a rule of its own.
#   apps -> players -> framework -> platform, one way only;
#   an engine includes only itself, and the framework's 15-bit generator where it draws
#   from it (standard library only);
#   a player includes no other player and no stand-in game;
#   a stand-in game includes only its own folder and the common one (the desk front end
#   carries every game), never player code or the framework;
#   the platform includes nothing above it, and its internal half (desk_platform.h) is
#   for the platform alone; the tests are free.
# A rule is a folder and the prefixes its files may include; "*" allows anything.
cmake_minimum_required(VERSION 3.25)
set(rules
  "apps|mines/ solitaire/ checkers/ framework/ games/ platform_api.h"
  "framework|framework/ platform_api.h"
  "mines|mines/ framework/ platform_api.h"
  "mines/engine|mines/engine/ framework/random15.h"
  "solitaire|solitaire/ framework/ platform_api.h"
  "solitaire/engine|solitaire/engine/"
  "checkers|checkers/ framework/ platform_api.h"
  "checkers/engine|checkers/engine/ framework/random15.h"
  "games/common|games/common/"
  "games/mines|games/mines/ games/common/"
  "games/solitaire|games/solitaire/ games/common/"
  "games/checkers|games/checkers/ games/common/"
  "games/desk|games/ desk.h"
  "games/win32|games/win32/ games/common/"
  "platform/desk|desk.h desk_platform.h platform_api.h"
  "platform/win32|"
  "tools|tools/ tests/support/ mines/ solitaire/ checkers/ framework/ games/ desk.h platform_api.h"
  "tests|*"
)

# The source files of the tree: every folder but hidden ones and build trees.
file(GLOB top LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(files "")
foreach(entry IN LISTS top)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${entry}" OR entry MATCHES "^\\." OR EXISTS "${SOURCE_DIR}/${entry}/CMakeCache.txt")
    continue()
  endif()
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${entry}/*.h" "${SOURCE_DIR}/${entry}/*.cpp")
  list(APPEND files ${found})
endforeach()

set(faults 0)
foreach(file IN LISTS files)
  # The deepest folder with a rule.
  set(folder "")
  set(allowed "")
  foreach(rule IN LISTS rules)
    string(FIND "${rule}" "|" bar)
    string(SUBSTRING "${rule}" 0 ${bar} candidate)
    math(EXPR after "${bar} + 1")
    string(SUBSTRING "${rule}" ${after} -1 prefixes)
    string(LENGTH "${candidate}" length)
    string(LENGTH "${folder}" longest)
    string(FIND "${file}" "${candidate}/" at)
    if(at EQUAL 0 AND length GREATER longest)
      set(folder "${candidate}")
      string(REPLACE " " ";" allowed "${prefixes}")
    endif()
  endforeach()
  if(folder STREQUAL "")
    message("${file}: no include rule covers its folder")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  if("*" IN_LIST allowed)
    continue()
  endif()

  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    set(ok FALSE)
    foreach(prefix IN LISTS allowed)
      string(FIND "${included}" "${prefix}" at)
      if(at EQUAL 0)
        set(ok TRUE)
        break()
      endif()
    endforeach()
    if(NOT ok)
      message("${file}: includes \"${included}\", which ${folder}/ may not")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layering")
endif()
message("includes follow the layering")
