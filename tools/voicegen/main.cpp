// voicegen: speaks the voice lines of descriptions (key, text) with espeak-ng
// and writes each as <key>.wav in plain 16-bit PCM for the sample reader.
//
//   voicegen --out DIR DESCRIPTION...
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tools/arguments.h"
#include "tools/le_writer.h"
#include "voice_lines.h"

namespace {

// Fixed voice settings, so a build speaks every line alike.
const std::vector<std::string> kVoice = {"-v", "en", "-s", "150", "-p", "45"};

// An empty file still counts as read: the call returns true with out emptied. False means the file
// could not be opened, and out then keeps what it held.
bool ReadAll(const std::string& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("voicegen", argc, argv, {{"--out", 1}}, &args)) return 2;
  std::string out;
  for (const GivenOption& o : args.options)
    if (o.name == "--out") out = o.values[0];
  if (out.empty() || args.files.empty()) {
    std::fprintf(stderr, "usage: voicegen --out DIR DESCRIPTION...\n");
    return 2;
  }
  // One list is passed along for all descriptions, and every one is parsed before any line is
  // spoken, so a fault in the last description still stops the run before a WAV is written.
  std::vector<VoiceLine> lines;
  std::string error;
  for (const std::string& path : args.files) {
    std::vector<uint8_t> bytes;
    if (!ReadAll(path, &bytes)) {
      std::fprintf(stderr, "voicegen: %s: cannot be read\n", path.c_str());
      return 1;
    }
    if (!ParseVoiceLines(path, std::string(bytes.begin(), bytes.end()), &lines, &error)) {
      std::fprintf(stderr, "voicegen: %s\n", error.c_str());
      return 1;
    }
  }
  const std::string synthesiser = FindSynthesiser();
  if (synthesiser.empty()) {
    std::fprintf(stderr,
                 "voicegen: espeak-ng is not installed, so the voice lines cannot be made; "
                 "install it (bash scripts/install-deps.sh) and build again\n");
    return 1;
  }
  // The process id keeps two runs that share DIR from overwriting each other's scratch file;
  // process 812 with --out gen uses gen/.voicegen_812.wav. Each line reuses that file in turn.
  const std::string spoken = out + "/.voicegen_" + std::to_string(getpid()) + ".wav";
  for (const VoiceLine& line : lines) {
    std::vector<std::string> call = kVoice;
    // The -- ends the options, so a text that starts with a dash is spoken instead of being taken
    // as a switch.
    call.insert(call.end(), {"-w", spoken, "--", line.text});
    std::vector<uint8_t> bytes;
    PcmSound sound;
    // The order matters, since the synthesiser has to write the scratch file before it is read.
    // ReadAll sets no message, which is why an empty error is printed as "no sound made". WAVs
    // finished for earlier lines stay in DIR.
    if (!RunProgram(synthesiser, call, &error) || !ReadAll(spoken, &bytes) || !ReadPcmWave(bytes, &sound, &error)) {
      std::fprintf(stderr, "voicegen: %s: %s\n", line.key.c_str(), error.empty() ? "no sound made" : error.c_str());
      std::remove(spoken.c_str());
      return 1;
    }
    if (!WriteFileBytes((out + "/" + line.key + ".wav").c_str(), WritePcmWave(sound), &error)) {
      std::fprintf(stderr, "voicegen: %s\n", error.c_str());
      std::remove(spoken.c_str());
      return 1;
    }
  }
  std::remove(spoken.c_str());
  return 0;
}
