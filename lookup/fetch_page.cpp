#include "lookup/fetch_page.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "win/internet_handle.h"
#include "win/kernel_handle.h"
#include "win/message_pump.h"
#include "lookup/url.h"

namespace tonvia {
namespace {

constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr char kHttpVersion[] = "HTTP/1.1";
constexpr DWORD kTimeoutMs = 18000;
constexpr DWORD kReadChunk = 512;
constexpr DWORD kRawHeaderBuffer = 1024;
// How long a fetch given up at the system's end waits for its thread, whose network call closing
// its handles cuts short. A thread still in a call the close did not cut short is left to the
// process's end: it holds no lock that the exit takes (docs/testing.md).
constexpr DWORD kGivenUpWaitMs = 250;

constexpr char kAcceptLine[] =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
    "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
    "application/msword, */*\r\n";

// One handle of a fetch, opened by the fetch thread and closed once, by whichever thread takes it
// out first: the fetch thread when it is done with it, or the window thread when it gives the
// fetch up, which cuts short a network call that waits on the handle (WinInet's way to cancel).
class SharedInternetHandle {
 public:
  // Keeps handle, unless the fetch was given up meanwhile: then closes it and returns null.
  // (The window thread sets abandoned before it takes the handles out, so one of the two
  // threads sees the other's step and the handle is closed either way.)
  HINTERNET Keep(HINTERNET handle, const std::atomic<bool>& abandoned) {
    handle_ = handle;
    if (!abandoned) return handle;
    Close();
    return nullptr;
  }
  void Close() {
    if (HINTERNET handle = handle_.exchange(nullptr)) InternetHandleTraits::Close(handle);
  }

 private:
  std::atomic<HINTERNET> handle_{nullptr};
};

// The three handles of one fetch, closed children before their parents, as WinInet wants.
struct FetchHandles {
  SharedInternetHandle internet;
  SharedInternetHandle connection;
  SharedInternetHandle request;

  void Close() {
    request.Close();
    connection.Close();
    internet.Close();
  }
};

// Which handles the fetch thread managed to open; the caller's in/out arguments change only as
// far as it got.
enum class Opened { Nothing, Connection, Request };

// One fetch, shared by the window thread and the fetch thread. The window thread fills in the
// request before the thread starts and reads the result only after `done` is set; `abandoned`
// and the handles are the only things both touch meanwhile.
struct FetchJob {
  // Request, fixed before the thread starts.
  Text address;
  Text proxy;
  Text verb;
  Text headers;
  Text postData;
  bool wantRawHeaders = false;
  // Result, valid once done is set.
  Opened opened = Opened::Nothing;
  Text body;  // up to the body's first zero byte
  Text rawHeaders;

  std::atomic<bool> abandoned{false};
  FetchHandles handles;
  KernelHandle done{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
};

bool Lacks(const Text& headers, const char* name) {
  return IndexOf(headers, name, 0, true) == Text::npos;
}

void AddDefaultHeaders(Text& headers, const Text& address) {
  if (Lacks(headers, "Accept: ")) headers += kAcceptLine;
  if (Lacks(headers, "Referer: ")) headers += "Referer: " + address + "\r\n";
  if (Lacks(headers, "Accept-Language: ")) headers += "Accept-Language: zh-cn\r\n";
}

void AddPostHeaders(Text& headers, const Text& postData) {
  if (postData.empty()) return;
  headers += "Content-Type: application/x-www-form-urlencoded\r\n";
  headers += "Content-Length: " + std::to_string(postData.size()) + "\r\n";
}

void SetTimeouts(HINTERNET request) {
  DWORD timeout = kTimeoutMs;
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                       INTERNET_OPTION_SEND_TIMEOUT}) {
    InternetSetOptionA(request, option, &timeout, sizeof timeout);
  }
}

// Reads what the connection has, one chunk at a time, until the body ends, a read fails, the body
// reaches kPageBodyLimit or the window thread gives the fetch up. Each read asks for no more than
// WinInet says has arrived: a read asked for more waits to fill its whole buffer, and when the
// connection breaks meanwhile (a reset, a time-out) the bytes it had already taken in can be lost.
ByteArray ReadBody(HINTERNET request, const std::atomic<bool>& abandoned) {
  ByteArray body;
  while (body.size() < kPageBodyLimit && !abandoned) {
    DWORD available = 0;
    if (!InternetQueryDataAvailable(request, &available, 0, 0) || available == 0) break;
    const DWORD wanted = static_cast<DWORD>(
        std::min<std::size_t>({available, kReadChunk, kPageBodyLimit - body.size()}));
    unsigned char buffer[kReadChunk];
    DWORD count = 0;
    if (!InternetReadFile(request, buffer, wanted, &count) || count == 0) break;
    body.insert(body.end(), buffer, buffer + count);
  }
  return body;
}

// The response header block. A block longer than the usual 1024-byte buffer is queried again
// with the size WinInet asks for, so the caller always gets the whole block (empty on failure).
Text QueryRawHeaders(HINTERNET request) {
  std::string buffer(kRawHeaderBuffer, ' ');
  DWORD size = kRawHeaderBuffer;
  if (!HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, buffer.data(), &size, nullptr)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return Text();
    buffer.assign(size + 1, ' ');
    size = static_cast<DWORD>(buffer.size());
    if (!HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, buffer.data(), &size, nullptr)) {
      return Text();
    }
  }
  return TextFromBytes(buffer.data(), buffer.size());
}

// Everything that waits on the network: open, connect, send, read. Runs on the fetch thread,
// which stops at the first step after the window thread gave the fetch up.
void Transfer(FetchJob& job) {
  FetchHandles& handles = job.handles;
  HINTERNET internet = nullptr;
  if (job.proxy.empty()) {
    internet = InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_DIRECT, "", "", 0);
  } else {
    const Text proxyServer = "http=" + job.proxy;
    internet = InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_PROXY, proxyServer.c_str(), "", 0);
  }
  if (!handles.internet.Keep(internet, job.abandoned)) return;

  const Text host = UrlHost(job.address);
  const HINTERNET connection = handles.connection.Keep(
      InternetConnectA(internet, host.c_str(), static_cast<INTERNET_PORT>(UrlPort(job.address)),
                       "", "", INTERNET_SERVICE_HTTP, 0, 0),
      job.abandoned);
  if (!connection) return;
  job.opened = Opened::Connection;

  const Text objectPath = UrlObjectPath(job.address);
  const HINTERNET request = handles.request.Keep(
      HttpOpenRequestA(connection, job.verb.c_str(), objectPath.c_str(), kHttpVersion, nullptr,
                       nullptr, INTERNET_FLAG_RELOAD, 0),
      job.abandoned);
  if (!request) return;
  job.opened = Opened::Request;

  SetTimeouts(request);
  const bool get = job.verb == "GET";
  HttpSendRequestA(request, job.headers.c_str(), static_cast<DWORD>(job.headers.size()),
                   get ? nullptr : const_cast<char*>(job.postData.data()),
                   get ? 0 : static_cast<DWORD>(job.postData.size()));

  // Made text here, a copy as long as the page, so the window thread only takes it over.
  job.body = TextFromBytes(ReadBody(request, job.abandoned));
  if (job.wantRawHeaders && !job.abandoned) job.rawHeaders = QueryRawHeaders(request);
}

// The fetch thread. It holds a share of the job, so a job that the window thread gave up stays
// alive until the thread is done with it.
DWORD WINAPI FetchThread(void* param) {
  std::unique_ptr<std::shared_ptr<FetchJob>> job(static_cast<std::shared_ptr<FetchJob>*>(param));
  Transfer(**job);
  (*job)->handles.Close();
  SetEvent((*job)->done.get());
  return 0;
}

}  // namespace

Text FetchPageHandlingMessages(const Text& address, Text* method, const Text& proxy, Text* extraHeaders,
               const Text& postData, Text* rawHeaders) {
  auto job = std::make_shared<FetchJob>();
  job->address = address;
  job->proxy = proxy;
  job->verb = method ? *method : Text();
  if (UpperAscii(job->verb) != "POST") job->verb = "GET";
  job->headers = extraHeaders ? *extraHeaders : Text();
  AddDefaultHeaders(job->headers, address);
  if (job->verb != "GET") AddPostHeaders(job->headers, postData);
  job->postData = postData;
  job->wantRawHeaders = rawHeaders != nullptr;

  // The network waits happen on a thread of their own while this thread goes on handling the
  // window's messages, so the window answers all along.
  if (!job->done.get()) return Text();
  auto* threadShare = new std::shared_ptr<FetchJob>(job);
  const KernelHandle fetcher(CreateThread(nullptr, 0, FetchThread, threadShare, 0, nullptr));
  if (!fetcher.Valid()) {
    delete threadShare;
    return Text();
  }
  if (!WaitHandlingMessages(job->done.get())) {
    // The system is ending: its last window was closed during the fetch. The thread is told to
    // stop and its handles are closed under its current call, so it ends before the process
    // does; the job stays alive until it drops its share.
    job->abandoned = true;
    job->handles.Close();
    WaitForSingleObject(fetcher.get(), kGivenUpWaitMs);
    return Text();
  }
  WaitForSingleObject(fetcher.get(), INFINITE);

  if (method && job->opened != Opened::Nothing) *method = job->verb;
  if (extraHeaders && job->opened == Opened::Request) *extraHeaders = job->headers;
  if (rawHeaders && job->opened == Opened::Request) *rawHeaders = job->rawHeaders;
  return std::move(job->body);
}

}  // namespace tonvia
