# Sourced by scripts/test --sanitize, --tsan and scripts/fuzz: how
# AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer and
# ThreadSanitizer report. Every report fails the
# run; only the noise listed in the suppression files beside this one is
# ignored (Qt and Python are not instrumented, so what remains of theirs is
# leaks of their process-lifetime caches). UndefinedBehaviorSanitizer runs
# unrecoverable, where suppressions do not apply.
sanitizers_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# intercept_tls_get_addr=0: the plug-in keeps per-thread state in thread_local
# variables of a module that tests load and unload; LeakSanitizer, following
# those modules' dynamic TLS blocks, then read an unloaded module's block at
# exit and stopped with "Tracer caught signal 11" (about every other run of the
# command tests in parallel). Those blocks hold flags and pointers to string
# literals, never heap memory, so nothing is hidden from the leak check.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1:strict_string_checks=1:halt_on_error=1:intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$sanitizers_dir/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# The embedded Python allocates through malloc instead of its own arenas:
# LeakSanitizer does not scan the arenas' mmap()ed memory, so every block
# that only Python's objects point to would look leaked.
export PYTHONMALLOC=malloc
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:report_error_type=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# ThreadSanitizer: every report fails its test at the end (exit code 66);
# tsan.supp names what Qt, GLib and Python do among their own threads.
export TSAN_OPTIONS="suppressions=$sanitizers_dir/tsan.supp:ignore_noninstrumented_modules=1:second_deadlock_stack=1:print_suppressions=0${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
