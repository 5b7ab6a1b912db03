# Writes a ctest script with one test for each suite of a GoogleTest
# executable, which runs the suite's cases in one process. Run after the
# executable is built:
#   cmake -D EXECUTABLE=... -D PREFIX=... -D OUTPUT=... -P ListTestSuites.cmake
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listed RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed: ${result}")
endif()
string(REPLACE ";" "," listed "${listed}")
string(REPLACE "\n" ";" lines "${listed}")
set(script "")
foreach(line IN LISTS lines)
    # A suite's line starts in the first column: "Suite." or "Values/Suite.  # ..."
    if(line MATCHES "^([^ ]+)\\.")
        set(test "${PREFIX}${CMAKE_MATCH_1}")
        string(APPEND script
            "add_test([==[${test}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${CMAKE_MATCH_1}.*]==])\n"
            "set_tests_properties([==[${test}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
    endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
