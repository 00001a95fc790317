# The site planner's page, taken from the web page's build (the wasm preset) and installed in the
# folder "site" of the programs' folder, where `quorvex-cli site` and the desktop's entries find
# it. A plain install without the page goes on without it; a package never does: CPack sets
# QUORVEX_PACKAGING, and the package is refused with the missing file named.
#   quorvex_install_site(PROGRAM_DIR)

set(QUORVEX_SITE_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/wasm/site" CACHE PATH
    "Finished web page (cmake --preset wasm && cmake --build --preset wasm) that the packages carry")

function(quorvex_install_site program_dir)
    # The page's own files and the engine, which holds the WebAssembly and the language files.
    set(_required index.html style.css app.js quorvex-engine.js)
    # The folder may be named anew at install time (cmake -DQUORVEX_SITE_SOURCE_DIR=... -P).
    install(CODE "
set(_site \"${QUORVEX_SITE_SOURCE_DIR}\")
if(DEFINED QUORVEX_SITE_SOURCE_DIR)
    set(_site \"\${QUORVEX_SITE_SOURCE_DIR}\")
endif()
set(_missing)
foreach(_file IN ITEMS ${_required})
    if(NOT EXISTS \"\${_site}/\${_file}\")
        list(APPEND _missing \"\${_site}/\${_file}\")
    endif()
endforeach()
if(_missing)
    list(JOIN _missing \", \" _missing)
    if(QUORVEX_PACKAGING)
        message(FATAL_ERROR \"The site planner's page is missing (\${_missing}): build it first \"
                            \"with cmake --preset wasm && cmake --build --preset wasm, or name \"
                            \"its folder in QUORVEX_SITE_SOURCE_DIR.\")
    endif()
    message(STATUS \"Not installing the site planner's page: \${_missing} is missing\")
else()
    file(GLOB _files LIST_DIRECTORIES false \"\${_site}/*\")
    file(INSTALL \${_files} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${program_dir}/site\"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()")
endfunction()
