# Joins the page's script files (INPUTS, separated by "|", in order) into OUTPUT: one classic
# script whose files share one function's scope, so that nothing leaks into the page's globals.
# Lines that hold only a comment are left out: they are for the reader of web/site/app/, and
# a third of the script's gzipped bytes. (No string of the page's script spans lines, so none
# of its lines begins inside one.)
string(REPLACE "|" ";" _inputs "${INPUTS}")
set(_script "// Made from web/site/app/ at build time: edit those files, not this one.\n'use strict';\n\n(function () {\n")
foreach(_input IN LISTS _inputs)
    get_filename_component(_name ${_input} NAME)
    file(READ ${_input} _text)
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" _text "\n${_text}")
    string(APPEND _script "\n// ---- ${_name} ----${_text}")
endforeach()
string(APPEND _script "})();\n")
file(WRITE ${OUTPUT} "${_script}")
