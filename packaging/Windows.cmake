# The Windows packages: a portable ZIP and an NSIS installer (64-bit), both holding the two
# programs, Config.ini, the language files, a short read-me, the guide to site plans and the site
# planner's page (in site\), all in one folder.

foreach(_program IN ITEMS quorvex quorvex-cli)
    if(TARGET ${_program})
        install(TARGETS ${_program} RUNTIME DESTINATION .)
    endif()
endforeach()
configure_file(README-windows.txt ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)
# Beside the programs, where `plan --help` looks for it.
install(FILES ${PROJECT_SOURCE_DIR}/docs/site-plans.md DESTINATION .)
quorvex_install_site(.)
# Read by InstallSite.cmake: a package without the page is refused.
set(CPACK_CUSTOM_INSTALL_VARIABLES QUORVEX_PACKAGING=ON)

set(CPACK_GENERATOR ZIP NSIS64)
set(CPACK_PACKAGE_NAME Quorvex)
set(CPACK_PACKAGE_VENDOR "The Quorvex developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME Quorvex-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorvex)
set(CPACK_STRIP_FILES ON)

# NSIS: a 64-bit Unicode installer (without this, makensis makes a 32-bit one, which a 64-bit
# system runs but a 64-bit-only Wine cannot), into Program Files, with a Start-menu entry and
# an uninstaller.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "Quorvex ${PROJECT_VERSION}")
set(CPACK_NSIS_PACKAGE_NAME "Quorvex")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icons/icon128.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME quorvex.exe)
# The page's entry opens site\index.html with the browser that .html files open in; the
# backslash is written twice for the same reason as below.
set(CPACK_NSIS_MENU_LINKS quorvex.exe "Quorvex" [[site\\index.html]] "Quorvex Site Planner")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL OFF)
# An upgrade keeps the user's Config.ini (the language chosen there): it is installed only
# where there is none; every other file is replaced.
# Written escaped: CPack writes the value into CPackConfig.cmake as it stands and reads it back.
set(CPACK_NSIS_FULL_INSTALL [[SetOverwrite off
  File \"\${INST_DIR}\\Config.ini\"
  SetOverwrite on
  File /r /x Config.ini \"\${INST_DIR}\\*.*\"]])
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [[Delete \"$INSTDIR\\Config.ini\"]])
include(CPack)
