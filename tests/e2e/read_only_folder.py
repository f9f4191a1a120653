#!/usr/bin/python3
"""The program in a folder it may not write, on a virtual screen.

Starts the program in a program folder that cannot be written and checks that
it says so in one message and in nothing else (no main window, no second
message), that closing the message ends the program with status 3, and that
the folder is exactly as it was, the log included.

  read_only_folder.py linux CMAKE BUILD_DIR
      installs the Linux build into a temporary program folder (as
      start_load_close.py does), takes away every write permission from it
      (which the program heeds even for root) and runs it there; the message
      is closed as its close box does;
  read_only_folder.py wine FOLDER -- COMMAND...
      runs COMMAND (the Windows program under Wine) whose program folder FOLDER
      the caller has made read-only; the message is closed with Enter, on a
      screen with a window manager.

Every wait has a deadline; Xvfb, the window manager and the program are ended
whatever happens.
"""
import os
import stat
import subprocess
import sys
import time

import start_load_close as e2e

EXIT_FOLDER_NOT_WRITABLE = 3


def listing(folder):
    """Every file and folder under folder, with its size and contents."""
    found = {}
    for top, folders, files in os.walk(folder):
        for name in folders:
            found[os.path.join(top, name)] = '<folder>'
        for name in files:
            with open(os.path.join(top, name), 'rb') as file:
                found[os.path.join(top, name)] = file.read()
    return found


class ReadOnlyRun(e2e.Run):
    def __init__(self, folder):
        super().__init__(None, None, None, 0)
        self.folder = folder or self.folder
        self.openbox = None
        self.made_read_only = []

    def install_program_folder(self):
        done = subprocess.run([self.cmake, '--install', self.build_dir, '--prefix', self.folder],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=self.left(20))
        if done.returncode != 0:
            raise e2e.Failure('cmake --install failed:\n' + done.stdout.decode(errors='replace'))
        with open(os.path.join(self.folder, 'log', 'log.txt'), 'wb') as file:
            file.write(' \r\n01/02/27 10:15:02 - старт программы\r\n'.encode('cp1251'))

    def take_away_writing(self):
        for top, folders, files in os.walk(self.folder):
            for path in [top] + [os.path.join(top, name) for name in files]:
                mode = os.stat(path).st_mode
                os.chmod(path, mode & ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH))
                self.made_read_only.append((path, mode))

    def start_window_manager(self, display_name):
        with open(os.path.join(self.temp, 'openbox.log'), 'wb') as log:
            self.openbox = subprocess.Popen(['openbox'], env=dict(os.environ, DISPLAY=display_name),
                                            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                            preexec_fn=e2e.die_with_parent)

    def boxes(self):
        return [window for window, name in self.windows() if name == e2e.MESSAGE_TITLE]

    def ended(self):
        return self.program.poll() is not None

    def check(self, close_message):
        before = listing(self.folder)
        box = self.wait_for('the message', 60, lambda: self.ended() or self.boxes())
        if self.ended():
            raise e2e.Failure('the program ended with status %d and said nothing' % self.program.returncode)
        time.sleep(1)  # whatever else the program would show is there by now
        others = [name for _, name in self.windows() if name != e2e.MESSAGE_TITLE and 'Экспорт' in name]
        if len(self.boxes()) != 1 or others:
            raise e2e.Failure('not one message alone: %d messages, other windows %r' % (len(self.boxes()), others))
        close_message(box[0])
        # The program ends with no other message before it.
        seen = {box[0].id}
        end = time.monotonic() + self.left(20)
        while not self.ended() and time.monotonic() < end:
            seen.update(window.id for window in self.boxes())
            time.sleep(0.1)
        if not self.ended():
            raise e2e.Failure('the program did not end after its message was closed; windows: %r'
                              % [name for _, name in self.windows()])
        if len(seen) != 1:
            raise e2e.Failure('%d messages were shown, one after another' % len(seen))
        if self.program.returncode != EXIT_FOLDER_NOT_WRITABLE:
            raise e2e.Failure('the program ended with status %d, not %d'
                              % (self.program.returncode, EXIT_FOLDER_NOT_WRITABLE))
        after = listing(self.folder)
        if after != before:
            changed = sorted(path for path in set(before) | set(after) if before.get(path) != after.get(path))
            raise e2e.Failure('the folder changed: %r' % changed)

    def clean_up(self):
        for path, mode in reversed(self.made_read_only):
            os.chmod(path, mode)
        if self.openbox is not None and self.openbox.poll() is None:
            self.openbox.terminate()
            self.openbox.wait(timeout=5)
        super().clean_up()


def run_linux(cmake, build_dir):
    run = ReadOnlyRun(None)
    run.cmake, run.build_dir = cmake, build_dir

    def body():
        run.install_program_folder()
        run.take_away_writing()
        run.start_program(run.start_xvfb())
        run.check(lambda box: run.close(box, 'the message'))
    return run, body


def run_wine(folder, command):
    run = ReadOnlyRun(folder)

    def body():
        display_name = run.start_xvfb()
        run.start_window_manager(display_name)
        env = dict(os.environ, DISPLAY=display_name)
        run.output = os.path.join(run.temp, 'program.log')
        with open(run.output, 'wb') as output:
            run.program = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=output,
                                           stderr=subprocess.STDOUT, preexec_fn=e2e.die_with_parent)

        def press_enter(box):
            subprocess.run(['xdotool', 'windowactivate', '--sync', str(box.id)], env=env, timeout=run.left(10))
            time.sleep(0.5)
            subprocess.run(['xdotool', 'key', '--clearmodifiers', 'Return'], env=env, check=True,
                           timeout=run.left(10))
        run.check(press_enter)
    return run, body


def main():
    args = sys.argv[1:]
    if len(args) == 3 and args[0] == 'linux':
        run, body = run_linux(args[1], args[2])
    elif len(args) >= 4 and args[0] == 'wine' and args[2] == '--':
        run, body = run_wine(args[1], args[3:])
    else:
        sys.exit(__doc__)
    return e2e.reported(run, body, 'one message in a folder that cannot be written, the program ended with status '
                        '%d, the folder unchanged' % EXIT_FOLDER_NOT_WRITABLE, with_log=False)


if __name__ == '__main__':
    sys.exit(main())
