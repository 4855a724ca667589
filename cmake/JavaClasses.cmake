# quorvel_compile_java(STAMP <out-var> CLASSES <dir> SOURCES <file>...
#                      [CLASSPATH <path>] [SOURCEPATH <path>] [DEPENDS <dep>...]
#                      [COMMENT <text>])
# Compiles the Java sources into the class directory <dir> (emptied first)
# with the project's javac options, and sets <out-var> to the stamp file
# that a custom target or command depends on.
function(quorvel_compile_java)
  cmake_parse_arguments(ARG "" "STAMP;CLASSES;CLASSPATH;SOURCEPATH;COMMENT" "SOURCES;DEPENDS" ${ARGN})
  # Both paths are always given, empty when unset: nothing is looked up in
  # the working directory or the environment's CLASSPATH.
  if(NOT ARG_COMMENT)
    set(ARG_COMMENT "Compiling Java classes into ${ARG_CLASSES}")
  endif()
  set(_stamp ${ARG_CLASSES}.stamp)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ARG_CLASSES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_CLASSES}
    COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror --release 17 -implicit:none
            -cp "${ARG_CLASSPATH}" -sourcepath "${ARG_SOURCEPATH}" -d ${ARG_CLASSES} ${ARG_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${ARG_SOURCES} ${ARG_DEPENDS}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
  set(${ARG_STAMP} ${_stamp} PARENT_SCOPE)
endfunction()
