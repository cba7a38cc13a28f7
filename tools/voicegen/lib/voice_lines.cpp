/*
 * Supplies the steps from a list of voice lines to rewritten WAV bytes: parsing the list, finding
 * espeak-ng, running a program, and reading and writing PCM waves. The functions share no state
 * and do not call one another; a PcmSound carries samples from ReadPcmWave to WritePcmWave, and
 * the reader's checks on channels and bits keep the frame size from being zero. Most failures come
 * back as false with a message, while FindSynthesiser answers with an empty string.
 */
#include "voice_lines.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include "tools/le_writer.h"

// POSIX leaves this declaration to the program. RunProgram passes it on so the child gets the same
// environment.
extern char** environ;

namespace {

// The top byte is widened first, because shifting a promoted int of 128 or more by 24 would
// overflow. Bytes 44 AC 00 00 (hex) read as 44100.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// The key becomes a file name, so dots and slashes are refused along with blanks. The cast matters
// because isalnum is undefined for negative char values.
bool PlainName(const std::string& key) {
  if (key.empty() || key.size() > 60) return false;
  for (char c : key)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

}  // namespace

bool ParseVoiceLines(const std::string& path, const std::string& text, std::vector<VoiceLine>* lines,
                     std::string* error) {
  std::istringstream in(text);
  std::string line;
  std::set<std::string> keys;
  // Skipped lines are counted too, so messages give the real line number. Lines accepted before a
  // failure stay in `lines`.
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#' || line[start] == ';') continue;
    const size_t key_end = line.find_first_of(" \t", start);
    VoiceLine v;
    // For two blanks, "hello", a tab and "Good day", `start` is 2 and `key_end` is 7, giving key
    // "hello" and text "Good day". A key alone leaves the text empty and is refused below.
    v.key = line.substr(start, key_end == std::string::npos ? std::string::npos : key_end - start);
    const size_t text_start = key_end == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", key_end);
    if (text_start != std::string::npos) v.text = line.substr(text_start);
    while (!v.text.empty() && (v.text.back() == ' ' || v.text.back() == '\t')) v.text.pop_back();
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (!PlainName(v.key)) {
      *error = where + "'" + v.key + "' is not a plain name (letters, digits, '_' and '-')";
      return false;
    }
    if (v.text.empty()) {
      *error = where + "'" + v.key + "' has no text";
      return false;
    }
    if (!keys.insert(v.key).second) {
      *error = where + "'" + v.key + "' is given twice";
      return false;
    }
    lines->push_back(v);
  }
  return true;
}

bool ReadPcmWave(const std::vector<uint8_t>& b, PcmSound* sound, std::string* error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    *error = "not a RIFF WAVE file";
    return false;
  }
  bool have_format = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + at;
    const size_t body = at + 8;
    // The loop condition keeps the subtraction from wrapping. A declared size of FFFFFFFF (hex)
    // with the body at 44 in a file of 1044 bytes is cut to 1000.
    const size_t size = std::min<size_t>(Le32(chunk + 4), b.size() - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // A short format chunk ends the loop and is reported as no format chunk.
      if (size < 16) break;
      const uint8_t* f = b.data() + body;
      if (Le16(f) != 1) {
        *error = "not PCM samples";
        return false;
      }
      sound->channels = Le16(f + 2);
      sound->rate = int(Le32(f + 4));
      sound->bits = Le16(f + 14);
      if ((sound->channels != 1 && sound->channels != 2) || (sound->bits != 8 && sound->bits != 16) ||
          sound->rate < 1000 || sound->rate > 100000) {
        *error = "an unusable sample format";
        return false;
      }
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && have_format) {
      const size_t frame = size_t(sound->channels) * sound->bits / 8;
      // A trailing partial frame is dropped: 1002 bytes of 16-bit stereo, 4 bytes a frame, keep
      // 1000. Data met before the format is skipped, since its frame size is not yet known.
      sound->data.assign(b.begin() + long(body), b.begin() + long(body + size - size % frame));
      if (sound->data.empty()) {
        *error = "no sample data";
        return false;
      }
      return true;
    }
    // RIFF chunks start at even offsets, so a body of 25 bytes advances 26.
    at = body + size + (size & 1);
  }
  *error = have_format ? "no data chunk" : "no format chunk";
  return false;
}

std::vector<uint8_t> WritePcmWave(const PcmSound& s) {
  LeWriter w;
  // Bytes in one frame: 16-bit stereo gives 4, which at 22050 frames a second makes a byte rate of
  // 88200.
  const uint32_t align = uint32_t(s.channels * s.bits / 8);
  w.Raw("RIFF", 4);
  w.U32(uint32_t(36 + s.data.size()));
  w.Raw("WAVE", 4);
  w.Raw("fmt ", 4);
  w.U32(16);
  w.U16(1);
  w.U16(uint32_t(s.channels));
  w.U32(uint32_t(s.rate));
  w.U32(uint32_t(s.rate) * align);
  w.U16(align);
  w.U16(uint32_t(s.bits));
  w.Raw("data", 4);
  w.U32(uint32_t(s.data.size()));
  w.Raw(s.data.data(), s.data.size());
  return w.bytes;
}

bool RunProgram(const std::string& program, const std::vector<std::string>& args, std::string* error) {
  // The pointers refer to the caller's strings, which outlive the call. Each argument reaches the
  // child as one word, so blanks and quotes need no escaping; the list must end with a null.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn takes the path as given without searching PATH, and returns an error number
  // instead of setting errno.
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    *error = program + " could not be started";
    return false;
  }
  int status = 0;
  // The order matters: `status` is filled only if waitpid succeeded, and it holds an exit code
  // only after a normal exit. Death by a signal counts as failure.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = program + " failed";
    return false;
  }
  return true;
}

std::string FindSynthesiser() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // By convention an empty PATH entry means the current directory; it is passed over here. The
    // first directory with an executable match wins.
    if (dir.empty()) continue;
    const std::string candidate = dir + "/espeak-ng";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}
