// The sound of a streamed movie: IACT pieces (code 8, sub-code 0) continue one
// byte stream of blocks {length L: 16-bit big-endian; L bytes}; each block
// decodes to 4096 bytes of 11025 Hz 16-bit stereo in the sound ring, from which
// the sound operations stream it to the device.
#pragma once
#include <cstdint>

inline constexpr uint32_t kMovieSoundRingBytes = 0x78000;  // 120 blocks
inline constexpr uint32_t kMovieSoundBlockOut = 4096;      // 1024 stereo frames of 16 bits
inline constexpr uint32_t kMovieSoundFrames = 1024;
inline constexpr uint16_t kMovieSoundCode = 8;
inline constexpr uint32_t kMovieIactPayloadAt = 18;

struct MovieSoundRing {
  uint8_t* data = nullptr;  // size bytes of little-endian 16-bit stereo
  uint32_t written = 0;     // bytes decoded in all (the write position is written % size)
  uint32_t consumed = 0;    // bytes taken out by the sound operations
  uint32_t size = kMovieSoundRingBytes;
  void* sound_buffer = nullptr;  // the operations' own
  uint32_t reserved = 0;
};

// The block being gathered: its 2 length bytes and up to 65535 more.
struct MovieSoundAssembler {
  uint8_t block[2 + 65535];
  uint32_t gathered = 0;
  int32_t last_piece_frame = -1;
};

// Decodes one block of `length` bytes (a shift byte, then 1024 left/right
// sample pairs: a signed byte shifted by its channel's shift, or 0x80 and a
// big-endian 16-bit sample) into 4096 bytes at the ring's write position;
// samples the block lacks are 0. The ring's size is a multiple of 4096.
void MovieDecodeSoundBlock(const uint8_t* block, uint32_t length, MovieSoundRing* ring);

// An IACT chunk's data (at least 18 bytes). Sound pieces of code 8, sub-code 0
// are gathered into blocks and decoded; the answer is the sub-code of a code-8
// chunk (1..5 are the player's palette fades), or -1 for other codes.
int32_t MovieOnSoundChunk(MovieSoundAssembler* assembler, MovieSoundRing* ring, const uint8_t* data, uint32_t size,
                          int32_t frame_number);
