// The default stream operations of the host services table, over the C
// library's buffered streams. A handle is an opaque stream record.
//
// Text mode is emulated here rather than left to the C library: a stream opened
// without 'b' in its mode turns CR LF into LF in sys_file_gets, also when the
// pair straddles the buffer limit or an internal refill. sys_file_read is binary
// in every mode, and writing never converts.
#pragma once
#include <cstddef>

#include "platform/host_services.h"

HostFile sys_file_open(const char* name, const char* mode);  // null on failure
int sys_file_close(HostFile file);                           // always 0
size_t sys_file_read(HostFile file, void* buffer, size_t count);
size_t sys_file_write(HostFile file, const void* buffer, size_t count);
// At most max-1 bytes up to and including the newline, terminated; null at the
// end of the file or when max < 2.
char* sys_file_gets(HostFile file, char* buffer, int max);
// The reserved stream slot: a line read of (buffer a, size b); non-zero when a
// line was read.
int sys_file_op_buf_n(HostFile file, void* a, size_t b);
int sys_file_eof(HostFile file);
long sys_file_tell(HostFile file);
int sys_file_seek(HostFile file, long offset, int whence);  // 0 on success
// Writes every formatted byte under the global lock, however long. The number
// of bytes written, or -1 when formatting failed or the write fell short.
int sys_file_printf(HostFile file, const char* format, ...) __attribute__((format(printf, 2, 3)));
