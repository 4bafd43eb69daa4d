# Checks that the includes of the program's sources run one way:
#
#   platform  ->  app core  ->  subsystem logic  ->  subsystem windows  ->  shell
#
#   src/platform/*           platform: includes only platform (never platform/ui)
#   src/platform/ui/*        platform windows: platform and platform/ui only
#   src/app/*                app core: platform and app core
#   src/<subsystem>/*        subsystem logic: platform, app core, subsystem logic
#   src/<subsystem>/ui/*     subsystem windows: all of the above, platform/ui and
#                            other subsystems' windows, but not the shell
#   src/app/ui/*, main.cpp   the shell (main panel, wiring, area windows,
#                            progress and missing-picture windows): anything
#
# Windows of the shell that subsystems need are reached through core
# interfaces (platform/Progress for the progress window, the missing-picture
# hook of app/DefaultPictures), so no subsystem includes app/ui.
#
# Also fails when a file outside ui/ folders (platform, app core or subsystem
# logic) includes a Qt Widgets or Qt PrintSupport header, and when the
# subsystem logic folders, or the subsystem window folders, include each other
# in a circle.
#
# Run:  cmake -DSOURCE_DIR=<dir holding src/> [-DQT_HEADER_DIRS=<dir;dir>] -P check-layering.cmake
# QT_HEADER_DIRS are the QtWidgets and QtPrintSupport header folders; every
# header name in them counts as a widget header.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check-layering: SOURCE_DIR is not set")
endif()
set(src "${SOURCE_DIR}/src")

# Known exceptions, "<file> -> <include>", each with its reason. Delete an
# entry as soon as the file no longer needs it.
set(allowed_exceptions
)

# --- Widget and print headers -----------------------------------------------
set(widget_headers "")
foreach(dir IN LISTS QT_HEADER_DIRS)
  if(IS_DIRECTORY "${dir}")
    file(GLOB names RELATIVE "${dir}" "${dir}/Q*")
    list(APPEND widget_headers ${names})
  endif()
endforeach()
# Without the Qt folders, the commonest widget headers still count.
list(APPEND widget_headers QtWidgets QtPrintSupport QApplication QWidget QDialog QMainWindow QLabel
  QPushButton QLineEdit QComboBox QMessageBox QPrinter QPrintDialog QPrintPreviewWidget QAction QMenu)
list(REMOVE_DUPLICATES widget_headers)

# --- What each file is -------------------------------------------------------
# kind: platform, platform-ui, core, logic, window, shell
function(kind_of relpath out_kind out_folder)
  string(REPLACE "/" ";" parts "${relpath}")
  list(LENGTH parts n)
  list(GET parts 0 folder)
  set(ui FALSE)
  if(n GREATER 2)
    list(GET parts 1 second)
    if(second STREQUAL "ui")
      set(ui TRUE)
    endif()
  endif()
  if(folder STREQUAL "platform")
    if(ui)
      set(k platform-ui)
    else()
      set(k platform)
    endif()
  elseif(folder STREQUAL "app")
    if(ui OR relpath STREQUAL "app/main.cpp")
      set(k shell)
    else()
      set(k core)
    endif()
  elseif(ui)
    set(k window)
  else()
    set(k logic)
  endif()
  set(${out_kind} ${k} PARENT_SCOPE)
  set(${out_folder} ${folder} PARENT_SCOPE)
endfunction()

# Which kinds a kind may include.
set(may_platform platform)
set(may_platform-ui platform platform-ui)
set(may_core platform core)
set(may_logic platform core logic)
set(may_window platform platform-ui core logic window)
set(may_shell platform platform-ui core logic window shell)

file(GLOB_RECURSE sources RELATIVE "${src}" "${src}/*.h" "${src}/*.cpp")
list(SORT sources)

set(problems "")
set(logic_edges "")
set(window_edges "")
set(logic_folders "")
set(window_folders "")

foreach(rel IN LISTS sources)
  kind_of("${rel}" kind folder)
  file(STRINGS "${src}/${rel}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      if(NOT target MATCHES "/" OR NOT EXISTS "${src}/${target}")
        continue()
      endif()
      kind_of("${target}" tkind tfolder)
      if(NOT tkind IN_LIST may_${kind})
        set(entry "src/${rel} -> ${target}")
        if(NOT entry IN_LIST allowed_exceptions)
          list(APPEND problems "${entry}  (${kind} may not include ${tkind})")
        endif()
      endif()
      if(NOT folder STREQUAL tfolder)
        if(kind STREQUAL "logic" AND tkind STREQUAL "logic")
          list(APPEND logic_edges "${folder}>${tfolder}")
          list(APPEND logic_folders ${folder} ${tfolder})
        elseif(kind STREQUAL "window" AND tkind STREQUAL "window")
          list(APPEND window_edges "${folder}>${tfolder}")
          list(APPEND window_folders ${folder} ${tfolder})
        endif()
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(target "${CMAKE_MATCH_1}")
      if(kind MATCHES "^(platform|core|logic)$")
        string(REGEX REPLACE "^(QtWidgets|QtPrintSupport)/" "" name "${target}")
        if(target MATCHES "^(QtWidgets|QtPrintSupport)(/|$)" OR name IN_LIST widget_headers)
          list(APPEND problems "src/${rel} -> <${target}>  (${kind} code may not use Qt Widgets or PrintSupport)")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

# --- Circles between folders of one level -------------------------------------
# Repeatedly drops folders that include no remaining folder; what is left
# lies on a circle.
function(find_circle what edges folders)
  list(REMOVE_DUPLICATES edges)
  list(REMOVE_DUPLICATES folders)
  set(remaining ${folders})
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    foreach(f IN LISTS remaining)
      set(leaf TRUE)
      foreach(e IN LISTS edges)
        if(e MATCHES "^${f}>(.+)$" AND CMAKE_MATCH_1 IN_LIST remaining)
          set(leaf FALSE)
          break()
        endif()
      endforeach()
      if(leaf)
        list(REMOVE_ITEM remaining ${f})
        set(changed TRUE)
      endif()
    endforeach()
  endwhile()
  if(remaining)
    set(circle "")
    foreach(e IN LISTS edges)
      if(e MATCHES "^(.+)>(.+)$" AND CMAKE_MATCH_1 IN_LIST remaining AND CMAKE_MATCH_2 IN_LIST remaining)
        string(REPLACE ">" " -> " e "${e}")
        list(APPEND circle "${e}")
      endif()
    endforeach()
    list(JOIN circle ", " text)
    set(problems ${problems} "${what} include each other: ${text}" PARENT_SCOPE)
  endif()
endfunction()

if(logic_folders)
  find_circle("subsystem logic folders" "${logic_edges}" "${logic_folders}")
endif()
if(window_folders)
  find_circle("subsystem window folders" "${window_edges}" "${window_folders}")
endif()

list(LENGTH problems count)
if(count GREATER 0)
  foreach(p IN LISTS problems)
    message("layering: ${p}")
  endforeach()
  message(FATAL_ERROR "${count} layering problem(s)")
endif()
list(LENGTH sources files)
message("layering: ${files} files checked, includes run platform -> app core -> subsystem logic -> windows -> shell")
