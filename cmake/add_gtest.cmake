# qx_add_gtest(NAME SOURCES file... [LIBRARIES target...]
#              [DEFINITIONS definition...] [DEPENDS target...]
#              [DISCOVERY_TIMEOUT seconds] [PROPERTIES name value...])
#
# A GoogleTest program NAME of the sources, linked with the libraries and
# GTest::gtest_main; the definitions are its compile definitions, the
# targets in DEPENDS are built before it. Its tests are found with
# gtest_discover_tests, which gets the discovery timeout and the test
# properties (ENVIRONMENT, LABELS, TIMEOUT ...).
function(qx_add_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DISCOVERY_TIMEOUT"
                        "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;PROPERTIES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "qx_add_gtest(${name}): needs SOURCES, "
            "does not know ${arg_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  if(arg_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  endif()
  if(arg_DEPENDS)
    add_dependencies(${name} ${arg_DEPENDS})
  endif()
  set(discovery)
  if(arg_DISCOVERY_TIMEOUT)
    list(APPEND discovery DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT})
  endif()
  if(arg_PROPERTIES)
    list(APPEND discovery PROPERTIES ${arg_PROPERTIES})
  endif()
  gtest_discover_tests(${name} ${discovery})
endfunction()
