#pragma once
// Read before every file of the web build: what the game calls that emscripten's libc
// does not declare. Defined in web/LibcShims.cpp.
#ifdef __cplusplus
extern "C" {
#endif
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
int renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned int flags);
#ifdef __cplusplus
}
#endif
