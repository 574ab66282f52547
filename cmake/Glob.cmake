# glyphrun_library(<name> <sources...>): a library (static, or shared in a sanitized build), or an interface library while
# its folder has no sources yet, so an empty subsystem folder never breaks the build.
function(glyphrun_library name)
  if(ARGN)
    add_library(${name} ${GLYPHRUN_LIBRARY_KIND} ${ARGN})
    target_compile_options(${name} PRIVATE ${GLYPHRUN_WARNINGS})
    set(${name}_SCOPE PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    set(${name}_SCOPE INTERFACE PARENT_SCOPE)
  endif()
endfunction()
