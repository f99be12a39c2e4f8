"""Reads a 32-bit Windows gauge library's records straight from its file.

The records are static data: a pointer in them is a virtual address relative
to the image's preferred base, and the bytes it points to are found through
the section table. Nothing else is applied (no relocations, no code run), so
what is read here is exactly what the host would find after loading the file
at its preferred base, and it proves the records' 32-bit word layout.

Reader.gauge() gives the gauge header and its element tree in pre-order, in
the form of the stand-in host's record dump of a native library (see
host/record_dump.h), so the two builds can be compared field by field. The
mouse list is not there: no record in the file points to it.
"""
import struct

ELEMENT_KINDS = ("static_image", "needle", "string", "slider", "icon", "moving_image", "sprite")
ELEMENT_WORDS = {"static_image": 20, "needle": 56, "string": 78, "slider": 42,
                 "icon": 34, "moving_image": 62, "sprite": 80}
GAUGE_HEADER_WORDS = 22
MODULE_VAR_WORDS = 7

# Words the gauge declares zero in each record: the host's, and the reserved
# ones. The element header's are the same for every kind.
HEADER_ZERO_WORDS = (4, 5, 9, 13, 14)
KIND_ZERO_WORDS = {
    "static_image": range(15, 20),
    "needle": [*range(23, 26), *range(31, 56)],
    "string": [*range(36, 42), 46, 47, 50, 51, *range(55, 62), 74, 76, 77],
    "slider": [25, *range(36, 42)],
    "icon": [*range(23, 28), *range(29, 34)],
    "moving_image": [27, *range(40, 62)],
    "sprite": range(49, 80),
}
# Words 1-6 of a module variable (pointer, type, value, old value) are the host's.
VAR_ZERO_WORDS = range(1, 7)


class RecordError(Exception):
    """The records cannot be read: a pointer leads outside the image, a list never ends..."""


class Image:
    """The file's sections, addressed by virtual address."""

    def __init__(self, pe):
        self.pe = pe
        self.base = pe.OPTIONAL_HEADER.ImageBase
        self.data = pe.__data__

    def _section(self, va):
        rva = va - self.base
        for section in self.pe.sections:
            size = max(section.Misc_VirtualSize, section.SizeOfRawData)
            if section.VirtualAddress <= rva < section.VirtualAddress + size:
                return section, rva - section.VirtualAddress
        return None, 0

    def is_code(self, va):
        section, _ = self._section(va)
        return section is not None and bool(section.Characteristics & 0x20000000)  # IMAGE_SCN_MEM_EXECUTE

    def is_data(self, va):
        section, _ = self._section(va)
        return section is not None and not section.Characteristics & 0x20000000

    def read(self, va, size, what):
        section, offset = self._section(va)
        if section is None or offset + size > max(section.Misc_VirtualSize, section.SizeOfRawData):
            raise RecordError(f"{what}: address 0x{va:08x} is outside the image's sections")
        # Bytes past the section's raw data are zero-filled when loaded.
        raw = bytes(self.data[section.PointerToRawData + offset:
                              section.PointerToRawData + min(offset + size, section.SizeOfRawData)])
        return raw.ljust(size, b"\0")

    def words(self, va, count, what):
        return list(struct.unpack(f"<{count}I", self.read(va, 4 * count, what)))

    def c_string(self, va, what, limit=256):
        text = bytearray()
        while len(text) < limit:
            byte = self.read(va + len(text), 1, what)
            if byte == b"\0":
                return text.decode("latin-1")
            text += byte
        raise RecordError(f"{what}: no NUL within {limit} bytes of 0x{va:08x}")

    def pointer_list(self, va, what, limit=64):
        """A NULL-terminated list of pointers."""
        items = []
        while True:
            (item,) = self.words(va + 4 * len(items), 1, what)
            if item == 0:
                return items
            items.append(item)
            if len(items) > limit:
                raise RecordError(f"{what}: no NULL within {limit} entries")


class Record:
    """One record's words, read as the field types the host gives them."""

    def __init__(self, image, va, words, what):
        self.va = va
        self.what = what
        self.raw = image.read(va, 4 * words, what)

    def u32(self, word):
        return struct.unpack_from("<I", self.raw, 4 * word)[0]

    def i32(self, word):
        return struct.unpack_from("<i", self.raw, 4 * word)[0]

    def f64(self, word):
        return struct.unpack_from("<d", self.raw, 4 * word)[0]

    def f32(self, word):
        return struct.unpack_from("<f", self.raw, 4 * word)[0]

    def point(self, word):
        return [self.i32(word), self.i32(word + 1)]

    def text(self, word, size):
        return self.raw[4 * word:4 * word + size].split(b"\0", 1)[0].decode("latin-1")


def _rows(image, va, row_words, what, end=None, count=None, limit=64):
    """Rows of a table: `count` of them, or up to a row whose first word is 0."""
    rows = []
    if va == 0:
        return rows
    while count is None or len(rows) < count:
        row = Record(image, va + 4 * row_words * len(rows), row_words, what)
        if count is None and row.i32(0) == 0:
            return rows
        rows.append(row)
        if len(rows) > limit:
            raise RecordError(f"{what}: no end record within {limit} rows")
    return rows


class Reader:
    """Walks a library's records; collects the layout faults it meets."""

    def __init__(self, pe):
        self.image = Image(pe)
        self.faults = []  # (check, expected, found)

    def fault(self, check, expected, found):
        self.faults.append((check, expected, found))

    def expect_zero(self, record, words, where):
        for word in words:
            if record.u32(word) != 0:
                self.fault(f"{where} word {word}", "0 (declared zero)", f"0x{record.u32(word):08x}")

    def callback(self, record, word, where):
        va = record.u32(word)
        if va and not self.image.is_code(va):
            self.fault(f"{where} word {word}", "NULL or a routine", f"0x{va:08x}")
        return va != 0

    def var(self, record, word, where):
        self.expect_zero(Record(self.image, record.va + 4 * word, MODULE_VAR_WORDS, where),
                         VAR_ZERO_WORDS, f"{where} variable at word {word}")
        return record.i32(word)

    def linkage(self, va):
        return Record(self.image, va, 8, "Linkage")

    def import_table(self, va):
        return Record(self.image, va, 4, "ImportTable")

    def gauge(self, header_va, file_name):
        """The gauge header's fields and its element tree in pre-order."""
        header = Record(self.image, header_va, GAUGE_HEADER_WORDS, "GAUGEHDR")
        for word, routine in enumerate(("query", "install", "initialize", "update",
                                        "generate", "draw", "kill"), start=3):
            if not self.image.is_code(header.u32(word)):
                self.fault(f"GAUGEHDR word {word} ({routine} routine)", "a routine", f"0x{header.u32(word):08x}")
        self.expect_zero(header, [10, *range(12, 22)], "GAUGEHDR")
        roots = self.image.pointer_list(header.u32(2), "GAUGEHDR elements_list")
        if len(roots) != 1:
            self.fault("GAUGEHDR elements_list", "one root element", f"{len(roots)} elements")
        elements = []
        for root in roots:
            self._walk(root, header_va, 0, elements, set())
        return {
            "file": file_name,
            "gauge_name": self.image.c_string(header.u32(1), "GAUGEHDR gauge_name"),
            "version": header.i32(0),
            "size_x_mm": header.i32(11),
            "elements": elements,
        }

    def _walk(self, va, header_va, depth, out, seen):
        index = len(out)
        where = f"element {index}"
        if va in seen:
            raise RecordError(f"{where}: the element tree loops back to 0x{va:08x}")
        seen.add(va)
        element_type = Record(self.image, va, 1, where).i32(0)
        if not 0 <= element_type < len(ELEMENT_KINDS):
            raise RecordError(f"{where}: element_type {element_type} is no element kind")
        kind = ELEMENT_KINDS[element_type]
        where = f"element {index} ({kind})"
        record = Record(self.image, va, ELEMENT_WORDS[kind], where)
        if record.u32(8) != header_va:
            self.fault(f"{where} gauge_header", f"0x{header_va:08x}", f"0x{record.u32(8):08x}")
        self.expect_zero(record, [*HEADER_ZERO_WORDS, *KIND_ZERO_WORDS[kind]], where)
        failures = _rows(self.image, record.u32(11), 3, f"{where} failure_systems")
        element = {
            "index": index,
            "depth": depth,
            "next": [],
            "type": kind,
            "element_type": element_type,
            "resource_id": record.i32(1),
            "position": record.point(2),
            "ofs": record.point(6),
            "image_flags": record.u32(12),
            "failures": [[row.i32(0), row.i32(1)] for row in failures] if record.u32(11) else None,
        }
        element.update(getattr(self, "_" + kind)(record, where))
        out.append(element)
        if record.u32(10):
            for child in self.image.pointer_list(record.u32(10), f"{where} next_element"):
                element["next"].append(len(out))
                self._walk(child, header_va, depth + 1, out, seen)

    def _static_image(self, record, where):
        return {}

    def _needle(self, record, where):
        count = record.i32(29)
        rows = _rows(self.image, record.u32(28), 6, f"{where} nonlinearity", count=count) if count > 0 else []
        if (record.u32(28) == 0) != (count == 0):
            self.fault(f"{where} nonlinearity", "a table with rows, or NULL and 0 rows",
                       f"pointer 0x{record.u32(28):08x} with {count} rows")
        for index, row in enumerate(rows):
            self.expect_zero(row, (4, 5), f"{where} nonlinearity row {index}")
        return {
            "var": self.var(record, 15, where),
            "var_cb": self.callback(record, 22, where),
            "reference": record.point(26),
            "nonlinearity": [{"point": row.point(0), "value": row.f64(2)} for row in rows]
                            if record.u32(28) else None,
            "max_degrees_per_tick": record.i32(30),
        }

    def _string(self, record, where):
        highlights = _rows(self.image, record.u32(75), 3, f"{where} highlight_list")
        return {
            "vars": [self.var(record, word, where) for word in (15, 22, 29)],
            "var_cbs": [self.callback(record, word, where) for word in (42, 43, 44)],
            "string_cb": self.callback(record, 45, where),
            "box": [record.i32(48), record.i32(49)],
            "fg_color": record.u32(52),
            "bg_color": record.u32(53),
            "highlight_color": record.u32(54),
            "font_face": record.text(62, 32),
            "font_weight": record.i32(70),
            "font_charset": record.i32(71),
            "draw_text_flags": record.i32(72),
            "max_chars": record.i32(73),
            "highlights": [[row.i32(0), row.i32(1), row.i32(2)] for row in highlights]
                          if record.u32(75) else None,
        }

    def _slider(self, record, where):
        return {
            "x_var": self.var(record, 15, where), "x_var_cb": self.callback(record, 22, where),
            "x_scale": record.f64(23),
            "y_var": self.var(record, 26, where), "y_var_cb": self.callback(record, 33, where),
            "y_scale": record.f64(34),
        }

    def _icon(self, record, where):
        return {
            "var": self.var(record, 15, where), "var_cb": self.callback(record, 22, where),
            "num_icons": record.i32(28),
        }

    def _moving_image(self, record, where):
        return {
            "x_var": self.var(record, 15, where), "x_var_cb": self.callback(record, 22, where),
            "x_bounds": [record.f64(23), record.f64(25)],
            "y_var": self.var(record, 28, where), "y_var_cb": self.callback(record, 35, where),
            "y_bounds": [record.f64(36), record.f64(38)],
        }

    def _sprite(self, record, where):
        return {
            "x_var": self.var(record, 15, where), "x_var_cb": self.callback(record, 22, where),
            "x_scale": record.f64(23),
            "y_var": self.var(record, 25, where), "y_var_cb": self.callback(record, 32, where),
            "y_scale": record.f64(33),
            "rot_var": self.var(record, 35, where), "rot_var_cb": self.callback(record, 42, where),
            "rot_scale": record.f64(43),
            "texture_scale": [record.f32(45), record.f32(46)],
            "reference": record.point(47),
        }


def bitmaps_named(element):
    """The bitmap ids an element's picture uses: an icon's num_icons pictures 3 apart."""
    if element["type"] == "string":
        return []
    if element["type"] == "icon":
        return [element["resource_id"] + 3 * k for k in range(element["num_icons"])]
    return [element["resource_id"]]
