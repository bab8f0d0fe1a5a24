// Downloading one page over HTTP with WinInet. The call returns when the page is complete; the
// network waits run on a thread of their own while the calling (window) thread keeps handling its
// messages, so the window answers all along and other handlers may run inside the call. Win32
// only.
#pragma once

#include <cstddef>

#include "text/text.h"

namespace tonvia {

// The most of a body that FetchPageHandlingMessages reads. A key page is a few KiB; a longer
// body (a site gone wrong, a body that never ends) is cut here and taken as the whole body,
// which keeps the page and the copies the lookup makes of it within bounds that the 32-bit
// program can hold.
inline constexpr std::size_t kPageBodyLimit = 4 * 1024 * 1024;

// Fetches address ("http://" host [":" port] path) and returns the response body up to its first
// zero byte and at most kPageBodyLimit bytes long, whatever the status; when the connection breaks
// or times out mid-body, the bytes received until then. An empty text when the connection or
// request cannot be opened, and when the system ends (a quit request arrives) before the page is
// complete.
//
// method (in/out): a method whose upper-case form is "POST" is sent as written; anything else,
//   empty or absent included, is sent as "GET" and method is set to "GET".
// proxy: an HTTP proxy to go through; empty means a direct connection.
// extraHeaders (in/out): caller header lines, each ending in "\r\n"; the default Accept, Referer
//   and Accept-Language lines it lacks (letter case ignored) are appended to it, and for a POST
//   with data the Content-Type and Content-Length lines too.
// postData: the request body of a POST.
// rawHeaders (out): when given, receives the whole response header block, CR LF separated.
Text FetchPageHandlingMessages(const Text& address, Text* method = nullptr, const Text& proxy = Text(),
               Text* extraHeaders = nullptr, const Text& postData = Text(),
               Text* rawHeaders = nullptr);

}  // namespace tonvia
