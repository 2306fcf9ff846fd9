#!/usr/bin/env python3
"""Sorts the include blocks of C++ files as .clang-format orders them, and changes nothing else.

clang-format decides the order; only the lines of each file's opening run of includes are taken from its
output, so a file's code keeps its formatting. Usage: tools/sort-includes.py [FILE...] (default: every
.h and .cpp git tracks). Prints the files it changed.
"""
import subprocess
import sys


def include_run(lines):
    """(start, end) of the opening run of includes: #include lines with blank lines between them."""
    start = next((i for i, line in enumerate(lines) if line.startswith("#include")), None)
    if start is None:
        return None
    end = start
    for i in range(start, len(lines)):
        if lines[i].startswith("#include"):
            end = i
        elif lines[i].strip():
            break
    return start, end + 1


def sort_file(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lines = text.split("\n")
    run = include_run(lines)
    if not run:
        return False
    formatted = subprocess.run(["clang-format", "--style=file", "--assume-filename=" + path],
                               input=text, capture_output=True, text=True, check=True).stdout.split("\n")
    new_run = include_run(formatted)
    old = lines[run[0]:run[1]]
    new = formatted[new_run[0]:new_run[1]]
    if sorted(l for l in old if l) != sorted(l for l in new if l):
        print(path + ": clang-format changed more than the order of the includes; left alone", file=sys.stderr)
        return False
    if old == new:
        return False
    lines[run[0]:run[1]] = new
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    return True


def main():
    files = sys.argv[1:] or subprocess.run(["git", "ls-files", "*.h", "*.cpp"], capture_output=True,
                                           text=True, check=True).stdout.split()
    for path in files:
        if sort_file(path):
            print(path)


if __name__ == "__main__":
    main()
