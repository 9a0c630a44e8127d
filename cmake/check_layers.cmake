# Fails when a source file includes a header of a higher layer.
#   cmake -DSRC=<folder holding engine/, platform/, game/, ...> -P check_layers.cmake
# Layers, lowest first: engine < platform < game < content < app; render sits
# beside app. A file may include its own layer and the layers below it.
if(NOT SRC)
  message(FATAL_ERROR "check_layers: pass -DSRC=<source folder>")
endif()

get_filename_component(SRC "${SRC}" ABSOLUTE)

set(rank_engine 0)
set(rank_platform 1)
set(rank_game 2)
set(rank_content 3)
set(rank_app 4)
set(rank_render 4)

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(faults "")
set(count 0)
foreach(rel ${files})
  string(REGEX MATCH "^[a-z_]+" layer "${rel}")
  if(NOT DEFINED rank_${layer})
    continue()
  endif()
  math(EXPR count "${count} + 1")
  file(STRINGS ${SRC}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX MATCH "\"([a-z_]+)/" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    if(target AND DEFINED rank_${target} AND rank_${target} GREATER rank_${layer})
      string(STRIP "${line}" line)
      string(APPEND faults "\n  ${rel}: ${line}  (${layer} must not include ${target})")
    endif()
  endforeach()
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "check_layers: no sources under ${SRC}")
endif()
if(faults)
  message(FATAL_ERROR "upward includes:${faults}")
endif()
message(STATUS "check_layers: ${count} files, every include points to its own layer or below")
