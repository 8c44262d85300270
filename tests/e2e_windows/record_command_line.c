/* A stand-in engine for the Windows tests: writes, in its current folder,
 *   recorded-arguments     its command line as CommandLineToArgvW splits it,
 *   recorded-environment   its environment block (GetEnvironmentStringsW),
 *   recorded-command-line  the command line exactly as GetCommandLineW gives
 *                          it, last, so that the others are there when it is,
 * all UTF-16LE; in the first two each item is followed by a zero character.
 * Each record appears whole or not at all: it is written beside and then
 * renamed. */
#include <windows.h> /* and shellapi.h with it, for CommandLineToArgvW */

static int record(const wchar_t* name, const wchar_t* text, DWORD characters)
{
    wchar_t partial[MAX_PATH];
    const DWORD size = characters * (DWORD)sizeof(wchar_t);
    DWORD written = 0;
    HANDLE file;
    lstrcpyW(partial, name);
    lstrcatW(partial, L".partial");
    file = CreateFileW(partial, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    if (!WriteFile(file, text, size, &written, NULL) || written != size) {
        CloseHandle(file);
        return 0;
    }
    CloseHandle(file);
    return MoveFileExW(partial, name, MOVEFILE_REPLACE_EXISTING);
}

/* The length of a list of texts each ended by a zero character, up to the
 * empty text that ends the list. */
static DWORD listLength(const wchar_t* list)
{
    const wchar_t* end = list;
    while (*end)
        end += lstrlenW(end) + 1;
    return (DWORD)(end - list);
}

int main(void)
{
    const wchar_t* line = GetCommandLineW();
    wchar_t* environment = GetEnvironmentStringsW();
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(line, &count);
    wchar_t* joined;
    DWORD length = 0;
    int i;
    int recorded;
    if (!environment || !arguments)
        return 1;
    for (i = 0; i < count; ++i)
        length += (DWORD)lstrlenW(arguments[i]) + 1;
    joined = HeapAlloc(GetProcessHeap(), 0, (length + 1) * sizeof(wchar_t));
    if (!joined)
        return 1;
    length = 0;
    for (i = 0; i < count; ++i) {
        lstrcpyW(joined + length, arguments[i]);
        length += (DWORD)lstrlenW(arguments[i]) + 1;
    }
    recorded = record(L"recorded-arguments", joined, length) &&
               record(L"recorded-environment", environment, listLength(environment)) &&
               record(L"recorded-command-line", line, (DWORD)lstrlenW(line));
    HeapFree(GetProcessHeap(), 0, joined);
    LocalFree(arguments);
    FreeEnvironmentStringsW(environment);
    return recorded ? 0 : 1;
}
