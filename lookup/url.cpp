#include "lookup/url.h"

#include <climits>
#include <cstdint>

namespace tonvia {
namespace {

constexpr char kScheme[] = "http://";
constexpr std::size_t kSchemeLength = sizeof(kScheme) - 1;

// Index where the host part begins: after "http://" (any case), else 0.
std::size_t HostStart(const Text& address) {
  return LowerAscii(address.substr(0, kSchemeLength)) == kScheme ? kSchemeLength : 0;
}

// From the host start up to (not including) the next "/", or to the end of the address.
Text HostPart(const Text& address) {
  const std::size_t start = HostStart(address);
  const std::size_t slash = IndexOf(address, "/", start, true);
  return address.substr(start, slash == Text::npos ? Text::npos : slash - start);
}

// The leading decimal number of text (optional sign, digits, optional fraction), truncated
// towards zero; 0 when there is none. Values beyond the range of int saturate.
int LeadingInteger(const Text& text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    if (value <= INT_MAX) value = value * 10 + (text[at] - '0');
  }
  // A fraction only adds to the part that truncation drops.
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

Text UrlHost(const Text& address) {
  const Text host = HostPart(address);
  return LowerAscii(host.substr(0, IndexOf(host, ":", 0, true)));
}

int UrlPort(const Text& address) {
  const Text host = HostPart(address);
  const std::size_t colon = IndexOf(host, ":", 0, true);
  if (colon == Text::npos) return 80;
  return LeadingInteger(host.substr(colon + 1));
}

Text UrlObjectPath(const Text& address) {
  const std::size_t slash = IndexOf(address, "/", HostStart(address), true);
  return slash == Text::npos ? Text("/") : address.substr(slash);
}

}  // namespace tonvia
