// The record parser over movie files built byte by byte, stepped the way the
// player steps it under a fake clock: one fill, then one step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "movie_builder.h"
#include "media/movie_parser.h"
#include "platform/runtime.h"
#include "report_capture.h"

namespace {

// Owns one stream, splitter and parser wired together, and logs the frame callbacks. The parser
// gets this object's address as user data; the unique_ptr members and the declared destructor
// leave it neither copyable nor movable, so that address holds for its whole life.
struct Player {
  std::unique_ptr<MovieStream> stream = std::make_unique<MovieStream>();
  std::unique_ptr<MovieSplitter> splitter = std::make_unique<MovieSplitter>();
  MovieParser parser;
  std::vector<std::string> calls;
  uint16_t rate = 12;
  // The stream and splitter are set up before the parser that points to them, and set_frame_rate
  // goes in before the file is opened, ahead of any header that could call it. With with_end false
  // the parser gets a null frame-end callback, which changes its result past the last frame.
  explicit Player(const std::string& path, bool with_end = true) {
    EXPECT_EQ(MovieStreamInit(stream.get(), 65536, 16384), 0);
    MovieFrameOpen(splitter.get(), nullptr, nullptr);
    EXPECT_EQ(MovieParserOpen(&parser, stream.get(), splitter.get(), Begin, with_end ? End : nullptr, this, 64, 48), 0);
    parser.set_frame_rate = [](void* u, uint16_t r) { static_cast<Player*>(u)->rate = r; };
    MovieParserOpenFile(&parser, path.c_str());
  }
  // The parser is closed first, as it holds pointers to the other two.
  ~Player() {
    MovieParserClose(&parser);
    MovieFrameClose(splitter.get());
    MovieStreamFree(stream.get());
  }
  static void Begin(void* u, const MovieFrameBuffer*, const MovieFrameRect*, int16_t, int16_t, int16_t f, uint16_t) {
    static_cast<Player*>(u)->calls.push_back("begin" + std::to_string(f));
  }
  static void End(void* u, const MovieFrameBuffer*, const MovieFrameRect*, int16_t, int16_t, int16_t f, uint16_t) {
    static_cast<Player*>(u)->calls.push_back("end" + std::to_string(f));
  }
  // The fill comes first so that the step finds bytes to parse. The results seen in these tests
  // are 2 for an ordinary frame, 0 at frame 10, 1 past the last frame, 0xFFFF for the end and
  // 0xFFFD for a refused file.
  uint16_t Step() {
    MovieStreamFill(stream.get(), kMoviePrefetchBytes);
    return MovieParserStep(&parser, 0);
  }
  std::vector<uint16_t> Steps(int n) {
    std::vector<uint16_t> r;
    for (int i = 0; i < n; ++i) r.push_back(Step());
    return r;
  }
};

TEST(MovieParser, StepsThroughTheCases) {
  const struct {
    const char* name;
    Bytes file;
    bool with_end;
    // One expected result per step; the length of the list also sets how many steps are run.
    std::vector<uint16_t> results;
    uint16_t rate;
    size_t reports;
  } cases[] = {
      {"version 1 keeps the default rate; one frame reaches 'e' and repeats",
       Movie(Cat({Record("AHDR", HeaderBody(1, 1, 0)), Frames(1)})), true, {2, 1, 1}, 12, 0},
      {"version 2 with rate 15 sets 15", Movie(Cat({Record("AHDR", HeaderBody(2, 2, 15)), Frames(2)})), true,
       {2, 2, 1}, 15, 0},
      {"version 2 with rate 0 keeps the rate", Movie(Cat({Record("AHDR", HeaderBody(2, 2, 0)), Frames(2)})), true,
       {2, 2, 1}, 12, 0},
      {"without a frame-end callback the repeat past the count ends",
       Movie(Cat({Record("AHDR", HeaderBody(2, 1, 0)), Frames(1)})), false, {2, 1, 0xFFFF}, 12, 0},
      {"fewer records than frames: the end once the file is read",
       Movie(Cat({Record("AHDR", HeaderBody(2, 5, 0)), Frames(2)})), true, {2, 2, 0xFFFF}, 12, 0},
      {"a truncated last record: the end", [] {
         // Cutting 10 bytes leaves the first two frame records whole, so two steps give 2 and the
         // third gives the end, with no report.
         Bytes f = Movie(Cat({Record("AHDR", HeaderBody(2, 3, 0)), Frames(3, Text(40))}));
         f.resize(f.size() - 10);
         return f;
       }(), true, {2, 2, 0xFFFF}, 12, 0},
      {"a header under 774 bytes", Movie(Cat({Record("AHDR", Bytes(773, 1)), Frames(1)})), true, {0xFFFD}, 12, 1},
      {"a version 2 header under 776 bytes", [] {
         Bytes h = HeaderBody(2, 1, 15);
         h.pop_back();
         return Movie(Cat({Record("AHDR", h), Frames(1)}));
       }(), true, {0xFFFD}, 12, 1},
      {"another record type", Movie(Cat({Record("AHDR", HeaderBody(2, 2, 0)), Record("QQQQ", {}), Frames(1)})), true,
       {0xFFFD}, 12, 1},
      {"a record type byte of 'e' is no parser state",
       Movie(Cat({Record("AHDR", HeaderBody(2, 2, 0)), Record("eeee", {}), Frames(1)})), true, {0xFFFD}, 12, 1},
      {"a record larger than the record area", Movie(Cat({Record("AHDR", HeaderBody(2, 2, 0)), Frames(1, Bytes(20000, 0))})),
       true, {0xFFFD}, 12, 1},
      {"an invalid tag ends playback at the next step",
       Movie(Cat({Record("AHDR", HeaderBody(2, 3, 0)), Frames(1, Bytes{'f', 'o', 'o', 'x', 0, 0, 0, 0}), Frames(2)})),
       true, {2, 0xFFFF}, 12, 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reports reports;
    // The running number gives each case a file of its own.
    const std::string path = WriteScratch("parse" + std::to_string(n++) + ".cmv", c.file);
    // Built after reports, so that anything reported while the file is opened counts too.
    Player player(path, c.with_end);
    EXPECT_EQ(player.Steps(int(c.results.size())), c.results);
    EXPECT_EQ(player.rate, c.rate);
    EXPECT_EQ(reports.seen.size(), c.reports);
  }
}

// The two callbacks alternate, so frame n logs at entries 2n and 2n + 1: entry 23 is the end of
// frame 11.
TEST(MovieParser, EmptyFramesCallBothCallbacksAndTheHeaderPalette) {
  const std::string path =
      WriteScratch("empty.cmv", Movie(Cat({Record("AHDR", HeaderBody(2, 12, 0)), Frames(12)})));
  Player player(path);
  std::vector<uint16_t> results = player.Steps(12);
  EXPECT_EQ(results[0], 2);
  EXPECT_EQ(results[9], 2);
  EXPECT_EQ(results[10], 0);  // frame 10
  EXPECT_EQ(player.calls[0], "begin0");
  EXPECT_EQ(player.calls[1], "end0");
  EXPECT_EQ(player.calls[23], "end11");
  EXPECT_EQ(player.parser.state, 'e');
  // Palette entries take three bytes, so 3 * 77 is the first component of entry 77, which the
  // header palette sets to 77.
  EXPECT_EQ(player.splitter->palette[3 * 77], 77);
}

TEST(MovieParser, WaitsWhileTheFileIsStillComing) {
  const std::string path =
      WriteScratch("long.cmv", Movie(Cat({Record("AHDR", HeaderBody(2, 3, 0)), Frames(3, Text(12000))})));
  Player player(path);
  // No fill: nothing is buffered and the file is not read whole yet.
  EXPECT_EQ(MovieParserStep(&player.parser, 0), kMovieStepWait);
  // The waiting step used nothing up: the four filled steps still give all three frames and then
  // 1.
  EXPECT_EQ(player.Steps(4), (std::vector<uint16_t>{2, 2, 2, 1}));
}

}  // namespace
