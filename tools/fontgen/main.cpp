// fontgen: renders a TrueType font into a bitmap font file at a pixel size.
//
//   fontgen DESCRIPTION OUT.fnt [--ttf-dir DIR]
#include <cstdio>
#include <string>

#include "font_description.h"
#include "font_render.h"
#include "tools/arguments.h"
#include "tools/le_writer.h"
#include "tools/tool_files.h"

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("fontgen", argc, argv, {{"--ttf-dir", 1}}, &args)) return 2;
  std::string ttf_dir = "/usr/share/fonts/truetype/dejavu";
  // If --ttf-dir is listed more than once, the last one counts.
  for (const GivenOption& o : args.options)
    if (o.name == "--ttf-dir") ttf_dir = o.values[0];
  if (args.files.size() != 2) {
    std::fprintf(stderr, "usage: fontgen DESCRIPTION OUT.fnt [--ttf-dir DIR]\n");
    return 2;
  }
  const std::string in = args.files[0], out = args.files[1];
  std::string text, error;
  if (!tools::ReadWholeFile(in, &text)) return tools::Fail("fontgen", in + ": cannot be read");
  FontDescription description;
  // The parser's reason already starts with file and line, so it is passed on unchanged;
  // RenderFontFile's reasons do not name the description, so the prefix is added there.
  if (!ParseFontDescription(in, text, &description, &error)) return tools::Fail("fontgen", error);
  std::vector<uint8_t> bytes;
  if (!RenderFontFile(description, ttf_dir + "/" + description.ttf, &bytes, &error))
    return tools::Fail("fontgen", in + ": " + error);
  // Reached only with a complete font in memory, so a bad description or a failed render leaves an
  // existing output file untouched.
  if (!WriteFileBytes(out.c_str(), bytes, &error)) return tools::Fail("fontgen", error);
  return 0;
}
