# Each folder of engine/ and game/ (and app/) is one static library, an "area". Its include path
# holds only its own include root and, through PUBLIC links, those of the areas it depends on. A
# root is a folder under the build tree with one link, <root>/engine/core -> the source folder, so
# includes keep their full spelling ("engine/core/Scene.h") and one that points the wrong way,
# or at an area not linked, fails with "No such file or directory".

set(SWELLBOUND_AREA_ROOTS ${CMAKE_BINARY_DIR}/areas)

# Makes <root>/<path> a link to the source file or folder <path>.
function(swellbound_link_into root path)
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(REMOVE ${root}/${path})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
endfunction()

# Headers game code must not reach: it goes through the engine instead. Each stand-in stops the
# build with one line.
set(SWELLBOUND_ENGINE_ONLY_HEADERS SDL2/SDL.h SDL2/SDL_ttf.h SDL2/SDL_audio.h SDL2/SDL_video.h
    SDL2/SDL_events.h sqlite3.h epoxy/gl.h GL/gl.h png.h fontconfig/fontconfig.h
    hiredis/hiredis.h)
set(SWELLBOUND_ENGINE_ONLY_ROOT ${SWELLBOUND_AREA_ROOTS}/engine-only)
foreach(header ${SWELLBOUND_ENGINE_ONLY_HEADERS})
  file(CONFIGURE OUTPUT ${SWELLBOUND_ENGINE_ONLY_ROOT}/${header} CONTENT
    "#error \"${header} is for engine code: game code goes through an engine area\"\n")
endforeach()

# swellbound_area(<target> <folder> [DEPS area...] [PRIVATE_DEPS area...] [LIBS lib...]
#                 [EXCLUDE file...])
#   DEPS: areas its headers include (they reach its dependents too);
#   PRIVATE_DEPS: areas only its sources include; LIBS: outside libraries, always private;
#   EXCLUDE: sources of the folder that belong to another target.
function(swellbound_area target folder)
  cmake_parse_arguments(PARSE_ARGV 2 AREA "" "" "DEPS;PRIVATE_DEPS;LIBS;EXCLUDE")
  set(root ${SWELLBOUND_AREA_ROOTS}/${target})
  swellbound_link_into(${root} ${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${AREA_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${folder}/${file})
  endforeach()
  if(NOT sources)
    # A folder of headers only: its dependents see its root and what it includes.
    if(AREA_PRIVATE_DEPS OR AREA_LIBS)
      message(FATAL_ERROR "${target}: a header-only area has no PRIVATE_DEPS or LIBS")
    endif()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${AREA_DEPS})
    set_property(GLOBAL APPEND PROPERTY SWELLBOUND_AREAS ${target})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${AREA_DEPS} PRIVATE ${AREA_PRIVATE_DEPS} ${AREA_LIBS})
  set_property(GLOBAL APPEND PROPERTY SWELLBOUND_AREAS ${target})
  if(folder MATCHES "^game/")
    if(AREA_LIBS)
      message(FATAL_ERROR "${target}: game areas link no outside library (${AREA_LIBS})")
    endif()
    target_include_directories(${target} BEFORE PRIVATE ${SWELLBOUND_ENGINE_ONLY_ROOT})
  endif()
endfunction()
