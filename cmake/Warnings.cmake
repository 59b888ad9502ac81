# Warnings are errors everywhere in our own code.
add_library(countersteer_warnings INTERFACE)
target_compile_options(countersteer_warnings INTERFACE -Wall -Wextra -Werror)

if(COUNTERSTEER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# One call per module library so that every module gets the same settings.
function(countersteer_module target)
  target_link_libraries(${target} PUBLIC countersteer_warnings)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# Adds a module folder; a folder that has no CMakeLists.txt yet is skipped
# with a notice, so that a module being written does not break everyone's build.
macro(countersteer_add_module dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  else()
    message(STATUS "skipping ${CMAKE_CURRENT_SOURCE_DIR}/${dir}: no CMakeLists.txt yet")
  endif()
endmacro()
