/*
 * Hands a wave file's header to sample loaders as separate outputs, with the data size in bytes as
 * the result and 0 for a file that is refused.
 */
#include "platform/runtime.h"
#include "platform/sound_device.h"
#include "sound/wave_header.h"

uint32_t sdev_wave_read_header(HostFile file, int* rate, int* bits, int* stereo,
                               uint32_t* data_offset) {
  WaveInfo info;
  if (!file || !wave_read_header(*sys_services(), file, &info)) {
    // info is filled only when a file was given, so a null file reports byte 0 and a fixed text.
    SYS_REPORT("sample refused at byte %ld: %s", file ? info.error_offset : 0L,
               file ? info.error : "no file");
    return 0;
  }
  *rate = info.rate;
  *bits = info.bits;
  *stereo = info.channels == 2;
  *data_offset = info.data_offset;
  return info.data_bytes;
}

uint32_t sfx_sample_read_header(HostFile file, int* rate, int* bits, int* stereo,
                                uint32_t* data_offset) {
  return sdev_wave_read_header(file, rate, bits, stereo, data_offset);
}
