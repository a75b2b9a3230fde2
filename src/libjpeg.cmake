# libjpeg (libjpeg-turbo) decodes the About picture. Debian ships no Windows build of it, so the
# build makes one: Debian's source package, cross-built as a static library for the architecture
# of this build tree, with the same toolchain file. Done once at configure time and kept in the
# build tree; later configures and builds find it there and cost nothing.

set(LIBJPEG_ROOT ${CMAKE_BINARY_DIR}/libjpeg)
set(LIBJPEG_PREFIX ${LIBJPEG_ROOT}/install)
set(LIBJPEG_LIBRARY ${LIBJPEG_PREFIX}/lib/libjpeg.a)
set(LIBJPEG_STAMP ${LIBJPEG_ROOT}/toolchain.txt)

get_filename_component(_libjpeg_toolchain "${CMAKE_TOOLCHAIN_FILE}" ABSOLUTE)

# Built for size, and for the Pentium in the 32-bit program (which must run on any CPU that
# Windows 2000 and XP run on: no instruction above i586). Baseline and progressive Huffman
# decoding stay; arithmetic coding goes (rare, and our picture is baseline). No forced
# inlining, no getenv (JPEGMEM) and msvcrt's own sprintf/fprintf instead of mingw's printf family.
# C code that nothing unwinds needs no unwind tables in the 32-bit program. Each function and
# datum in a section of its own, so that the program's link drops what the decoder never calls.
set(_libjpeg_cflags "-DNO_GETENV -D__USE_MINGW_ANSI_STDIO=0 -ffunction-sections -fdata-sections")
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  string(PREPEND _libjpeg_cflags "-march=i586 -fno-asynchronous-unwind-tables ")
endif()
set(_libjpeg_options
    -DCMAKE_BUILD_TYPE=MinSizeRel
    "-DCMAKE_C_FLAGS=${_libjpeg_cflags}"
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    -DFORCE_INLINE=OFF -DWITH_ARITH_DEC=OFF -DWITH_ARITH_ENC=OFF)
# Only the decoder that the About picture needs: baseline, progressive and restart-marker
# decoding, with the accurate integer IDCT (the default; the fast one changes most pixels) and
# fancy upsampling, at full size. Out go output scaling (scale_num/scale_denom), merged
# upsampling, colour quantisation (quantize_colors), block smoothing, the fast and float DCTs
# and jpeg_save_markers(). jmorecfg.h defines every switch unconditionally, so a -U on the
# command line does nothing: the unpacked copy is edited before configuring, and each line must
# be found as written, or the build stops.
set(_libjpeg_switches_off
    IDCT_SCALING_SUPPORTED UPSAMPLE_MERGING_SUPPORTED
    QUANT_1PASS_SUPPORTED QUANT_2PASS_SUPPORTED BLOCK_SMOOTHING_SUPPORTED
    DCT_IFAST_SUPPORTED DCT_FLOAT_SUPPORTED SAVE_MARKERS_SUPPORTED)

# Cuts from libjpeg's sources of what the program never asks for. Each is a stretch of one
# source file, from a first text (cut) to a second (kept), each found exactly once as written,
# or the build stops: this libjpeg is not the one these cuts were made for.
# - RGB565 output: the program asks for 24-bit BGR only (JCS_EXT_BGR). Asked for, RGB565 now
#   gets libjpeg's "conversion not implemented" error, like any other space it cannot make.
set(_libjpeg_cuts rgb565)
function(_libjpeg_cut file from to)
  file(READ ${file} text)
  string(FIND "${text}" "${from}" start)
  string(FIND "${text}" "${from}" last REVERSE)
  if(start EQUAL -1 OR NOT start EQUAL last)
    message(FATAL_ERROR "libjpeg: ${file} does not hold this text exactly once, so it is not "
                        "the source this build knows how to cut:\n${from}")
  endif()
  string(SUBSTRING "${text}" ${start} -1 rest)
  string(FIND "${rest}" "${to}" length)
  if(length EQUAL -1)
    message(FATAL_ERROR "libjpeg: ${file} does not hold this text after the cut's start, so it "
                        "is not the source this build knows how to cut:\n${to}")
  endif()
  string(SUBSTRING "${text}" 0 ${start} head)
  string(SUBSTRING "${rest}" ${length} -1 tail)
  file(WRITE ${file} "${head}${tail}")
endfunction()
function(_libjpeg_cut_sources src)
  # The RGB565 case of jinit_color_deconverter(); its converters are then called by nothing.
  _libjpeg_cut(${src}/jdcolor.c
               "  case JCS_RGB565:\n    cinfo->out_color_components = 3;\n    if (cinfo->dither_mode == JDITHER_NONE) {\n"
               "  case JCS_CMYK:\n    cinfo->out_color_components = 4;\n")
endfunction()

# The stamp names everything the library is built with: a change rebuilds it. The toolchain
# by its content, not its path, so that a copy of the tree elsewhere can use the same library.
file(SHA256 "${_libjpeg_toolchain}" _libjpeg_toolchain_hash)
set(_libjpeg_wanted
    "${_libjpeg_toolchain_hash} ${CMAKE_SYSTEM_PROCESSOR} ${_libjpeg_options} off: ${_libjpeg_switches_off}")
string(APPEND _libjpeg_wanted " cut: ${_libjpeg_cuts}")
set(_libjpeg_have "")
if(EXISTS ${LIBJPEG_STAMP})
  file(READ ${LIBJPEG_STAMP} _libjpeg_have)
endif()

function(_libjpeg_run what)
  execute_process(COMMAND ${ARGN}
                  RESULT_VARIABLE rc
                  OUTPUT_FILE ${LIBJPEG_ROOT}/${what}.log
                  ERROR_FILE ${LIBJPEG_ROOT}/${what}.log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "libjpeg: ${what} failed (${rc}); see ${LIBJPEG_ROOT}/${what}.log")
  endif()
endfunction()

if(NOT EXISTS ${LIBJPEG_LIBRARY} OR NOT _libjpeg_have STREQUAL _libjpeg_wanted)
  message(STATUS "libjpeg: building libjpeg-turbo for ${CMAKE_SYSTEM_PROCESSOR}")
  file(REMOVE_RECURSE ${LIBJPEG_ROOT})
  file(MAKE_DIRECTORY ${LIBJPEG_ROOT}/source)

  # The source package, unpacked with Debian's patches applied (needs a deb-src entry and
  # dpkg-dev, both of which scripts/setup provides).
  execute_process(COMMAND apt-get source libjpeg-turbo
                  WORKING_DIRECTORY ${LIBJPEG_ROOT}/source
                  RESULT_VARIABLE rc
                  OUTPUT_FILE ${LIBJPEG_ROOT}/source.log
                  ERROR_FILE ${LIBJPEG_ROOT}/source.log)
  file(GLOB _libjpeg_src LIST_DIRECTORIES true ${LIBJPEG_ROOT}/source/libjpeg-turbo-*)
  list(FILTER _libjpeg_src EXCLUDE REGEX "\\.(gz|xz|bz2|dsc)$")
  if(NOT rc EQUAL 0 OR NOT _libjpeg_src)
    message(FATAL_ERROR "libjpeg: apt-get source libjpeg-turbo failed; see ${LIBJPEG_ROOT}/source.log")
  endif()
  list(GET _libjpeg_src 0 _libjpeg_src)

  set(_libjpeg_cfg ${_libjpeg_src}/jmorecfg.h)
  file(READ ${_libjpeg_cfg} _libjpeg_text)
  foreach(switch ${_libjpeg_switches_off})
    string(REGEX MATCHALL "\n#define ${switch}[ \t]" _libjpeg_found "${_libjpeg_text}")
    list(LENGTH _libjpeg_found _libjpeg_count)
    if(NOT _libjpeg_count EQUAL 1)
      message(FATAL_ERROR "libjpeg: ${_libjpeg_cfg} has ${_libjpeg_count} lines "
                          "'#define ${switch}', not one: this libjpeg's configuration header is "
                          "not the one this build knows how to edit")
    endif()
    string(REGEX REPLACE "\n#define ${switch}([ \t])" "\n#undef  ${switch}\\1"
           _libjpeg_text "${_libjpeg_text}")
  endforeach()
  file(WRITE ${_libjpeg_cfg} "${_libjpeg_text}")

  _libjpeg_cut_sources(${_libjpeg_src})

  # Only the static library: no shared one, no TurboJPEG API, no SIMD (which needs nasm).
  _libjpeg_run(configure ${CMAKE_COMMAND} -S ${_libjpeg_src} -B ${LIBJPEG_ROOT}/build
               -G ${CMAKE_GENERATOR}
               -DCMAKE_TOOLCHAIN_FILE=${_libjpeg_toolchain}
               -DCMAKE_INSTALL_PREFIX=${LIBJPEG_PREFIX}
               ${_libjpeg_options})
  _libjpeg_run(build ${CMAKE_COMMAND} --build ${LIBJPEG_ROOT}/build)
  _libjpeg_run(install ${CMAKE_COMMAND} --install ${LIBJPEG_ROOT}/build)
  file(WRITE ${LIBJPEG_STAMP} "${_libjpeg_wanted}")
endif()

add_library(libjpeg STATIC IMPORTED GLOBAL)
set_target_properties(libjpeg PROPERTIES
                      IMPORTED_LOCATION ${LIBJPEG_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${LIBJPEG_PREFIX}/include)
target_link_libraries(karvel_core PUBLIC libjpeg)

# libjpeg-turbo's own test pictures (in its source package), for the test that compares what
# this library decodes with what the full library decodes.
file(GLOB _libjpeg_testimages LIST_DIRECTORIES true ${LIBJPEG_ROOT}/source/libjpeg-turbo-*/testimages)
set(LIBJPEG_TESTIMAGES "${_libjpeg_testimages}" CACHE INTERNAL "libjpeg-turbo's test pictures")
