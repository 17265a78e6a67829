// child_peak PROGRAM [ARGUMENTS...]: runs the program as a child of its own
// and prints "STATUS NANOSECONDS PEAK_KIB CPU_NANOSECONDS" once it has
// ended: its exit status (-1 when a signal ended it), the time from its
// start to its end, its peak resident memory and the processor time it
// took (user and system; on a busy machine a steadier figure than the
// time). A small process of its own, so that the
// peak is the program's: a child forked by a larger process would be
// charged that process's memory as it was when the child was forked.
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        execv(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    pid_t ended;
    while ((ended = wait4(child, &status, 0, &usage)) < 0 && errno == EINTR) {
    }
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    if (ended != child) {
        std::perror("wait4");
        return 2;
    }
    const long long nanoseconds =
        (long long)(end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec);
    const auto cpu = [](const timeval &time) { return (long long)time.tv_sec * 1000000000LL + time.tv_usec * 1000LL; };
    std::printf("%d %lld %ld %lld\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1, nanoseconds, usage.ru_maxrss,
                cpu(usage.ru_utime) + cpu(usage.ru_stime));
    return 0;
}
