#pragma once
// The DLLs that Windows loads by bare name on the program's behalf come from the system folder,
// never from the program's own: people start it from a downloads folder, where anything may lie.

// The program's first act: the system folder alone where Windows can be told so; elsewhere the
// system DLLs that would come later are loaded from there now.
void KeepDllSearchInSystemFolder();

// The two ways apart, for the tests. The first returns false where it cannot be used.
bool SearchSystemFolderOnly();
void PreloadSystemDlls();
