# Who may include what, checked over the source tree (cmake -P, SOURCE_DIR=the tree):
#   apps -> players -> framework -> platform, one way only;
#   the engines (solitaire/engine, checkers/engine) include nothing of the platform or
#   the framework, but the framework's 15-bit generator, which is standard library only;
#   a player includes no other player and no stand-in game; a stand-in game includes no
#   player code and no framework; the platform includes nothing above it.
# A rule is a folder and the include prefixes its files may not use.
set(rules
  "framework|mines/ solitaire/ checkers/ games/ desk.h"
  "mines|solitaire/ checkers/ games/ desk.h"
  "solitaire|mines/ checkers/ games/ desk.h"
  "checkers|mines/ solitaire/ games/ desk.h"
  "solitaire/engine|platform_api.h framework/cursor framework/display framework/geometry framework/host framework/input framework/run_settings framework/screen_frame"
  "checkers/engine|platform_api.h framework/cursor framework/display framework/geometry framework/host framework/input framework/run_settings framework/screen_frame"
  "games|mines/ solitaire/ checkers/ framework/"
  "platform|mines/ solitaire/ checkers/ games/ framework/"
)
set(faults 0)
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  string(REPLACE " " ";" forbidden "${forbidden}")
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      foreach(prefix IN LISTS forbidden)
        string(FIND "${included}" "${prefix}" at)
        if(at EQUAL 0)
          file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
          message("${shown}: includes \"${included}\", which ${folder}/ may not")
          math(EXPR faults "${faults} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layering")
endif()
message("includes follow the layering")
