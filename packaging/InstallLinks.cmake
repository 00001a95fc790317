# Run at install time: the links in bin/ and, in the Debian package, Config.ini moved to /etc.
# The links in bin/ are relative, so an installed tree still works after it is moved; the link
# from /usr into /etc is absolute, as Debian wants links between top-level folders.

set(_root "$ENV{DESTDIR}")
set(_prefix "${CMAKE_INSTALL_PREFIX}")
set(_program_dir "${_root}${_prefix}/${QUORVEX_PROGRAM_DIR}")
set(_bin_dir "${_root}${_prefix}/${QUORVEX_BINDIR}")
if(IS_ABSOLUTE "${QUORVEX_PROGRAM_DIR}")
    set(_program_dir "${_root}${QUORVEX_PROGRAM_DIR}")
endif()
if(IS_ABSOLUTE "${QUORVEX_BINDIR}")
    set(_bin_dir "${_root}${QUORVEX_BINDIR}")
endif()

function(quorvex_link target link)
    get_filename_component(_link_dir "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${_link_dir}")
    file(RELATIVE_PATH _relative "${_link_dir}" "${target}")
    message(STATUS "Installing: ${link} -> ${_relative}")
    file(REMOVE "${link}")
    file(CREATE_LINK "${_relative}" "${link}" SYMBOLIC)
endfunction()

foreach(_program IN LISTS QUORVEX_LINKED_PROGRAMS)
    quorvex_link("${_program_dir}/${_program}" "${_bin_dir}/${_program}")
endforeach()

# CPack installs under a staging root with the package's prefix (/usr) inside it; /etc sits
# beside that prefix.
if(QUORVEX_PACKAGE_PREFIX AND EXISTS "${_program_dir}/Config.ini"
   AND NOT IS_SYMLINK "${_program_dir}/Config.ini")
    string(LENGTH "${_root}${_prefix}" _full)
    string(LENGTH "${QUORVEX_PACKAGE_PREFIX}" _tail)
    math(EXPR _head "${_full} - ${_tail}")
    string(SUBSTRING "${_root}${_prefix}" 0 ${_head} _package_root)
    set(_etc "${_package_root}${QUORVEX_PACKAGE_CONFIG_DIR}")
    file(MAKE_DIRECTORY "${_etc}")
    file(RENAME "${_program_dir}/Config.ini" "${_etc}/Config.ini")
    set(_link "${_program_dir}/Config.ini")
    message(STATUS "Installing: ${_link} -> ${QUORVEX_PACKAGE_CONFIG_DIR}/Config.ini")
    file(CREATE_LINK "${QUORVEX_PACKAGE_CONFIG_DIR}/Config.ini" "${_link}" SYMBOLIC)
endif()
