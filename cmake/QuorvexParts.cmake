# Adds every subfolder of the current folder that has a CMakeLists.txt, in name order, so that a
# new group of tests, benchmarks or resources needs no edit of its parent.
function(quorvex_add_parts)
    file(GLOB _parts LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT _parts)
    foreach(_part IN LISTS _parts)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_part}/CMakeLists.txt)
            add_subdirectory(${_part})
        endif()
    endforeach()
endfunction()
