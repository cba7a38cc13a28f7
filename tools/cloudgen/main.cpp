// cloudgen: writes a point-cloud file (docs/formats/point-cloud.md) of a shape.
//
//   cloudgen --shape ring|shell|helix --points N --radius R --size S
//            --texture NAME.tex [--shading K] [--frames F] --out FILE.pcl
//
// The file's bounding radius is the farthest point's distance plus half a point.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "cloud_shapes.h"
#include "g3d/point_cloud.h"
#include "tools/arguments.h"
#include "tools/tool_files.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: cloudgen --shape ring|shell|helix --points N --radius R --size S\n"
               "                --texture NAME.tex [--shading K] [--frames F] --out FILE.pcl\n");
  return 2;
}

// The whole text must be one finite number: an empty text, "12x", "inf" and "nan" all fail.
// `value` is written even then, so a caller must check the result first.
bool Number(const char* text, double* value) {
  char* end;
  *value = std::strtod(text, &end);
  return *text && !*end && std::isfinite(*value);
}

}  // namespace

int main(int argc, char** argv) {
  std::string shape, texture, out;
  // -1 can't pass the checks below, so it marks a required option that wasn't given; shading and
  // frames are optional and start with usable values.
  double points = -1, radius = -1, size = -1, shading = 1, frames = 0;
  SplitCommandLine args;
  if (!tools::SplitArguments("cloudgen", argc, argv,
                             {{"--shape", 1}, {"--texture", 1}, {"--out", 1}, {"--points", 1},
                              {"--radius", 1}, {"--size", 1}, {"--shading", 1}, {"--frames", 1}},
                             &args) ||
      !args.files.empty())
    return Usage();
  // The last branch takes whatever is left, which is --frames; an option added to the list above
  // needs its own branch before it.
  for (const GivenOption& o : args.options) {
    const std::string& a = o.name;
    const char* v = o.values[0].c_str();
    bool ok = true;
    if (a == "--shape") shape = v;
    else if (a == "--texture") texture = v;
    else if (a == "--out") out = v;
    else if (a == "--points") ok = Number(v, &points);
    else if (a == "--radius") ok = Number(v, &radius);
    else if (a == "--size") ok = Number(v, &size);
    else if (a == "--shading") ok = Number(v, &shading);
    else ok = Number(v, &frames);
    if (!ok) return tools::Fail("cloudgen", a + " needs a number, not " + v);
  }
  if (shape.empty() || texture.empty() || out.empty() || radius < 0 || size <= 0) return Usage();
  // Range and wholeness are checked on the double, because converting a negative or too large
  // value to uint32_t below would be undefined.
  if (points < 0 || points > G3D_CLOUD_MAX_POINTS || points != std::floor(points))
    return tools::Fail("cloudgen", "--points must be a whole number from 0 to 256");
  if (frames < 0 || frames > 16 || frames != std::floor(frames))
    return tools::Fail("cloudgen", "--frames must be a whole number from 0 to 16");
  // The name is written unquoted on a line of its own, so a blank in it would split it into two
  // words.
  if (texture.find_first_of(" \t\"") != std::string::npos)
    return tools::Fail("cloudgen", "the texture name must be one word");

  std::vector<cloudgen::CloudPoint> cloud;
  if (!cloudgen::MakeShape(shape, uint32_t(points), float(radius), uint32_t(frames), &cloud))
    return tools::Fail("cloudgen", "unknown shape " + shape);
  // Measured from the points, since a shape may reach past --radius: a helix of radius 2 ends at
  // (1, 0, 2), about 2.24 from the origin. With no points it stays 0 and the bound is just the
  // size margin.
  double farthest = 0;
  for (const auto& p : cloud)
    farthest = std::fmax(farthest, std::sqrt(double(p.position.x) * p.position.x +
                                             double(p.position.y) * p.position.y +
                                             double(p.position.z) * p.position.z));

  std::ofstream file(out);
  file << g3d_cloud_words.header << "\n"
       << "# version and flags, read and ignored\n1 0\n"
       << "# point size\n" << size << "\n"
       << "# texture set, shading cap\n" << texture << "\n" << int(shading) << "\n"
       << g3d_cloud_words.bounds << "\n" << farthest + size * G3D_CLOUD_HALF_SIZE_FACTOR << "\n0 0 0\n"
       << "# points: index x y z frame\n" << cloud.size() << "\n";
  for (size_t i = 0; i < cloud.size(); ++i)
    file << i << " " << cloud[i].position.x << " " << cloud[i].position.y << " " << cloud[i].position.z
         << " " << cloud[i].frame << "\n";
  // Closing flushes what is still buffered, so a late write error shows in the stream before
  // success is printed.
  file.close();
  if (!file) return tools::Fail("cloudgen", "cannot write " + out);
  std::printf("wrote %s (%zu points)\n", out.c_str(), cloud.size());
  return 0;
}
