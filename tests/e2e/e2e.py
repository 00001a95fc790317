#!/usr/bin/env python3
"""Runs the real quorvex executable as a user would, under an X server of its own.

Each case installs a copy of the executable in a fresh folder with its own Config.ini and a
language file whose caption is found nowhere else, starts it, finds its window by that caption,
closes it and checks that the process ends promptly and cleanly. Every wait is bounded: a program
that does not show its window or does not end is killed and the case fails.

usage: e2e.py --case {escape,wm-delete,no-display,window-manager} --quorvex PATH --wm-delete-window PATH --out DIR
"""
import argparse
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

CAPTION = "Quorvex fixture caption 7Q"
DECOY_CAPTION = "Decoy caption: read from the wrong folder"
SHOW_TIMEOUT = 60  # seconds; generous, the sanitizer build starts slowly on a busy machine
EXIT_TIMEOUT = 20
SCREEN = (1280, 800)
SANITIZER_MARKS = ("AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:")


class Failure(Exception):
    """A case's finding, reported as one message rather than as a traceback."""


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def install(folder, quorvex):
    """A folder holding a copy of the program, its Config.ini and the fixture language file."""
    os.makedirs(folder)
    shutil.copy2(quorvex, os.path.join(folder, "quorvex"))
    write(os.path.join(folder, "Config.ini"), "[themes]\nSolution=Fixture\n")
    write(os.path.join(folder, "Fixture.lang"),
          f"[String]\nQuorvex.Title={CAPTION}\nQuorvex.Resolution=Fixture resolution\n"
          "Quorvax.Calculate=Fixture calculate\n")
    return os.path.join(folder, "quorvex")


def decoy(folder):
    """A folder whose settings a program that looks in the wrong place would pick up."""
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "Config.ini"), "[themes]\nSolution=Fixture\n")
    for language in ("Fixture", "English"):
        write(os.path.join(folder, f"{language}.lang"), f"[String]\nQuorvex.Title={DECOY_CAPTION}\n")


def launch_xvfb(log):
    """Starts Xvfb on the first display number it finds free; returns (process, display)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        # -noreset: without it the server resets whenever its last client leaves, and a program that
        # connects during the reset is refused (the program under test connects twice as it starts).
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=log, stderr=subprocess.STDOUT)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 30
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    return xvfb, (":" + number.decode().strip()) if number.endswith(b"\n") else None


def serves_display(xvfb, display):
    """Whether `xvfb` is alive and answers on the display it reported."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and xvfb.poll() is None:
        answer = subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, timeout=30)
        if answer.returncode == 0 and xvfb.poll() is None:
            return True
        time.sleep(0.1)
    return False


def start_xvfb(log_path):
    """An X server of this test's own, on a display number that it picks itself, so tests running
    side by side do not collide."""
    with open(log_path, "w") as log:
        for attempt in range(5):
            xvfb, display = launch_xvfb(log)
            if display is not None and serves_display(xvfb, display):
                return xvfb, display
            log.write(f"-- attempt {attempt + 1} gave {display}, which this server does not serve\n")
            log.flush()
            stop_xvfb(xvfb)
            time.sleep(0.5)
    raise Failure("no X server of its own after 5 attempts")


def stop_xvfb(xvfb):
    xvfb.terminate()
    try:
        xvfb.wait(timeout=10)
    except subprocess.TimeoutExpired:
        xvfb.kill()
        xvfb.wait(timeout=10)


def tool(args, env, timeout=30):
    """Runs a helper (xdotool, import, ...) with a bound on its run time; returns its stdout."""
    try:
        run = subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"{args[0]} did not finish within {timeout} s: {' '.join(args)}")
    if run.returncode != 0:
        raise Failure(f"{' '.join(args)} failed ({run.returncode}): {run.stderr.strip()}")
    return run.stdout


class App:
    """One run of the program, its output kept in a log file."""

    def __init__(self, argv, cwd, env, log_path):
        self.log_path = log_path
        self.log = open(log_path, "w+")
        self.proc = subprocess.Popen(argv, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=subprocess.STDOUT, start_new_session=True)

    def output(self):
        self.log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def kill(self):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait(timeout=EXIT_TIMEOUT)

    def wait_exit(self, what):
        """The program must end by itself within EXIT_TIMEOUT after `what`, with no sanitizer report."""
        try:
            self.proc.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.kill()
            raise Failure(f"still running {EXIT_TIMEOUT} s after {what}; killed\n{self.output()}")
        text = self.output()
        if any(mark in text for mark in SANITIZER_MARKS):
            raise Failure(f"sanitizer report after {what}:\n{text}")
        if self.proc.returncode != 0:
            raise Failure(f"exit status {self.proc.returncode} after {what}\n{text}")


def find_window(app, env, wanted=CAPTION):
    """The id of the program's visible window with the fixture caption; fails early if it dies."""
    deadline = time.monotonic() + SHOW_TIMEOUT
    while time.monotonic() < deadline:
        if app.proc.poll() is not None:
            raise Failure(f"ended with status {app.proc.returncode} before showing its window\n{app.output()}")
        pids = {str(app.proc.pid)}
        for caption, wrong in ((wanted, False), (DECOY_CAPTION, True)):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(caption)}$"],
                                   env=env, capture_output=True, text=True, timeout=30).stdout.split()
            for window in found:
                owner = subprocess.run(["xdotool", "getwindowpid", window], env=env, capture_output=True,
                                       text=True, timeout=30).stdout.strip()
                if owner in pids:
                    if wrong:
                        raise Failure("the window shows the caption of a decoy language file: the settings "
                                      "were read from the working directory or the link's folder")
                    return window
        time.sleep(0.2)
    raise Failure(f"no window captioned {wanted!r} within {SHOW_TIMEOUT} s\n{app.output()}")


def check_window_frame(window, env):
    """What a window manager reads from the window: fixed size, centred on the screen (there is no
    panel here, so the work area is the whole screen), minimise but no maximise, and nothing that
    would keep it out of the task bar."""
    info = tool(["xwininfo", "-id", window], env)
    geometry = {key: int(value) for key, value in
                re.findall(r"(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+)", info)}
    x, y = geometry["Absolute upper-left X"], geometry["Absolute upper-left Y"]
    width, height = geometry["Width"], geometry["Height"]
    problems = []
    if abs(2 * x + width - SCREEN[0]) > 2 or abs(2 * y + height - SCREEN[1]) > 2:
        problems.append(f"not centred: {width}x{height} at ({x}, {y}) on a {SCREEN[0]}x{SCREEN[1]} screen")

    props = tool(["xprop", "-id", window, "WM_NORMAL_HINTS", "_MOTIF_WM_HINTS", "WM_TRANSIENT_FOR",
                  "_NET_WM_STATE"], env)
    smallest = re.search(r"minimum size: (\d+) by (\d+)", props)
    largest = re.search(r"maximum size: (\d+) by (\d+)", props)
    if not (smallest and largest and smallest.groups() == largest.groups() == (str(width), str(height))):
        problems.append(f"resizable: size hints do not pin the size to {width}x{height}")

    motif = re.search(r"_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = (.*)", props)
    if motif:
        flags, functions, decorations = (int(v, 16) for v in motif.group(1).split(",")[:3])
        # Bit 0 of either field means "all but the ones listed".
        def offered(field, bit):
            return bool(field & bit) != bool(field & 1)
        if flags & 1 and (offered(functions, 0x10) or not offered(functions, 0x08)):
            problems.append(f"window functions {functions:#x}: want minimise without maximise")
        if flags & 2 and (offered(decorations, 0x40) or not offered(decorations, 0x20)):
            problems.append(f"decorations {decorations:#x}: want a minimise button and no maximise button")
    else:
        problems.append("no _MOTIF_WM_HINTS: a window manager would offer maximise")
    if "WM_TRANSIENT_FOR(WINDOW)" in props:
        problems.append("transient for another window, which keeps it out of the task bar")
    if "_NET_WM_STATE_SKIP_TASKBAR" in props:
        problems.append("asks to be left out of the task bar")
    if problems:
        raise Failure("window frame: " + "; ".join(problems) + "\n" + props)


def screenshot(env, target, path):
    """Saves `target` (a window id or "root") once its drawing has settled: two equal shots in a row."""
    previous = None
    for attempt in range(50):
        tool(["import", "-window", target, path], env)
        with open(path, "rb") as f:
            current = f.read()
        if current == previous:
            return
        previous = current
        time.sleep(0.1)
    raise Failure(f"the window's picture kept changing; last shot in {path}")


def images_equal(env, first, second):
    run = subprocess.run(["compare", "-metric", "AE", first, second, "null:"], env=env, capture_output=True,
                         text=True, timeout=60)
    return run.stderr.strip() == "0"


def session_env(display, runtime_dir, suppressions):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WAYLAND"))}
    env["DISPLAY"] = display
    env["XDG_RUNTIME_DIR"] = runtime_dir
    lsan = env.get("LSAN_OPTIONS", "")
    env["LSAN_OPTIONS"] = (lsan + ":" if lsan else "") + f"suppressions={suppressions}:print_suppressions=0"
    return env


def case_escape(args, work, env):
    program = install(os.path.join(work, "app"), args.quorvex)
    app = App([program], os.path.dirname(program), env, os.path.join(work, "escape.log"))
    try:
        window = find_window(app, env)
        screenshot(env, "root", os.path.join(args.out, "e2e-escape.png"))
        check_window_frame(window, env)
        tool(["xdotool", "windowfocus", "--sync", window], env)
        tool(["xdotool", "key", "Escape"], env)
        app.wait_exit("Escape")
    finally:
        app.kill()


def case_wm_delete(args, work, env):
    program = install(os.path.join(work, "app"), args.quorvex)
    # A link in another folder, started from a third folder with the toolkit's own options: the
    # settings must still come from beside the real executable, and the options must change nothing.
    link_folder = os.path.join(work, "bin")
    decoy(link_folder)
    link = os.path.join(link_folder, "quorvex")
    os.symlink(program, link)
    elsewhere = os.path.join(work, "elsewhere")
    decoy(elsewhere)
    stylesheet = os.path.join(elsewhere, "red.qss")
    write(stylesheet, "* { background: #ff0000; color: #00ff00; }\n")
    junk = ["-platform", "offscreen", "-reverse", "-stylesheet", stylesheet]

    shots = {}
    for name, argv, cwd in (("plain", [program], "/"), ("link", [link, *junk], elsewhere)):
        app = App(argv, cwd, env, os.path.join(work, f"wm-delete-{name}.log"))
        try:
            window = find_window(app, env)
            shots[name] = os.path.join(args.out, f"e2e-wm-delete-{name}.png")
            screenshot(env, window, shots[name])
            tool([args.wm_delete_window, window], env)
            app.wait_exit(f"WM_DELETE_WINDOW ({name} start)")
        finally:
            app.kill()
    if not images_equal(env, shots["plain"], shots["link"]):
        raise Failure(f"the window looks different when started through a link with {' '.join(junk)}: "
                      f"compare {shots['plain']} and {shots['link']}")


def case_no_display(args, work, env):
    program = install(os.path.join(work, "app"), args.quorvex)
    unset = {k: v for k, v in env.items() if k != "DISPLAY"}
    # No display named at all, and one named where no server listens.
    unused = next(n for n in range(4000, 5000) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
    for label, run_env in (("DISPLAY unset", unset), (f"DISPLAY=:{unused}", {**unset, "DISPLAY": f":{unused}"})):
        try:
            run = subprocess.run([program], cwd=work, env=run_env, capture_output=True, text=True,
                                 timeout=SHOW_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"{label}: still running after {SHOW_TIMEOUT} s")
        lines = [line for line in run.stderr.splitlines() if line.strip()]
        if run.returncode != 1 or len(lines) != 1 or run.stdout:
            raise Failure(f"{label}: expected exit status 1 and one line on stderr, got status "
                          f"{run.returncode}, stdout {run.stdout!r}, stderr:\n{run.stderr}")


ABOUT_CAPTION = "关于 Quorvex"


def start_openbox(env, log_path):
    """A real window manager on the test's display; returns its process once it has taken the screen."""
    log = open(log_path, "w")
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdin=subprocess.DEVNULL, stdout=log,
                          stderr=subprocess.STDOUT, start_new_session=True)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if wm.poll() is not None:
            raise Failure(f"openbox ended with status {wm.returncode} as it started")
        root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
                              text=True, timeout=30).stdout
        if "window id" in root:
            return wm
        time.sleep(0.1)
    wm.kill()
    raise Failure("openbox did not take the screen within 30 s")


def allowed_actions(window, env):
    """The actions that the window manager derived for `window` from its hints (waits for them)."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        props = tool(["xprop", "-id", window, "_NET_WM_ALLOWED_ACTIONS"], env)
        if "=" in props:
            return set(re.findall(r"_NET_WM_ACTION_\w+", props))
        time.sleep(0.1)
    raise Failure(f"the window manager set no _NET_WM_ALLOWED_ACTIONS on {window}")


def motif_functions(window, env):
    """The window functions that the program asks for in its Motif hints (None: no such hints)."""
    props = tool(["xprop", "-id", window, "_MOTIF_WM_HINTS"], env)
    motif = re.search(r"= (.*)", props)
    if not motif:
        return None
    flags, functions = (int(v, 16) for v in motif.group(1).split(",")[:2])
    return functions if flags & 1 else None


def find_about_box(app, env):
    deadline = time.monotonic() + SHOW_TIMEOUT
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(app.proc.pid), "--name",
                                f"^{ABOUT_CAPTION}$"], env=env, capture_output=True, text=True,
                               timeout=30).stdout.split()
        if found:
            return found[0]
        if app.proc.poll() is not None:
            raise Failure(f"ended with status {app.proc.returncode} while the About box was opening")
        time.sleep(0.2)
    raise Failure(f"no About box within {SHOW_TIMEOUT} s")


def case_window_manager(args, work, env):
    """Under openbox: what the window manager offers on each window's frame, and a close request to the
    calculator while its About box is open, which the disabled calculator ignores."""
    wm = start_openbox(env, os.path.join(work, "openbox.log"))
    program = install(os.path.join(work, "app"), args.quorvex)
    app = App([program], os.path.dirname(program), env, os.path.join(work, "window-manager.log"))
    try:
        problems = []
        window = find_window(app, env)
        actions = allowed_actions(window, env)
        for unwanted in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"):
            if f"_NET_WM_ACTION_{unwanted}" in actions:
                problems.append(f"the calculator offers {unwanted}")
        for wanted in ("MOVE", "MINIMIZE", "CLOSE"):
            if f"_NET_WM_ACTION_{wanted}" not in actions:
                problems.append(f"the calculator does not offer {wanted}")

        # The About entry of the system menu, from a right-click on the dialog's background.
        geometry = dict(line.split("=") for line in tool(["xdotool", "getwindowgeometry", "--shell", window],
                                                         env).split())
        tool(["xdotool", "mousemove", "--window", window, "6", str(int(geometry["HEIGHT"]) - 6), "click", "3"], env)
        time.sleep(0.5)
        tool(["xdotool", "key", "Up"], env)
        tool(["xdotool", "key", "Return"], env)
        about = find_about_box(app, env)
        actions = allowed_actions(about, env)
        for unwanted in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"):
            if f"_NET_WM_ACTION_{unwanted}" in actions:
                problems.append(f"the About box offers {unwanted}")
        for wanted in ("MOVE", "CLOSE"):
            if f"_NET_WM_ACTION_{wanted}" not in actions:
                problems.append(f"the About box does not offer {wanted}")
        # openbox keeps minimise on every dialog whatever its hints say; the hints must still ask
        # for none, as window managers that follow them show no minimise button then.
        functions = motif_functions(about, env)
        if functions is None or functions & 0x1 or functions & 0x8:
            problems.append(f"the About box's Motif hints allow minimise: {functions}")

        # The window manager's close request to the disabled calculator is ignored.
        tool([args.wm_delete_window, window], env)
        time.sleep(1)
        if app.proc.poll() is not None:
            raise Failure(f"the program ended on a close request while its About box was open\n{app.output()}")
        visible = tool(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(app.proc.pid), "--name", "."], env)
        if about not in visible.split() or window not in visible.split():
            problems.append("a window went away on the close request to the disabled calculator")
        if problems:
            raise Failure("; ".join(problems))

        tool(["xdotool", "windowfocus", "--sync", about], env)
        tool(["xdotool", "key", "Escape"], env)
        deadline = time.monotonic() + EXIT_TIMEOUT
        while about in tool(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(app.proc.pid), "--name", "."],
                            env).split():
            if time.monotonic() > deadline:
                raise Failure("the About box did not close on Escape")
            time.sleep(0.1)
        if app.proc.poll() is not None:
            raise Failure("the program ended when the About box closed")
        # Enabled again, the calculator takes the same request and ends.
        tool([args.wm_delete_window, window], env)
        app.wait_exit("WM_DELETE_WINDOW after the About box closed")
    finally:
        app.kill()
        wm.kill()
        wm.wait(timeout=EXIT_TIMEOUT)


def window_size(window, env):
    info = tool(["xwininfo", "-id", window], env)
    return tuple(int(v) for v in re.findall(r"(?:Width|Height):\s+(\d+)", info))


def case_russian(args, work, env):
    """The shipped Russian language file, which asks for a face of its own: the window opens in
    Russian, in dialog units of that face, so at another size than the fixture's window in the
    template's font; a screenshot of it is saved."""
    sizes = {}
    program = install(os.path.join(work, "fixture"), args.quorvex)
    app = App([program], os.path.dirname(program), env, os.path.join(work, "fixture.log"))
    try:
        window = find_window(app, env)
        sizes["template's font"] = window_size(window, env)
        tool(["xdotool", "windowfocus", "--sync", window], env)
        tool(["xdotool", "key", "Escape"], env)
        app.wait_exit("Escape")
    finally:
        app.kill()

    folder = os.path.join(work, "russian")
    os.makedirs(folder)
    shutil.copy2(args.quorvex, os.path.join(folder, "quorvex"))
    shutil.copy2(os.path.join(args.lang_dir, "Russian.lang"), folder)
    write(os.path.join(folder, "Config.ini"), "[themes]\nSolution=Russian\n")
    with open(os.path.join(folder, "Russian.lang"), encoding="utf-8") as f:
        caption = next(line.split("=", 1)[1].strip() for line in f if line.startswith("Quorvex.Title="))
    app = App([os.path.join(folder, "quorvex")], folder, env, os.path.join(work, "russian.log"))
    try:
        window = find_window(app, env, caption)
        sizes["Russian's face"] = window_size(window, env)
        screenshot(env, "root", os.path.join(args.out, "e2e-russian.png"))
        tool(["xdotool", "windowfocus", "--sync", window], env)
        tool(["xdotool", "key", "Escape"], env)
        app.wait_exit("Escape")
    finally:
        app.kill()
    print(f"window sizes: {sizes}")
    if sizes["template's font"] == sizes["Russian's face"]:
        raise Failure(f"the Russian window has the size of the template's font: {sizes}")


CASES = {"escape": case_escape, "wm-delete": case_wm_delete, "no-display": case_no_display,
         "window-manager": case_window_manager, "russian": case_russian}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--case", choices=CASES, required=True)
    parser.add_argument("--quorvex", required=True)
    parser.add_argument("--wm-delete-window", required=True)
    parser.add_argument("--out", required=True, help="folder for the screenshots")
    parser.add_argument("--lang-dir", required=True, help="folder of the shipped language files")
    args = parser.parse_args()
    for needed in ("Xvfb", "xdpyinfo", "xdotool", "xwininfo", "xprop", "import", "compare", "openbox"):
        if shutil.which(needed) is None:
            print(f"e2e: {needed} is missing (scripts/install-deps.sh --test installs it)", file=sys.stderr)
            return 1
    os.makedirs(args.out, exist_ok=True)
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")

    work = tempfile.mkdtemp(prefix=f"quorvex-e2e-{args.case}-")
    runtime_dir = os.path.join(work, "runtime")
    os.makedirs(runtime_dir, mode=0o700)
    xvfb = None
    try:
        if args.case == "no-display":
            env = session_env("", runtime_dir, suppressions)
        else:
            xvfb, display = start_xvfb(os.path.join(work, "xvfb.log"))
            print(f"e2e {args.case}: X server {display}", flush=True)
            env = session_env(display, runtime_dir, suppressions)
        CASES[args.case](args, work, env)
    except Failure as failure:
        print(f"e2e {args.case}: FAILED: {failure}", file=sys.stderr)
        xvfb_log = os.path.join(work, "xvfb.log")
        if os.path.exists(xvfb_log):
            with open(xvfb_log, errors="replace") as f:
                print(f"X server's log:\n{f.read()}", file=sys.stderr)
        return 1
    finally:
        if xvfb is not None:
            stop_xvfb(xvfb)
        shutil.rmtree(work, ignore_errors=True)
    print(f"e2e {args.case}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
