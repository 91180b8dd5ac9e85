# The engine's modules show the game their public headers only (engine/<module>/*.hpp); what
# lies in engine/<module>/detail/ is the module's own.
#   MODE=private: each private header fails to compile outside its module, saying so.
#   MODE=public: each module's public headers compile together on their own, with neither
#   SDL's nor Box2D's headers reached, and no game file includes SDL or Box2D itself.
# -DCXX= -DROOT= -DWORK= -DSDL_FLAGS= (SDL's include flags, ;-separated)
file(MAKE_DIRECTORY ${WORK})
set(failures "")

if(MODE STREQUAL "private")
  file(GLOB_RECURSE headers RELATIVE ${ROOT} ${ROOT}/engine/*/detail/*.hpp)
  if(NOT headers)
    message(FATAL_ERROR "no private headers found under ${ROOT}/engine/*/detail")
  endif()
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} id)
    file(WRITE ${WORK}/${id}.cpp "#include \"${header}\"\n")
    # With SDL's flags, so that the private guard is the only thing that can refuse it; the
    # guard is the preprocessor's, so preprocessing shows it.
    execute_process(COMMAND ${CXX} -std=c++20 -E -I${ROOT} ${SDL_FLAGS} ${WORK}/${id}.cpp -o ${WORK}/${id}.i
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(result EQUAL 0)
      string(APPEND failures "  ${header} compiles outside its module\n")
    elseif(NOT out MATCHES "is private to")
      string(APPEND failures "  ${header} fails outside its module, but not for being private:\n${out}\n")
    endif()
  endforeach()
elseif(MODE STREQUAL "public")
  file(GLOB modules LIST_DIRECTORIES true ${ROOT}/engine/*)
  foreach(module ${modules})
    if(NOT IS_DIRECTORY ${module})
      continue()
    endif()
    get_filename_component(name ${module} NAME)
    file(GLOB headers RELATIVE ${ROOT} ${module}/*.hpp)
    if(NOT headers)
      continue()
    endif()
    set(text "")
    foreach(header ${headers})
      string(APPEND text "#include \"${header}\"\n")
    endforeach()
    file(WRITE ${WORK}/public_${name}.cpp "${text}")
    # -H lists every header reached, one a line on stderr.
    execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -H -I${ROOT} ${WORK}/public_${name}.cpp
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
      string(REGEX REPLACE "(^|\n)\\.+ [^\n]*" "" errors "${out}")  # the -H listing
      string(APPEND failures "  engine/${name}'s public headers do not compile on their own:\n${errors}\n")
    elseif(out MATCHES "[/ ](box2d|SDL2?)/")
      string(REGEX MATCHALL "[^\n]*(box2d|SDL2?)/[^\n]*" reached "${out}")
      string(APPEND failures "  engine/${name}'s public headers reach SDL or Box2D: ${reached}\n")
    endif()
  endforeach()
  file(GLOB_RECURSE game_files ${ROOT}/src/*.hpp ${ROOT}/src/*.cpp)
  foreach(f ${game_files})
    file(STRINGS ${f} includes REGEX "^#include [<\"](SDL|box2d/)")
    if(includes)
      string(APPEND failures "  ${f} includes ${includes}\n")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "MODE must be private or public")
endif()

if(failures)
  message(FATAL_ERROR "Engine headers out of place:\n${failures}")
endif()
