// The registry: keys under HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, kept
// by the stand-in in one .reg file (platform/registry_file.h).
#pragma once

#include "platform/win32_types.h"

// Handles are values of a pointer to an incomplete type: compared and passed, never dereferenced.
struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LPBYTE = BYTE*;

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The predefined keys are sign-extended 32-bit values, as on 64-bit Windows.
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000001))))
// As a LONG 0x80000002 is negative, so widening gives 0xFFFFFFFF80000002 on a 64-bit build.
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000002))))

// A handle's access is tested bit by bit: a query needs 0x0001, a set 0x0002, making a subkey
// 0x0004.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
// KEY_READ's low bits 0x19 hold KEY_QUERY_VALUE but not KEY_SET_VALUE, so such a handle refuses
// sets; KEY_WRITE's 0x06 allows sets and subkeys but not queries.
#define KEY_READ 0x00020019
#define KEY_WRITE 0x00020006
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0x000F003F

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_MULTI_SZ 7
#define REG_QWORD 11

// RegCreateKeyExA takes only this option; any other gets ERROR_INVALID_PARAMETER.
#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_OUTOFMEMORY 14
#define ERROR_INVALID_PARAMETER 87
// Given with the size needed written to *data_size.
#define ERROR_MORE_DATA 234
#define ERROR_NOACCESS 998
// ERROR_BADDB answers a refused or unreadable file; ERROR_CANTWRITE a change outside a batch that
// could not be written.
#define ERROR_BADDB 1009
#define ERROR_CANTWRITE 1013

PLATFORM_API LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR sub_key, DWORD options, REGSAM desired, PHKEY result);
PLATFORM_API LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR value_name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                          LPDWORD data_size);
PLATFORM_API LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR sub_key, DWORD reserved, LPSTR class_name, DWORD options,
                                         REGSAM desired, LPSECURITY_ATTRIBUTES security, PHKEY result,
                                         LPDWORD disposition);
PLATFORM_API LONG WINAPI RegSetValueExA(HKEY key, LPCSTR value_name, DWORD reserved, DWORD type, const BYTE* data,
                                        DWORD data_size);
PLATFORM_API LONG WINAPI RegCloseKey(HKEY key);
