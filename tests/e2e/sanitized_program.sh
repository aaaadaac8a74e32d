#!/bin/sh
# A sanitizer build's program as the end-to-end tests start it (CMake writes one small script per
# program that calls this one):
#
#   sanitized_program.sh SUPPRESSIONS KEEP_LOADED PROGRAM [ARGUMENT...]
#
# The sanitizers' settings are set here, not by the test, because several tests start the program
# with an emptied environment, as a desktop launcher does. A sanitizer's report ends the program
# with status 23, which no scenario expects of the program itself.
#
# SUPPRESSIONS names the leaks of third-party libraries (tests/lsan-third-party.supp). KEEP_LOADED
# is the software GL driver, loaded with the program so that it is never unloaded: Mesa unloads its
# driver when the window closes, and the driver's bookkeeping, held in the driver's own variables,
# would then read as leaks in a library no longer there to name (and so to suppress). The runtime
# is not preloaded with it (hence verify_asan_link_order=0), so that the processes the program
# starts (a speech server, say) do not run under it.
supp=$1 keep=$2 program=$3
shift 3
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export ASAN_OPTIONS="exitcode=23:verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:exitcode=23${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
[ -n "$keep" ] && export LD_PRELOAD="$keep${LD_PRELOAD:+:$LD_PRELOAD}"
exec "$program" "$@"
