# Writes qelvra10_version.rc.h into `dir` for the resource script (Qelvra10.rc): the version's
# numbers and text from `version` (major.minor.patch), the project version the build read from
# the library's identity (resources/identity.h). Used by the server's build and by the tests
# that compile the resource script on their own.
function(qelvra10_write_version_header dir version)
  string(REPLACE "." ";" parts "${version}")
  list(GET parts 0 PROJECT_VERSION_MAJOR)
  list(GET parts 1 PROJECT_VERSION_MINOR)
  list(GET parts 2 PROJECT_VERSION_PATCH)
  set(PROJECT_VERSION "${version}")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.h.in ${dir}/qelvra10_version.rc.h
    @ONLY)
endfunction()
