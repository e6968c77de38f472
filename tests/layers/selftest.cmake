# The layers check run on a small tree of its own: a clean tree passes, a forbidden include fails
# with the file, line, include and edge named, and a row that no include needs fails too.
#   cmake -DWORK_DIR=<scratch folder> -P tests/layers/selftest.cmake
cmake_minimum_required(VERSION 3.25)
set(_checker "${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake")
set(_tree "${WORK_DIR}/layers-tree")

function(write rel text)
  file(WRITE "${_tree}/${rel}" "${text}")
endfunction()

# Runs the checker on the tree; sets rc and out in the caller.
function(run_check)
  execute_process(COMMAND ${CMAKE_COMMAND} -DKELVARO_SOURCE_DIR=${_tree}
    -DKELVARO_LAYER_TABLE=${_tree}/table.cmake -P ${_checker}
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _o ERROR_VARIABLE _e)
  set(rc "${_rc}" PARENT_SCOPE)
  set(out "${_o}${_e}" PARENT_SCOPE)
endfunction()

# expect(<what went wrong> <condition...>)
macro(expect what)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "layers self-test: ${what}\n--- checker output:\n${out}")
  endif()
endmacro()

file(REMOVE_RECURSE "${_tree}")
write(table.cmake "set(KELVARO_GAME_FOLDERS shell ads)\nkelvaro_allow(kit platform \"x\")\nkelvaro_allow(shell ads \"x\")\nkelvaro_allow(tests/support platform \"x\")\n")
write(platform/engine/Clock.h "#pragma once\n#include <vector>\n#include \"platform/engine/Time.h\"\n")
write(platform/engine/Time.h "#pragma once\n")
write(kit/Art.h "#pragma once\n#include \"platform/engine/Clock.h\"\n")
write(shell/Menu.cpp "#include \"Menu.h\"\n#include \"kit/Art.h\"\n#include \"ads/Ads.h\"\n")
write(shell/Menu.h "#pragma once\n")
write(ads/Ads.h "#pragma once\n#include \"platform/engine/Time.h\"\n")
write(tests/shell/menu_test.cpp "#include \"shell/Menu.h\"\n#include \"ads/Ads.h\"\n#include \"Fixture.h\"\n")
write(tests/support/Fixture.h "#pragma once\n#include \"platform/engine/Clock.h\"\n")

run_check()
expect("a tree that keeps to its table fails" rc EQUAL 0)

# The engine reaches into the game (by a path relative to its own folder's root, the ordinary form).
write(platform/engine/Clock.h "#pragma once\n#include <vector>\n\n  #  include \"shell/Menu.h\"\n")
run_check()
expect("an include from platform into shell passes" NOT rc EQUAL 0)
string(FIND "${out}" "platform/engine/Clock.h:4: `#  include \"shell/Menu.h\"` includes shell/ from platform/, and platform -> shell is not an allowed edge" _at)
expect("the message does not name the file, line, include and edge" _at GREATER -1)
string(FIND "${out}" "table.cmake" _at)
expect("the message does not say where the table is" _at GREATER -1)
write(platform/engine/Clock.h "#pragma once\n")

# A bare include found through the test support's folder, from a test folder that may not use ads.
write(tests/support/Fixture.h "#pragma once\n#include \"ads/Ads.h\"\n")
run_check()
expect("an include from the test support into ads passes" NOT rc EQUAL 0)
string(FIND "${out}" "tests/support/Fixture.h:2:" _at)
expect("the include from the test support is not named" _at GREATER -1)
write(tests/support/Fixture.h "#pragma once\n")

# The only include that needed shell -> ads goes: the row must go with it.
write(shell/Menu.cpp "#include \"Menu.h\"\n")
run_check()
expect("a row that no include needs passes" NOT rc EQUAL 0)
string(FIND "${out}" "no include needs the row shell -> ads" _at)
expect("the stale row is not named" _at GREATER -1)

file(REMOVE_RECURSE "${_tree}")
message(STATUS "layers self-test: passed")
