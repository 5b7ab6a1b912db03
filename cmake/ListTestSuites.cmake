# Writes a ctest script with one test for each suite of a GoogleTest
# executable, which runs the suite's cases in one process; the suites named
# in SLOW (separated by commas) are labelled slow. Run once the executable
# is built:
#   cmake -D EXECUTABLE=... -D PREFIX=... -D OUTPUT=... [-D SLOW=...] -P ListTestSuites.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listed RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed: ${result}")
endif()
string(REPLACE "," ";" slow "${SLOW}")
string(REPLACE ";" "," listed "${listed}")
string(REPLACE "\n" ";" lines "${listed}")
set(script "")
foreach(line IN LISTS lines)
    # A suite's line starts in the first column: "Suite." or "Values/Suite.  # ..."
    if(NOT line MATCHES "^([^ ]+)\\.")
        continue()
    endif()
    set(suite "${CMAKE_MATCH_1}")
    set(test "${PREFIX}${suite}")
    set(labels "")
    if(suite IN_LIST slow)
        set(labels " LABELS slow")
    endif()
    string(APPEND script
        "add_test([==[${test}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${test}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen${labels})\n")
endforeach()
file(WRITE "${OUTPUT}" "${script}")
