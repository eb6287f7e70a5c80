# The product's headers a C++ user of the Windows build can include, relative to qelvra10/
# ("control/vur_idav.h", ...): the install and the distribution ship exactly these.
#   qelvra10_windows_public_headers(<source dir> <out var>)
set(QELVRA10_WINDOWS_PUBLIC_DIRS platform resources model query subclass forms render control typelib host)
# The stand-in's text services over ICU: not built for Windows, and they need ICU's headers.
set(QELVRA10_WINDOWS_PRIVATE_HEADERS platform/user_locale.h platform/number_parse.h)

function(qelvra10_windows_public_headers source out)
  set(headers "")
  foreach(dir IN LISTS QELVRA10_WINDOWS_PUBLIC_DIRS)
    file(GLOB found RELATIVE ${source}/qelvra10 ${source}/qelvra10/${dir}/*.h)
    list(APPEND headers ${found})
  endforeach()
  list(REMOVE_ITEM headers ${QELVRA10_WINDOWS_PRIVATE_HEADERS})
  list(SORT headers)
  set(${out} ${headers} PARENT_SCOPE)
endfunction()
