#pragma once

// 1 when the engine's full path for the name (a bundle resource, or an absolute path such as a
// file of the writable folder) is a file that can be read, else 0.
int FileExists(const char* name);
