// Runs a program, then writes its peak memory in kilobytes to descriptor 3 and exits as the
// program did. Usage: bench_peak_launcher PROGRAM [ARGUMENT...]
//
// A process's peak memory counts the memory of the process it was forked from until it
// starts its program, and a benchmark holding the outputs of earlier runs is larger than
// many of the programs it measures. Forked from this small process instead, a program's
// peak is its own.

#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 127;
    ::fcntl(3, F_SETFD, FD_CLOEXEC);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return 127;
    ::dprintf(3, "%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
