/*
 * Tests whether an IPv4 address accepts a TCP connection within a time limit, sending no data of
 * its own. The socket is non-blocking: connect returns at once, wait_writable waits for the
 * outcome, and the socket's error tells success from refusal.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/web_services.h"

namespace {

// Waits for `fd` to become writable; false on timeout or a failed wait.
bool wait_writable(int fd, int32_t timeout_ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    // Worked out anew each round, so a wait of 300 ms that a signal interrupts after 100 resumes
    // with 200.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd entry{fd, POLLOUT, 0};
    const int ready = poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

}  // namespace

bool TcpProbeReachable(const char* address, uint16_t port, int32_t timeout_ms) {
  sockaddr_in endpoint{};
  endpoint.sin_family = AF_INET;
  endpoint.sin_port = htons(port);
  // Only dotted numeric addresses pass; host names are not looked up.
  if (!address || inet_pton(AF_INET, address, &endpoint.sin_addr) != 1) return false;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool reachable = false;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) == 0) {
    reachable = true;
  } else if (errno == EINPROGRESS && wait_writable(fd, timeout_ms)) {
    // A refused connection makes the socket writable too, so the stored error decides.
    int error = 0;
    socklen_t length = sizeof error;
    reachable = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
  }
  close(fd);
  return reachable;
}
