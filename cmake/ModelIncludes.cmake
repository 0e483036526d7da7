# The two models apart, by what the sources include (run as a script:
# cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P ModelIncludes.cmake).
#
# The design's model gives the 31 rows (report/) and the almanac; our precise
# model (ephemeris/) gives the sky events. Only almanac/ joins the two, so:
#   - no source outside almanac/, ephemeris/ and tests/ includes "ephemeris/"
#     (the front ends and the terminal reach the sky events through almanac/);
#   - no source of the core below the almanac (constants/, i18n/, astro/, location/, platform/,
#     resources/, report/, drawing/: the pictures' display list) or of the
#     precise model includes "almanac/" or
#     "chart/" (the pictures drawn over the almanac), and
#     the precise model includes nothing of report/.
# Every folder that is not one of these is held to the first rule, so a new
# or renamed front end is covered without a change here. A folder holding a
# CMakeCache.txt is a build folder and is left out.
#
# Include directories are the project's top for every target, so a compiler
# would accept a stray include: this scan is what refuses it. The build runs
# it before the report library (CMakeLists.txt), and ctest runs it too.
cmake_minimum_required(VERSION 3.22)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "ModelIncludes.cmake: SOURCE_DIR not given")
endif()

set(below_almanac constants i18n astro location platform resources report drawing)
set(may_include_ephemeris almanac ephemeris tests)
set(include_regex "^[ \t]*#[ \t]*include[ \t]*[<\"]")

set(faults "")

# Appends to `faults` every include of one of `prefixes` (folder names)
# in the sources under `folder`.
function(scan_folder folder prefixes)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hpp ${SOURCE_DIR}/${folder}/*.c
       ${SOURCE_DIR}/${folder}/*.cc ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.rc)
  string(REPLACE ";" "|" alternatives "${prefixes}")
  set(found "")
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "${include_regex}(${alternatives})/")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      list(APPEND found "${source}: ${line}")
    endforeach()
  endforeach()
  set(faults ${faults} ${found} PARENT_SCOPE)
endfunction()

# Rule 1: the precise model only from almanac/ (and its own folder, and tests/).
file(GLOB top_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder IN LISTS top_folders)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder} OR folder MATCHES "^\\."
     OR EXISTS ${SOURCE_DIR}/${folder}/CMakeCache.txt)
    continue()
  endif()
  if(folder IN_LIST may_include_ephemeris)
    continue()
  endif()
  scan_folder(${folder} ephemeris)
endforeach()

# Rule 2: nothing below the almanac reaches up to it; the precise model stands
# alone.
foreach(folder IN LISTS below_almanac ITEMS ephemeris)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    # A moved or renamed core folder must move here too, or it goes unchecked.
    list(APPEND faults "${folder}/: folder missing (rename it in cmake/ModelIncludes.cmake)")
    continue()
  endif()
endforeach()
foreach(folder IN LISTS below_almanac)
  if(IS_DIRECTORY ${SOURCE_DIR}/${folder})
    scan_folder(${folder} "almanac;chart")
  endif()
endforeach()
if(IS_DIRECTORY ${SOURCE_DIR}/ephemeris)
  scan_folder(ephemeris "almanac;chart;report")
endif()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Only almanac/ includes the precise model (ephemeris/), and nothing "
          "below the almanac includes almanac/:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
