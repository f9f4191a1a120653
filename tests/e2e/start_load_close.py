#!/usr/bin/python3
"""The installed program in a real X server, from start to end.

Installs the program into a temporary program folder, names the fixture
exchange file in its system.ini, starts it on a virtual screen (Xvfb) in the C
locale, waits for the main window and the load, closes the message that names
the fixture's tax payment; starts the program a second time from the same
folder, which must end at once, its request to bring the first window forward
taken by the first copy; then closes the window, each the way its close box
does (a WM_DELETE_WINDOW message: there is no window manager), and checks the
exit status, the log (one start) and the default bank file path saved at start.

Usage: start_load_close.py CMAKE BUILD_DIR EXCHANGE_FILE DOCUMENT_COUNT
Needs Xvfb and Debian's python3-xlib. Every wait has a deadline; Xvfb, the
program and the temporary folder are removed whatever happens.
"""
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, error, protocol

TITLE = ' Экспорт платежных поручений в систему Банк-клиент АКБ "Талва" (версия 1.0)'
MESSAGE_TITLE = 'Экспорт в АКБ "Талва"'  # of the program's message boxes
# The time stamp in the C locale: "%m/%d/%y %H:%M:%S", the time left out at 00:00:00.
STAMP = r'\d\d/\d\d/\d\d( \d\d:\d\d:\d\d)?'
BUDGET = 50  # seconds for the whole run, within CTest's timeout


class Failure(Exception):
    pass


def loaded_line(documents):
    """The log's load line, its verb and noun agreeing with the count:
    " - загружен 1 платежный документ", " - загружено 3 платежных документа"."""
    last_two, last = documents % 100, documents % 10
    if last == 1 and last_two != 11:
        return ' - загружен %d платежный документ' % documents
    if 2 <= last <= 4 and not 12 <= last_two <= 14:
        return ' - загружено %d платежных документа' % documents
    return ' - загружено %d платежных документов' % documents


def die_with_parent():
    """Child processes end if this script is killed (PR_SET_PDEATHSIG)."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)


class Run:
    def __init__(self, cmake, build_dir, exchange, documents):
        self.cmake, self.build_dir, self.exchange, self.documents = cmake, build_dir, exchange, documents
        self.deadline = time.monotonic() + BUDGET
        self.temp = tempfile.mkdtemp(prefix='kestrin-e2e-')
        self.folder = os.path.join(self.temp, 'program')
        self.xvfb = self.program = self.display = None
        self.screen = '1280x1024x24'  # the virtual screen's size and depth

    def left(self, at_most):
        return max(0.1, min(at_most, self.deadline - time.monotonic()))

    def wait_for(self, what, at_most, probe):
        end = time.monotonic() + self.left(at_most)
        while time.monotonic() < end:
            found = probe()
            if found:
                return found
            time.sleep(0.1)
        raise Failure('timed out waiting for ' + what)

    def install(self):
        done = subprocess.run([self.cmake, '--install', self.build_dir, '--prefix', self.folder],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=self.left(20))
        if done.returncode != 0:
            raise Failure('cmake --install failed:\n' + done.stdout.decode(errors='replace'))
        shutil.copy(self.exchange, os.path.join(self.folder, 'exchange.txt'))
        settings = '[Main]\r\nImportFile=%s\r\nExportFile=\r\nLogSize=500\r\n' % os.path.join(self.folder, 'exchange.txt')
        with open(os.path.join(self.folder, 'system.ini'), 'wb') as file:
            file.write(settings.encode('cp1251'))

    def start_xvfb(self):
        read_end, write_end = os.pipe()
        with open(os.path.join(self.temp, 'xvfb.log'), 'wb') as log:
            self.xvfb = subprocess.Popen(
                ['Xvfb', '-displayfd', str(write_end), '-screen', '0', self.screen, '-nolisten', 'tcp'],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                preexec_fn=die_with_parent)
        os.close(write_end)
        text = b''
        end = time.monotonic() + self.left(15)
        while not text.endswith(b'\n'):
            ready, _, _ = select.select([read_end], [], [], max(0, end - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b''
            if not chunk:
                os.close(read_end)
                raise Failure('Xvfb did not report a display:\n' + self.read(os.path.join(self.temp, 'xvfb.log')))
            text += chunk
        os.close(read_end)
        name = ':' + text.decode().strip()
        self.display = display.Display(name)
        return name

    def start_program(self, display_name):
        self.program, self.output = self.start_copy(display_name, 'program.log')

    def start_copy(self, display_name, output_name):
        home = os.path.join(self.temp, 'home')
        os.makedirs(home, exist_ok=True)
        os.makedirs(os.path.join(self.temp, 'runtime'), 0o700, exist_ok=True)
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(('LC_', 'QT_', 'XDG_')) and key not in ('LANG', 'LANGUAGE', 'WAYLAND_DISPLAY')}
        env.update(DISPLAY=display_name, LC_ALL='C', QT_QPA_PLATFORM='xcb', HOME=home,
                   XDG_RUNTIME_DIR=os.path.join(self.temp, 'runtime'))
        output_path = os.path.join(self.temp, output_name)
        with open(output_path, 'wb') as output:
            # Started outside its folder: it must find its files beside itself, not in the current one.
            return subprocess.Popen([os.path.join(self.folder, 'Export')], cwd=home, env=env,
                                    stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                                    preexec_fn=die_with_parent), output_path

    def second_start(self, display_name):
        """A second start from the same folder ends at once, and the first copy takes its request."""
        second, output = self.start_copy(display_name, 'second.log')
        try:
            status = second.wait(timeout=self.left(10))
        except subprocess.TimeoutExpired:
            second.kill()
            second.wait()
            raise Failure('a second start from the same folder did not end by itself:\n' + self.read(output))
        if status != 0:
            raise Failure('a second start ended with status %d:\n%s' % (status, self.read(output)))
        request = os.path.join(self.folder, 'Export.raise')
        self.wait_for('the first copy to take the request to come forward', 5,
                      lambda: self.running() and not os.path.exists(request))
        windows = [name for _, name in self.windows() if name.startswith(TITLE)]
        if len(windows) != 1:
            raise Failure('after a second start there are %d main windows' % len(windows))

    def windows(self):
        """(window, name) of every viewable window on the screen."""
        found = []
        net_wm_name = self.display.intern_atom('_NET_WM_NAME')
        utf8 = self.display.intern_atom('UTF8_STRING')
        stack = [self.display.screen().root]
        while stack:
            window = stack.pop()
            try:
                stack.extend(window.query_tree().children)
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                name = window.get_full_property(net_wm_name, utf8)
                if name is not None:
                    found.append((window, name.value.decode('utf-8', errors='replace')))
            except (error.BadWindow, error.BadDrawable):
                pass  # gone while we looked
        return found

    def running(self):
        if self.program.poll() is not None:
            raise Failure('the program ended by itself with status %d' % self.program.returncode)
        return True

    def log_text(self):
        path = os.path.join(self.folder, 'log', 'log.txt')
        if not os.path.exists(path):
            return ''
        with open(path, 'rb') as file:
            return file.read().decode('cp1251')

    def main_window(self):
        self.running()
        return next((window for window, name in self.windows() if name.startswith(TITLE)), None)

    def message_box(self):
        self.running()
        return next((window for window, name in self.windows() if name == MESSAGE_TITLE), None)

    def close(self, window, what='the main window'):
        wm_protocols = self.display.intern_atom('WM_PROTOCOLS')
        wm_delete_window = self.display.intern_atom('WM_DELETE_WINDOW')
        if wm_delete_window not in (window.get_wm_protocols() or []):
            raise Failure(what + ' does not take WM_DELETE_WINDOW')
        message = protocol.event.ClientMessage(window=window, client_type=wm_protocols,
                                               data=(32, [wm_delete_window, X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.display.flush()

    def check_log(self):
        lines = self.log_text().split('\r\n')
        start = next((i for i, line in enumerate(lines)
                      if i > 0 and lines[i - 1] == ' ' and re.fullmatch(STAMP + ' - старт программы', line)), None)
        load = next((i for i, line in enumerate(lines) if start is not None and i > start
                     and re.fullmatch(STAMP + re.escape(loaded_line(self.documents)), line)), None)
        stop = next((i for i, line in enumerate(lines) if load is not None and i > load
                     and re.fullmatch(STAMP + ' - завершение работы программы', line)), None)
        starts = sum(1 for line in lines if line.endswith(' - старт программы'))
        if stop is None or any(lines[stop + 1:]) or lines[-1] != '' or starts != 1:
            raise Failure('the log lacks " ", the start line, the load line of %d documents and the stop line, '
                          'in that order and each ended by CR LF:\n%s' % (self.documents, '\n'.join(map(repr, lines))))

    def check_settings(self):
        with open(os.path.join(self.folder, 'system.ini'), 'rb') as file:
            settings = file.read().decode('cp1251')
        expected = 'ExportFile=' + os.path.join(self.folder, 'export', 'bank.txt') + '\r\n'
        if expected not in settings:
            raise Failure('system.ini lacks %r:\n%r' % (expected, settings))

    def run(self):
        self.install()
        display_name = self.start_xvfb()
        self.start_program(display_name)
        window = self.wait_for('the main window', 20, self.main_window)
        loaded = loaded_line(self.documents)
        self.wait_for('the load line in the log', 10, lambda: self.running() and loaded in self.log_text())
        # The fixture holds a payment to the budget: the load names it in a message, which the user closes.
        self.close(self.wait_for('the message of what the load found', 10, self.message_box), 'the message')
        self.wait_for('the message to close', 10, lambda: self.message_box() is None)
        self.second_start(display_name)
        self.close(window)
        try:
            status = self.program.wait(timeout=self.left(10))
        except subprocess.TimeoutExpired:
            others = [name for _, name in self.windows() if not name.startswith(TITLE)]
            raise Failure('the program did not end after its window was closed; other windows: %r' % others)
        if status != 0:
            raise Failure('the program ended with status %d' % status)
        self.check_log()
        self.check_settings()

    @staticmethod
    def read(path):
        try:
            with open(path, 'rb') as file:
                return file.read().decode(errors='replace')
        except OSError:
            return ''

    def clean_up(self):
        for process in (self.program, self.xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.display is not None:
            try:
                self.display.close()
            except Exception:
                pass
        shutil.rmtree(self.temp, ignore_errors=True)


def reported(run, body, passed, with_log=True):
    """Runs body, then cleans run up; prints PASS with what passed says (a text, or a function that gives it
    once body has run), or FAIL with why and what the program wrote (and its log). Returns the exit status."""
    try:
        body()
    except (Failure, OSError, subprocess.SubprocessError, error.DisplayError) as failure:
        if run.program is not None:
            print('--- program output ---\n' + run.read(run.output))
            if with_log:
                print('--- log/log.txt ---\n' + run.log_text())
        print('FAIL: %s' % failure)
        return 1
    finally:
        run.clean_up()
    print('PASS: ' + (passed() if callable(passed) else passed))
    return 0


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit('FAIL: stopped from outside'))
    run = Run(sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]))
    return reported(run, run.run, 'started, loaded %d documents, a second start ended and brought the first forward, '
                    'closed with status 0, log and settings as expected' % run.documents)


if __name__ == '__main__':
    sys.exit(main())
