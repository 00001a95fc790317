#!/usr/bin/env python3
"""Runs the real quorvex.exe under Wine as a user would, from a folder with Chinese letters in
its name and its own Config.ini choosing Simplified Chinese, then Russian, on the X display of
the build's Wine server.

The window is found by its translated caption; Alt+Space opens the real system menu, whose last
entry (below Wine's own "About Wine", which takes the mnemonic A) opens the About box; Escape
closes the About box and Escape again ends the program, which must then end by itself.

Each dialog is read with window_text_reader.exe, told the face and size the dialog must be in:
the template's "宋体" at 9 points for the Chinese calculator and every About box, and for the
Russian calculator Tahoma at 9 points, the first face of its language file's list, which the
prefix has as every Windows does (Wine's own, from fonts-wine). The reader makes that font itself
(a handle asked from the dialog would belong to another process and mean nothing in the reader)
and the test asks that the face is installed, that the dialog's client area is the template's size
in dialog units mapped with that font's base units (which holds only when the dialog manager made
the dialog in a face of those metrics at that size), that every child's text has a glyph in it,
and that every label shows on the screen pixel for pixel as its text drawn in that font (which
tells apart faces of the same base units: Tahoma and DejaVu Sans both have 7 x 14 at 9 points).
The caption is drawn by the system in its own caption font, with the fonts linked to it (under
Wine, Tahoma Bold and AR PL UMing CN for the Chinese letters), and is held to those, not to the
dialog's face: none of its characters may show as a box. The Russian calculator must also differ
in size from the Chinese one, while the About box keeps 宋体 and its size in both. A screenshot
of each dialog is saved in each language. Every wait is bounded.

usage: e2e_windows.py --quorvex EXE --text-reader EXE --lang-dir DIR --wine-run SCRIPT --out DIR
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

FOLDER = "监控 存储计算器"
SHOW_TIMEOUT = 90  # seconds: a cold Wine server on a busy machine
EXIT_TIMEOUT = 20
ABOUT_TEXTS = ["Quorvex 1.0 版", "版权所有 (C) 2026", "确定"]


class Failure(Exception):
    """A finding of the test, reported as one message."""


# The languages run, with the tag of their screenshots and the face and size in points that the
# calculator must be in (None: the template's). The About box keeps its template's font in both.
LANGUAGES = [("SimplifiedChinese", "zh", None), ("Russian", "ru", ("Tahoma", 9))]


def translated_caption(lang_dir, language):
    with open(os.path.join(lang_dir, language + ".lang"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("Quorvex.Title="):
                return line.split("=", 1)[1].strip()
    raise Failure(language + ".lang has no caption")


def line_of(texts, key):
    """The rest of the reader's line that starts with key and a blank, or ""."""
    for line in texts.splitlines():
        if line.startswith(key + " "):
            return line[len(key) + 1:]
    return ""


def client_of(texts):
    return line_of(texts, "client")


def check_face(texts, what):
    """The dialog the reader read is in the face it was told, with a glyph for every child text,
    and its caption has no character shown as a box."""
    face, _, installed = line_of(texts, "face").rpartition(" installed ")
    if installed != "yes":
        raise Failure(f"{what}: the face it must be in, {face}, is not installed")
    mapped = line_of(texts, "template").partition(" pixels ")[2]
    if not mapped or client_of(texts) != mapped:
        raise Failure(f"{what}: its client area {client_of(texts)} is not its template's size in "
                      f"{face} ({mapped}): it was made in another face or size")
    if line_of(texts, "missing-glyphs") != "0":
        raise Failure(f"{what}: its texts have characters without a glyph in {face}")
    # The caption is the system's, in its caption font and the fonts linked to it.
    if not line_of(texts, "caption").endswith(" missing-glyphs 0"):
        raise Failure(f"{what}: its caption shows characters as boxes")
    labels, _, drawn = line_of(texts, "labels").partition(" drawn-in-face ")
    if not labels or labels == "0" or drawn != labels:
        raise Failure(f"{what}: of its {labels or 'no'} labels, {drawn or 'none'} show as their "
                      f"texts drawn in {face}")


def wine_display(wine_run, env):
    """The X display that the Wine server of the prefix shows its programs on (its desktop's)."""
    run = subprocess.run([wine_run, "--display"], env=env, capture_output=True, text=True,
                         timeout=120)
    if run.returncode != 0 or not run.stdout.strip():
        raise Failure("no Wine display: " + run.stderr.strip())
    return run.stdout.strip()


def wait_for(what, probe, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = probe()
        if result:
            return result
        time.sleep(0.2)
    raise Failure(f"timed out waiting for {what}")


def main():
    parser = argparse.ArgumentParser()
    for name in ("quorvex", "text-reader", "lang-dir", "wine-run", "out"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()

    prefix = os.environ["WINEPREFIX"]
    folder = os.path.join(args.out, FOLDER)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    exe = os.path.join(folder, "quorvex.exe")
    shutil.copy2(args.quorvex, exe)
    env = dict(os.environ, WINEPREFIX=prefix)
    try:
        env["DISPLAY"] = wine_display(args.wine_run, env)
        clients = {}
        for language, tag, face in LANGUAGES:
            shutil.copy2(os.path.join(args.lang_dir, language + ".lang"), folder)
            with open(os.path.join(folder, "Config.ini"), "w", encoding="utf-8") as f:
                f.write(f"[themes]\r\nSolution={language}\r\n")
            clients[tag] = run_once(args, env, exe, language, tag, face)
        print("client areas (calculator, About box):", clients)
        if clients["ru"][0] == clients["zh"][0]:
            raise Failure("the Russian calculator has the template font's size: its face was not "
                          "taken")
        if clients["ru"][1] != clients["zh"][1]:
            raise Failure("the About box changed its size with the language")
        print("ok: the calculator and its About box behaved; screenshots in", args.out)
        return 0
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1


def run_once(args, env, exe, language, tag, face):
    """One run of the program in one language, its calculator to be in face (face, points), or
    in its template's font when None; returns the client areas of the calculator and of the
    About box."""
    caption = translated_caption(args.lang_dir, language)
    program = None
    try:
        program = subprocess.Popen([args.wine_run, exe], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)

        def read_texts(title, template, face=None):
            command = [args.wine_run, args.text_reader, title, template]
            if face:
                command += [face[0], str(face[1])]
            run = subprocess.run(command, env=env, capture_output=True, timeout=60)
            return run.stdout.decode("utf-8") if run.returncode == 0 else ""

        def xwindow(title):
            run = subprocess.run(["xdotool", "search", "--name", "^" + title + "$"], env=env,
                                 capture_output=True, text=True)
            return run.stdout.split()[0] if run.stdout.split() else ""

        window = wait_for(f'the window "{caption}"', lambda: xwindow(caption), SHOW_TIMEOUT)
        calculator = read_texts(caption, "IDD_QUORVEX_DIALOG", face)
        print(calculator)
        check_face(calculator, f"the calculator ({language})")
        subprocess.run(["import", "-window", "root", os.path.join(args.out, f"quorvex-{tag}.png")],
                       env=env, check=True)

        # Keys go through the X server's keyboard (XTEST) to the focused window, as typed: sent
        # to a named window instead, the release of a key that closes it would meet a window no
        # longer there, and xdotool would end with the key still down on the X server, repeating
        # into every later window of the display.
        def key(*keys):
            subprocess.run(["xdotool", "key", *keys], env=env, check=True)

        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env)
        key("alt+space")
        time.sleep(0.5)
        # Our entry is the menu's last: Up from the first entry wraps round to it.
        key("Up")
        key("Return")
        about = wait_for('the About box "关于 Quorvex"',
                         lambda: read_texts("关于 Quorvex", "IDD_ABOUTBOX"), 30)
        print(about)
        for text in ABOUT_TEXTS:
            if f'"{text}"' not in about:
                raise Failure(f'the About box lacks "{text}"')
        check_face(about, f"the About box ({language})")
        subprocess.run(["import", "-window", "root", os.path.join(args.out, f"about-{tag}.png")],
                       env=env, check=True)

        key("Escape")
        wait_for("the About box to close", lambda: not xwindow("关于 Quorvex"), 10)
        if program.poll() is not None:
            raise Failure("the program ended with the About box")
        if not xwindow(caption):
            raise Failure("the calculator went away with the About box")
        key("Escape")
        try:
            program.wait(EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"Escape did not end the program ({language})")
        return client_of(calculator), client_of(about)
    finally:
        if program is not None and program.poll() is None:
            program.kill()


if __name__ == "__main__":
    sys.exit(main())
