# The include flow stays enforced: each case compiles a file holding one include, with the include
# root of one library. A refused case passes only when the compiler cannot find that header; the
# header's own library compiles the same include as a control, so a refused case cannot pass on a
# header that no longer exists.
set(include_flow_cases
  # library       included header                    outcome
  kit/foundation  kit/ui/View.h                      refused  # a lower kit folder reaches up
  kit/render      kit/shell/DesktopShell.h           refused
  kit/ui          net/ServerHosts.h                  refused  # kit reaches out of kit
  net             ui/LoadingView.h                   refused  # the request layer reaches up
  session         ui/LoadingView.h                   refused
  ui              signin/LoginViewController.h       refused  # a shared folder reaches a screen
  signin          catalogue/MainViewController.h     refused  # a screen it does not open
  catalogue       app/AppDelegate.h                  refused  # a screen reaches the top
  usercenter      shop/ShopCartCell.h                refused  # inside a folder whose screens it opens
  catalogue       usercenter/BaskRecordCell.h        refused
  shop            catalogue/PublishViewController.h  refused  # a screen of an opened folder it does not open
  ui              net/ServerHosts.h                  builds
  catalogue       usercenter/UserDetailsViewController.h builds # a screen it opens
  usercenter      shop/ShopNotifications.h           builds   # another screen folder's notification names
)

set(probe_dir ${CMAKE_CURRENT_BINARY_DIR}/include_flow)
set(controlled)

# Adds the test `name`: `library` compiling `#include "header"` builds, or fails to find it.
function(include_flow_probe name library header outcome)
  file(WRITE ${probe_dir}/${name}.cpp "#include \"${header}\"\n")
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${probe_dir}/${name}.cpp)
  string(REPLACE "/" "_" target ${library})
  target_link_libraries(${name} PRIVATE ${target})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${name})
  # Every probe runs the build tool in the same build tree, so they take turns.
  set_tests_properties(${name} PROPERTIES LABELS unit RESOURCE_LOCK build_tree)
  if(outcome STREQUAL "refused")
    string(REPLACE "." "\\." pattern ${header})
    set_tests_properties(${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory;'${pattern}' file not found")
  endif()
endfunction()

list(LENGTH include_flow_cases length)
math(EXPR last "${length} - 1")
foreach(at RANGE 0 ${last} 3)
  math(EXPR header_at "${at} + 1")
  math(EXPR outcome_at "${at} + 2")
  list(GET include_flow_cases ${at} library)
  list(GET include_flow_cases ${header_at} header)
  list(GET include_flow_cases ${outcome_at} outcome)
  string(MAKE_C_IDENTIFIER "${library}_includes_${header}" case)
  include_flow_probe(include_flow.${case} ${library} ${header} ${outcome})

  # The control: the folder that holds the header includes it.
  string(REGEX MATCH "^(kit/)?[a-z]+" owner ${header})
  if(outcome STREQUAL "refused" AND NOT header IN_LIST controlled)
    list(APPEND controlled ${header})
    string(MAKE_C_IDENTIFIER "${owner}_includes_${header}" control)
    include_flow_probe(include_flow.${control} ${owner} ${header} builds)
  endif()
endforeach()
