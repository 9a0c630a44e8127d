# Fails when a source file includes a header of a layer it may not reach.
#   cmake -DSRC=<folder holding engine/, platform/, game/, ...> -P check_layers.cmake
# What each layer may include (itself and the layers it stands on):
#   engine   -> engine
#   platform -> engine, platform
#   game     -> engine, platform, game
#   content  -> engine, platform, game, content
#   render   -> engine, platform, render   (draws the engine's scene; knows no game)
#   app      -> everything: it puts the game, its content and the renderer together
if(NOT SRC)
  message(FATAL_ERROR "check_layers: pass -DSRC=<source folder>")
endif()

get_filename_component(SRC "${SRC}" ABSOLUTE)

set(reach_engine engine)
set(reach_platform engine platform)
set(reach_game engine platform game)
set(reach_content engine platform game content)
set(reach_render engine platform render)
set(reach_app engine platform game content render app)
set(layers engine platform game content render app)

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(faults "")
set(count 0)
foreach(rel ${files})
  string(REGEX MATCH "^[a-z_]+" layer "${rel}")
  if(NOT DEFINED reach_${layer})
    continue()
  endif()
  math(EXPR count "${count} + 1")
  file(STRINGS ${SRC}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX MATCH "\"([a-z_]+)/" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    if(NOT target)
      continue()
    endif()
    list(FIND layers "${target}" is_layer)
    list(FIND reach_${layer} "${target}" reachable)
    if(is_layer GREATER -1 AND reachable EQUAL -1)
      string(STRIP "${line}" line)
      string(APPEND faults "\n  ${rel}: ${line}  (${layer} must not include ${target})")
    endif()
  endforeach()
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "check_layers: no sources under ${SRC}")
endif()
if(faults)
  message(FATAL_ERROR "includes across layers:${faults}")
endif()
message(STATUS "check_layers: ${count} files, every include stays within what its layer may reach")
