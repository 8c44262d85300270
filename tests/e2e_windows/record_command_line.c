/* A stand-in engine for the Windows tests: writes the command line it was
 * started with, exactly as GetCommandLineW gives it (UTF-16LE, no terminator),
 * into "recorded-command-line" in its current folder. The record appears
 * whole or not at all: it is written beside and then renamed. */
#include <windows.h>

int main(void)
{
    const wchar_t* line = GetCommandLineW();
    const DWORD size = (DWORD)(lstrlenW(line) * sizeof(wchar_t));
    HANDLE file = CreateFileW(L"recorded-command-line.partial", GENERIC_WRITE, 0, NULL,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD written = 0;
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    if (!WriteFile(file, line, size, &written, NULL) || written != size) {
        CloseHandle(file);
        return 1;
    }
    CloseHandle(file);
    return MoveFileExW(L"recorded-command-line.partial", L"recorded-command-line",
                       MOVEFILE_REPLACE_EXISTING)
               ? 0
               : 1;
}
