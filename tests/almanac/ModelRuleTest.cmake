# The two models apart: a stray include or link of the precise model fails,
# the allowed ones pass. Run by ctest as
#   cmake -DMODE=includes|links -DQUILLET_SOURCE_DIR=<top> -DWORK=<scratch>
#         [-DGENERATOR=<generator>] -P ModelRuleTest.cmake
# includes: scratch source trees, each with one planted file, through
#           cmake/ModelIncludes.cmake, then this project's own tree;
# links:    tests/almanac/model-links (the project's link graph in small)
#           with one extra link each, through cmake/ModelLinks.cmake.
# Each case names the text the fault must show, or "" when it must pass.
cmake_minimum_required(VERSION 3.22)

set(failures 0)
# Checks one run's outcome: `expected` "" for a pass, else a text the
# fault's message must contain.
function(expect_outcome name rc output expected)
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
  string(REGEX REPLACE "[ \t\r\n]+" " " wanted "${expected}")
  set(before ${failures})
  if(expected STREQUAL "")
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${name}: refused, should pass:\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(rc EQUAL 0)
    message(SEND_ERROR "${name}: passed, should be refused naming '${expected}'")
    math(EXPR failures "${failures} + 1")
  else()
    string(FIND "${flat}" "${wanted}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${name}: refused without naming '${expected}':\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
  set(failures ${failures} PARENT_SCOPE)
  if(failures EQUAL before)
    message(STATUS "${name}: ok")
  endif()
endfunction()

if(MODE STREQUAL "includes")
  # case name | file planted | its text | what the refusal names ("" = passes)
  set(cases
    "clean|report/Clean.cpp|#include \"report/Formats.h\"\n// the sky events are in ephemeris/Events.h, not here\n|"
    "report|report/Stray.cpp|#include \"ephemeris/Events.h\"\n|report/Stray.cpp: #include \"ephemeris/Events.h\""
    "astro, angle brackets and spaces|astro/Stray.h|  #  include <ephemeris/Bodies.h>\n|astro/Stray.h: #  include <ephemeris/Bodies.h>"
    "platform, a subfolder|platform/posix/Stray.cpp|#include \"ephemeris/TimeScales.h\"\n|platform/posix/Stray.cpp"
    "shell|shell/Stray.cpp|#include \"ephemeris/Events.h\"\n|shell/Stray.cpp"
    "a front end in a new folder|ui-qt/Stray.cpp|#include \"ephemeris/Events.h\"\n|ui-qt/Stray.cpp"
    "location reaching up to the almanac|location/Stray.cpp|#include \"almanac/Almanac.h\"\n|location/Stray.cpp: #include \"almanac/Almanac.h\""
    "report reaching up to the almanac|report/Stray.h|#include \"almanac/SkyEvents.h\"\n|report/Stray.h"
    "ephemeris reaching the almanac|ephemeris/Stray.cpp|#include \"almanac/SkyEvents.h\"\n|ephemeris/Stray.cpp"
    "ephemeris reaching the rows|ephemeris/Stray.h|#include \"report/Formats.h\"\n|ephemeris/Stray.h"
    "report reaching up to the chart|report/Stray.cpp|#include \"chart/DayChart.h\"\n|report/Stray.cpp: #include \"chart/DayChart.h\""
    "the display list reaching up to the almanac|drawing/Stray.h|#include \"almanac/MonthDrawing.h\"\n|drawing/Stray.h: #include \"almanac/MonthDrawing.h\""
    "the display list reaching up to the chart|drawing/Stray.cpp|#include \"chart/DayChart.h\"\n|drawing/Stray.cpp"
    "the almanac drawing its pictures|almanac/MonthDrawing.h|#include \"drawing/Drawing.h\"\n|"
    "ephemeris reaching the chart|ephemeris/Stray.cpp|#include \"chart/DayChart.h\"\n|ephemeris/Stray.cpp"
    "the terminal drawing the chart|cli/Chart.h|#include \"chart/DayChartDrawing.h\"\n|"
    "the almanac itself|almanac/SkyEvents.h|#include \"ephemeris/Events.h\"\n|"
    "the terminal through the almanac|cli/SkyEvents.h|#include \"almanac/SkyEvents.h\"\n|"
    "the precise model's own tests|tests/ephemeris/ModelTest.cpp|#include \"ephemeris/Bodies.h\"\n|"
    "a build folder|build-x/moc/Stray.cpp|#include \"ephemeris/Events.h\"\n|"
    "a core folder gone|-|-|report/: folder missing")
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 file)
    list(GET fields 2 text)
    list(LENGTH fields n)
    set(expected "")
    if(n GREATER 3)
      list(GET fields 3 expected)
    endif()
    set(tree ${WORK}/includes)
    file(REMOVE_RECURSE ${tree})
    foreach(folder constants i18n astro location platform resources report drawing ephemeris almanac cli shell tests)
      file(WRITE ${tree}/${folder}/Plain.h "#pragma once\n#include <string>\n")
    endforeach()
    file(WRITE ${tree}/build-x/CMakeCache.txt "")
    if(file STREQUAL "-")
      file(REMOVE_RECURSE ${tree}/report)
    else()
      file(WRITE ${tree}/${file} "${text}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree}
                            -P ${QUILLET_SOURCE_DIR}/cmake/ModelIncludes.cmake
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    expect_outcome("${name}" "${rc}" "${out}" "${expected}")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${QUILLET_SOURCE_DIR}
                          -P ${QUILLET_SOURCE_DIR}/cmake/ModelIncludes.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  expect_outcome("this project's sources" "${rc}" "${out}" "")
elseif(MODE STREQUAL "links")
  # case name | extra links | what the refusal names ("" = passes)
  set(cases
    "the project's links|-|"
    "report links ephemeris|report>ephemeris|report -> ephemeris"
    "report reaches it through location|location>ephemeris|report -> location -> ephemeris"
    "report reaches the almanac through astro|astro>almanac|report -> astro -> almanac"
    "shell links ephemeris beside the almanac|shell>ephemeris|shell -> ephemeris (link almanac instead)"
    "a front end links ephemeris|ui_qt>ephemeris|ui_qt -> ephemeris (link almanac instead)"
    "ephemeris links the rows|ephemeris>report|ephemeris -> report"
    "a front end links the almanac|ui_qt>almanac|"
    "report links the chart|report>chart|report -> chart"
    "ephemeris reaches the chart|ephemeris>chart|ephemeris -> chart"
    "a front end links the chart|ui_qt>chart|"
    "the display list links the almanac|drawing>almanac|drawing -> almanac"
    "the display list reaches the chart through report|report>chart|drawing -> report -> chart")
  set(generator_args)
  if(GENERATOR)
    set(generator_args -G ${GENERATOR})
  endif()
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 extra)
    list(LENGTH fields n)
    set(expected "")
    if(n GREATER 2)
      list(GET fields 2 expected)
    endif()
    if(extra STREQUAL "-")
      set(extra "")
    endif()
    # One scratch build folder for every case: the compiler is probed once.
    execute_process(COMMAND ${CMAKE_COMMAND} ${generator_args}
                            -S ${QUILLET_SOURCE_DIR}/tests/almanac/model-links -B ${WORK}/links
                            -DQUILLET_SOURCE_DIR=${QUILLET_SOURCE_DIR} -DEXTRA=${extra}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    expect_outcome("${name}" "${rc}" "${out}" "${expected}")
  endforeach()
else()
  message(FATAL_ERROR "MODE must be includes or links")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) wrong")
endif()
