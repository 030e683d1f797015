#!/usr/bin/env python3
"""Writes the release zip and its SHA-256 file, the same bytes from every build of one commit.

usage: make_package.py --source DIR --out PACKAGE.zip --folder NAME [--compiler CXX] ENTRY...
  ENTRY is NAME=PATH (stored as it is) or text:NAME=PATH (stored with CR LF line ends)

Every entry stands in the one folder NAME (Kanpyon-1.16.0), so "extract here" in any archiver
makes that folder instead of spilling the files where the zip lies.

Every entry carries the time of the source's last commit (SOURCE_DATE_EPOCH, where set, wins;
without either, the zip format's first day), in UTC; entries are sorted by name and carry no
owner, permission or extended-time fields, so nothing of the build machine or the build's own
time gets in. Names must be ASCII: Explorer reads names without the UTF-8 flag in the system's
code page. The SHA-256 file, PACKAGE.zip.sha256, is in the form `sha256sum -c` reads.

The same bytes come only from the same tools: PACKAGE.zip.buildinfo names the compiler, the
linker, the MinGW-w64 runtime and the zlib that compressed the entries, and is printed too.
"""
import argparse
import hashlib
import os
import re
import subprocess
import sys
import time
import zipfile
import zlib

ZIP_EPOCH = (1980, 1, 1, 0, 0, 0)


def entry_time(source):
    """The entries' time as the zip stores it (two-second steps, no time zone)."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is None:
        try:
            epoch = subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"],
                                   check=True, capture_output=True, text=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            print("make_package: no commit time (no git checkout): the entries carry 1980-01-01",
                  file=sys.stderr)
            return ZIP_EPOCH
    moment = time.gmtime(int(epoch))
    if moment.tm_year < 1980:
        return ZIP_EPOCH
    return moment[:6]


def entry_bytes(given):
    """(name, bytes) of one ENTRY argument."""
    text = given.startswith("text:")
    name, _, path = given.removeprefix("text:").partition("=")
    if not name or not path:
        raise SystemExit(f"make_package: an entry is NAME=PATH or text:NAME=PATH, not {given}")
    if not name.isascii():
        raise SystemExit(f"make_package: {name}: entry names must be ASCII")
    with open(path, "rb") as source:
        data = source.read()
    if text:
        data = data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    return name, data


def write_zip(path, folder, entries, date_time):
    partial = path + ".partial"
    with zipfile.ZipFile(partial, "w") as package:
        info = zipfile.ZipInfo(folder + "/", date_time)
        info.create_system = 0
        info.external_attr = 0x10  # the directory mark
        package.writestr(info, b"")
        for name, data in sorted(entries):
            info = zipfile.ZipInfo(folder + "/" + name, date_time)
            info.create_system = 0  # made on MS-DOS/Windows
            info.external_attr = 0x20  # the archive mark, as Windows writes it; no Unix permissions
            info.compress_type = zipfile.ZIP_DEFLATED
            package.writestr(info, data, compresslevel=9)
    os.replace(partial, path)


def first_line(command):
    try:
        found = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return "unknown"
    return found.splitlines()[0].strip() if found.strip() else "unknown"


def mingw_version(compiler):
    """The MinGW-w64 headers' and runtime's version, as _mingw.h defines it."""
    try:
        macros = subprocess.run([compiler, "-dM", "-E", "-include", "_mingw.h", "-x", "c++", "/dev/null"],
                                check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return "unknown"
    parts = [re.search(rf"^#define __MINGW64_VERSION_{part} (\d+)$", macros, re.M)
             for part in ("MAJOR", "MINOR", "BUGFIX")]
    return ".".join(found.group(1) for found in parts) if all(parts) else "unknown"


def write_buildinfo(path, compiler):
    lines = [f"package: {os.path.basename(path)}"]
    if compiler:
        linker = first_line([compiler, "-print-prog-name=ld"])
        lines += [f"compiler: {first_line([compiler, '--version'])}",
                  f"linker: {first_line([linker, '--version'])}",
                  f"MinGW-w64: {mingw_version(compiler)}"]
    lines += [f"zlib: {zlib.ZLIB_RUNTIME_VERSION}", f"Python: {sys.version.split()[0]}"]
    with open(path + ".buildinfo", "w", encoding="ascii", errors="replace", newline="\n") as info:
        info.write("\n".join(lines) + "\n")
    print("\n".join(lines))


def write_checksum(path):
    with open(path, "rb") as package:
        digest = hashlib.sha256(package.read()).hexdigest()
    with open(path + ".sha256", "w", encoding="ascii", newline="\n") as checksum:
        checksum.write(f"{digest}  {os.path.basename(path)}\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--compiler")
    parser.add_argument("entries", nargs="+")
    arguments = parser.parse_args()
    if not arguments.folder.isascii() or "/" in arguments.folder:
        raise SystemExit(f"make_package: {arguments.folder}: the folder is one ASCII name")
    entries = [entry_bytes(given) for given in arguments.entries]
    write_zip(arguments.out, arguments.folder, entries, entry_time(arguments.source))
    write_checksum(arguments.out)
    write_buildinfo(arguments.out, arguments.compiler)


if __name__ == "__main__":
    main()
