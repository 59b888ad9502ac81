# Compiles through ccache when it is installed. Paths are hashed relative to
# the source tree, so separate checkouts of the project share one cache.
find_program(COUNTERSTEER_CCACHE ccache)
if(COUNTERSTEER_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(_launcher "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1 "${COUNTERSTEER_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()
