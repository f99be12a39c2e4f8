#!/usr/bin/python3
"""The inspector's own tests: the probe gauge passes, and each broken copy of
it fails with the check that names its fault.

    check_gau_test.py <probe manifest> <variant>=<file>...

Each case copies the probe library (or its manifest entry), breaks one thing,
runs the inspector on it and expects its exit status and a line of its report.
A case may start from a broken build of the probe instead (a variant: see
CMakeLists.txt).
"""
import json
import struct
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable

import pefile

INSPECTOR = Path(__file__).resolve().parents[2] / "tools" / "check_gau.py"
RT_BITMAP, RT_VERSION = 2, 16


class Library:
    """A writable copy of the probe's bytes, with the offsets of its parts."""

    def __init__(self, path):
        self.pe = pefile.PE(str(path))
        self.data = bytearray(self.pe.__data__)
        self.base = self.pe.OPTIONAL_HEADER.ImageBase

    def offset_of_va(self, va):
        return self.pe.get_offset_from_rva(va - self.base)

    def word_at_va(self, va):
        return struct.unpack_from("<I", self.data, self.offset_of_va(va))[0]

    def put_word(self, offset, value):
        struct.pack_into("<I", self.data, offset, value)

    def export(self, name):
        for symbol in self.pe.DIRECTORY_ENTRY_EXPORT.symbols:
            if symbol.name.decode() == name:
                return self.base + symbol.address
        raise KeyError(name)

    def header(self):
        return self.word_at_va(self.export("Linkage") + 4 * 6)

    def root(self):
        return self.word_at_va(self.word_at_va(self.header() + 4 * 2))

    def resource_type(self, type_id):
        return next(e for e in self.pe.DIRECTORY_ENTRY_RESOURCE.entries if e.id == type_id)

    def bitmap_entry(self, id_):
        return next(e for e in self.resource_type(RT_BITMAP).directory.entries if e.id == id_)

    def bitmap_info(self, id_):
        language = self.bitmap_entry(id_).directory.entries[0]
        return self.pe.get_offset_from_rva(language.data.struct.OffsetToData)

    def click_sound_language(self):
        kind = next(e for e in self.pe.DIRECTORY_ENTRY_RESOURCE.entries if e.name and str(e.name) == "WAV")
        return next(e for e in kind.directory.entries if str(e.name) == "STOP").directory.entries[0]

    def click_sound_data(self):
        return self.pe.get_offset_from_rva(self.click_sound_language().data.struct.OffsetToData)

    def import_name(self, dll):
        entry = next(e for e in self.pe.DIRECTORY_ENTRY_IMPORT if e.dll.decode().lower() == dll)
        return self.pe.get_offset_from_rva(entry.struct.Name)


# Breakages of the library's bytes.
def set_header_word(word, value):
    return lambda lib: lib.put_word(lib.offset_of_va(lib.header() + 4 * word), value)


def set_root_word(word, value):
    return lambda lib: lib.put_word(lib.offset_of_va(lib.root() + 4 * word), value)


def set_linkage_word(word, value):
    return lambda lib: lib.put_word(lib.offset_of_va(lib.export("Linkage") + 4 * word), value)


def rename_bitmap(id_, new_id):
    return lambda lib: lib.put_word(lib.bitmap_entry(id_).struct.get_file_offset(), new_id)


def set_bitmap_bits(id_, bits):
    return lambda lib: struct.pack_into("<H", lib.data, lib.bitmap_info(id_) + 14, bits)


def set_bitmap_width(id_, width):
    return lambda lib: struct.pack_into("<i", lib.data, lib.bitmap_info(id_) + 4, width)


def drop_version_block(lib):
    lib.put_word(lib.resource_type(RT_VERSION).struct.get_file_offset(), RT_VERSION + 1)


def rename_import(dll, new_name):
    def apply(lib):
        offset = lib.import_name(dll)
        lib.data[offset:offset + len(new_name)] = new_name.encode()
    return apply


def rename_in_resources(text, new_text):
    """Renames a resource type or name: each is a UTF-16 string in the resource section."""
    def apply(lib):
        offset = lib.data.find(text.encode("utf-16-le"))
        lib.data[offset:offset + 2 * len(text)] = new_text.encode("utf-16-le")
    return apply


def set_click_sound_byte(at, value):
    def apply(lib):
        lib.data[lib.click_sound_data() + at] = value
    return apply


def set_click_sound_language(language):
    return lambda lib: lib.put_word(lib.click_sound_language().struct.get_file_offset(), language)


def rename_imported_function(name, new_name):
    def apply(lib):
        offset = lib.data.find(name.encode() + b"\0")
        lib.data[offset:offset + len(new_name)] = new_name.encode()
    return apply


def rename_gauge(lib):
    lib.data[lib.offset_of_va(lib.word_at_va(lib.header() + 4))] = ord("X")


def set_entry_point(rva):
    return lambda lib: lib.put_word(lib.pe.OPTIONAL_HEADER.get_field_absolute_offset("AddressOfEntryPoint"), rva)


def drop_relocations(lib):
    directory = lib.pe.OPTIONAL_HEADER.DATA_DIRECTORY[5]
    lib.put_word(directory.get_field_absolute_offset("Size"), 0)


def patch_entry(code):
    """Writes instructions over the start of the entry routine."""
    def apply(lib):
        offset = lib.pe.get_offset_from_rva(lib.pe.OPTIONAL_HEADER.AddressOfEntryPoint)
        lib.data[offset:offset + len(code)] = code
    return apply


def set_machine(machine):
    return lambda lib: lib.put_word(lib.pe.FILE_HEADER.get_file_offset(), machine)


def set_subsystem(subsystem):
    return lambda lib: struct.pack_into("<H", lib.data, lib.pe.OPTIONAL_HEADER.get_field_absolute_offset("Subsystem"),
                                        subsystem)


# Changes to the native dump the comparison is given.
def change_string_field(key, value):
    def apply(dump):
        next(e for e in dump["elements"] if e["type"] == "string")[key] = value
    return apply


def drop_last_element(dump):
    dump["elements"].pop()


@dataclass
class Case:
    description: str
    break_library: Callable = None
    manifest_change: dict = field(default_factory=dict)
    variant: str = None
    native_dump_change: Callable = None
    native_build_missing: bool = False
    native_host_fails: bool = False
    expected_status: int = 1
    expected_line: str = ""


def cases():
    return [
        # The probe as built.
        Case("the probe passes", expected_status=0, expected_line="ok inspector_probe.gau"),
        Case("the probe's records equal an identical native dump", native_dump_change=lambda dump: None,
             expected_status=0, expected_line="ok inspector_probe.gau"),
        Case("no native build skips the comparison", native_build_missing=True, expected_status=77,
             expected_line="SKIP inspector_probe.gau: native comparison"),
        # The file itself.
        Case("an x86-64 machine", break_library=set_machine(0x8664),
             expected_line="pe machine: expected 0x14c, found 0x8664"),
        Case("no entry routine", break_library=set_entry_point(0),
             expected_line="pe entry point: expected a routine, found RVA 0x0"),
        Case("no base relocations", break_library=drop_relocations,
             expected_line="pe base relocations: expected present, found none"),
        Case("marked as a console program", break_library=set_subsystem(3),
             expected_line="pe subsystem: expected 2 (Windows GUI), found 3 (Windows console)"),
        Case("every symbol exported, as mingw does without an export list", variant="exports_all",
             expected_line='exports: expected ["ImportTable", "Linkage"], found ["ImportTable", "Linkage", '),
        Case("a MinGW runtime DLL imported", break_library=rename_import("msvcrt.dll", "libgcc.dll"),
             expected_line="imports: expected only advapi32.dll, dsound.dll, gdi32.dll, kernel32.dll, msvcrt.dll, "
                           "user32.dll, found libgcc.dll"),
        Case("a function Windows 95 has only as a failing stub",
             break_library=rename_imported_function("GetModuleHandleA", "GetModuleHandleW"),
             expected_line="imports: expected functions on the list of kernel32.dll, found GetModuleHandleW"),
        Case("the runtime's start-up imports", variant="start_files",
             expected_line="imports: expected functions on the list of kernel32.dll, found TlsGetValue"),
        Case("the runtime's start-up brings a TLS directory", variant="start_files",
             expected_line="TLS directory: expected none, found data directory 9 at RVA 0x"),
        Case("a static constructor no start-up runs", variant="constructor",
             expected_line=": expected empty, found 1 entries, never run"),
        # The instructions.
        Case("the compiler's default target uses cmov", variant="pentium_pro",
             expected_line="expected one the Pentium has, found cmov"),
        Case("doubles in SSE2", variant="sse2", expected_line="expected one the Pentium has, found movsd"),
        Case("a multi-byte nop in the entry routine", break_library=patch_entry(b"\x0f\x1f\x00"),
             expected_line="expected one the Pentium has, found nop dword ptr [eax]"),
        Case("no click sound", break_library=rename_in_resources("STOP", "STOQ"),
             expected_line='click sound: expected a resource "STOP" of type "WAV", found none'),
        Case("a click sound of another type", break_library=rename_in_resources("WAV", "WAW"),
             expected_line='click sound: expected a resource "STOP" of type "WAV", found none'),
        Case("a click sound that is no RIFF file", break_library=set_click_sound_byte(3, ord("X")),
             expected_line="', found b'RIFX\\x9c\\x16\\x00\\x00WAVEfmt "),
        Case("a click sound at another rate", break_library=set_click_sound_byte(25, 0x2B),
             expected_line="click sound header: expected b'RIFF"),
        Case("a click sound whose samples differ from the file", break_library=set_click_sound_byte(144, 0x7F),
             expected_line="click sound bytes: expected those of click.wav, found other bytes"),
        Case("a click sound in another language", break_library=set_click_sound_language(1031),
             expected_line="click sound language: expected 1033, found 1031"),
        Case("a click sound gauge without DirectSoundCreate",
             break_library=rename_imported_function("DirectSoundCreate", "DirectSoundCreatX"),
             expected_line="click sound import DirectSoundCreate: expected from dsound.dll, found none"),
        Case("a click sound gauge without FindWindowA",
             break_library=rename_imported_function("FindWindowA", "FindWindowW"),
             expected_line="click sound import FindWindowA: expected from user32.dll, found none"),
        Case("a click sound the list does not give", manifest_change={"click_sound": None},
             expected_line='click sound: expected none, found a resource "STOP" of type "WAV"'),
        Case("a version block describing another file", manifest_change={"file_name": "other"},
             expected_line="version block FileDescription: expected other.gau, found inspector_probe.gau"),
        Case("no version block", break_library=drop_version_block,
             expected_line="version block: expected a VS_VERSION_INFO resource, found none"),
        # The exported records.
        Case("a wrong module id", break_library=set_linkage_word(0, 0x14),
             expected_line="Linkage word 0 (module id): expected 0x13, found 0x14"),
        Case("a second gauge header", break_library=set_linkage_word(7, 0x10001000),
             expected_line="Linkage word 7: expected 0 (declared zero), found 0x10001000"),
        Case("header version 611", break_library=set_header_word(0, 611),
             expected_line="GAUGEHDR gauge_header_version: expected 610, found 611"),
        Case("a wrong gauge name", break_library=rename_gauge,
             expected_line="GAUGEHDR gauge_name: expected inspector.probe!, found Xnspector.probe!"),
        Case("a routine pointer into data", break_library=lambda lib: set_header_word(6, lib.header())(lib),
             expected_line="GAUGEHDR word 6 (update routine): expected a routine"),
        Case("size_x_mm other than the background's width", break_library=set_header_word(11, 65),
             expected_line="GAUGEHDR size_x_mm: expected 64, found 65"),
        Case("the list's size_x_mm wins over the background", manifest_change={"size_x_mm": 70},
             expected_line="GAUGEHDR size_x_mm: expected 70, found 64"),
        Case("the list's gauge name", manifest_change={"gauge_name": "xjq_varnel.ice"},
             expected_line="GAUGEHDR gauge_name: expected xjq_varnel.ice, found inspector.probe!"),
        # The element tree.
        Case("a root of another bitmap", break_library=set_root_word(1, 0x1003),
             expected_line='root element: expected ["static_image", 4096, [0, 0]], found ["static_image", 4099, [0, 0]]'),
        Case("a host's word set", break_library=set_root_word(4, 1),
             expected_line="element 0 (static_image) word 4: expected 0 (declared zero), found 0x00000001"),
        Case("a next_element list outside the image", break_library=set_root_word(10, 0x7FFF0000),
             expected_line="records: expected readable records, found element 0 (static_image) next_element: "
                           "address 0x7fff0000 is outside"),
        # The bitmaps.
        Case("an icon's second picture missing", break_library=rename_bitmap(0x3003, 0x3004),
             expected_line="bitmap 0x3003: expected an RT_BITMAP resource, found none"),
        Case("a needle bitmap of 4 bits per pixel", break_library=set_bitmap_bits(0x2000, 4),
             expected_line="bitmap 0x2000 bits per pixel: expected 8, found 4"),
        Case("a background of the wrong size", break_library=set_bitmap_width(0x1000, 63),
             expected_line="bitmap 0x1000 size: expected 64x48, found 63x48"),
        Case("a bitmap of another size in the list", manifest_change={"bitmaps": {"20480": [12, 13]}},
             expected_line="bitmap 0x5000 size: expected 12x13, found 13x13"),
        # The comparison with the native build.
        Case("a string's max_chars differs natively", native_dump_change=change_string_field("max_chars", 6),
             expected_line="native dump element 3 (string) max_chars: expected 6, found 5"),
        Case("a string's font differs natively", native_dump_change=change_string_field("font_face", "Courier New"),
             expected_line="native dump element 3 (string) font_face: expected Courier New, found Quartz"),
        Case("a field only the native dump has", native_dump_change=change_string_field("text_box", [1, 2]),
             expected_line="native dump element 3 field text_box: expected the field in both dumps, "
                           "found only in the native"),
        Case("an element fewer natively", native_dump_change=drop_last_element,
             expected_line="native dump element count: expected 7, found 8"),
        Case("panel-host cannot dump the native library", native_host_fails=True,
             expected_line="native dump: expected the native library's records, "
                           "found panel-host --dump-records exited 1: cannot load"),
    ]


def fake_native_build(folder, dump):
    """A native build tree whose panel-host prints the given dump, or fails without one."""
    (folder / "gauges").mkdir(parents=True)
    (folder / "gauges" / "inspector_probe.gau").write_bytes(b"")
    (folder / "host").mkdir()
    panel_host = folder / "host" / "panel-host"
    if dump is None:
        panel_host.write_text("#!/bin/sh\necho cannot load >&2\nexit 1\n")
    else:
        (folder / "dump.json").write_text(json.dumps(dump))
        panel_host.write_text(f"#!/bin/sh\n[ \"$1\" = --dump-records ] && exec cat '{folder / 'dump.json'}'\nexit 2\n")
    panel_host.chmod(0o755)


def run_case(case, probe, variants, folder):
    entry = dict(probe)
    source = variants[case.variant] if case.variant else Path(probe["file"])
    library = Library(source)
    if case.break_library:
        case.break_library(library)
    entry["file"] = str(folder / "inspector_probe.gau")
    Path(entry["file"]).write_bytes(library.data)
    for key, value in case.manifest_change.items():
        entry[key] = {**entry[key], **value} if isinstance(value, dict) else value
    manifest = folder / "manifest.json"
    manifest.write_text(json.dumps([entry]))

    command = [sys.executable, str(INSPECTOR), str(manifest)]
    if case.native_dump_change or case.native_build_missing or case.native_host_fails:
        native = folder / "native"
        if case.native_dump_change:
            dump = json.loads(subprocess.run([sys.executable, str(INSPECTOR), "--dump", str(source)],
                                             capture_output=True, text=True, check=True).stdout)
            case.native_dump_change(dump)
            fake_native_build(native, dump)
        elif case.native_host_fails:
            fake_native_build(native, None)
        command += ["--compare-native", str(native)]
    result = subprocess.run(command, capture_output=True, text=True, check=False)
    report = result.stdout + result.stderr
    problems = []
    if result.returncode != case.expected_status:
        problems.append(f"exit status {result.returncode}, expected {case.expected_status}")
    if not any(case.expected_line in line for line in report.splitlines()):
        problems.append(f"no line containing: {case.expected_line}")
    return problems, report


def main():
    probe_manifest = Path(sys.argv[1])
    variants = {name: Path(file) for name, file in (arg.split("=", 1) for arg in sys.argv[2:])}
    (probe,) = json.loads(probe_manifest.read_text())
    passed = failed = 0
    for case in cases():
        with tempfile.TemporaryDirectory() as folder:
            problems, report = run_case(case, probe, variants, Path(folder))
        if problems:
            failed += 1
            print(f"FAILED {case.description}: " + "; ".join(problems))
            print("  inspector said:\n    " + report.rstrip().replace("\n", "\n    "))
        else:
            passed += 1
            print(f"ok {case.description}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
