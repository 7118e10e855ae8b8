// The process figures of the soak: the panel's GDI objects, handles and memory.
//
// The counts come from what the system keeps about the process, not from the
// process's own reports (under Wine, GetGuiResources and GetProcessHandleCount
// answer without counting):
//   GDI objects  the used entries of the process's GDI handle table, read from
//                outside: the PEB points to it (GdiSharedHandleTable). Wine
//                keeps a WOW64 process's pointer in its 64-bit PEB, found
//                through the 64-bit TEB whose address the 32-bit TEB holds in
//                GdiBatchCount.
//   handles      NtQuerySystemInformation(SystemHandleInformation), the
//                entries owned by the panel's process id
//   memory       GetProcessMemoryInfo: working set and private bytes

#include "harness.h"

#include <psapi.h>
#include <winternl.h>

struct GdiHandleEntry {     // one entry of the GDI handle table
    ULONGLONG object;
    ULONG owner;
    USHORT unique;
    UCHAR type;             // 0: free
    UCHAR flags;
    ULONGLONG userPointer;
};

static const ULONG GDI_TABLE_ENTRIES = 0x10000;
static const SIZE_T PEB64_GDI_TABLE_OFFSET = 0xF8;
static const SIZE_T TEB64_PEB_OFFSET = 0x60;
#ifdef _WIN64
static const SIZE_T PEB_GDI_TABLE_OFFSET = PEB64_GDI_TABLE_OFFSET;
#else
static const SIZE_T PEB_GDI_TABLE_OFFSET = 0x94;
static const SIZE_T TEB_GDI_BATCH_COUNT_OFFSET = 0xF70;
#endif

struct ThreadBasics {       // THREAD_BASIC_INFORMATION
    LONG exitStatus;
    PVOID teb;
    CLIENT_ID clientId;
    ULONG_PTR affinity;
    LONG priority, basePriority;
};

struct SystemHandleEntry {
    ULONG ownerPid;
    BYTE objectType;
    BYTE handleFlags;
    USHORT handleValue;
    PVOID objectPointer;
    ULONG accessMask;
};

struct SystemHandles {
    ULONG count;
    SystemHandleEntry handles[1];
};

typedef LONG(WINAPI *QuerySystemInformation)(ULONG, PVOID, ULONG, PULONG);
typedef LONG(WINAPI *QueryInformationProcess)(HANDLE, ULONG, PVOID, ULONG, PULONG);
typedef LONG(WINAPI *QueryInformationThread)(HANDLE, ULONG, PVOID, ULONG, PULONG);
typedef BOOL(WINAPI *GetMemoryInfo)(HANDLE, PROCESS_MEMORY_COUNTERS *, DWORD);

static const ULONG SYSTEM_HANDLE_LIST = 16;     // SystemHandleInformation

const char *const USAGE_NAMES[USAGE_SERIES] = { "GDI objects", "handles", "working set (KB)", "private bytes (KB)" };

double UsageValue(const Usage *usage, int which)
{
    const double values[] = { usage->gdiObjects, usage->handles, usage->workingSetKb, usage->privateKb };
    return values[which];
}

bool SampleUsage(Usage *usage)
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    QuerySystemInformation querySystem =
        (QuerySystemInformation)(void *)GetProcAddress(ntdll, "NtQuerySystemInformation");
    QueryInformationProcess queryProcess =
        (QueryInformationProcess)(void *)GetProcAddress(ntdll, "NtQueryInformationProcess");
    GetMemoryInfo memoryInfo =
        (GetMemoryInfo)(void *)GetProcAddress(GetModuleHandleA("kernel32.dll"), "K32GetProcessMemoryInfo");
    if (!ok(querySystem && queryProcess && memoryInfo, "ntdll or kernel32 lacks the queries of the soak"))
        return false;

    // GDI: the table the panel's PEB points to.
    PROCESS_BASIC_INFORMATION basic;
    ULONG got = 0;
    void *table = NULL;
    SIZE_T read = 0;
    if (!ok(queryProcess(panel.hProcess, 0, &basic, sizeof basic, &got) == 0 &&
            ReadProcessMemory(panel.hProcess, (const char *)basic.PebBaseAddress + PEB_GDI_TABLE_OFFSET, &table,
                              sizeof table, &read),
            "cannot read the panel's PEB"))
        return false;
    bool tableIn64BitPeb = false;
#ifndef _WIN64
    if (!table) {
        tableIn64BitPeb = true;
        QueryInformationThread queryThread =
            (QueryInformationThread)(void *)GetProcAddress(ntdll, "NtQueryInformationThread");
        ThreadBasics thread;
        ULONG teb64 = 0;
        ULONGLONG peb64 = 0, table64 = 0;
        if (queryThread && queryThread(panel.hThread, 0, &thread, sizeof thread, &got) == 0 &&
            ReadProcessMemory(panel.hProcess, (const char *)thread.teb + TEB_GDI_BATCH_COUNT_OFFSET, &teb64,
                              sizeof teb64, &read) && teb64 != 0 &&
            ReadProcessMemory(panel.hProcess, (const void *)(ULONG_PTR)(teb64 + TEB64_PEB_OFFSET), &peb64,
                              sizeof peb64, &read) && peb64 != 0 && peb64 < 0x100000000ULL &&
            ReadProcessMemory(panel.hProcess, (const void *)(ULONG_PTR)(peb64 + PEB64_GDI_TABLE_OFFSET), &table64,
                              sizeof table64, &read) && table64 < 0x100000000ULL)
            table = (void *)(ULONG_PTR)table64;
    }
#endif
    if (!ok(table != NULL, "cannot find the panel's GDI handle table")) return false;
    static bool told;
    if (!told) {
        printf("the panel's GDI handle table is at %p, found through its %s\n", table,
               tableIn64BitPeb ? "64-bit PEB (a WOW64 process)" : "PEB");
        told = true;
    }
    static GdiHandleEntry entries[GDI_TABLE_ENTRIES];
    if (!ok(ReadProcessMemory(panel.hProcess, table, entries, sizeof entries, &read) && read == sizeof entries,
            "cannot read the panel's GDI handle table (error %lu)", GetLastError()))
        return false;
    usage->gdiObjects = 0;
    for (ULONG i = 0; i < GDI_TABLE_ENTRIES; i++) usage->gdiObjects += entries[i].type != 0;

    // Handles: the system's list, the panel's entries.
    static union {
        SystemHandles list;
        char bytes[16 << 20];
    } handles;
    LONG status = querySystem(SYSTEM_HANDLE_LIST, &handles, sizeof handles, &got);
    if (!ok(status == 0, "NtQuerySystemInformation(SystemHandleInformation) failed: %#lx", (unsigned long)status))
        return false;
    usage->handles = 0;
    for (ULONG i = 0; i < handles.list.count; i++)
        usage->handles += handles.list.handles[i].ownerPid == panel.dwProcessId;

    PROCESS_MEMORY_COUNTERS memory;
    memset(&memory, 0, sizeof memory);
    if (!ok(memoryInfo(panel.hProcess, &memory, sizeof memory), "GetProcessMemoryInfo failed (error %lu)",
            GetLastError()))
        return false;
    usage->workingSetKb = (double)memory.WorkingSetSize / 1024;
    usage->privateKb = (double)memory.PagefileUsage / 1024;
    return ok(usage->gdiObjects > 0 && usage->handles > 0 && usage->workingSetKb > 0,
              "the soak's counts are empty: %g GDI objects, %g handles, %g KB working set", usage->gdiObjects,
              usage->handles, usage->workingSetKb);
}
