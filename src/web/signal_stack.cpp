// The browser's C library declares sigaltstack but has none; a WebAssembly page has no signal
// stacks. The crash reporter asks for one and carries on without it, as on a refusal.

#include <cerrno>
#include <csignal>

extern "C" int sigaltstack(const stack_t*, stack_t*) {
    errno = ENOSYS;
    return -1;
}
