# src/project reads bottom-up: the file format, the document, the position edits, the owner of the
# open project's state (ProjectFile), the forms. The forms call down; below them nothing includes a
# form of the folder: what a form is to show after a change, the owner says through its signals.
# The owner and the layers below it use nothing of the window (the shell and the forms' folders).
# Run as a test:
#   cmake -DPROJECT_DIR=<src/project> -P CheckProjectLayers.cmake
cmake_minimum_required(VERSION 3.25)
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
# Below the forms the layers go: the file format (with its reading and rescue), the document, the
# position edits, the owner. The owner uses nothing of the folder above itself; no lower layer
# includes a header of a higher one.
set(owner_may_use project_file.h project_data_record.h project_document.h project_file_format.h project_file_state.h
    project_position_edits.h)
set(layer_project_file_format 0)
set(layer_project_file_read 0)
set(layer_project_file_rescue 0)
set(layer_project_data_record 0)
set(layer_project_file_state 1)
set(layer_project_document 1)
set(layer_project_position_edits 2)
set(layer_project_file 3)
foreach(source IN LISTS sources)
  get_filename_component(name "${source}" NAME)
  get_filename_component(stem "${source}" NAME_WE)
  if(NOT DEFINED layer_${stem})
    continue()
  endif()
  # The owner and the layers below it are the project file without the window: they use nothing of
  # the shell nor of the folders of forms above it.
  file(STRINGS "${source}" above_folder
       REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](shell|editor|anchors|report|articles|view3d|app)/[^\">]*[\">]")
  foreach(line IN LISTS above_folder)
    string(APPEND offences "\n  ${name}: ${line} (the window's folders sit above the owner)")
  endforeach()
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]project/[^\">]*[\">]")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "project/([^\">]*)" used "${line}")
    set(header "${CMAKE_MATCH_1}")
    get_filename_component(header_stem "${header}" NAME_WE)
    if(stem STREQUAL "project_file")
      if(NOT header IN_LIST owner_may_use)
        string(APPEND offences "\n  ${name}: ${line} (above the owner)")
      endif()
    elseif(DEFINED layer_${header_stem} AND layer_${header_stem} GREATER layer_${stem})
      string(APPEND offences "\n  ${name}: ${line} (a layer above ${name})")
    endif()
  endforeach()
endforeach()
# The document and the position edits keep nothing between two calls: what is known of the file
# is the owner's (ProjectFileState) and handed to them. A static of theirs would be a second owner;
# a scratch buffer of one call (thread_local) and constants are none.
foreach(stem IN ITEMS project_document project_position_edits)
  file(STRINGS "${PROJECT_DIR}/${stem}.cpp" statics REGEX "^[ \t]*static[ \t]")
  foreach(line IN LISTS statics)
    if(NOT line MATCHES "^[ \t]*static[ \t]+(thread_local|constexpr|const)[ \t]")
      string(APPEND offences "\n  ${stem}.cpp: ${line} (state of its own; the owner keeps it)")
    endif()
  endforeach()
endforeach()
# The forms, of this folder and the others, ask the owner; none reaches past it to the document,
# nor changes the file's positions past it: the position list and the file change together, in the
# owner.
file(GLOB forms "${PROJECT_DIR}/../*/Form_*.h" "${PROJECT_DIR}/../*/Form_*.cpp")
foreach(form IN LISTS forms)
  get_filename_component(name "${form}" NAME)
  file(STRINGS "${form}" includes
       REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]project/project_(document|position_edits)\.h[\">]")
  foreach(line IN LISTS includes)
    string(APPEND offences "\n  ${name}: ${line} (a form asks ProjectFile, not the layers below it)")
  endforeach()
endforeach()
# Which files hold the project (the project file, the working copy and which of them is in use) has
# one owner, ProjectFile: no header of the program keeps a field of its own for them.
file(GLOB_RECURSE headers "${PROJECT_DIR}/../*.h")
foreach(header IN LISTS headers)
  get_filename_component(name "${header}" NAME)
  if(name STREQUAL "project_file.h")
    continue()
  endif()
  file(STRINGS "${header}" fields
       REGEX "(std::string|uint8_t|int)[ \t&]+(ProjectFilePath|WorkingFilePath|NewProjectMode)[ \t]*[;=]")
  foreach(line IN LISTS fields)
    string(STRIP "${line}" line)
    string(APPEND offences "\n  ${name}: ${line} (the project's files are ProjectFile's)")
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no file below the forms found in ${PROJECT_DIR}")
endif()
if(offences)
  message(FATAL_ERROR "A file leaves its layer of src/project, or keeps the project's state beside its "
                      "owner:${offences}\n"
                      "What a lower file has to tell a higher one goes through a signal of ProjectFile, and "
                      "the others read the project's state through it.")
endif()
message(STATUS "${checked} files below the forms of src/project include no form nor the window, each layer keeps "
               "its place, and only ProjectFile keeps which files hold the project")
