#!/usr/bin/python3
"""Checks Windows-built gauge libraries (.gau) against what the host expects.

    check_gau.py <manifest.json> [--only <file name>...] [--compare-native <native build>]
    check_gau.py --dump <file.gau>

The manifest (written by the build from the deliverable list) gives each
library's file, gauge name, size_x_mm, bitmap sizes and click sound file.
For each library:

  pe          a PE32 DLL for i386 with an entry routine and base relocations
              (the host may load it at any address), marked for the Windows
              GUI subsystem as a library of a windowed program
  exports     exactly Linkage and ImportTable, both data
  imports     only functions on the allowed lists (windows_exports.py): what
              Windows 95 exports of kernel32, user32, gdi32, advapi32 and
              dsound, and plain C functions of Windows 98's msvcrt.dll
  TLS         no TLS directory and no .tls section
  constructors no start-up work left undone: no .CRT section and no entry in
              the linker's constructor or destructor list (the file's own
              entry routine runs none)
  instructions none the Pentium lacks (MMX, SSE, cmov, fcomi, fcmov, ud2,
              multi-byte nop, ...) in the executable sections. Paths are
              walked first, so instructions are read at their true starts:
              from the entry routine and every relocated address that points
              into code (the records' routines and callbacks, jump tables),
              following every direct call and jump, a path ending at a
              return, an unconditional jump or bytes that do not decode. Then
              each stretch no path reached (padding, routines nothing calls)
              is read straight through from its start; where bytes do not
              decode (the linker's lists), reading goes on at the next 16-byte
              boundary, where the compiler starts routines.
  Linkage     module id 0x13, two routines, one gauge header, the list's end
  ImportTable entry 0x0F, the host's pointer and the end entry zero
  header      version 610, the gauge name, size_x_mm, seven routines
  elements    the tree from elements_list[0]: a root static image of 0x1000
              at (0, 0); every header points back; declared-zero words zero
  bitmaps     every bitmap the list gives and every one the tree names is an
              RT_BITMAP resource, 8 bits per pixel, of the list's size
  sound       the click sound gauges hold resource "STOP" of type "WAV" in
              language 1033, with the click's exact RIFF header and the very
              bytes of the WAV file the list gives, and import DirectSoundCreate
              and FindWindowA; the others hold no such resource
  version     a VS_VERSION_INFO block naming the company and the file

With --compare-native, every field of the header and the element tree read
from the PE file must equal the stand-in host's dump of the native library
(`panel-host --dump-records`). Exit status 77 when no native build is there.

--dump prints the records read from one file as that same JSON.
"""
import argparse
import json
import struct
import subprocess
import sys
from pathlib import Path

import capstone
import capstone.x86 as x86
import pefile

sys.path.insert(0, str(Path(__file__).resolve().parent))
from gau_records import Reader, RecordError, bitmaps_named  # noqa: E402
from windows_exports import ALLOWED_IMPORTS  # noqa: E402

I386 = 0x14C
PE32_MAGIC = 0x10B
IMAGE_FILE_DLL = 0x2000
SUBSYSTEMS = {1: "native", 2: "Windows GUI", 3: "Windows console"}
WINDOWS_GUI = 2
BASE_RELOCATION_DIRECTORY = 5
TLS_DIRECTORY = 9
IMAGE_SCN_MEM_EXECUTE = 0x20000000
IMAGE_REL_BASED_HIGHLOW = 3
RT_BITMAP = 2
RT_VERSION = 16
EXPORTS = {"Linkage", "ImportTable"}
# What the Pentium lacks: whole extensions by capstone's groups, and the
# later single instructions by name.
LATER_GROUPS = {getattr(x86, f"X86_GRP_{name}") for name in (
    "CMOV", "MMX", "3DNOW", "SSE1", "SSE2", "SSE3", "SSSE3", "SSE41", "SSE42", "SSE4A", "AVX", "AVX2", "AVX512",
    "FMA", "FMA4", "F16C", "AES", "PCLMUL", "SHA", "BMI", "BMI2", "ADX", "TBM", "XOP", "RTM", "HLE", "SGX", "VM",
    "FSGSBASE", "SMAP", "MODE64")}
LATER_MNEMONICS = {
    "fcomi", "fcomip", "fucomi", "fucomip", "fcmovb", "fcmove", "fcmovbe", "fcmovu", "fcmovnb", "fcmovne",
    "fcmovnbe", "fcmovnu", "fisttp", "ud1", "ud2", "ud2b", "sysenter", "sysexit", "syscall", "sysret", "rdpmc",
    "rdtscp", "fxsave", "fxrstor", "xsave", "xrstor", "xgetbv", "lfence", "mfence", "sfence", "clflush",
    "prefetch", "prefetchw", "prefetchnta", "prefetcht0", "prefetcht1", "prefetcht2", "movnti", "popcnt",
    "lzcnt", "tzcnt", "movbe", "crc32", "cmpxchg16b", "rdrand", "rdseed", "monitor", "mwait", "emms", "femms",
    "endbr32", "endbr64",
}
# A path ends after these.
PATH_ENDS = {"ret", "retf", "jmp", "ljmp", "iret", "iretd", "hlt", "int3", "ud2"}
MAX_INSTRUCTION_FAILURES = 20
VERSION_STRINGS = {"CompanyName": "Quorvane"}
# The click: 5796 bytes, 16-bit mono PCM at 22050 samples per second, its
# 5752 data bytes right after a 16-byte "fmt " chunk.
CLICK_SOUND_HEADER = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 5788, b"WAVE", b"fmt ", 16, 1, 1, 22050, 44100, 2, 16,
                                 b"data", 5752)
CLICK_SOUND_SIZE = 5796
CLICK_SOUND_LANGUAGE = 1033
CLICK_SOUND_IMPORTS = (("dsound.dll", "DirectSoundCreate"), ("user32.dll", "FindWindowA"))
SKIPPED = 77


class Inspection:
    """The checks of one library; each failed check is one line of the report."""

    def __init__(self, path, expected):
        self.path = path
        self.expected = expected
        self.failures = []

    def fail(self, check, expected, found):
        self.failures.append(f"FAIL {self.path.name}: {check}: expected {expected}, found {found}")

    def expect(self, check, expected, found):
        if expected != found:
            self.fail(check, _show(expected), _show(found))
        return expected == found

    def run(self):
        try:
            pe = pefile.PE(str(self.path))
        except (OSError, pefile.PEFormatError) as error:
            self.fail("pe", "a PE file", error)
            return None
        if not (self.expect("pe machine", hex(I386), hex(pe.FILE_HEADER.Machine))
                and self.expect("pe optional header", "PE32", "PE32" if pe.OPTIONAL_HEADER.Magic == PE32_MAGIC
                                else hex(pe.OPTIONAL_HEADER.Magic))):
            return None
        self.expect("pe characteristics", "a DLL", "a DLL" if pe.FILE_HEADER.Characteristics & IMAGE_FILE_DLL
                    else "not a DLL")
        subsystem = pe.OPTIONAL_HEADER.Subsystem
        self.expect("pe subsystem", _subsystem(WINDOWS_GUI), _subsystem(subsystem))
        reader = Reader(pe)
        entry = pe.OPTIONAL_HEADER.AddressOfEntryPoint
        if not reader.image.is_code(pe.OPTIONAL_HEADER.ImageBase + entry):
            self.fail("pe entry point", "a routine", f"RVA 0x{entry:x}")
        relocations = pe.OPTIONAL_HEADER.DATA_DIRECTORY[BASE_RELOCATION_DIRECTORY]
        self.expect("pe base relocations", "present", "present" if relocations.Size else "none")
        exports = self.check_exports(pe, reader)
        self.check_imports(pe)
        self.check_tls(pe)
        self.check_constructors(pe)
        self.check_instructions(pe)
        self.check_click_sound(pe)
        self.check_version(pe)
        records = None
        if "Linkage" in exports and "ImportTable" in exports:
            try:
                records = self.check_records(reader, exports)
            except RecordError as error:
                self.fail("records", "readable records", error)
        for check, expected, found in reader.faults:
            self.fail(check, expected, found)
        self.check_bitmaps(pe, records)
        return records

    def check_exports(self, pe, reader):
        symbols = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
        symbols = symbols.symbols if symbols else []
        exports = {}
        for symbol in symbols:
            name = symbol.name.decode("latin-1") if symbol.name else f"ordinal {symbol.ordinal}"
            exports[name] = pe.OPTIONAL_HEADER.ImageBase + symbol.address
        self.expect("exports", sorted(EXPORTS), sorted(exports))
        for name in EXPORTS & exports.keys():
            if not reader.image.is_data(exports[name]):
                self.fail(f"export {name}", "data", f"0x{exports[name]:08x} in code or outside the image")
        return exports

    def check_imports(self, pe):
        for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
            dll = entry.dll.decode("latin-1")
            allowed = ALLOWED_IMPORTS.get(dll.lower())
            if allowed is None:
                self.fail("imports", "only " + ", ".join(sorted(ALLOWED_IMPORTS)), dll)
                continue
            for function in entry.imports:
                name = function.name.decode("latin-1") if function.name else f"ordinal {function.ordinal}"
                if name not in allowed:
                    self.fail("imports", f"functions on the list of {dll.lower()}", name)

    def check_tls(self, pe):
        tls = pe.OPTIONAL_HEADER.DATA_DIRECTORY[TLS_DIRECTORY]
        if tls.VirtualAddress or tls.Size:
            self.fail("TLS directory", "none", f"data directory {TLS_DIRECTORY} at RVA 0x{tls.VirtualAddress:x}, "
                      f"{tls.Size} bytes")
        for section in _sections_named(pe, ".tls"):
            self.fail("TLS section", "none", f".tls of {section.Misc_VirtualSize} bytes")

    def check_constructors(self, pe):
        for section in _sections_named(pe, ".CRT"):
            if any(section.get_data()[:section.Misc_VirtualSize]):
                self.fail("start-up section", "none", f".CRT of {section.Misc_VirtualSize} bytes, never run")
        relocated = _relocation_sites(pe)
        for section in _executable_sections(pe):
            for kind, address, count in _linker_lists(section, pe.OPTIONAL_HEADER.ImageBase, relocated):
                self.fail(f"{kind} list at 0x{address:08x}", "empty", f"{count} entries, never run")

    def check_instructions(self, pe):
        later = list(_later_instructions(pe))
        for address, text in later[:MAX_INSTRUCTION_FAILURES]:
            self.fail(f"instruction at 0x{address:08x}", "one the Pentium has", text)
        if len(later) > MAX_INSTRUCTION_FAILURES:
            self.fail("instructions", "none the Pentium lacks", f"{len(later) - MAX_INSTRUCTION_FAILURES} more")

    def check_click_sound(self, pe):
        held = 'a resource "STOP" of type "WAV"'
        found = _named_resource(pe, "WAV", "STOP")
        wav_file = self.expected.get("click_sound")
        self.expect("click sound", held if wav_file else "none", held if found is not None else "none")
        if not wav_file:
            return
        for dll, function in CLICK_SOUND_IMPORTS:
            imported = function in _imported_functions(pe, dll)
            self.expect(f"click sound import {function}", f"from {dll}", f"from {dll}" if imported else "none")
        if found is None:
            return
        language, sound = found
        self.expect("click sound language", CLICK_SOUND_LANGUAGE, language)
        header = sound[:len(CLICK_SOUND_HEADER)]
        self.expect("click sound header", repr(CLICK_SOUND_HEADER), repr(header))
        self.expect("click sound size", CLICK_SOUND_SIZE, len(sound))
        shipped = Path(wav_file).read_bytes()
        self.expect("click sound bytes", f"those of {Path(wav_file).name}",
                    f"those of {Path(wav_file).name}" if sound == shipped else "other bytes")

    def check_version(self, pe):
        types = [entry.id for entry in getattr(pe, "DIRECTORY_ENTRY_RESOURCE", _NoResources).entries]
        if RT_VERSION not in types:
            self.fail("version block", "a VS_VERSION_INFO resource", "none")
            return
        strings = {}
        for info in getattr(pe, "FileInfo", []):
            for block in info:
                for table in getattr(block, "StringTable", []):
                    strings.update({k.decode("latin-1"): v.decode("latin-1") for k, v in table.entries.items()})
        file_name = self.expected["file_name"] + ".gau"
        wanted = dict(VERSION_STRINGS, FileDescription=file_name, OriginalFilename=file_name)
        for key, value in wanted.items():
            self.expect(f"version block {key}", value, strings.get(key))

    def check_records(self, reader, exports):
        image = reader.image
        linkage = reader.linkage(exports["Linkage"])
        self.expect("Linkage word 0 (module id)", "0x13", hex(linkage.u32(0)))
        for word in (1, 2):
            if not image.is_code(linkage.u32(word)):
                self.fail(f"Linkage word {word}", "a routine", f"0x{linkage.u32(word):08x}")
        reader.expect_zero(linkage, (3, 4, 5, 7), "Linkage")
        imports = reader.import_table(exports["ImportTable"])
        self.expect("ImportTable word 0 (entry id)", "0xf", hex(imports.u32(0)))
        reader.expect_zero(imports, (1, 2, 3), "ImportTable")

        records = reader.gauge(linkage.u32(6), self.path.name)
        self.expect("GAUGEHDR gauge_header_version", 610, records["version"])
        self.expect("GAUGEHDR gauge_name", self.expected["gauge_name"], records["gauge_name"])
        self.expect("GAUGEHDR size_x_mm", self.expected["size_x_mm"], records["size_x_mm"])
        if records["elements"]:
            root = records["elements"][0]
            self.expect("root element", ["static_image", 0x1000, [0, 0]],
                        [root["type"], root["resource_id"], root["position"]])
        for index, element in enumerate(records["elements"]):
            if element["type"] == "string":
                self.expect(f"element {index} (string) resource_id", -1, element["resource_id"])
        return records

    def check_bitmaps(self, pe, records):
        listed = {int(id_): tuple(size) for id_, size in self.expected["bitmaps"].items()}
        present = _bitmap_resources(pe)
        named = {}
        for index, element in enumerate(records["elements"] if records else []):
            for id_ in bitmaps_named(element):
                named.setdefault(id_, f"element {index} ({element['type']})")
        for id_, where in sorted(named.items()):
            if id_ not in listed:
                self.fail(f"bitmap 0x{id_:x} named by {where}", "in the deliverable list", "not listed")
        for id_ in sorted(listed.keys() | named.keys()):
            if id_ not in present:
                self.fail(f"bitmap 0x{id_:x}", "an RT_BITMAP resource", "none")
                continue
            header = present[id_]
            if not self.expect(f"bitmap 0x{id_:x} header", "BITMAPINFOHEADER (40 bytes)",
                               "BITMAPINFOHEADER (40 bytes)" if header["size"] == 40 else f"{header['size']} bytes"):
                continue
            self.expect(f"bitmap 0x{id_:x} bits per pixel", 8, header["bits"])
            if id_ in listed:
                self.expect(f"bitmap 0x{id_:x} size", "%dx%d" % listed[id_], "%dx%d" % header["dims"])


class _NoResources:
    entries = []


def _sections_named(pe, name):
    return [s for s in pe.sections if s.Name.rstrip(b"\0").decode("latin-1") == name]


def _executable_sections(pe):
    return [s for s in pe.sections if s.Characteristics & IMAGE_SCN_MEM_EXECUTE]


def _relocation_sites(pe):
    """The RVAs of the words the loader relocates."""
    sites = set()
    for block in getattr(pe, "DIRECTORY_ENTRY_BASERELOC", []):
        sites.update(entry.rva for entry in block.entries if entry.type == IMAGE_REL_BASED_HIGHLOW)
    return sites


def _linker_lists(section, image_base, relocated):
    """The linker's constructor and destructor lists that are not empty: a
    word -1, relocated words (the routines) and a word 0, the destructors'
    right after the constructors'. Yields kind, address and entry count."""
    data = section.get_data()
    start = 0
    while (at := data.find(b"\xff\xff\xff\xff", start)) >= 0:
        start = at + 1
        entries = []
        for kind in ("constructor", "destructor"):
            offset = at + 4
            count = 0
            while section.VirtualAddress + offset in relocated:
                offset += 4
                count += 1
            if data[offset:offset + 4] != b"\0\0\0\0":
                break
            entries.append((kind, count))
            at = offset + 4
            if data[at:at + 4] != b"\xff\xff\xff\xff":
                break
        if len(entries) == 2:
            for kind, count in entries:
                if count:
                    yield kind, image_base + section.VirtualAddress + start - 1, count


def _later_instructions(pe):
    """The address and text of every instruction the Pentium lacks in the
    executable sections: on the paths first, then in the stretches no path
    reached (the walk the notes at the top describe)."""
    base = pe.OPTIONAL_HEADER.ImageBase
    code = {}
    for section in _executable_sections(pe):
        code[(base + section.VirtualAddress, base + section.VirtualAddress + section.Misc_VirtualSize)] = \
            section.get_data()[:section.Misc_VirtualSize]

    def in_code(address):
        return next(((lo, data) for (lo, hi), data in code.items() if lo <= address < hi), None)

    image = pe.get_memory_mapped_image()
    starts = [base + pe.OPTIONAL_HEADER.AddressOfEntryPoint]
    for site in _relocation_sites(pe):
        target = struct.unpack_from("<I", image, site)[0] if site + 4 <= len(image) else 0
        if in_code(target):
            starts.append(target)
    disassembler = capstone.Cs(capstone.CS_ARCH_X86, capstone.CS_MODE_32)
    disassembler.detail = True
    # Per byte of code, whether an instruction read so far covers it.
    read_at = {lo: bytearray(len(data)) for (lo, _), data in code.items()}
    later = {}

    def note(insn, lo):
        read_at[lo][insn.address - lo:insn.address - lo + insn.size] = b"\1" * insn.size
        if _is_later(insn):
            later[insn.address] = f"{insn.mnemonic} {insn.op_str}".strip()

    seen = set()
    while starts:
        address = starts.pop()
        found = in_code(address)
        if address in seen or not found:
            continue
        lo, data = found
        for insn in _decode(disassembler, data, lo, address, len(data)):
            if insn.address in seen:
                break
            seen.add(insn.address)
            note(insn, lo)
            if insn.group(x86.X86_GRP_JUMP) or insn.group(x86.X86_GRP_CALL):
                starts.extend(op.imm for op in insn.operands if op.type == x86.X86_OP_IMM)
            if insn.mnemonic in PATH_ENDS:
                break
    for (lo, _), data in code.items():
        covered = read_at[lo]
        offset = 0
        while offset < len(data):
            if covered[offset]:
                offset += 1
                continue
            end = covered.find(1, offset)
            end = len(data) if end < 0 else end
            for insn in _decode(disassembler, data, lo, lo + offset, end):
                note(insn, lo)
                offset = insn.address + insn.size - lo
            if offset < end and not covered[offset]:
                offset = (offset + 16) & ~15
    yield from sorted(later.items())


def _decode(disassembler, data, lo, address, end):
    """The instructions from an address up to offset `end` of the code at lo,
    until bytes do not decode. Capstone decodes a whole buffer at once: it is
    given a window at a time."""
    offset = address - lo
    while offset < end:
        decoded = False
        for insn in disassembler.disasm(data[offset:min(end, offset + 256)], lo + offset):
            decoded = True
            offset += insn.size
            yield insn
        if not decoded:
            return


def _is_later(insn):
    if any(group in LATER_GROUPS for group in insn.groups) or insn.mnemonic in LATER_MNEMONICS:
        return True
    # The multi-byte nop (0F 1F, 0F 18-0F 1E) came with the Pentium Pro.
    return insn.opcode[0] == 0x0F and 0x18 <= insn.opcode[1] <= 0x1F


def _bitmap_resources(pe):
    """Each RT_BITMAP resource by id: its header size, bits per pixel, width and height."""
    found = {}
    for kind in getattr(pe, "DIRECTORY_ENTRY_RESOURCE", _NoResources).entries:
        if kind.id != RT_BITMAP:
            continue
        for entry in kind.directory.entries:
            for language in entry.directory.entries:
                data = pe.get_data(language.data.struct.OffsetToData, min(40, language.data.struct.Size))
                if len(data) < 16:
                    found[entry.id] = {"size": len(data), "bits": None, "dims": (0, 0)}
                    continue
                size, width, height, _, bits = struct.unpack_from("<IiiHH", data)
                found[entry.id] = {"size": size, "bits": bits, "dims": (width, abs(height))}
    return found


def _named_resource(pe, type_name, name):
    """The language id and data of the resource of that type and name, both
    strings, or None."""
    for kind in getattr(pe, "DIRECTORY_ENTRY_RESOURCE", _NoResources).entries:
        if kind.name is None or str(kind.name) != type_name:
            continue
        for entry in kind.directory.entries:
            if entry.name is not None and str(entry.name) == name:
                language = entry.directory.entries[0]
                return language.id, pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
    return None


def _imported_functions(pe, dll):
    """The names of the functions imported from a DLL (its name in any case)."""
    names = set()
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        if entry.dll.decode("latin-1").lower() == dll:
            names.update(i.name.decode("latin-1") for i in entry.imports if i.name)
    return names


def _subsystem(number):
    return f"{number} ({SUBSYSTEMS.get(number, 'other')})"


def _show(value):
    return json.dumps(value) if isinstance(value, (list, dict)) else str(value)


def compare_with_native(inspection, records, native_dump):
    """Every field of the PE file's records equals the native library's dump
    (all of it but the mouse list, which no record in the file points to)."""
    for key in ("file", "gauge_name", "version", "size_x_mm"):
        inspection.expect(f"native dump {key}", native_dump.get(key), records.get(key))
    native_elements = native_dump.get("elements", [])
    inspection.expect("native dump element count", len(native_elements), len(records["elements"]))
    for index, (native, ours) in enumerate(zip(native_elements, records["elements"])):
        for key in sorted(native.keys() | ours.keys()):
            if key not in ours or key not in native:
                inspection.fail(f"native dump element {index} field {key}",
                                "the field in both dumps", "only in the " + ("native" if key in native else "PE"))
            else:
                inspection.expect(f"native dump element {index} ({ours['type']}) {key}", native[key], ours[key])


def compare_native_build(inspection, records, build_dir, file_name):
    """Compares with the native build's dump; gives the reason when there is none."""
    try:
        dump, reason = native_dump(build_dir, file_name)
    except NativeDumpError as error:
        inspection.fail("native dump", "the native library's records", error)
        return None
    if dump is not None:
        compare_with_native(inspection, records, dump)
    return reason


def native_dump(build_dir, file_name):
    """The stand-in host's dump of the native library, or None with a reason."""
    panel_host = build_dir / "host" / "panel-host"
    library = build_dir / "gauges" / f"{file_name}.gau"
    for needed in (panel_host, library):
        if not needed.exists():
            return None, f"{needed} is not built"
    result = subprocess.run([str(panel_host), "--dump-records", str(library)],
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise NativeDumpError(f"panel-host --dump-records exited {result.returncode}: {result.stderr.strip()}")
    return json.loads(result.stdout), None


class NativeDumpError(Exception):
    """panel-host could not dump the native library."""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("manifest", nargs="?", type=Path)
    parser.add_argument("--only", action="append", metavar="FILE_NAME", help="inspect only these libraries")
    parser.add_argument("--compare-native", type=Path, metavar="BUILD_DIR",
                        help="compare the records with the native build's panel-host dump")
    parser.add_argument("--dump", type=Path, metavar="GAU", help="print the records read from a .gau as JSON")
    args = parser.parse_args()

    if args.dump:
        pe = pefile.PE(str(args.dump))
        reader = Reader(pe)
        print(json.dumps(reader.gauge(reader.linkage(_export(pe, "Linkage")).u32(6), args.dump.name), indent=1))
        return 0
    if not args.manifest:
        parser.error("a manifest or --dump is needed")

    gauges = json.loads(args.manifest.read_text())
    if args.only:
        unknown = set(args.only) - {g["file_name"] for g in gauges}
        if unknown:
            parser.error(f"not in {args.manifest}: {', '.join(sorted(unknown))}")
        gauges = [g for g in gauges if g["file_name"] in args.only]

    failed = skipped = 0
    for gauge in gauges:
        inspection = Inspection(Path(gauge["file"]), gauge)
        records = inspection.run()
        if args.compare_native and records is not None:
            reason = compare_native_build(inspection, records, args.compare_native, gauge["file_name"])
            if reason:
                print(f"SKIP {inspection.path.name}: native comparison: {reason}")
                skipped += 1
        for line in inspection.failures:
            print(line)
        failed += bool(inspection.failures)
        if not inspection.failures:
            print(f"ok {inspection.path.name}")
    print(f"{len(gauges) - failed} passed, {failed} failed")
    if failed:
        return 1
    return SKIPPED if skipped else 0


def _export(pe, name):
    for symbol in getattr(pe, "DIRECTORY_ENTRY_EXPORT", _NoExports).symbols:
        if symbol.name and symbol.name.decode("latin-1") == name:
            return pe.OPTIONAL_HEADER.ImageBase + symbol.address
    raise SystemExit(f"no export {name}")


class _NoExports:
    symbols = []


if __name__ == "__main__":
    sys.exit(main())
