# Makes the Windows ZIP with `cpack -G ZIP` into a fresh WORK_DIR, unpacks it
# and checks it: one folder movie-menu-VERSION-win64 that holds LICENSE as
# in the sources, doc/windows-readme.txt as README.txt, and a
# movie-menu.exe, stripped, marked for ASLR and DEP, without a time stamp,
# with its version resource, that passes the golden case GOLDEN_INPUT /
# GOLDEN_EXPECTED (through EMULATOR, when that is given) and needs no DLL
# but the system's own; every entry is dated EPOCH.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND "${CPACK}" -G ZIP -C "${CONFIG}" -B "${WORK_DIR}"
          --config "${BUILD_DIR}/CPackConfig.cmake"
  WORKING_DIRECTORY "${BUILD_DIR}"
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
set(name movie-menu-${VERSION}-win64)
set(zip "${WORK_DIR}/${name}.zip")
if(NOT status EQUAL 0 OR NOT EXISTS "${zip}")
  message(FATAL_ERROR "cpack -G ZIP made no ${zip}:\n${log}")
endif()

set(root "${WORK_DIR}/unpacked")
file(MAKE_DIRECTORY "${root}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${zip}"
  WORKING_DIRECTORY "${root}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${zip}")
endif()
file(GLOB_RECURSE held RELATIVE "${root}" "${root}/*")
list(SORT held)
set(expected "${name}/LICENSE;${name}/README.txt;${name}/movie-menu.exe")
if(NOT held STREQUAL expected)
  message(FATAL_ERROR "${zip} holds '${held}', not '${expected}'")
endif()
foreach(pair "LICENSE=LICENSE" "README.txt=doc/windows-readme.txt")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 packed)
  list(GET pair 1 source)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
    "${root}/${name}/${packed}" "${SOURCE_DIR}/${source}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${packed} in ${zip} is not ${source} of the sources")
  endif()
endforeach()
foreach(file IN LISTS expected)
  file(TIMESTAMP "${root}/${file}" date "%s" UTC)
  if(NOT date STREQUAL EPOCH)
    message(FATAL_ERROR "${file} in ${zip} is dated ${date}, not ${EPOCH}")
  endif()
endforeach()

# Only the DLLs that every Windows has: the C++ runtime is linked in, the C
# runtime is Windows' own msvcrt.dll. The stack protector's guard comes from
# that C runtime (stack_guard_windows.cpp), not from libssp's crypto calls,
# whose ADVAPI32.dll and crypto provider cost every start some 25 ms under
# Wine: ADVAPI32 imported again means they are back.
set(PROGRAM "${root}/${name}/movie-menu.exe")
execute_process(COMMAND "${OBJDUMP}" --private-headers --syms "${PROGRAM}"
  OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" dlls "${headers}")
foreach(dll IN LISTS dlls)
  string(TOLOWER "${dll}" dll)
  if(NOT dll MATCHES "^dll name: (kernel32|advapi32|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\\.dll$")
    message(FATAL_ERROR "${PROGRAM} needs a DLL that Windows does not have: ${dll}")
  endif()
  if(dll MATCHES "advapi32")
    message(FATAL_ERROR "${PROGRAM} imports ADVAPI32.dll: the stack "
      "protector's guard is libssp's again, drawn through crypto calls")
  endif()
endforeach()
# Loaded at a random address, its data not executable (ASLR and DEP).
foreach(flag DYNAMIC_BASE NX_COMPAT)
  if(NOT headers MATCHES "DllCharacteristics[^\n]*\n([\t ]+[A-Z_]+\n)*[\t ]+${flag}\n")
    message(FATAL_ERROR "${PROGRAM} is not marked ${flag}")
  endif()
endforeach()
if(NOT headers MATCHES "SYMBOL TABLE:\n\n*(no symbols|$)")
  message(FATAL_ERROR "${PROGRAM} is not stripped of its symbols")
endif()
# No time stamp: the same sources link to the same bytes.
if(NOT headers MATCHES "\nTime/Date[\t ]+Thu Jan  1 00:00:00 1970\n")
  message(FATAL_ERROR "${PROGRAM} carries a time stamp")
endif()
# Properties, Details: each name of the version resource, then its value.
file(STRINGS "${PROGRAM}" texts ENCODING UTF-16LE)
foreach(pair
    "ProductName=Vidalto Movie Menu"
    "ProductVersion=${VERSION}"
    "FileVersion=${VERSION}"
    "FileDescription=Vidalto Movie Menu: ${DESCRIPTION}"
    "LegalCopyright=Copyright (c) 2026 The Vidalto Movie Menu authors"
    "OriginalFilename=movie-menu.exe")
  string(FIND "${pair}" "=" at)
  string(SUBSTRING "${pair}" 0 ${at} key)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${pair}" ${at} -1 value)
  # The texts as one string, one after another with ";" between them (they
  # are no well-formed list: some hold brackets).
  string(FIND "${texts}" ";${key};${value};" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${PROGRAM}'s version resource has no ${key} "
                        "'${value}'")
  endif()
endforeach()

set(INPUT "${GOLDEN_INPUT}")
set(EXPECTED "${GOLDEN_EXPECTED}")
set(WORK_DIR "${WORK_DIR}/golden")
include("${GOLDEN_RUNNER}")
