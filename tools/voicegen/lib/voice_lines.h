// voicegen's parts: the voice-line descriptions (key, text), the speech
// synthesiser run without a shell, and the rewrite of its WAV output into the
// plain PCM layout the sample reader takes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct VoiceLine {
  std::string key;   // the output's base name: <key>.wav
  std::string text;  // what is spoken
};

// One line per voice line: the key, blanks, the text to the end of the line.
// Blank lines and lines starting with '#' or ';' are skipped. False with
// "path:line: message" for a key that is not a plain file name, a key without
// text, or a key given twice.
bool ParseVoiceLines(const std::string& path, const std::string& text, std::vector<VoiceLine>* lines,
                     std::string* error);

struct PcmSound {
  int channels = 1;
  int rate = 22050;
  int bits = 16;
  std::vector<uint8_t> data;  // whole frames
};

// Reads a RIFF WAVE of PCM samples; chunk sizes that run past the end (as a
// streaming writer leaves them) are cut to the file. False with a message.
bool ReadPcmWave(const std::vector<uint8_t>& bytes, PcmSound* sound, std::string* error);
// RIFF, fmt (16 bytes, PCM) and data chunks, every field written little-endian.
std::vector<uint8_t> WritePcmWave(const PcmSound& sound);

// Runs `program` with the arguments (no shell), waiting for it; false with a
// message when it cannot be started or does not exit with 0.
bool RunProgram(const std::string& program, const std::vector<std::string>& args, std::string* error);
// The synthesiser on PATH, or "" when it is not installed.
std::string FindSynthesiser();
