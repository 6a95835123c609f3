"""A private desktop for driving the real program: an X server, a session bus with the
accessibility bus, a temporary home, and the program started offline. Controls are found
through the accessibility interface by role and name, as a screen reader finds them."""

import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time


class JourneyFailure(AssertionError):
    pass


def can_run_offline():
    """Whether a program can be started without a network (unshare -n)."""
    return bool(shutil.which("unshare")) and subprocess.run(
        ["unshare", "-n", "true"], capture_output=True).returncode == 0


def wait_for(what, probe, timeout=20.0, interval=0.05):
    """Returns probe()'s first true result; fails naming `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            result = probe()
            if result:
                return result
        except Exception as error:  # the tree changes while it is read
            last_error = error
        time.sleep(interval)
    detail = f" (last error: {last_error})" if last_error else ""
    raise JourneyFailure(f"gave up after {timeout:.0f} s waiting for {what}{detail}")


class Desktop:
    """Xvfb, a session bus and the accessibility bus in a temporary home; stops them all."""

    def __init__(self, artefacts):
        self.artefacts = artefacts
        os.makedirs(artefacts, exist_ok=True)
        self.root = tempfile.mkdtemp(prefix="trayloft-e2e-")
        self.processes = []
        self.run_name = "desktop"
        self.env = self._isolated_env()

    def _isolated_env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "DBUS_", "AT_SPI", "QT_")) and
               k not in ("DISPLAY", "WAYLAND_DISPLAY", "APPDATA", "SESSION_MANAGER")}
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                     "XDG_RUNTIME_DIR", "TMP"):
            folder = os.path.join(self.root, name.lower())
            os.makedirs(folder, mode=0o700)
            env[name] = folder
        env["TMPDIR"] = env["TMP"]
        env["LANG"] = env["LC_ALL"] = "C.UTF-8"
        return env

    def start(self, accessibility=True):
        self._start_x_server()
        if not accessibility:
            os.environ["DISPLAY"] = self.env["DISPLAY"]
            return
        self._start_session_bus()
        self._start_accessibility_bus()
        # This process reads the accessibility tree over the same buses.
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[name] = self.env[name]

    def _spawn(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def _start_x_server(self):
        # The server picks a free display number itself and writes it to the pipe once it
        # accepts connections, on its socket file too: the program reaches it through
        # that file from its own network namespace, where the server's abstract socket
        # cannot be seen. Without -noreset the server resets each time its last client
        # leaves (the accessibility bus's launcher, a screenshot), and a program that
        # connects during the reset is turned away: "could not connect to display".
        ready, write_end = os.pipe()
        server = self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                              "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                             stderr=subprocess.DEVNULL, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(ready) as pipe:
            if not select.select([pipe], [], [], 15)[0]:
                raise JourneyFailure("the X server did not start within 15 s")
            number = pipe.readline().strip()
        if not number or server.poll() is not None:
            raise JourneyFailure("the X server could not start")
        self.env["DISPLAY"] = ":" + number

    def _start_session_bus(self):
        # A socket file, not an abstract socket: the program runs in a network namespace
        # of its own, where abstract sockets of this one cannot be seen.
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + socket
        self._spawn(["dbus-daemon", "--session", "--nofork", "--address=unix:path=" + socket],
                    stderr=subprocess.DEVNULL)
        wait_for("the session bus", lambda: os.path.exists(socket), timeout=15)

    def _start_accessibility_bus(self):
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def bus_address():
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True)
            return result.returncode == 0 and result.stdout.strip()

        wait_for("the accessibility bus", bus_address, timeout=15)

    def program_env(self):
        env = dict(self.env)
        env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", QT_XCB_NO_XI2="0")
        return env

    def launch(self, program, name, env=None):
        """Starts the program offline where unshare allows it; returns the process."""
        argv = ["unshare", "-n", program] if can_run_offline() else [program]
        self.run_name = name
        log = open(os.path.join(self.artefacts, name + ".out"), "w")
        process = subprocess.Popen(argv, env=env or self.program_env(), stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        self.processes.append(process)
        return process

    def output(self, name):
        """What the program started as `name` wrote, its last lines."""
        with open(os.path.join(self.artefacts, name + ".out"), errors="replace") as log:
            return "".join(log.readlines()[-10:])

    def screenshot(self, name):
        path = os.path.join(self.artefacts, name + ".png")
        subprocess.run(["import", "-window", "root", path], env=self.env, check=False,
                       capture_output=True)
        return path

    def stop(self):
        for process in reversed(self.processes):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
        shutil.rmtree(self.root, ignore_errors=True)


class Program:
    """One running program, read through the accessibility interface."""

    def __init__(self, desktop, process, name, timeout=20.0):
        import pyatspi  # after the buses are set up
        self.pyatspi = pyatspi
        self.desktop = desktop
        self.process = process
        self.name = name
        self.timeout = timeout
        self.shots = 0
        self.app = wait_for(f"{name} on the accessibility bus", self._find_app, timeout)

    def _find_app(self):
        if self.process.poll() is not None:
            raise JourneyFailure(f"{self.name} ended early with code {self.process.returncode}"
                                 f" saying:\n{self.desktop.output(self.desktop.run_name)}")
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == self.name:
                return app
        return None

    def _showing(self, node):
        return node.getState().contains(self.pyatspi.STATE_SHOWING)

    def _top_levels(self):
        return [w for w in self.app if w is not None and self._showing(w)]

    def window(self, title):
        """The shown top-level window with this title."""
        return wait_for(f'the window "{title}"', lambda: next(
            (w for w in self._top_levels() if w.name == title), None), self.timeout)

    def control(self, window, role, name):
        """The shown control of this role and accessible name inside `window`."""
        def probe():
            return self.pyatspi.findDescendant(
                window, lambda n: n is not None and n.getRoleName() == role and
                n.name == name and self._showing(n))
        return wait_for(f'the {role} "{name}" in "{window.name}"', probe, self.timeout)

    def controls(self, window, role):
        return self.pyatspi.findAllDescendants(
            window, lambda n: n is not None and n.getRoleName() == role and self._showing(n))

    def press(self, control):
        """Presses without waiting: a press that opens a modal window returns only when
        that window closes."""
        action = control.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        index = names.index("Press") if "Press" in names else 0
        def press():
            try:
                action.doAction(index)
            except Exception:  # no reply within D-Bus's time while a modal window is open
                pass
        threading.Thread(target=press, daemon=True).start()

    def menu(self, window, *path):
        """Chooses a menu command by its captions, as File > Exit."""
        bar = wait_for(f'the menu bar of "{window.name}"', lambda: self.pyatspi.findDescendant(
            window, lambda n: n is not None and n.getRoleName() == "menu bar"), self.timeout)
        node = bar
        for caption in path:
            node = wait_for(f'the menu item "{caption}"', lambda: self.pyatspi.findDescendant(
                node, lambda n: n is not None and n.getRoleName() == "menu item" and
                n.name == caption), self.timeout)
        self.press(node)

    def text(self, control):
        text = control.queryText()
        return text.getText(0, text.characterCount)

    def focus_window(self, window):
        """Gives the window the X focus; without a window manager nobody hands it back
        after a box closes."""
        title = re.escape(window.name)
        subprocess.run(["xdotool", "search", "--name", f"^{title}$", "windowfocus"],
                       env=self.desktop.env, capture_output=True, timeout=self.timeout)

    def set_text(self, window, control, value):
        self.focus_window(window)
        control.queryComponent().grabFocus()
        wait_for(f'the focus in "{control.name}"', lambda: control.getState().contains(
            self.pyatspi.STATE_FOCUSED), self.timeout)
        control.queryEditableText().setTextContents(value)
        wait_for(f'"{value}" in "{control.name}"', lambda: self.text(control) == value,
                 self.timeout)

    def box_texts(self, box):
        return [n.name for n in self.pyatspi.findAllDescendants(
            box, lambda n: n is not None and n.getRoleName() == "label")]

    def answer(self, text, button="OK"):
        """Waits for the box that says `text`, keeps a picture of it, and presses `button`."""
        def probe():
            for box in self._top_levels():
                if any(text in label for label in self.box_texts(box)):
                    return box
            return None
        box = wait_for(f'the box saying "{text}"', probe, self.timeout)
        self.screenshot("box")
        self.press(self.control(box, "push button", button))
        wait_for(f'the box saying "{text}" to close', lambda: not self._showing(box) or
                 box not in self._top_levels(), self.timeout)

    def screenshot(self, what):
        self.shots += 1
        return self.desktop.screenshot(f"{self.desktop.run_name}-{self.shots:02d}-{what}")

    def wait_until_ended(self):
        def ended():
            return self.process.poll() is not None
        wait_for(f"{self.name} to end", ended, self.timeout)
        if self.process.returncode != 0:
            raise JourneyFailure(f"{self.name} ended with code {self.process.returncode}")
