# src/project reads bottom-up: the file format, the document, the owner of the open project's state
# (ProjectFile), the forms. The forms call down; below them nothing includes a form of the folder:
# what a form is to show after a change, the owner says through its signals. Run as a test:
#   cmake -DPROJECT_DIR=<src/project> -P CheckProjectLayers.cmake
if(NOT PROJECT_DIR)
  message(FATAL_ERROR "PROJECT_DIR is not set")
endif()
file(GLOB sources "${PROJECT_DIR}/*.h" "${PROJECT_DIR}/*.cpp")
set(offences "")
set(checked 0)
foreach(source IN LISTS sources)
  get_filename_component(name "${source}" NAME)
  if(name MATCHES "^Form_")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]project/Form_[^\">]*[\">]")
  foreach(line IN LISTS includes)
    string(APPEND offences "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no file below the forms found in ${PROJECT_DIR}")
endif()
if(offences)
  message(FATAL_ERROR "A file below the forms of src/project includes a form:${offences}\n"
                      "Tell the form through a signal of ProjectFile instead.")
endif()
message(STATUS "${checked} files below the forms of src/project include no form")
