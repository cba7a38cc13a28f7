// Two desktop services for web pages: opening a URL in the desktop's browser
// and testing whether a host answers on a TCP port. With the SDL back end they
// act for real; the headless back end records every call and answers what a
// test has set, so no headless run starts a program or touches the network.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Hands `url` to the desktop's URL handler as one argument, never through a
// shell. True when the handler was started.
bool PlatformOpenUrl(const char* url);

// True when the desktop has a URL handler (xdg-open on the path).
bool PlatformUrlHandlerPresent();

// True when a TCP connection to the dotted IPv4 `address` and `port` is
// accepted within `timeout_ms`. An address that does not parse is unreachable.
bool PlatformHostReachable(const char* address, uint16_t port, int32_t timeout_ms);

// The real probe, whatever the back end: a non-blocking connect, then a wait
// for writability of at most `timeout_ms`; reachable only when the socket then
// reports no error (a refused connect also makes it writable).
bool TcpProbeReachable(const char* address, uint16_t port, int32_t timeout_ms);

// What the headless back end recorded and will answer.
struct HeadlessProbe {
  std::string address;
  uint16_t port;
  int32_t timeoutMs;
};
struct HeadlessWebServices {
  std::vector<std::string> openedUrls;
  std::vector<HeadlessProbe> probes;
  bool openAnswer = true;
  bool handlerPresent = true;
  bool reachableAnswer = true;
};
// The recorder; HeadlessResetWebServices clears the records and restores the
// default answers.
HeadlessWebServices& HeadlessWeb();
void HeadlessResetWebServices();
