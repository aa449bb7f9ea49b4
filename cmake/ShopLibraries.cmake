# One static library per source folder, and an include flow the compiler enforces.
#
# Every header is included as "folder/File.h" (or "kit/folder/File.h"). No library has src/ on its
# include path: each compiles against an include root of its own in the build tree, which holds a
# link to its own folder and to the folders of the libraries it uses, directly or through them, and
# nothing else. An include of any other folder finds no file and fails to build.
#
# Layers, from the bottom: kit -> shared -> screens -> app. A library USES libraries declared before
# it in its own or a lower layer, so uses never form a circle and never point up, and kit uses only
# kit. Screen folders reach each other only through screens and notification names: a screen
# library OPENS screens of other folders by name ("shop/IndentViewController"), and its root holds
# each such screen's header (with the headers of the screen's folder that it includes) and every
# other screen folder's notification names (<Folder>Notifications.h), not the rest of those folders.
# Screens open each other in any direction: their static libraries may then link each other in a
# circle, which CMake resolves by repeating them on the link line.

set(SHOP_LAYERS kit shared screens app)
set(SHOP_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)
file(REMOVE_RECURSE ${SHOP_INCLUDE_ROOTS}) # links only: removing them leaves the sources alone

# shop_library(FOLDER LAYER layer [USES folder...] [OPENS folder/Screen...] [LIBRARIES target...])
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

  # An opened screen's library is linked without its include root, which would show all its folder.
  set(opened_links)
  foreach(screen ${arg_OPENS})
    if(NOT screen MATCHES "^([a-z]+)/[A-Za-z]+$")
      message(FATAL_ERROR "${folder} opens ${screen}: name a screen as folder/Screen")
    endif()
    list(APPEND opened_links "$<LINK_ONLY:${CMAKE_MATCH_1}>")
  endforeach()
  list(REMOVE_DUPLICATES opened_links)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${SHOP_INCLUDE_ROOTS}/${name})
  target_link_libraries(${name} PUBLIC ${targets} ${opened_links} ${arg_LIBRARIES})

  set_property(GLOBAL PROPERTY SHOP_RANK_${folder} ${rank})
  set_property(GLOBAL PROPERTY SHOP_REACHES_${folder} ${arg_USES})
  set_property(GLOBAL PROPERTY SHOP_OPENS_${folder} ${arg_OPENS})
  set_property(GLOBAL APPEND PROPERTY SHOP_FOLDERS ${folder})
endfunction()

# What can be reached from `start` by steps of `step` (a function(item out) that sets `out` to the
# items one step from `item`), `start` included.
function(shop_reachable start step out)
  set(found ${start})
  set(pending ${start})
  while(pending)
    list(POP_FRONT pending current)
    cmake_language(CALL ${step} ${current} next)
    foreach(candidate ${next})
      if(NOT candidate IN_LIST found)
        list(APPEND found ${candidate})
        list(APPEND pending ${candidate})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The folders `folder` uses.
function(shop_uses folder out)
  get_property(used GLOBAL PROPERTY SHOP_REACHES_${folder})
  set(${out} ${used} PARENT_SCOPE)
endfunction()

# The headers of its own folder that `header` ("shop/IndentViewController.h") includes.
function(shop_includes_of_own_folder header out)
  string(REGEX MATCH "^[a-z]+" owner ${header})
  # A header that comes to include another changes the roots: configuring again follows it.
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${header})
  file(STRINGS ${CMAKE_SOURCE_DIR}/src/${header} lines REGEX "^#include \"${owner}/[A-Za-z]+\\.h\"")
  set(included)
  foreach(line ${lines})
    string(REGEX MATCH "${owner}/[A-Za-z]+\\.h" header_included "${line}")
    list(APPEND included ${header_included})
  endforeach()
  set(${out} ${included} PARENT_SCOPE)
endfunction()

# Links `path` (relative to src/) into the include root of `name`.
function(shop_link_into name path)
  set(link ${SHOP_INCLUDE_ROOTS}/${name}/${path})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${link} SYMBOLIC)
endfunction()

# Writes every library's include root; call once after the last shop_library. A screen may open
# one declared after it, so the roots wait until all are known.
function(shop_write_include_roots)
  list(FIND SHOP_LAYERS screens screens_rank)
  get_property(all GLOBAL PROPERTY SHOP_FOLDERS)
  set(screen_folders)
  foreach(folder ${all})
    get_property(rank GLOBAL PROPERTY SHOP_RANK_${folder})
    if(rank EQUAL screens_rank)
      list(APPEND screen_folders ${folder})
    endif()
  endforeach()

  foreach(folder ${all})
    shop_reachable(${folder} shop_uses reached)

    string(REPLACE "/" "_" name ${folder})
    foreach(visible ${reached})
      shop_link_into(${name} ${visible})
    endforeach()

    if(NOT folder IN_LIST screen_folders)
      continue()
    endif()
    get_property(opened GLOBAL PROPERTY SHOP_OPENS_${folder})
    foreach(screen ${opened})
      string(REGEX MATCH "^[a-z]+" owner ${screen})
      if(NOT owner IN_LIST screen_folders OR owner STREQUAL folder
         OR NOT EXISTS ${CMAKE_SOURCE_DIR}/src/${screen}.h)
        message(FATAL_ERROR "${folder} opens ${screen}, which is no screen of another screen folder")
      endif()
      # The screen's header, with the headers of its folder it needs.
      shop_reachable(${screen}.h shop_includes_of_own_folder headers)
      foreach(header ${headers})
        shop_link_into(${name} ${header})
      endforeach()
    endforeach()
    foreach(other ${screen_folders})
      if(NOT other STREQUAL folder)
        file(GLOB names RELATIVE ${CMAKE_SOURCE_DIR}/src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${other}/*Notifications.h)
        foreach(header ${names})
          shop_link_into(${name} ${header})
        endforeach()
      endif()
    endforeach()
  endforeach()
endfunction()
