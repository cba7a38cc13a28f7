/*
 * Parses the line-based text that describes a texture set into a TextureDescription.
 * ReadTextureDescription splits each line into words and handles it by its first word, so a line
 * can only use what stands above it: a frame finds images already read, and an image takes the
 * mask flag as it is at that point. The first error stops the reading. File names are resolved
 * against the description's folder rather than the working directory.
 */
#include "texture_description.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Keeps the trailing slash so that a name can be appended directly: a/b.txt gives a/. A path
// without a slash gives an empty folder, which leaves names as they are.
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Resolve(const std::string& folder, const std::string& name) {
  return !name.empty() && name[0] == '/' ? name : folder + name;
}

// A power of two shares no bits with the number below it: 64 & 63 is 0, but 48 & 47 is 32. The
// lower bound is needed because 0 would pass that test.
bool IsSide(int n) { return n >= 1 && n <= 512 && (n & (n - 1)) == 0; }

// The default seed depends on the name alone, so an image keeps its pattern when lines are moved
// or others added, and changes it when renamed.
unsigned NameSeed(const std::string& name) {
  unsigned h = 2166136261u;  // FNV-1a
  for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
  return h;
}

}  // namespace

// Adds to what out already holds, so the caller passes a fresh description. After a failure it may
// be partly filled and should not be used.
bool ReadTextureDescription(const std::string& path, TextureDescription* out, std::string* error) {
  std::ifstream file(path);
  if (!file) {
    *error = path + ": cannot open";
    return false;
  }
  std::string folder = FolderOf(path);
  bool have_palette = false;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    std::string where = path + ":" + std::to_string(number);
    // Returns false so that a caller can set the message and leave in one statement.
    auto bad = [&](const std::string& what) {
      *error = where + ": " + what;
      return false;
    };
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    // Only a # at the start of the first word makes a comment, so colours such as #808080 later in
    // a line are kept.
    if (words.empty() || words[0][0] == '#') continue;
    const std::string& key = words[0];
    if (key == "palette") {
      if (words.size() != 2) return bad("palette needs one file name");
      if (!out->palette.ReadDescription(Resolve(folder, words[1]), error)) return false;
      have_palette = true;
    } else if (key == "flags") {
      for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "uvs") out->uvs = true;
        else if (words[i] == "palette") out->embed_palette = true;
        else if (words[i] == "mask") out->mask = true;
        else return bad("unknown flag " + words[i] + " (expected uvs, palette or mask)");
      }
    } else if (key == "image") {
      if (words.size() < 6) return bad("image needs a name, width, height, level count and pattern");
      ImageEntry s;
      s.where = where;
      s.name = words[1];
      try {
        s.width = std::stoi(words[2]);
        s.height = std::stoi(words[3]);
        s.levels = std::stoi(words[4]);
      } catch (...) {
        return bad("width, height and level count must be numbers");
      }
      if (!IsSide(s.width) || !IsSide(s.height)) return bad("width and height must be powers of two in 1..512");
      // Counts how often the shorter side can be halved without reaching 0, up to four levels. A
      // side of 2 allows two levels, 2 and 1, and a side of 8 or more allows all four.
      int smaller = s.width < s.height ? s.width : s.height, most = 1;
      while (most < 4 && (smaller >> most) >= 1) ++most;
      if (s.levels < 1 || s.levels > most) return bad("level count must be 1.." + std::to_string(most) + " for this size");
      s.pattern = words[5];
      // Copied now, so a flags line with mask has no effect on images above it.
      s.mask = out->mask;
      if (s.mask && s.pattern != "bmp" && s.pattern != "regions")
        return bad("a mask image takes the bmp or regions pattern");
      s.seed = NameSeed(s.name);
      // Options may stand among the pattern's arguments. A seed or shift without enough words
      // after it falls through to the arguments.
      for (size_t i = 6; i < words.size(); ++i) {
        const std::string& w = words[i];
        try {
          if (w == "key") s.keyed = true;
          else if (w == "seed" && i + 1 < words.size()) s.seed = unsigned(std::stoul(words[++i]));
          else if (w == "shift" && i + 2 < words.size()) {
            s.shift_x = std::stoi(words[++i]);
            s.shift_y = std::stoi(words[++i]);
          } else s.args.push_back(w);
        } catch (...) {
          return bad("seed and shift take numbers");
        }
      }
      if (s.pattern == "regions") {
        if (!s.mask) return bad("regions paints mask indices: the set needs flags mask");
        // No more indices than rows, so that each band can have at least one row.
        if (s.args.empty() || int(s.args.size()) > s.height) return bad("regions needs 1..height indices");
        for (const std::string& a : s.args) {
          char* end = nullptr;
          long v = std::strtol(a.c_str(), &end, 10);
          if (*end || v < 0 || v > 255) return bad("region index " + a + " is not 0..255");
        }
      }
      if (s.pattern == "bmp") {
        if (s.args.size() != 1) return bad("bmp needs one file name");
        s.bmp_path = Resolve(folder, s.args[0]);
      }
      // Frames refer to images by name, so a second image with the same name would be ambiguous.
      for (const ImageEntry& other : out->images)
        if (other.name == s.name) return bad("image " + s.name + " named twice");
      if (out->images.size() == 16) return bad("a set holds at most 16 images");
      out->images.push_back(s);
    } else if (key == "frame") {
      if (words.size() < 2) return bad("frame needs an image name or solid");
      FrameEntry f;
      // Counts the words a valid frame line uses; the comparison below then refuses anything left
      // over, in each form of the line.
      size_t next = 2;
      if (words[1] == "solid") {
        if (words.size() < 3) return bad("frame solid needs a colour index");
        f.colour = std::atoi(words[2].c_str());
        next = 3;
      } else {
        for (size_t i = 0; i < out->images.size(); ++i)
          if (out->images[i].name == words[1]) f.image = int(i);
        // The search sets the index only on a match, so this test relies on a new FrameEntry
        // having a negative image.
        if (f.image < 0) return bad("no image named " + words[1] + " above this line");
        if (words.size() >= 4 && words[2] == "colour") {
          f.colour = std::atoi(words[3].c_str());
          next = 4;
        }
      }
      if (words.size() != next) return bad("unexpected words after the frame");
      if (f.colour > 255) return bad("colour index above 255");
      if (out->frames.size() == 16) return bad("a set holds at most 16 frames");
      out->frames.push_back(f);
    } else {
      return bad("unknown keyword " + key + " (expected palette, flags, image or frame)");
    }
  }
  // Checked after the last line, so the palette line may stand anywhere in the file.
  if (!have_palette) {
    *error = path + ": no palette line";
    return false;
  }
  if (out->frames.empty()) {
    *error = path + ": a set needs at least one frame";
    return false;
  }
  return true;
}
