# quorvex_bytes_literal(FILE VAR): sets VAR to the bytes of FILE as the elements of a C++ char
# array ('\x5b','\x53',...), one line of the source for each line of the file, for a header that
# builds the file in. CMake runs again when the file changes.
function(quorvex_bytes_literal file var)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} _hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," _bytes "${_hex}")
    string(REPLACE "'\\x0a'," "'\\x0a',\n    " _bytes "${_bytes}")
    set(${var} "${_bytes}" PARENT_SCOPE)
endfunction()
