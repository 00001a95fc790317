/* Starts a program and watches the X server for its first window: reports the time from exec to
 * the window being mapped and to its first drawing, the peak memory the program had reached by
 * then and over its whole life, and then asks the window to close as a window manager would.
 * Drawing is seen through the Damage extension, so the program under test needs no hook of its own.
 *
 * usage: startup-probe [--timeout SECONDS] PROGRAM [ARGUMENT...]
 * prints: map_ms=… paint_ms=… cpu_shown_ms=… hwm_kb=… maxrss_kb=… close_ms=… cpu_ms=… status=…
 * (times from exec, CPU time up to the first drawing and over the whole run, peak memory then and
 * over the whole run, time from the close request to the end)
 * exit status 0 when the window appeared and the program then ended by itself; 2 otherwise. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* Windows of other clients may vanish between an event and our request about them. */
static int ignore_x_errors(Display* dpy, XErrorEvent* ev) {
    (void)dpy;
    (void)ev;
    return 0;
}

static long window_pid(Display* dpy, Window w, Atom net_wm_pid) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data != NULL && count == 1 && format == 32)
        pid = (long)*(unsigned long*)data;
    if (data != NULL) XFree(data);
    return pid;
}

static long status_kb(pid_t pid, const char* field) {
    char path[64];
    char line[256];
    long value = -1;
    size_t len = strlen(field);
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (f == NULL) return -1;
    while (fgets(line, sizeof line, f) != NULL) {
        if (strncmp(line, field, len) == 0 && line[len] == ':') {
            value = strtol(line + len + 1, NULL, 10);
            break;
        }
    }
    fclose(f);
    return value;
}

/* CPU time of all the process's threads so far, in milliseconds, from the scheduler's own
 * nanosecond counters (the tick-based counters of /proc/PID/stat are too coarse here). */
static double cpu_ms_so_far(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (tasks == NULL) return -1;
    double total_ns = 0;
    struct dirent* entry;
    while ((entry = readdir(tasks)) != NULL) {
        if (entry->d_name[0] == '.') continue;
        char stat_path[sizeof path + sizeof entry->d_name + 16];
        snprintf(stat_path, sizeof stat_path, "%s/%s/schedstat", path, entry->d_name);
        FILE* f = fopen(stat_path, "r");
        if (f == NULL) continue;
        unsigned long long run_ns = 0;
        if (fscanf(f, "%llu", &run_ns) == 1) total_ns += (double)run_ns;
        fclose(f);
    }
    closedir(tasks);
    return total_ns / 1e6;
}

static void send_delete_window(Display* dpy, Window w) {
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, w, False, NoEventMask, &ev);
    XFlush(dpy);
}

int main(int argc, char** argv) {
    double timeout_ms = 30000;
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "--timeout") == 0) {
        timeout_ms = atof(argv[2]) * 1e3;
        first = 3;
    }
    if (first >= argc) {
        fprintf(stderr, "usage: startup-probe [--timeout SECONDS] PROGRAM [ARGUMENT...]\n");
        return 2;
    }

    Display* dpy = XOpenDisplay(NULL);
    if (dpy == NULL) {
        fprintf(stderr, "startup-probe: cannot open the X display\n");
        return 2;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        fprintf(stderr, "startup-probe: the X server has no Damage extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_x_errors);
    const Atom net_wm_pid = XInternAtom(dpy, "_NET_WM_PID", False);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child < 0) {
        perror("startup-probe: fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(dpy));
        execvp(argv[first], argv + first);
        fprintf(stderr, "startup-probe: cannot start %s: %s\n", argv[first], strerror(errno));
        _exit(127);
    }

    Window shown = None;
    double map_ms = -1, paint_ms = -1, close_ms = -1;
    long hwm_kb = -1;
    double cpu_shown_ms = -1;
    int status = 0;
    int exited = 0;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);

    while (!exited) {
        const double elapsed = now_ms() - start;
        if (elapsed > timeout_ms) break;
        pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) {
            exited = 1;
            break;
        }
        while (XPending(dpy) > 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
                /* Watch every new top-level window from its creation, so no drawing is missed. */
                XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (ev.type == MapNotify && shown == None && !ev.xmap.override_redirect &&
                       window_pid(dpy, ev.xmap.window, net_wm_pid) == (long)child) {
                shown = ev.xmap.window;
                map_ms = now_ms() - start;
            } else if (ev.type == damage_event + XDamageNotify && shown != None && paint_ms < 0 &&
                       ((XDamageNotifyEvent*)&ev)->drawable == shown) {
                paint_ms = now_ms() - start;
                hwm_kb = status_kb(child, "VmHWM");
                cpu_shown_ms = cpu_ms_so_far(child);
                close_ms = now_ms();
                send_delete_window(dpy, shown);
            }
        }
        struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&pfd, 1, 5);
    }

    if (!exited) {
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
        fprintf(stderr, "startup-probe: %s did not %s within %.0f s; killed\n", argv[first],
                paint_ms < 0 ? "show its window" : "end after the close request", timeout_ms / 1e3);
    }
    if (close_ms >= 0 && exited)
        close_ms = now_ms() - close_ms;
    else
        close_ms = -1;
    const double cpu_ms = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                          (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    printf(
        "map_ms=%.2f paint_ms=%.2f cpu_shown_ms=%.2f hwm_kb=%ld maxrss_kb=%ld close_ms=%.2f "
        "cpu_ms=%.2f "
        "status=%d\n",
        map_ms, paint_ms, cpu_shown_ms, hwm_kb, usage.ru_maxrss, close_ms, cpu_ms,
        WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    XCloseDisplay(dpy);
    return (exited && paint_ms >= 0) ? 0 : 2;
}
