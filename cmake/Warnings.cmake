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
