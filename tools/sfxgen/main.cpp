// sfxgen: writes a RIFF WAVE PCM sample from a sound description
// (docs/formats/sound-description.md), or a music track from a music
// description (a .mus file, docs/formats/music.md); --broken spoils it on
// purpose for tests.
//
//   sfxgen DESCRIPTION OUT.wav [--broken truncated|rate800|lying-size|not-pcm]
#include <cstdio>
#include <string>

#include "music_description.h"
#include "sound_description.h"
#include "sound_synth.h"
#include "tools/arguments.h"
#include "tools/le_writer.h"
#include "tools/tool_files.h"

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("sfxgen", argc, argv, {{"--broken", 1}}, &args) || args.files.size() != 2) {
    std::fprintf(stderr, "usage: sfxgen DESCRIPTION OUT.wav [--broken truncated|rate800|lying-size|not-pcm]\n");
    return 2;
  }
  sfxgen::Broken broken = sfxgen::Broken::None;
  for (const GivenOption& option : args.options) {
    if (!sfxgen::ParseBroken(option.values[0].c_str(), &broken)) {
      return tools::Fail("sfxgen", "unknown --broken kind '" + option.values[0] + "'");
    }
  }
  std::string text;
  if (!tools::ReadWholeFile(args.files[0], &text)) return tools::Fail("sfxgen", "cannot read " + args.files[0]);
  sfxgen::SoundDescription description;
  std::string error;
  const std::string& in = args.files[0];
  const bool music = in.size() > 4 && in.compare(in.size() - 4, 4, ".mus") == 0;
  if (!(music ? sfxgen::ParseMusicDescription(text, in, &description, &error)
              : sfxgen::ParseSoundDescription(text, in, &description, &error))) {
    return tools::Fail("sfxgen", error);
  }
  std::vector<uint8_t> pcm = sfxgen::EncodePcm(description, sfxgen::RenderSound(description));
  if (!WriteFileBytes(args.files[1].c_str(), sfxgen::WaveFile(description, pcm, broken), &error)) {
    return tools::Fail("sfxgen", error);
  }
  return 0;
}
