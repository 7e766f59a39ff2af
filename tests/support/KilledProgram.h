#pragma once
// A program killed part-way through its work: a child process runs the work, which calls stop() at
// the point where the program is to die; the child waits there until it is killed with SIGKILL.
// Nothing of the child's own clean-up runs, as with a program the system or a user kills.
#include <functional>

#include <csignal>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class KilledProgram {
public:
    using Stop = std::function<void()>;

    explicit KilledProgram(const std::function<void(const Stop& stop)>& work)
    {
        int ready[2] = { -1, -1 };
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            work([signal = ready[1]] {
                if (::write(signal, "s", 1) == 1)
                    for (;;)
                        ::pause();
            });
            ::_exit(1); // the work ended without reaching its stop
        }
        ::close(ready[1]);
        pollfd wait { ready[0], POLLIN, 0 };
        char byte = 0;
        m_stopped = m_pid > 0 && ::poll(&wait, 1, 60000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~KilledProgram() { Kill(); }
    KilledProgram(const KilledProgram&) = delete;
    KilledProgram& operator=(const KilledProgram&) = delete;

    // True once the child waits at its stop.
    bool stopped() const { return m_stopped; }
    void Kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_stopped = false;
};
