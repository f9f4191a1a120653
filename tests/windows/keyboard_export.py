#!/usr/bin/python3
"""The program on a virtual screen, driven with the keyboard as an accountant would.

Starts the program on a virtual screen (Xvfb with openbox), waits for its
main window and for the load in its log, chooses "Экспорт > Все документы"
with the keyboard (xdotool), says "Да" to exporting the documents with
errors, closes the message that the bank file is ready, closes the window
the way its close box does, and checks the exit status, the log, the bank
file and the default bank path saved in system.ini.

  keyboard_export.py linux CMAKE BUILD_DIR EXCHANGE_FILE DOCUMENTS BANK_OUT
      installs the Linux build into a temporary program folder (as
      tests/e2e/start_load_close.py does) and copies the bank file it writes
      to BANK_OUT;
  keyboard_export.py wine FOLDER WINDOWS_FOLDER EXCHANGE_FILE DOCUMENTS EXPECTED_BANK -- COMMAND...
      runs COMMAND (the Windows program under Wine, with the environment
      given) whose program folder is FOLDER, C:\\... as Windows names it
      WINDOWS_FOLDER; the bank file it writes must equal EXPECTED_BANK byte
      for byte. EXCHANGE_FILE is the exchange file's Windows path.

Every wait has a deadline; Xvfb, openbox and the program are ended whatever
happens.
"""
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
import start_load_close as e2e  # noqa: E402

APPLICATION_TITLE = e2e.MESSAGE_TITLE
# The log's time stamp: the C locale's on Linux, the Russian regional
# settings' short date and long time on Windows.
STAMPS = {'linux': e2e.STAMP, 'wine': r'\d\d\.\d\d\.\d\d\d\d \d\d?:\d\d:\d\d'}
BUDGET = 120


class KeyboardRun(e2e.Run):
    def __init__(self, platform, folder, documents):
        super().__init__(None, None, None, documents)
        self.deadline = time.monotonic() + BUDGET
        self.platform = platform
        self.folder = folder
        self.openbox = None

    def start_window_manager(self, display_name):
        self.env = dict(os.environ, DISPLAY=display_name)
        with open(os.path.join(self.temp, 'openbox.log'), 'wb') as log:
            self.openbox = subprocess.Popen(['openbox'], env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                            stderr=subprocess.STDOUT, preexec_fn=e2e.die_with_parent)

    def keys(self, *keys):
        subprocess.run(['xdotool', 'key', '--clearmodifiers', '--delay', '150'] + list(keys), env=self.env,
                       check=True, timeout=self.left(10))
        time.sleep(0.3)

    def boxes(self):
        """The message boxes on the screen: windows titled with the application title."""
        self.running()
        return [window.id for window, name in self.windows() if name.startswith(APPLICATION_TITLE)]

    def answer_box(self, what, keys, seen):
        box = self.wait_for(what, 20, lambda: next((b for b in self.boxes() if b not in seen), None))
        seen.add(box)
        subprocess.run(['xdotool', 'windowactivate', '--sync', str(box)], env=self.env, timeout=self.left(10))
        time.sleep(0.5)
        self.keys(*keys)
        self.wait_for(what + ' to close', 10, lambda: box not in self.boxes())

    def bank_path(self):
        return os.path.join(self.folder, 'export', 'bank.txt')

    def export_all(self, window):
        if os.path.exists(self.bank_path()):
            raise e2e.Failure('a bank file is there before the export')
        subprocess.run(['xdotool', 'windowactivate', '--sync', str(window.id)], env=self.env, timeout=self.left(10))
        time.sleep(0.5)
        # The menu bar from the keyboard: Alt, then "Экспорт" to the right of
        # "Файл", down into it onto "Все документы", Enter.
        self.keys('alt')
        self.keys('Right', 'Down', 'Return')
        seen = set()
        # The demo file holds one document with an error and payments to the
        # budget, both points of the one question: "Да" is the button before
        # the default "Нет".
        self.answer_box('the question before the export', ['shift+Tab', 'space'], seen)
        self.answer_box('the message that the bank file is ready', ['Return'], seen)
        if not os.path.exists(self.bank_path()):
            raise e2e.Failure('no bank file after the export: ' + self.bank_path())

    def check_log(self):
        stamp = STAMPS[self.platform]
        lines = self.log_text().split('\r\n')
        expected = [' ', stamp + ' - старт программы',
                    stamp + re.escape(e2e.loaded_line(self.documents)),
                    stamp + ' - начало подготовки платежных документов для банка',
                    stamp + ' - конец подготовки платежных документов для банка',
                    stamp + ' - завершение работы программы']
        at = 0
        for line in lines:
            if at < len(expected) and re.fullmatch(expected[at], line):
                at += 1
        if at < len(expected) or lines[-1] != '' or not re.fullmatch(expected[-1], lines[-2]):
            raise e2e.Failure('the log lacks, in this order, %r, its stop line last:\n%s'
                              % (expected[at:], '\n'.join(map(repr, lines))))

    def check_settings(self, bank_as_the_program_names_it):
        with open(os.path.join(self.folder, 'system.ini'), 'rb') as file:
            settings = file.read().decode('cp1251')
        expected = 'ExportFile=' + bank_as_the_program_names_it + '\r\n'
        if expected not in settings:
            raise e2e.Failure('system.ini lacks %r:\n%r' % (expected, settings))

    def run_and_close(self, window):
        loaded = e2e.loaded_line(self.documents)
        self.wait_for('the load line in the log', 30, lambda: self.running() and loaded in self.log_text())
        # The demo file holds payments to the budget: the load names them in a message, which the user closes.
        self.answer_box('the message of what the load found', ['Return'], set())
        time.sleep(1)  # the window maximises itself after the load
        self.export_all(window)
        self.close(window)
        try:
            status = self.program.wait(timeout=self.left(20))
        except subprocess.TimeoutExpired:
            raise e2e.Failure('the program did not end after its window was closed; windows: %r'
                              % [name for _, name in self.windows()])
        if status != 0:
            raise e2e.Failure('the program ended with status %d' % status)
        self.check_log()

    def clean_up(self):
        for process in (self.openbox,):
            if process is not None and process.poll() is None:
                process.terminate()
                process.wait(timeout=5)
        super().clean_up()


def write_settings(folder, exchange):
    settings = '[Main]\r\nImportFile=%s\r\nExportFile=\r\nLogSize=500\r\n' % exchange
    with open(os.path.join(folder, 'system.ini'), 'wb') as file:
        file.write(settings.encode('cp1251'))


def run_linux(cmake, build_dir, exchange, documents, bank_out):
    run = KeyboardRun('linux', None, documents)
    run.cmake, run.build_dir, run.exchange = cmake, build_dir, exchange
    run.folder = os.path.join(run.temp, 'program')

    def body():
        run.install()
        display_name = run.start_xvfb()
        run.start_window_manager(display_name)
        run.start_program(display_name)
        window = run.wait_for('the main window', 20, run.main_window)
        run.run_and_close(window)
        run.check_settings(run.bank_path())
        shutil.copyfile(run.bank_path(), bank_out)
    return run, body


def run_wine(folder, windows_folder, exchange, documents, expected_bank, command):
    run = KeyboardRun('wine', folder, documents)

    def body():
        write_settings(folder, exchange)
        display_name = run.start_xvfb()
        run.start_window_manager(display_name)
        run.output = os.path.join(run.temp, 'program.log')
        with open(run.output, 'wb') as output:
            run.program = subprocess.Popen(command, env=dict(os.environ, DISPLAY=display_name),
                                           stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                                           preexec_fn=e2e.die_with_parent)
        window = run.wait_for('the main window', 60, run.main_window)
        run.run_and_close(window)
        run.check_settings(windows_folder.rstrip('\\') + '\\export\\bank.txt')
        with open(run.bank_path(), 'rb') as written, open(expected_bank, 'rb') as expected:
            written_bytes, expected_bytes = written.read(), expected.read()
        if written_bytes != expected_bytes:
            first = next((i for i, (a, b) in enumerate(zip(written_bytes, expected_bytes)) if a != b),
                         min(len(written_bytes), len(expected_bytes)))
            raise e2e.Failure('the bank file differs from the Linux one from byte %d (%d bytes against %d)'
                              % (first, len(written_bytes), len(expected_bytes)))
    return run, body


def main():
    args = sys.argv[1:]
    if len(args) == 6 and args[0] == 'linux':
        run, body = run_linux(args[1], args[2], args[3], int(args[4]), args[5])
    elif len(args) >= 8 and args[0] == 'wine' and args[6] == '--':
        run, body = run_wine(args[1], args[2], args[3], int(args[4]), args[5], args[7:])
    else:
        sys.exit(__doc__)
    return e2e.reported(run, body, '%s: started, loaded %d documents, exported them all from the keyboard, closed '
                        'with status 0' % (run.platform, run.documents))


if __name__ == '__main__':
    sys.exit(main())
