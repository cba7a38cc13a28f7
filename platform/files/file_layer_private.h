// Shared by the file layer's sources.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/host_services.h"
#include "platform/text_string.h"

// The pack layer's Open and Close as they were when the file layer went in.
// file_open_guarded turns '\' into '/' and refuses a write-mode open under the
// install path; every open of the layer goes through it.
HostFile file_open_guarded(const char* path, const char* mode);
int file_close_kept(HostFile file);

// Appends `text` with every '\' turned into '/'.
void file_append_path(TextString* out, const char* text);
// Appends the name with its separators turned and its file-name part lower-cased.
void file_append_data_name(TextString* out, const char* name);
bool file_is_separator(char c);
// The next blank-separated folder of a kind's list at *cursor, or false at the end.
bool file_next_folder(const char** cursor, const char** folder, size_t* length);
bool file_folder_is_archive(const char* folder, size_t length);
// The kind's first folder that is not an archive, or null.
bool file_first_plain_folder(int32_t kind, const char** folder, size_t* length);
// The kind of an extension given with or without its leading dot.
int32_t file_kind_of(const char* extension);

// A name with '/', '\' or ':' goes to the kept Open; others open by kind.
HostFile OpenByFileKindEntry(const char* name, const char* mode);
// Binary search ignoring case; kFileKindCount for no kind or a null extension.
int32_t FindFileKind(const char* extension);
HostFile OpenInKindFolders(const char* name, const char* base, const char* mode, int32_t kind, TextString* work);
