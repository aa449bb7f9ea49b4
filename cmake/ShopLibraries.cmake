# One static library per source folder, and an include flow the compiler enforces.
#
# Every header is included as "folder/File.h" (or "kit/folder/File.h"). No library has src/ on its
# include path: each compiles against an include root of its own in the build tree, which holds a
# link to its own folder and to the folders of the libraries it uses, directly or through them, and
# nothing else. An include of any other folder finds no file and fails to build.
#
# Layers, from the bottom: kit -> shared -> screens -> app. A library USES libraries declared before
# it in its own or a lower layer, so uses never form a circle and never point up, and kit uses only
# kit. Screens reach each other only by OPENS (a screen shows another's view controller or popup),
# in any direction: those static libraries may then link each other in a circle, which CMake
# resolves by repeating them on the link line.

set(SHOP_LAYERS kit shared screens app)
set(SHOP_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)
file(REMOVE_RECURSE ${SHOP_INCLUDE_ROOTS}) # links only: removing them leaves the sources alone

# shop_library(FOLDER LAYER layer [USES folder...] [OPENS screen...] [LIBRARIES target...])
# FOLDER is relative to src/ ("kit/ui", "catalogue"); its target is the folder with "/" as "_".
function(shop_library folder)
  cmake_parse_arguments(arg "" "LAYER" "USES;OPENS;LIBRARIES" ${ARGN})
  string(REPLACE "/" "_" name ${folder})
  list(FIND SHOP_LAYERS "${arg_LAYER}" rank)
  if(rank LESS 0)
    message(FATAL_ERROR "${folder}: LAYER must be one of ${SHOP_LAYERS}")
  endif()
  string(REGEX MATCH "^kit/" in_kit ${folder})
  if(in_kit AND NOT arg_LAYER STREQUAL "kit" OR NOT in_kit AND arg_LAYER STREQUAL "kit")
    message(FATAL_ERROR "${folder}: the kit layer holds exactly the folders of src/kit")
  endif()
  if(arg_OPENS AND NOT arg_LAYER STREQUAL "screens")
    message(FATAL_ERROR "${folder}: only screens open other screens")
  endif()

  set(targets)
  foreach(used ${arg_USES})
    get_property(used_rank GLOBAL PROPERTY SHOP_RANK_${used})
    if("${used_rank}" STREQUAL "")
      message(FATAL_ERROR "${folder} uses ${used}, which is not declared before it")
    elseif(used_rank GREATER rank)
      message(FATAL_ERROR "${folder} uses ${used}, which is above it")
    elseif(used_rank EQUAL rank AND arg_LAYER STREQUAL "screens")
      message(FATAL_ERROR "${folder} uses the screen ${used}: screens OPEN each other")
    endif()
    string(REPLACE "/" "_" used_target ${used})
    list(APPEND targets ${used_target})
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${SHOP_INCLUDE_ROOTS}/${name})
  target_link_libraries(${name} PUBLIC ${targets} ${arg_OPENS} ${arg_LIBRARIES})

  set_property(GLOBAL PROPERTY SHOP_RANK_${folder} ${rank})
  set_property(GLOBAL PROPERTY SHOP_REACHES_${folder} ${arg_USES} ${arg_OPENS})
  set_property(GLOBAL APPEND PROPERTY SHOP_FOLDERS ${folder})
  set_property(GLOBAL APPEND PROPERTY SHOP_OPENED ${arg_OPENS})
endfunction()

# Writes every library's include root; call once after the last shop_library. A screen may open
# one declared after it, so the roots wait until all are known.
function(shop_write_include_roots)
  list(FIND SHOP_LAYERS screens screens_rank)
  get_property(opened GLOBAL PROPERTY SHOP_OPENED)
  foreach(screen ${opened})
    get_property(screen_rank GLOBAL PROPERTY SHOP_RANK_${screen})
    if(NOT "${screen_rank}" STREQUAL "${screens_rank}")
      message(FATAL_ERROR "${screen} is opened, but it is not a declared screen")
    endif()
  endforeach()

  get_property(all GLOBAL PROPERTY SHOP_FOLDERS)
  foreach(folder ${all})
    set(reached ${folder})
    set(pending ${folder})
    while(pending)
      list(POP_FRONT pending current)
      get_property(next GLOBAL PROPERTY SHOP_REACHES_${current})
      foreach(candidate ${next})
        if(NOT candidate IN_LIST reached)
          list(APPEND reached ${candidate})
          list(APPEND pending ${candidate})
        endif()
      endforeach()
    endwhile()

    string(REPLACE "/" "_" name ${folder})
    foreach(visible ${reached})
      set(link ${SHOP_INCLUDE_ROOTS}/${name}/${visible})
      get_filename_component(parent ${link} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${visible} ${link} SYMBOLIC)
    endforeach()
  endforeach()
endfunction()
