// The import adapters, called as a guest calls them (through the stubs a
// library's import table gets): guest arguments become the platform's, and
// the results come back in the guest's layouts and memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "guest_code.h"
#include "host/guest/machine.h"
#include "platform/direct_sound_testing.h"
#include "platform/gdi_testing.h"
#include "tests/support/fresh_registry.h"

namespace {

using guest::Address;
using guest::Machine;

// Copies the text and its NUL into guest heap memory and returns the guest address, which callers
// pass as a pointer argument.
Address guest_text(Machine& machine, const std::string& text) {
    const Address at = machine.allocate(text.size() + 1);
    std::memcpy(machine.host(at, text.size() + 1), text.c_str(), text.size() + 1);
    return at;
}

class GuestGdi : public testing::Test {
protected:
    Machine machine;
    // Calls the function through the stub that a library's import table would receive, with every
    // argument passed as a 32-bit word.
    std::uint32_t gdi(const char* name, std::initializer_list<std::uint32_t> args) {
        return machine.call(machine.import_address("gdi32.dll", name), args);
    }
};

// An 8x8 DIB of two colours, a white line along row 2: the pixels the
// guest reads are the ones GDI drew.
TEST_F(GuestGdi, ALineLandsInTheDibPixelsTheGuestReads) {
    // 48 bytes hold the 40-byte header and two 4-byte colour entries, at words 10 and 11.
    const Address info = machine.allocate(48);
    auto* header = machine.host_as<std::uint32_t[12]>(info);
    (*header)[0] = 40;
    (*header)[1] = 8;
    (*header)[2] = static_cast<std::uint32_t>(-8);  // top-down
    (*header)[3] = 1 | (8 << 16);                 // planes, bits
    (*header)[8] = 2;                              // colours used
    (*header)[10] = 0;                             // black
    (*header)[11] = 0x00FFFFFF;                    // white
    // CreateDIBSection writes the guest address of the pixel memory into this word.
    const Address bits_out = machine.allocate(4);

    const std::uint32_t dc = gdi("CreateCompatibleDC", {0});
    const std::uint32_t bitmap = gdi("CreateDIBSection", {dc, info, 0, bits_out, 0, 0});
    ASSERT_NE(bitmap, 0u);
    // The pixels live in guest memory, so the result is a guest address and must be nonzero.
    const Address bits = machine.read32(bits_out);
    ASSERT_NE(bits, 0u);
    gdi("SelectObject", {dc, bitmap});
    const std::uint32_t pen = gdi("CreatePen", {0, 1, 0x00FFFFFF});
    gdi("SelectObject", {dc, pen});
    // LineTo leaves out its end point, so the line from (0,2) to (8,2) covers x 0..7.
    gdi("MoveToEx", {dc, 0, 2, 0});
    gdi("LineTo", {dc, 8, 2});

    // At 8 bits a pixel, each row is 8 bytes, and the negative height makes the rows top-down, so
    // row 2 starts at byte 16. A value of 1 is the index of the white colour entry.
    const std::uint8_t* pixels = machine.host(bits, 64);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(pixels[2 * 8 + x], 1) << "row 2, x " << x;
        EXPECT_EQ(pixels[1 * 8 + x], 0) << "row 1, x " << x;
    }

    // GetObjectA in the 32-bit DIBSECTION layout: bmBits is the guest's address.
    const Address section = machine.allocate(84 + 4);
    // Filling 88 bytes with 0xAB lets the later check see any write past the 84-byte DIBSECTION.
    std::memset(machine.host(section, 88), 0xAB, 88);
    // The result is the number of bytes written, which is the full 32-bit DIBSECTION.
    EXPECT_EQ(gdi("GetObjectA", {bitmap, 84, section}), 84u);
    EXPECT_EQ(machine.read32(section + 4), 8u);   // width
    EXPECT_EQ(machine.read32(section + 8), 8u);   // height
    EXPECT_EQ(machine.read32(section + 12), 8u);  // bytes a row
    // bmBits is offset 20 and must equal the guest address from CreateDIBSection, not a host
    // pointer.
    EXPECT_EQ(machine.read32(section + 20), bits);
    EXPECT_EQ(machine.read32(section + 24), 40u);  // the header's own size
    EXPECT_EQ(machine.read32(section + 84), 0xABABABABu);
    // With no buffer, GetObjectA returns the size it would need.
    EXPECT_EQ(gdi("GetObjectA", {bitmap, 0, 0}), 84u);

    // Putting a stock object into the DC first means the pen is no longer selected there when it
    // is deleted.
    gdi("SelectObject", {dc, gdi("GetStockObject", {7})});
    EXPECT_EQ(gdi("DeleteObject", {pen}), 1u);
    EXPECT_EQ(gdi("DeleteDC", {dc}), 1u);
    EXPECT_EQ(gdi("DeleteObject", {bitmap}), 1u);
    // A size of 0 means that deleting the bitmap freed its pixel memory on the guest heap.
    EXPECT_EQ(machine.allocation_size(bits), 0u) << "the pixels go back to the guest heap";
}

TEST(GuestRegistry, AValueSetIsReadBack) {
    gauge_test::FreshRegistry registry;
    Machine machine;
    const auto advapi = [&](const char* name, std::initializer_list<std::uint32_t> args) {
        return machine.call(machine.import_address("advapi32.dll", name), args);
    };
    // The predefined HKEY_CURRENT_USER handle value as a guest passes it.
    constexpr std::uint32_t current_user = 0x80000001;
    const Address key_out = machine.allocate(4);
    const Address disposition = machine.allocate(4);
    ASSERT_EQ(advapi("RegCreateKeyExA", {current_user, guest_text(machine, "Software\\Quorvane\\Test"), 0, 0, 0,
                                         0x000F003F, 0, key_out, disposition}),
              0u);
    const std::uint32_t key = machine.read32(key_out);
    // 1 is REG_CREATED_NEW_KEY, which shows the key did not exist before.
    EXPECT_EQ(machine.read32(disposition), 1u);  // created
    const Address value = machine.allocate(4);
    machine.write32(value, 0x12345678);
    const Address name = guest_text(machine, "Brightness");
    // Type 4 is REG_DWORD, and the data is the 4 bytes at `value`.
    ASSERT_EQ(advapi("RegSetValueExA", {key, name, 0, 4, value, 4}), 0u);
    ASSERT_EQ(advapi("RegCloseKey", {key}), 0u);

    // The key is reopened by its path, so the value is read through a fresh handle rather than the
    // one that wrote it.
    ASSERT_EQ(advapi("RegOpenKeyExA", {current_user, guest_text(machine, "Software\\Quorvane\\Test"), 0, 0x20019,
                                       key_out}),
              0u);
    const Address type = machine.allocate(4);
    const Address data = machine.allocate(8);
    const Address size = machine.allocate(4);
    // The size word is in and out: 8 is the capacity given, and the call replaces it with the 4
    // bytes stored.
    machine.write32(size, 8);
    ASSERT_EQ(advapi("RegQueryValueExA", {machine.read32(key_out), name, 0, type, data, size}), 0u);
    EXPECT_EQ(machine.read32(type), 4u);
    EXPECT_EQ(machine.read32(size), 4u);
    EXPECT_EQ(machine.read32(data), 0x12345678u);
    EXPECT_EQ(advapi("RegCloseKey", {machine.read32(key_out)}), 0u);
}

TEST(GuestUser, WsprintfFormatsTheGuestsStackWords) {
    Machine machine;
    const Address buffer = machine.allocate(64);
    std::memset(machine.host(buffer, 64), 0xAB, 64);
    const Address format = guest_text(machine, "%s %03d %X|%-4c|");
    const Address word = guest_text(machine, "NAV");
    // push 'x'; push 0xBEEF; push 7; push word; push format; push buffer; call; add esp, 24; ret
    using guest_test::Bytes;
    // wsprintfA is cdecl and variadic, so the routine pushes its six arguments right to left and
    // removes them itself with add esp, 24 (six words). Its ret leaves wsprintfA's result in eax.
    const Address routine = guest_test::place(
        machine, Bytes{0x6A, 'x', 0x68} + guest_test::word(0xBEEF) + Bytes{0x6A, 0x07, 0x68} + guest_test::word(word) +
                     Bytes{0x68} + guest_test::word(format) + Bytes{0x68} + guest_test::word(buffer) +
                     guest_test::call_absolute(machine.import_address("user32.dll", "wsprintfA")) +
                     Bytes{0x83, 0xC4, 0x18, 0xC3});
    // "%03d" of 7 gives 007, "%X" of 0xBEEF gives BEEF, and "%-4c" of 'x' pads the character
    // left-aligned to four.
    const std::string expected = "NAV 007 BEEF|x   |";
    // The count is 18, the characters written without the NUL.
    EXPECT_EQ(machine.call(routine, {}), expected.size());
    EXPECT_EQ(machine.read_string(buffer), expected);
    // The byte after the NUL still holds 0xAB, so nothing was written past the terminator.
    EXPECT_EQ(*machine.host(buffer + static_cast<Address>(expected.size()) + 1, 1), 0xAB);
}

// The guest's DirectSound object: its method table in guest memory, Lock
// handing out guest memory, Unlock putting the guest's bytes in the
// platform's buffer.
TEST(GuestDirectSound, BytesWrittenBetweenLockAndUnlockReachThePlatformBuffer) {
    namespace sound = platform::direct_sound_testing;
    // Clears the platform's sound state, so live_buffers and faults reflect only this test.
    sound::reset();
    Machine machine;
    const Address out = machine.allocate(4);
    ASSERT_EQ(machine.call(machine.import_address("dsound.dll", "DirectSoundCreate"), {0, out, 0}), 0u);
    const Address device = machine.read32(out);
    // Reads the object's first word, the address of its method table, and then entry `index`, 4
    // bytes each.
    const auto method = [&](Address object, int index) { return machine.read32(machine.read32(object) + 4 * index); };

    // 16-bit mono PCM at 22050 per second, 64 bytes, static.
    const Address format = machine.allocate(18);
    std::memcpy(machine.host(format, 16), "\x01\x00\x01\x00\x22\x56\x00\x00\x44\xAC\x00\x00\x02\x00\x10\x00", 16);
    const Address description = machine.allocate(20);
    // The description's fields: its own size of 20, the flags at offset 4, 64 buffer bytes at
    // offset 8, and the format's guest address at offset 16.
    machine.write32(description, 20);
    machine.write32(description + 4, 0x2);
    machine.write32(description + 8, 64);
    machine.write32(description + 16, format);
    ASSERT_EQ(machine.call(method(device, 3), {device, description, out, 0}), 0u);  // CreateSoundBuffer
    const Address buffer = machine.read32(out);

    // Lock writes two region addresses and their byte counts here.
    const Address regions = machine.allocate(16);  // region 1, bytes 1, region 2, bytes 2
    // Locking offset 0 for all 64 bytes gives one region covering the whole buffer, so only the
    // first pair is checked.
    ASSERT_EQ(machine.call(method(buffer, 11), {buffer, 0, 64, regions, regions + 4, regions + 8, regions + 12, 0}),
              0u);
    const Address region = machine.read32(regions);
    ASSERT_EQ(machine.read32(regions + 4), 64u);
    // The largest value, 63 * 3 = 189, fits in a byte, so each byte's expected value is exact.
    for (Address i = 0; i < 64; ++i) *machine.host(region + i, 1) = static_cast<std::uint8_t>(i * 3);
    // Unlock copies the guest's 64 bytes into the platform buffer and frees the region.
    ASSERT_EQ(machine.call(method(buffer, 19), {buffer, region, 64, 0, 0}), 0u);  // Unlock
    EXPECT_EQ(machine.allocation_size(region), 0u) << "the locked region goes back to the guest heap";

    const auto buffers = sound::live_buffers();
    ASSERT_EQ(buffers.size(), 1u);
    for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(buffers[0].bytes[i], static_cast<std::uint8_t>(i * 3)) << i;

    // A method the platform has not: the run stops naming it.
    try {
        // The call must throw guest::Fault, and the fault's text names the interface and the
        // method.
        machine.call(method(buffer, 18), {buffer});
        FAIL() << "Stop was served";
    } catch (const guest::Fault& fault) {
        const std::string text = fault.what();
        EXPECT_NE(text.find("calls IDirectSoundBuffer::Stop, which the emulated host does not serve"),
                  std::string::npos)
            << text;
    }
    // The buffer is released before the device that created it, and both report 0.
    EXPECT_EQ(machine.call(method(buffer, 2), {buffer}), 0u);  // Release
    EXPECT_EQ(machine.call(method(device, 2), {device}), 0u);
    // The platform recorded no faults during the whole sequence.
    EXPECT_EQ(sound::faults(), 0);
}

TEST(GuestImports, ANameNothingServesIsRefused) {
    Machine machine;
    try {
        // The name is refused when its address is resolved, before any call, with a LoadFailure
        // naming the library and the function.
        machine.import_address("gdi32.dll", "Foo");
        FAIL() << "served";
    } catch (const guest::LoadFailure& failure) {
        EXPECT_STREQ(failure.what(), "the host: imports gdi32.dll!Foo, which the emulated host does not serve");
    }
}

}  // namespace
