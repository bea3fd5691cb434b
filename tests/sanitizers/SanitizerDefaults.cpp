// Linked into every program of a sanitizer build (CARGOHAUL_SANITIZE): the options the
// sanitizers start with, so ctest in that build folder runs exactly as CI does. Variables
// such as ASAN_OPTIONS still override them.

#include <cstddef>

extern "C" {

// Any report ends the program with a failure; halt_on_error is the default for ASan already.
// intercept_tls_get_addr=0: GCC 12's LeakSanitizer records a bogus range for a GL driver's
// thread-local block under glibc 2.36 and crashes scanning it at exit (runs without a terminal,
// as in CI). The blocks are still scanned as the heap memory they are.
const char* __asan_default_options() {
    return "halt_on_error=1:detect_leaks=1:intercept_tls_get_addr=0";
}
const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
const char* __lsan_default_options() { return "suppressions=" CARGOHAUL_LSAN_SUPPRESSIONS; }

// SDL unloads the GL driver (and Mesa its DRI module) when a window closes. LeakSanitizer
// scans the memory of loaded libraries for pointers at exit, so whatever an unloaded library's
// globals still held is reported as leaked, in a module it can no longer name or suppress.
// Keeping every library loaded until exit avoids both.
int dlclose(void*) { return 0; }

}  // extern "C"
