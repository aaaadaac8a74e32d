#!/bin/sh
# A sanitizer build's program as the end-to-end tests start it (CMake writes small scripts per
# program that call this one):
#
#   sanitized_program.sh SUPPRESSIONS KEEP_LOADED STACKS PROGRAM [ARGUMENT...]
#
# The sanitizers' settings are set here, not by the test, because several tests start the program
# with an emptied environment, as a desktop launcher does. A sanitizer's report ends the program
# with status 23, which no scenario expects of the program itself.
#
# SUPPRESSIONS names the leaks of third-party libraries (tests/lsan-third-party.supp). KEEP_LOADED
# lists, colon-separated, libraries loaded with the program so that they are never unloaded: Mesa
# unloads its GL driver when the window closes (and on Wayland its EGL platform, and libdecor its
# plugin), and their bookkeeping, held in their own variables, would then read as leaks in a
# library no longer there to name (and so to suppress). The runtime is not preloaded with them
# (hence verify_asan_link_order=0), so that the processes the program starts (a speech server,
# say) do not run under it.
#
# STACKS is "fast" or "whole". Fast, an allocation's stack ends at the first library built
# without frame pointers, so a suppression can name only the library that allocated. Whole, the
# unwinder reads each library's unwind tables, and a suppression can name a function of libdecor
# or libwayland that SDL called on the way: the Wayland tests need that, since SDL's own leaks
# there would otherwise read as any of ours made through SDL. It needs Mesa's softpipe rather
# than llvmpipe, whose code generator registers its unwind tables under the lock the unwinder
# takes, and so deadlocks the first allocation it makes there.
supp=$1 keep=$2 stacks=$3 program=$4
shift 4
asan_options="exitcode=23:verify_asan_link_order=0"
if [ "$stacks" = whole ]; then
  asan_options="$asan_options:fast_unwind_on_malloc=0"
  export GALLIUM_DRIVER=softpipe
fi
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export ASAN_OPTIONS="$asan_options${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:exitcode=23${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
[ -n "$keep" ] && export LD_PRELOAD="$keep${LD_PRELOAD:+:$LD_PRELOAD}"
exec "$program" "$@"
