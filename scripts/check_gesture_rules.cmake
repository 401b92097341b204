# Fails when a drag tool keeps what the gesture driver keeps for it: the
# captures, the tool entering itself on the layer, the button guards, the
# gesture's points and modifiers, or a touch replay by raw kind and phase.
#   cmake -DSOURCE_DIR=<tree> -P check_gesture_rules.cmake
# The tools are the sources of src/tools and src/create and the frame's tool
# bases; the driver (src/frame/gesture_*) and the handler base are not tools.
cmake_minimum_required(VERSION 3.20)

file(GLOB_RECURSE files
  "${SOURCE_DIR}/src/tools/*.cpp" "${SOURCE_DIR}/src/tools/*.h"
  "${SOURCE_DIR}/src/create/*.cpp" "${SOURCE_DIR}/src/create/*.h")
foreach(tool dg_local_uil_base select_tool format_painter)
  foreach(ext cpp h)
    if(EXISTS "${SOURCE_DIR}/src/frame/${tool}.${ext}")
      list(APPEND files "${SOURCE_DIR}/src/frame/${tool}.${ext}")
    endif()
  endforeach()
endforeach()
list(SORT files)

# name|regular expression no line of a tool may match
set(rules
  "a capture of its own|(^|[^A-Za-z_])(SetCapture|ReleaseCapture|CaptureMouse|ReleaseMouse|SetViewportCapture|ReleaseViewportCapture|EnterCaptureState|LeaveCaptureState)[(]"
  "the tool entering itself|EnterLocalUil[(][ ]*[A-Za-z_]+[ ]*[)]"
  "a gesture field of its own|(^|[^A-Za-z0-9_])(m_pressSequence|m_family|_takeButton|m_buttonHeld|m_mouseButtonState|m_mouseGrabbed|m_dragging|lastShiftState|m_curModifiers|m_shiftState|m_ctrlState|m_ptStart|m_ptPrev|m_ptCur)([^A-Za-z0-9_]|$)"
  "a modifier field of its own|^[ \t]*(VUX_ShiftState|uint32_t)[ \t]+[A-Za-z_]*([Ss]hift[Ss]tate|[Mm]odifiers|[Cc]trl[Ss]tate)[A-Za-z_]*[ \t]*[^A-Za-z0-9_ \t(,)]"
  "a touch replay by raw kind or phase|[.](kind|phase)[ ]*(==|!=|<|>)")

set(broken 0)
foreach(file IN LISTS files)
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
      string(SUBSTRING "${rule}" ${from} -1 pattern)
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
