# quantelo_install_compressed(<target> <file> <destination> <component> [EXCLUDE_FROM_ALL])
# Installs a document compressed as Debian keeps manual pages and
# changelogs, where gzip is found (gzip -9n: no name or time stamp inside,
# so the same file gives the same bytes), and as it is otherwise, which
# man(1) and every reader take as well. <target> is the build step that
# compresses it.
find_program(GZIP gzip)
if(NOT GZIP)
  message(STATUS "gzip not found: the manual page and the changelog are installed uncompressed")
endif()

function(quantelo_install_compressed target file destination component)
  get_filename_component(name ${file} NAME)
  set(installed ${file})
  if(GZIP)
    set(installed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(
      OUTPUT ${installed}
      COMMAND ${GZIP} -9nc ${file} > ${installed}
      DEPENDS ${file}
      COMMENT "Compressing ${name}")
    add_custom_target(${target} ALL DEPENDS ${installed})
  endif()
  install(FILES ${installed} DESTINATION ${destination} COMPONENT ${component} ${ARGN})
endfunction()
