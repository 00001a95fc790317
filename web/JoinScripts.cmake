# Joins the page's script files (INPUTS, separated by "|", in order) into OUTPUT: one classic
# script whose files share one function's scope, so that nothing leaks into the page's globals.
string(REPLACE "|" ";" _inputs "${INPUTS}")
set(_script "// Made from web/site/app/ at build time: edit those files, not this one.\n'use strict';\n\n(function () {\n")
foreach(_input IN LISTS _inputs)
    get_filename_component(_name ${_input} NAME)
    file(READ ${_input} _text)
    string(APPEND _script "\n// ---- ${_name} ----\n\n${_text}")
endforeach()
string(APPEND _script "})();\n")
file(WRITE ${OUTPUT} "${_script}")
