# Fails when a tool keeps what the gesture driver keeps for it: the captures,
# the tool entering itself on the layer, the button guards, the gesture's
# points and modifiers, a step of its own (opened with StartTrans, committed
# with finish or ended with a commit or an end of the transaction: the
# driver opens and ends the step of a drop), a point of the driver's written
# through its setters, or a touch replay by raw kind and phase (in a drag
# tool any test of them; in the SmartArt handlers, which take touch as their
# own input, a raw number).
#   cmake -DSOURCE_DIR=<tree> -P check_gesture_rules.cmake
# The drag tools are the sources of src/tools and src/create and the frame's
# tool bases; the text, ink, SmartArt and chart tools answer the driver too,
# but take a touch gesture as input of their own (the text engine's
# selection, the pen's pressure, a node's touch drag) rather than as a
# replayed mouse. The driver (src/frame/gesture_*) and the handler base are
# not tools.
cmake_minimum_required(VERSION 3.20)

file(GLOB_RECURSE dragTools
  "${SOURCE_DIR}/src/tools/*.cpp" "${SOURCE_DIR}/src/tools/*.h"
  "${SOURCE_DIR}/src/create/*.cpp" "${SOURCE_DIR}/src/create/*.h")
foreach(tool dg_local_uil_base select_tool format_painter)
  foreach(ext cpp h)
    if(EXISTS "${SOURCE_DIR}/src/frame/${tool}.${ext}")
      list(APPEND dragTools "${SOURCE_DIR}/src/frame/${tool}.${ext}")
    endif()
  endforeach()
endforeach()
file(GLOB_RECURSE otherTools
  "${SOURCE_DIR}/src/text/*.cpp" "${SOURCE_DIR}/src/text/*.h"
  "${SOURCE_DIR}/src/ink/*.cpp" "${SOURCE_DIR}/src/ink/*.h"
  "${SOURCE_DIR}/src/smartart/*.cpp" "${SOURCE_DIR}/src/smartart/*.h"
  "${SOURCE_DIR}/src/chart/*.cpp" "${SOURCE_DIR}/src/chart/*.h")
set(files ${dragTools} ${otherTools})
list(SORT files)

# name|which tools (all, drag)|regular expression no line of those tools may match
set(rules
  "a capture of its own|all|(^|[^A-Za-z_])(SetCapture|ReleaseCapture|CaptureMouse|ReleaseMouse|SetViewportCapture|ReleaseViewportCapture|EnterCaptureState|LeaveCaptureState)[(]"
  "the tool entering itself|all|EnterLocalUil[(][ ]*[A-Za-z_]+[ ]*[)]"
  "a gesture field of its own|all|(^|[^A-Za-z0-9_])(m_pressSequence|m_family|_takeButton|m_buttonHeld|m_mouseButtonState|m_mouseGrabbed|m_dragging|lastShiftState|m_curModifiers|m_shiftState|m_ctrlState|m_ptStart|m_ptPrev|m_ptCur)([^A-Za-z0-9_]|$)"
  "a modifier field of its own|all|^[ \t]*(VUX_ShiftState|uint32_t)[ \t]+[A-Za-z_]*([Ss]hift[Ss]tate|[Mm]odifiers|[Cc]trl[Ss]tate)[A-Za-z_]*[ \t]*[^A-Za-z0-9_ \t(,)]"
  "a tool ends its own step|all|(^|[^A-Za-z0-9_])(CommitTrans|EndTrans|EndTransChecked|settle)[ ]*[(]"
  "a tool opens its own step|all|(^|[^A-Za-z0-9_])StartTrans[ ]*[(]"
  "a tool commits its gesture|all|[.>]finish[ ]*[(]"
  "a tool writes a driver point|all|[.>](setStart|setPrev|setCur)[ ]*[(]"
  "a touch replay by raw kind or phase|drag|[.](kind|phase)[ ]*(==|!=|<|>)"
  "a touch kind or phase by raw number|smartart|[.](kind|phase)[ ]*(==|!=|<=?|>=?)[ ]*[0-9]|switch[ ]*[(][ ]*[A-Za-z_]+[.](kind|phase)[ ]*[)]")

set(broken 0)
foreach(file IN LISTS files)
  list(FIND dragTools "${file}" dragIndex)
  # One list item per line: the list's own separators and brackets are kept out of it.
  file(READ "${file}" content)
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "[" "<open>" content "${content}")
  string(REPLACE "]" "<close>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    foreach(rule IN LISTS rules)
      string(FIND "${rule}" "|" bar)
      string(SUBSTRING "${rule}" 0 ${bar} name)
      math(EXPR from "${bar} + 1")
      string(SUBSTRING "${rule}" ${from} -1 rest)
      string(FIND "${rest}" "|" bar)
      string(SUBSTRING "${rest}" 0 ${bar} scope)
      math(EXPR from "${bar} + 1")
      string(SUBSTRING "${rest}" ${from} -1 pattern)
      if(scope STREQUAL "drag" AND dragIndex EQUAL -1)
        continue()
      endif()
      if(scope STREQUAL "smartart" AND NOT shown MATCHES "^src/smartart/")
        continue()
      endif()
      if(line MATCHES "${pattern}")
        string(STRIP "${line}" text)
        string(REPLACE "<semicolon>" ";" text "${text}")
        string(REPLACE "<open>" "[" text "${text}")
        string(REPLACE "<close>" "]" text "${text}")
        message("${shown}:${n}: ${name}: ${text}")
        math(EXPR broken "${broken} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
list(LENGTH files count)
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} line(s) keep what the gesture driver keeps")
endif()
message("gesture rules hold in ${count} tool sources")
