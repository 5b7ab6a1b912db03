# Warnings for everything we compile; CI turns them into errors.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(VELMO_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

if(VELMO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# The libraries the fuzzers reach are built with coverage for the fuzzer and
# the sanitizers it runs under; each library asks for it in its own
# CMakeLists.txt. The fuzz targets add the fuzzer's driver themselves.
function(velmo_fuzz_instrument target)
    if(VELMO_FUZZ_INSTRUMENT)
        target_compile_options(${target} PRIVATE
            -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(${target} INTERFACE -fsanitize=address,undefined)
    endif()
endfunction()
