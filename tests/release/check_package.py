#!/usr/bin/env python3
"""Checks the release package of a win32 or win64 build folder against what a Windows user must
get.

usage: check_package.py BUILD_DIR

The zip's name and the program's machine after the build's toolchain (the preset's choice), its
listing against the expected table (one folder Kanpyon-<version> holding the files; names, order,
times, attributes), each entry's bytes against its source, the program stripped (no symbol table,
no debug sections) with Windows Vista's subsystem version and the copyright in its version
resource, the program's size as the guide and CHANGES.md give it, the user guide's text form
(byte-order mark, UTF-8, CR LF, width, no Markdown left),
the program's version resource and manifest against the project's version and machine, and the
SHA-256 file. Prints every fault, then one PASS or FAIL line; exits non-zero on a fault.
"""
import hashlib
import os
import re
import struct
import subprocess
import sys
import time
import unicodedata
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# name in the zip's folder: what it must hold
EXPECTED = {
    "Kanpyon.exe": "the program as built",
    "LICENSE.txt": "LICENSE with CR LF line ends",
    "README.txt": "docs/ja/README.md as text for Notepad",
}
ARCHIVE_MARK = 0x20
DIRECTORY_MARK = 0x10
GUIDE_WIDTH = 72
# The oldest Windows the program runs on: Windows Vista.
WINDOWS_VERSION = (6, 0)


class Machine:
    def __init__(self, name, bits, pe_machine, pe_magic, package_suffix, manifest_name):
        self.name = name                      # as the docs say it
        self.bits = bits                      # as the guide says it: 64 ビット用
        self.pe_machine = pe_machine          # the PE header's Machine field
        self.pe_magic = pe_magic              # the optional header's Magic: PE32 or PE32+
        self.package_suffix = package_suffix  # the zip's name ends in it
        self.manifest_name = manifest_name    # the manifest's processorArchitecture


# toolchain file of the build: the machine its program is for
MACHINES = {
    "mingw-i686.cmake": Machine("x86", 32, 0x14C, 0x10B, "win32", "x86"),
    "mingw-x86_64.cmake": Machine("x64", 64, 0x8664, 0x20B, "win64", "amd64"),
}

faults = []


def expect(condition, fault):
    if not condition:
        faults.append(fault)
    return condition


def build_cache(build):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        return cache.read()


def copyright_year():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as lists:
        found = re.search(r"^set\(KANPYON_COPYRIGHT_YEAR (\d{4})\)$", lists.read(), re.M)
    if not found:
        raise SystemExit("FAIL package: no KANPYON_COPYRIGHT_YEAR in CMakeLists.txt")
    return found.group(1)


def project_version(cache):
    found = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(\d+)\.(\d+)\.(\d+)$", cache, re.M)
    if not found:
        raise SystemExit("FAIL package: no three-part project version in the build's CMakeCache.txt")
    return tuple(int(part) for part in found.groups())


def build_machine(cache):
    found = re.search(r"^CMAKE_TOOLCHAIN_FILE:FILEPATH=(.*)$", cache, re.M)
    toolchain = os.path.basename(found.group(1)) if found else None
    if toolchain not in MACHINES:
        raise SystemExit(f"FAIL package: the build's toolchain {toolchain} is none of {sorted(MACHINES)}")
    return MACHINES[toolchain]


def commit_time():
    """The time every entry must carry, as the zip stores it (UTC, even seconds): the last
    commit's, SOURCE_DATE_EPOCH where set, the zip format's first day without either."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is None:
        try:
            found = subprocess.run(["git", "-C", ROOT, "log", "-1", "--format=%ct"],
                                   capture_output=True, text=True)
        except OSError:
            return (1980, 1, 1, 0, 0, 0)
        if found.returncode != 0:
            return (1980, 1, 1, 0, 0, 0)
        epoch = found.stdout.strip()
    moment = time.gmtime(int(epoch))
    return moment[:5] + (moment.tm_sec // 2 * 2,)


def check_listing(package, folder):
    infos = package.infolist()
    names = [info.filename for info in infos]
    expected = [folder + "/"] + [folder + "/" + name for name in sorted(EXPECTED)]
    expect(names == expected, f"the zip lists {names}, expected {expected}")
    expect(package.comment == b"", "the zip has a comment")
    stamp = commit_time()
    for info in infos:
        name = info.filename
        utf8_flag = bool(info.flag_bits & 0x800)
        expect(name.isascii() or utf8_flag, f"{name}: a name outside ASCII without the UTF-8 flag")
        expect(info.is_dir() == (name == folder + "/"), f"{name}: a folder entry other than {folder}")
        expect(info.date_time == stamp, f"{name}: time {info.date_time}, expected the commit's {stamp}")
        expect(info.create_system == 0, f"{name}: made on system {info.create_system}, not Windows")
        mark = DIRECTORY_MARK if info.is_dir() else ARCHIVE_MARK
        expect(info.external_attr == mark, f"{name}: attributes {info.external_attr:#x}, not {mark:#x}")
        expect(info.extra == b"", f"{name}: extra fields {info.extra!r}")
        expect(info.is_dir() or info.compress_type == zipfile.ZIP_DEFLATED, f"{name}: not deflated")


def resource_text(exe, key):
    """The value of a version resource string (UTF-16), found after its key and padding."""
    marker = key.encode("utf-16-le") + b"\0\0"
    start = exe.find(marker)
    if start < 0:
        return None
    position = start + len(marker)
    while exe[position:position + 2] == b"\0\0":
        position += 2
    end = position
    while exe[end:end + 2] != b"\0\0":
        end += 2
    return exe[position:end].decode("utf-16-le")


def check_program(exe, built, version, machine):
    expect(exe == built, "Kanpyon.exe differs from the build's Kanpyon.exe")
    header = struct.unpack_from("<I", exe, 0x3C)[0]
    expect(exe[header:header + 4] == b"PE\0\0", "Kanpyon.exe has no PE header")
    pe_machine, _, timestamp = struct.unpack_from("<HHI", exe, header + 4)
    expect(pe_machine == machine.pe_machine,
           f"Kanpyon.exe is for machine {pe_machine:#x}, not {machine.name} ({machine.pe_machine:#x})")
    expect(timestamp == 0, f"Kanpyon.exe carries a link time ({timestamp}): builds would differ")
    magic = struct.unpack_from("<H", exe, header + 24)[0]
    expect(magic == machine.pe_magic, f"Kanpyon.exe has the optional header {magic:#x}, not {machine.pe_magic:#x}")
    # At the same place in PE32 and PE32+.
    subsystem = struct.unpack_from("<H", exe, header + 24 + 68)[0]
    expect(subsystem == 2, f"Kanpyon.exe has subsystem {subsystem}, not the Windows GUI")
    os_version = struct.unpack_from("<HH", exe, header + 24 + 40)
    subsystem_version = struct.unpack_from("<HH", exe, header + 24 + 48)
    for what, found in (("OS", os_version), ("subsystem", subsystem_version)):
        expect(found == WINDOWS_VERSION,
               f"Kanpyon.exe asks for {what} version {found}, not Windows Vista's {WINDOWS_VERSION}")

    # Stripped: no COFF symbol table, no debug sections.
    symbols, symbol_count, optional_size = struct.unpack_from("<IIH", exe, header + 12)
    expect(symbols == 0 and symbol_count == 0, f"Kanpyon.exe has a symbol table ({symbol_count} symbols)")
    sections = struct.unpack_from("<H", exe, header + 6)[0]
    table = header + 24 + optional_size
    strings = symbols + 18 * symbol_count
    for index in range(sections):
        raw = exe[table + 40 * index:table + 40 * index + 8].rstrip(b"\0")
        # A long name is "/offset" into the string table, which a stripped program has none of.
        name = raw.decode("ascii", "replace")
        if name.startswith("/") and symbols:
            offset = strings + int(name[1:])
            name = exe[offset:exe.index(b"\0", offset)].decode("ascii", "replace")
        expect(not name.startswith((".debug", "/")), f"Kanpyon.exe keeps the section {name}")

    signature = struct.pack("<I", 0xFEEF04BD)
    expect(exe.count(signature) == 1, "Kanpyon.exe has no single VS_FIXEDFILEINFO")
    fixed = exe.find(signature)
    if fixed >= 0:
        file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", exe, fixed + 8)
        words = (version[0], version[1], version[2], 0)
        for what, ms, ls in (("file", file_ms, file_ls), ("product", product_ms, product_ls)):
            found = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
            expect(found == words, f"the {what} version of Kanpyon.exe is {found}, expected {words}")
    text = ".".join(map(str, version))
    for key in ("FileVersion", "ProductVersion"):
        value = resource_text(exe, key)
        expect(value == text, f"the version resource's {key} is {value!r}, expected {text!r}")
    copyright = f"Copyright (C) {copyright_year()} the Kanpyon developers"
    value = resource_text(exe, "LegalCopyright")
    expect(value == copyright, f"the version resource's LegalCopyright is {value!r}, expected {copyright!r}")

    manifest = re.search(rb"<assembly .*?</assembly>", exe, re.S)
    if expect(manifest, "Kanpyon.exe has no manifest"):
        identity = re.search(rb'<assemblyIdentity type="win32" name="Kesoru.Kanpyon" version="([^"]*)"',
                             manifest.group(0))
        found = identity.group(1).decode() if identity else None
        expect(found == text + ".0", f"the manifest's version is {found!r}, expected {text}.0")
        architectures = [value.decode() for value in
                         re.findall(rb'processorArchitecture="([^"]*)"', manifest.group(0))]
        expect(architectures == [machine.manifest_name] * 2,
               f"the manifest names the machines {architectures}, expected {machine.manifest_name} for the "
               f"program and for the common controls")


def check_stated_size(exe, machine):
    """The guide and CHANGES.md give the program's size as Explorer does (MB of 1,048,576 bytes),
    to a tenth: "64 ビット用は約 0.8 MB", "0.8 MB for x64"."""
    size = f"{len(exe) / 1048576:.1f}"
    for name, pattern in ((os.path.join("docs", "ja", "README.md"), rf"{machine.bits} ビット用は約 (\d+\.\d) MB"),
                          ("CHANGES.md", rf"(\d+\.\d) MB for {machine.name}\b")):
        with open(os.path.join(ROOT, name), encoding="utf-8") as source:
            stated = re.findall(pattern, source.read())
        expect(stated, f"{name} does not give the size of the {machine.name} program")
        for found in stated:
            expect(found == size, f"{name} gives the {machine.name} program as {found} MB; it is {size} MB")


def check_guide(data):
    expect(data.startswith(b"\xef\xbb\xbf"), "README.txt does not start with the UTF-8 byte-order mark")
    try:
        text = data.decode("utf-8").removeprefix("\ufeff")
    except UnicodeDecodeError as error:
        expect(False, f"README.txt is not UTF-8: {error}")
        return
    expect(text.endswith("\r\n"), "README.txt does not end with CR LF")
    bare = len(re.findall(r"\r(?!\n)|(?<!\r)\n", text))
    expect(bare == 0, f"README.txt has {bare} line ends other than CR LF")
    lines = text.split("\r\n")[:-1]
    for number, line in enumerate(lines, 1):
        columns = sum(2 if unicodedata.east_asian_width(ch) in "WFA" else 1 for ch in line)
        expect(columns <= GUIDE_WIDTH, f"README.txt line {number} is {columns} columns wide")
        expect(not re.search(r"`|\*\*|\]\(|^#|^\|", line), f"README.txt line {number} keeps Markdown: {line}")

    with open(os.path.join(ROOT, "docs", "ja", "README.md"), encoding="utf-8") as source:
        markdown = source.read()
    headings = re.findall(r"^## (.+)$", markdown, re.M)
    shown = [line[2:] for line in lines if line.startswith("■ ")]
    expect(shown == [re.sub(r"`", "", heading) for heading in headings],
           f"README.txt has the chapters {shown}, the guide {headings}")
    title = re.search(r"^# (.+)$", markdown, re.M).group(1)
    expect(lines[:1] == [title], f"README.txt begins with {lines[:1]}, not the guide's title")
    converted = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "release", "guide_text.py"),
                                os.path.join(ROOT, "docs", "ja", "README.md"), "/dev/stdout"],
                               check=True, capture_output=True).stdout
    expect(data == converted, "README.txt is not the current docs/ja/README.md")


def check_licence(data):
    with open(os.path.join(ROOT, "LICENSE"), "rb") as source:
        licence = source.read()
    expect(b"\r" not in licence, "LICENSE in the repository has CR line ends")
    expect(licence.startswith(b"MIT License\n"), "LICENSE is not the MIT licence")
    expect(b"Copyright (c) " in licence and b" the Kanpyon developers\n" in licence,
           "LICENSE does not name the Kanpyon developers")
    expect(data == licence.replace(b"\n", b"\r\n"), "LICENSE.txt is not LICENSE with CR LF line ends")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_package.py BUILD_DIR")
    build = sys.argv[1]
    cache = build_cache(build)
    version = project_version(cache)
    machine = build_machine(cache)
    name = "Kanpyon-%d.%d.%d-%s.zip" % (version + (machine.package_suffix,))
    path = os.path.join(build, name)
    if not os.path.isfile(path):
        sys.exit(f"FAIL package: {path} is missing "
                 f"(cmake --build --preset {machine.package_suffix} --target package)")
    folder = "Kanpyon-%d.%d.%d" % version
    with zipfile.ZipFile(path) as package:
        check_listing(package, folder)
        entries = {info.filename.removeprefix(folder + "/"): package.read(info)
                   for info in package.infolist() if not info.is_dir()}
    with open(os.path.join(build, "Kanpyon.exe"), "rb") as built:
        check_program(entries.get("Kanpyon.exe", b""), built.read(), version, machine)
    check_stated_size(entries.get("Kanpyon.exe", b""), machine)
    check_guide(entries.get("README.txt", b""))
    check_licence(entries.get("LICENSE.txt", b""))

    with open(path, "rb") as package:
        digest = hashlib.sha256(package.read()).hexdigest()
    try:
        with open(path + ".sha256", encoding="ascii") as checksum:
            recorded = checksum.read()
    except OSError:
        recorded = None
    expect(recorded == f"{digest}  {name}\n", f"{name}.sha256 holds {recorded!r}, not the zip's SHA-256")

    for fault in faults:
        print(f"  {fault}")
    if faults:
        print(f"FAIL package {name}: {len(faults)} fault(s)")
        sys.exit(1)
    print(f"PASS package {name}: {folder}/ with {', '.join(sorted(EXPECTED))} as listed; README.txt UTF-8 "
          f"with BOM and CR LF; the {machine.name} program stripped, for Windows 6.0 on, version "
          f"{'.'.join(map(str, version))} with its copyright; SHA-256 file matches")


if __name__ == "__main__":
    main()
