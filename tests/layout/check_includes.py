#!/usr/bin/env python3
"""Checks that every source file includes only what its folder may include.

Each folder of the libraries may include itself and the folders listed for it
below, and nothing else of the project; the core (core/) includes no Qt header.
Prints every include that breaks the rule and exits 1 if there is one.
"""
import re
import sys
from pathlib import Path

ALLOWED = {
    "core/base": [],
    "core/exchange": ["core/base"],
    "core/settings": ["core/base"],
    "core/logging": ["core/base"],
    "core/bankexport": ["core/base", "core/exchange", "core/logging"],
    "core/checks": ["core/base", "core/exchange"],
    "core/sentorders": ["core/base", "core/exchange", "core/logging", "core/checks"],
    "core/register": ["core/base", "core/exchange", "core/checks", "core/logging", "core/sentorders"],
    "core/exporting": ["core/base", "core/exchange", "core/checks", "core/logging", "core/bankexport",
                       "core/sentorders"],
    "ui/base": ["core"],
    "ui/settings": ["core", "ui/base"],
    "ui/viewer": ["core", "ui/base"],
    "ui/about": ["core", "ui/base"],
    "ui/register": ["core", "ui/base"],
    "ui/history": ["core", "ui/base", "ui/register"],
    "ui/mainwindow": ["core", "ui/base", "ui/settings", "ui/viewer", "ui/about", "ui/register", "ui/history"],
    "app": ["core", "ui"],
}
PROJECT_ROOTS = ("core/", "ui/", "app/", "bench/", "support/", "tests/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path: Path, root: Path) -> str:
    relative = path.relative_to(root).as_posix()
    for folder in sorted(ALLOWED, key=len, reverse=True):
        if relative.startswith(folder + "/"):
            return folder
    raise SystemExit(f"{relative}: in no known folder; add its folder to {Path(__file__).name}")


def main() -> int:
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    problems = []
    for top in ("core", "ui", "app"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            folder = folder_of(path, root)
            allowed = [folder] + ALLOWED[folder]
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, header = match.groups()
                where = f"{path.relative_to(root).as_posix()}:{number}"
                if folder.startswith("core") and bracket == "<" and re.match(r"Q[A-Za-z]", header):
                    problems.append(f"{where}: the core includes no Qt header: <{header}>")
                if bracket == '"' and header.startswith(PROJECT_ROOTS):
                    if not any(header.startswith(a + "/") for a in allowed):
                        problems.append(f"{where}: {folder}/ may not include \"{header}\"")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
