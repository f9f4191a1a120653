#!/usr/bin/python3
"""The Windows program on a laptop's screen at 125 % or 150 %, under Wine.

Starts the program on the demo exchange file on a Windows desktop of
1366 x 768 with a taskbar (Wine's explorer /desktop=shell under Xvfb), in a
Wine prefix whose DPI the caller has set (LogPixels), and checks from what
Windows itself says of the windows (WindowsOnScreen.exe) that every one of
them lies within the work area, the screen less the taskbar: the main window
under the message of what the load found, before it is closed; the window
maximised after it; and each dialog, opened from the keyboard as a user
opens it: the settings, the about box, the history of exports, the log in
the viewer, the register's preview. Then it closes the window and checks
the log's stop line.

  screen_fit.py FOLDER WINDOWS_FOLDER EXCHANGE_FILE DOCUMENTS DPI HELPER -- WINE

FOLDER is the program folder (WINDOWS_FOLDER as Windows names it),
EXCHANGE_FILE the exchange file's Windows path, DOCUMENTS how many documents
it holds, DPI the one the prefix is set to, HELPER WindowsOnScreen.exe's
Windows path and WINE the Wine loader. Every wait has a deadline; Xvfb and
the program are ended whatever happens.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
import start_load_close as e2e  # noqa: E402

BUDGET = 240
DESKTOP = '/desktop=shell,1366x768'  # "shell": Wine's desktop with a taskbar
MAIN_TITLE = e2e.TITLE
MESSAGE_TITLE = e2e.MESSAGE_TITLE

# Each dialog: what it is, the keys that open it from the main window, its
# title, and the keys that close it as a user does.
DIALOGS = [
    ('the settings', ['alt', 'Right', 'Right', 'Down', 'Return'], ' Настройки', ['Tab', 'Tab', 'space']),
    ('the about box', ['alt', 'Left', 'Down', 'Up', 'Return'], 'About', ['Return']),
    ('the history of exports', ['alt', 'Right', 'Right', 'Down', 'Down', 'Down', 'Return'], 'История экспорта',
     ['Escape']),
    ('the log in the viewer', ['alt', 'Right', 'Right', 'Down', 'Down', 'Down', 'Down', 'Return'],
     ' Просмотр log-файла', ['Escape']),
    ("the register's preview", ['alt', 'Right', 'Down', 'Down', 'Down', 'Return'], 'Реестр платежей', ['Escape']),
]


class Window:
    def __init__(self, fields, title):
        numbers = [int(field) for field in fields]
        self.maximised = numbers[0] == 1
        self.frame = tuple(numbers[1:5])
        self.client = tuple(numbers[5:9])
        self.title = title


def within(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


class ScreenRun(e2e.Run):
    def __init__(self, folder, windows_folder, exchange, documents, dpi, helper, wine):
        super().__init__(None, None, exchange, documents)
        self.deadline = time.monotonic() + BUDGET
        self.folder, self.windows_folder, self.dpi, self.helper, self.wine = folder, windows_folder, dpi, helper, wine
        self.screen = '1366x768x24'
        self.env = None
        self.checked = []

    def start(self):
        settings = '[Main]\r\nImportFile=%s\r\nExportFile=\r\nLogSize=500\r\n' % self.exchange
        with open(os.path.join(self.folder, 'system.ini'), 'wb') as file:
            file.write(settings.encode('cp1251'))
        self.env = dict(os.environ, DISPLAY=self.start_xvfb())
        self.output = os.path.join(self.temp, 'program.log')
        with open(self.output, 'wb') as output:
            self.program = subprocess.Popen([self.wine, 'explorer', DESKTOP, self.windows_folder + '\\Export.exe'],
                                            env=self.env, stdin=subprocess.DEVNULL, stdout=output,
                                            stderr=subprocess.STDOUT, preexec_fn=e2e.die_with_parent)

    def running(self):
        return True  # the desktop's process, not the program's; the log tells how the program goes

    def measure(self):
        """The screen (DPI, monitor, work area) and the windows on it, as Windows tells them."""
        handle, out = tempfile.mkstemp(dir=self.temp, suffix='.txt')
        os.close(handle)
        os.remove(out)
        subprocess.run([self.wine, 'explorer', DESKTOP, self.helper, 'Z:' + out.replace('/', '\\')], env=self.env,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=self.left(30))
        text = self.wait_for('what Windows says of its windows', 30,
                             lambda: os.path.exists(out) and open(out, 'rb').read().decode('utf-8', 'replace'))
        lines = text.splitlines()
        screen = [int(field) for field in lines[0].split()[1:]]
        self.monitor, self.work = tuple(screen[1:5]), tuple(screen[5:9])
        if screen[0] != self.dpi:
            raise e2e.Failure('the screen is at %d DPI, not %d' % (screen[0], self.dpi))
        windows = []
        for line in lines[1:]:
            parts = line.split(' ', 10)
            windows.append(Window(parts[1:10], parts[10] if len(parts) > 10 else ''))
        return windows

    def window(self, title, maximised=None):
        """The window of that title, once there (and maximised or not, where asked)."""
        def found():
            return next((w for w in self.measure() if w.title == title
                         and (maximised is None or w.maximised == maximised)), None)
        return self.wait_for('the window ' + repr(title), 30, found)

    def gone(self, title):
        self.wait_for('the window %r to close' % title, 30, lambda: all(w.title != title for w in self.measure()))

    def check_fits(self, window, what):
        # A maximised window's frame lies beyond the screen's edges; what it shows is its client area.
        shown = window.client if window.maximised else window.frame
        if not within(shown, self.work):
            raise e2e.Failure('%s at %r (%s) lies outside the work area %r of the screen %r'
                              % (what, shown, 'maximised' if window.maximised else 'frame', self.work, self.monitor))
        self.checked.append('%s %dx%d' % (what, shown[2], shown[3]))

    def keys(self, *keys):
        subprocess.run(['xdotool', 'key', '--clearmodifiers', '--delay', '150'] + list(keys), env=self.env,
                       check=True, timeout=self.left(10))
        time.sleep(0.5)

    def run(self):
        self.start()
        loaded = e2e.loaded_line(self.documents)
        self.wait_for('the load line in the log', 60, lambda: loaded in self.log_text())
        # The demo file holds payments to the budget: the load tells of them in a message.
        box = self.window(MESSAGE_TITLE)
        self.check_fits(box, 'the message of what the load found')
        self.check_fits(self.window(MAIN_TITLE), 'the main window under the message')
        self.keys('Return')
        self.gone(MESSAGE_TITLE)
        self.check_fits(self.window(MAIN_TITLE, maximised=True), 'the main window, maximised')
        for what, opening, title, closing in DIALOGS:
            self.keys(*opening)
            self.check_fits(self.window(title), what)
            self.keys(*closing)
            self.gone(title)
        self.keys('alt+F4')
        self.wait_for('the stop line in the log', 30, lambda: 'завершение работы программы' in self.log_text())


def main():
    args = sys.argv[1:]
    if len(args) != 8 or args[6] != '--':
        sys.exit(__doc__)
    run = ScreenRun(args[0], args[1], args[2], int(args[3]), int(args[4]), args[5], args[7])
    return e2e.reported(run, run.run, lambda: 'at %d DPI every window lay within the work area %r: %s'
                        % (run.dpi, run.work, '; '.join(run.checked)))


if __name__ == '__main__':
    sys.exit(main())
