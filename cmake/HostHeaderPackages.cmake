# Header-only packages for a cross build. CLI11 and nlohmann-json are plain C++ headers, good for
# any target, but Debian installs them in /usr/include beside glibc's headers, which must never
# reach the cross compiler. A folder of the build mirrors just their headers and CMake files, so
# that the usual find_package calls find them there.
set(_mirror ${CMAKE_BINARY_DIR}/host-headers)
foreach(_link IN ITEMS include/CLI include/nlohmann share/cmake/CLI11 share/cmake/nlohmann_json)
    get_filename_component(_parent ${_mirror}/${_link} DIRECTORY)
    file(MAKE_DIRECTORY ${_parent})
    if(NOT EXISTS ${_mirror}/${_link})
        file(CREATE_LINK /usr/${_link} ${_mirror}/${_link} SYMBOLIC)
    endif()
endforeach()
# The CMake files find their headers relative to their own (unresolved) path: the mirror.
set(CLI11_DIR ${_mirror}/share/cmake/CLI11 CACHE PATH "CLI11 for the cross build")
set(nlohmann_json_DIR ${_mirror}/share/cmake/nlohmann_json CACHE PATH
    "nlohmann-json for the cross build")
