/* Planted beside a program under a system DLL's name (or one that exists nowhere else): if its
   own code ever runs, it notes the path it was loaded from and the process it ran in, as a
   value of HKCU\Software\KarvelPlanted. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved)
{
    char path[MAX_PATH];
    HKEY key;
    DWORD pid;
    (void)reserved;
    if (reason != DLL_PROCESS_ATTACH || !GetModuleFileNameA(self, path, MAX_PATH))
        return TRUE;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\KarvelPlanted", 0, NULL, 0, KEY_SET_VALUE,
                        NULL, &key, NULL) == ERROR_SUCCESS) {
        pid = GetCurrentProcessId();
        RegSetValueExA(key, path, 0, REG_DWORD, (const BYTE*)&pid, sizeof pid);
        RegCloseKey(key);
    }
    return TRUE;
}
