/* A Windows program under wine that runs the host's program of the same name (pdftotext.exe runs
 * /usr/bin/pdftotext): each argument that is a Windows file name (C:\... or C:/...) turned into the
 * host's name of that file, the host program's output and errors passed on to this program's own
 * standard handles, and its exit status returned once it has ended. The tests read printed PDFs
 * with Debian's poppler-utils through it. Built with winegcc (a Winelib program: Windows and
 * Linux calls in one), by tools/windows/run-tests.sh.
 */
#include <windows.h>

#include <errno.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

/* The argument as the host program takes it: a Windows file name as the host's name of the file,
 * anything else as UTF-8. */
static char* HostArgument(const WCHAR* argument)
{
    static char*(CDECL * unix_name)(const WCHAR*) = NULL;
    const int drive
        = (argument[0] >= 'A' && argument[0] <= 'Z') || (argument[0] >= 'a' && argument[0] <= 'z');
    if (drive && argument[1] == ':' && (argument[2] == '\\' || argument[2] == '/')) {
        if (!unix_name)
            unix_name = (void*)GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
        char* name = unix_name ? unix_name(argument) : NULL;
        if (name)
            return name;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, argument, -1, NULL, 0, NULL, NULL);
    char* text = malloc(size);
    WideCharToMultiByte(CP_UTF8, 0, argument, -1, text, size, NULL, NULL);
    return text;
}

/* The host program: /usr/bin/ and this program's own name without ".exe". */
static char* HostProgram(void)
{
    WCHAR module[MAX_PATH];
    GetModuleFileNameW(NULL, module, MAX_PATH);
    WCHAR* name = module;
    WCHAR* dot = NULL;
    for (WCHAR* c = module; *c; ++c) {
        if (*c == '\\' || *c == '/')
            name = c + 1;
        else if (*c == '.')
            dot = c;
    }
    if (dot && dot > name)
        *dot = 0;
    char* tool = HostArgument(name);
    char* program = malloc(strlen(tool) + sizeof "/usr/bin/");
    strcpy(program, "/usr/bin/");
    strcat(program, tool);
    return program;
}

static void PassOn(int from, HANDLE to, int* open)
{
    char buffer[65536];
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got <= 0) {
        *open = 0;
        return;
    }
    DWORD written = 0;
    for (ssize_t done = 0; done < got; done += written) {
        if (!WriteFile(to, buffer + done, (DWORD)(got - done), &written, NULL))
            return;
    }
}

int main(void)
{
    int count = 0;
    WCHAR** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    char** arguments = calloc(count + 1, sizeof(char*));
    arguments[0] = HostProgram();
    for (int i = 1; i < count; ++i)
        arguments[i] = HostArgument(wide[i]);

    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return 127;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t child = 0;
    if (posix_spawn(&child, arguments[0], &actions, NULL, arguments, environ) != 0)
        return 127;
    close(out[1]);
    close(err[1]);

    int outOpen = 1, errOpen = 1;
    while (outOpen || errOpen) {
        struct pollfd wait[2]
            = { { outOpen ? out[0] : -1, POLLIN, 0 }, { errOpen ? err[0] : -1, POLLIN, 0 } };
        if (poll(wait, 2, -1) < 0 && errno != EINTR)
            break;
        if (wait[0].revents)
            PassOn(out[0], GetStdHandle(STD_OUTPUT_HANDLE), &outOpen);
        if (wait[1].revents)
            PassOn(err[0], GetStdHandle(STD_ERROR_HANDLE), &errOpen);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
