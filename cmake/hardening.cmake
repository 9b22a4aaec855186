# Release builds are hardened as distributions build their packages:
# position-independent executables, stack protector and stack clash
# protection, fortified libc calls, control-flow protection and a read-only
# relocation table resolved at start (RELRO, BIND_NOW). Debug builds are left
# alone (fortification needs the optimiser), and so are the sanitizer and fuzz
# builds, whose runtimes bring their own checks.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

option(QX_HARDEN "Harden release builds (PIE, stack protector, fortify, RELRO)" ON)
set(QX_HARDENED OFF)
if(QX_HARDEN AND NOT (QX_SANITIZE OR QX_FUZZ)
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(QX_HARDENED ON)
endif()

if(QX_HARDENED)
  check_pie_supported(LANGUAGES C CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # A compiler that predefines another level would warn at the redefinition.
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3)
  foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "QX_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      add_compile_options(${flag})
    endif()
  endforeach()
  check_linker_flag(CXX "LINKER:-z,relro,-z,now" QX_HAS_RELRO_NOW)
  if(QX_HAS_RELRO_NOW)
    add_link_options("LINKER:-z,relro,-z,now")
  endif()
endif()
