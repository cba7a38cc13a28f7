// The TCP reachability probe on loopback, and the headless recorder of both
// web services.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "platform/web_services.h"

namespace {

// A loopback socket bound to a free port; listening only when asked.
struct LoopbackPort {
  int fd = -1;
  uint16_t port = 0;
  // The zeroed address asks for port 0, so the kernel picks a free one; getsockname then reads
  // back which, in network byte order.
  explicit LoopbackPort(bool listening) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // No accept is needed: the kernel completes a connect from the backlog by itself.
    if (listening) listen(fd, 4);
  }
  // The socket holds the port until here, so the object must outlive the probe.
  ~LoopbackPort() { close(fd); }
};

// Hands back the elapsed seconds and puts the probe's answer in *result. The steady clock keeps
// changes to the system time out of the measurement.
double SecondsOf(bool (*probe)(const char*, uint16_t, int32_t), const char* address, uint16_t port,
                 int32_t timeout_ms, bool* result) {
  const auto start = std::chrono::steady_clock::now();
  *result = probe(address, port, timeout_ms);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(TcpProbe, ListeningPortIsReachable) {
  LoopbackPort server(true);
  ASSERT_GE(server.fd, 0);
  EXPECT_TRUE(TcpProbeReachable("127.0.0.1", server.port, 1000));
}

TEST(TcpProbe, ClosedPortIsUnreachableAtOnce) {
  // Bound but not listening: the port is held, so nothing else can take it,
  // and a connect to it is refused.
  LoopbackPort closed(false);
  ASSERT_GE(closed.fd, 0);
  bool reachable = true;
  const double seconds = SecondsOf(TcpProbeReachable, "127.0.0.1", closed.port, 3000, &reachable);
  EXPECT_FALSE(reachable);
  // Well under the 3000 ms timeout, which shows that the refusal itself ended the probe and not
  // the wait.
  EXPECT_LT(seconds, 1.0);
}

TEST(TcpProbe, SilentAddressTimesOut) {
  bool reachable = true;
  const double seconds = SecondsOf(TcpProbeReachable, "192.0.2.1", 80, 200, &reachable);
  EXPECT_FALSE(reachable);
  // The 200 ms timeout plus 150 ms of slack for scheduling.
  EXPECT_LT(seconds, 0.2 + 0.15);
}

TEST(TcpProbe, AddressesThatDoNotParseAreUnreachable) {
  for (const char* address : {static_cast<const char*>(nullptr), "", "localhost", "1.2.3", "256.1.1.1"})
    EXPECT_FALSE(TcpProbeReachable(address, 80, 100)) << (address ? address : "null");
}

TEST(HeadlessWebServices, RecordAndAnswerWhatTheTestSets) {
  // The recorder is shared state, so it is cleared first; the checks that follow rely on its
  // default answers, which are all true.
  HeadlessResetWebServices();
  EXPECT_TRUE(PlatformUrlHandlerPresent());
  EXPECT_TRUE(PlatformOpenUrl("https://example.org/a"));
  // A listening-free documentation address: the headless probe never connects.
  EXPECT_TRUE(PlatformHostReachable("192.0.2.1", 80, 3000));
  HeadlessWeb().openAnswer = false;
  HeadlessWeb().handlerPresent = false;
  HeadlessWeb().reachableAnswer = false;
  EXPECT_FALSE(PlatformUrlHandlerPresent());
  EXPECT_FALSE(PlatformOpenUrl("https://example.org/b"));
  EXPECT_FALSE(PlatformHostReachable("10.0.0.1", 8080, 50));
  // An open that is answered with false is recorded as well, so both URLs are here in call order.
  ASSERT_EQ(HeadlessWeb().openedUrls.size(), 2u);
  EXPECT_EQ(HeadlessWeb().openedUrls[1], "https://example.org/b");
  ASSERT_EQ(HeadlessWeb().probes.size(), 2u);
  EXPECT_EQ(HeadlessWeb().probes[0].address, "192.0.2.1");
  EXPECT_EQ(HeadlessWeb().probes[1].port, 8080);
  EXPECT_EQ(HeadlessWeb().probes[1].timeoutMs, 50);
  // Resetting must both empty the records and restore the answers changed above, or they would
  // leak into later tests.
  HeadlessResetWebServices();
  EXPECT_TRUE(HeadlessWeb().openedUrls.empty());
  EXPECT_TRUE(HeadlessWeb().reachableAnswer);
}

}  // namespace
