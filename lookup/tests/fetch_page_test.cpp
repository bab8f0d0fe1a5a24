#include "lookup/fetch_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "win/message_pump.h"
#include "tests/support/test_site.h"
#include "tests/support/test_window.h"

namespace tonvia {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using test_support::LastRequest;
using test_support::TestSite;

// The threads of this process.
int ThreadCount() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

constexpr char kAcceptValue[] =
    "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";

TEST(FetchPageTest, PlainGetSendsFixedAgentAndExactlyTheDefaultHeaders) {
  const Text address = TestSite() + "/dianyin_abc.html";
  FetchPageHandlingMessages(address);

  const auto request = LastRequest();
  EXPECT_EQ(request.requestLine, "GET /dianyin_abc.html HTTP/1.1");
  EXPECT_THAT(request.Values("User-Agent"),
              ElementsAre("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"));
  EXPECT_THAT(request.Values("Accept"), ElementsAre(kAcceptValue));
  EXPECT_THAT(request.Values("Referer"), ElementsAre(address));
  EXPECT_THAT(request.Values("Accept-Language"), ElementsAre("zh-cn"));
  EXPECT_THAT(request.Values("Content-Type"), IsEmpty());
  EXPECT_THAT(request.Values("Content-Length"), IsEmpty());
  EXPECT_THAT(request.body, IsEmpty());
}

TEST(FetchPageTest, CallerHeadersInOtherLetterCaseAreNotRepeated) {
  Text headers = "accept-language: en\r\nACCEPT: text/html\r\n";
  const Text address = TestSite() + "/dianyin_abc.html";
  FetchPageHandlingMessages(address, nullptr, Text(), &headers);

  EXPECT_EQ(headers, "accept-language: en\r\nACCEPT: text/html\r\nReferer: " + address + "\r\n");
  const auto request = LastRequest();
  EXPECT_THAT(request.Values("Accept-Language"), ElementsAre("en"));
  EXPECT_THAT(request.Values("Accept"), ElementsAre("text/html"));
}

TEST(FetchPageTest, MethodsAndPostData) {
  struct Case {
    const char* method;
    const char* normalised;
    const char* requestLine;
    const char* body;
  };
  for (const Case& c : {Case{"post", "post", "post /echo HTTP/1.1", "a=1"},
                        Case{"put", "GET", "GET /echo HTTP/1.1", ""},
                        Case{"", "GET", "GET /echo HTTP/1.1", ""}}) {
    SCOPED_TRACE(c.method);
    Text method = c.method;
    Text headers;
    FetchPageHandlingMessages(TestSite() + "/echo", &method, Text(), &headers, "a=1");
    EXPECT_EQ(method, c.normalised);

    const auto request = LastRequest();
    EXPECT_EQ(request.requestLine, c.requestLine);
    EXPECT_EQ(request.body, c.body);
    if (*c.body) {
      EXPECT_THAT(request.Values("Content-Type"),
                  ElementsAre("application/x-www-form-urlencoded"));
      EXPECT_THAT(request.Values("Content-Length"), ElementsAre("3"));
      EXPECT_THAT(headers, HasSubstr("Content-Type: application/x-www-form-urlencoded\r\n"
                                     "Content-Length: 3\r\n"));
    } else {
      EXPECT_THAT(request.Values("Content-Type"), IsEmpty());
    }
  }
}

TEST(FetchPageTest, UnreachableServerGivesEmptyText) {
  EXPECT_EQ(FetchPageHandlingMessages("http://127.0.0.1:1/dianyin_abc.html"), "");
}

TEST(FetchPageTest, BodiesArriveWholeUpToTheirFirstZeroByte) {
  const Text pattern = "0123456789abcdef";
  auto patternOf = [&](std::size_t size) {
    Text body;
    while (body.size() < size) body += pattern;
    return body.substr(0, size);
  };
  struct Case {
    const char* path;
    Text expected;
  };
  for (const Case& c : {Case{"/bytes/511", patternOf(511)}, Case{"/bytes/512", patternOf(512)},
                        Case{"/bytes/1300", patternOf(1300)},
                        Case{"/bytes/3000000", patternOf(3000000)},
                        Case{"/zero", "before"},
                        // A server that drops the connection mid-body, in order or with a
                        // reset: what came is the result.
                        Case{"/bytes/1000?cut=600", patternOf(600)},
                        Case{"/bytes/1000?reset=700", patternOf(700)},
                        Case{"/bytes/300?reset=100", patternOf(100)}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FetchPageHandlingMessages(TestSite() + c.path), c.expected);
  }
}

// A body is read up to the limit and no further, whether it is longer or never ends; what was
// read is the result. A body of exactly the limit comes whole.
TEST(FetchPageTest, BodiesStopAtTheLimit) {
  const std::string limit = std::to_string(kPageBodyLimit);
  for (const Text& path : {"/bytes/" + limit, "/bytes/" + std::to_string(kPageBodyLimit + 100000),
                           Text("/bytes/16?endless=1&width=1024&lines=1")}) {
    SCOPED_TRACE(path);
    const Text body = FetchPageHandlingMessages(TestSite() + path);
    EXPECT_EQ(body.size(), kPageBodyLimit);
    EXPECT_THAT(body, StartsWith("0123456789abcdef"));
  }
}

TEST(FetchPageTest, NotFoundPageIsReturnedLikeAnyBody) {
  Text rawHeaders;
  const Text page = FetchPageHandlingMessages(TestSite() + "/dianyin_nosuchsong.html", nullptr, Text(), nullptr,
                              Text(), &rawHeaders);
  EXPECT_THAT(page, HasSubstr("<h1>404</h1>"));
  EXPECT_THAT(rawHeaders, StartsWith("HTTP/1.1 404 Not Found\r\n"));
}

TEST(FetchPageTest, RawHeadersLongerThanTheUsualBufferComeWhole) {
  Text rawHeaders;
  EXPECT_EQ(FetchPageHandlingMessages(TestSite() + "/zero?headers=3000", nullptr, Text(), nullptr, Text(),
                      &rawHeaders),
            "before");
  EXPECT_THAT(rawHeaders, StartsWith("HTTP/1.1 200 OK\r\n"));
  EXPECT_THAT(rawHeaders, HasSubstr("X-Filler: " + Text(3000, 'x') + "\r\n"));
}

// A window on this thread that records what reaches it while a fetch is under way.
std::atomic<int> appMessages{0};

LRESULT CALLBACK RecordingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) ++appMessages;
  return DefWindowProcA(window, message, wParam, lParam);
}

class WindowDuringFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = test_support::CreateTestWindow("FetchPageTestWindow", RecordingWindowProc,
                                             HWND_MESSAGE);
    ASSERT_NE(window_, nullptr);
    appMessages = 0;
  }
  void TearDown() override { DestroyWindow(window_); }

  // Posts WM_APP to the window from another thread after delayMs.
  std::thread PostLater(int delayMs, UINT message = WM_APP) {
    HWND window = window_;
    return std::thread([window, delayMs, message] {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      PostMessageA(window, message, 0, 0);
    });
  }

  HWND window_ = nullptr;
};

// The window handles its messages while the site is slow to answer at all and while the body
// trickles in; the page is complete all the same.
TEST_F(WindowDuringFetchTest, MessagesAreHandledBeforeTheFetchReturns) {
  struct Case {
    const char* path;
    std::size_t size;
  };
  for (const Case& c : {Case{"/bytes/1024?delay=3", 1024},
                        // 1024 bytes in 64-byte chunks 0.3 s apart: about 5 s of reads.
                        Case{"/bytes/1024?trickle=0.3&chunk=64", 1024}}) {
    SCOPED_TRACE(c.path);
    appMessages = 0;
    std::thread poster = PostLater(500);
    const Text body = FetchPageHandlingMessages(TestSite() + c.path);
    const int handledDuringFetch = appMessages;
    poster.join();
    EXPECT_EQ(body.size(), c.size);
    EXPECT_EQ(handledDuringFetch, 1);
  }
}

// Work run aside runs on a thread of its own; the window answers while it runs.
TEST_F(WindowDuringFetchTest, WorkRunAsideLeavesTheWindowAnswering) {
  const HWND window = window_;
  DWORD workThread = 0;
  LRESULT answered = 0;
  RunAsideHandlingMessages([&] {
    workThread = GetCurrentThreadId();
    DWORD_PTR result = 0;
    answered = SendMessageTimeoutA(window, WM_APP, 0, 0, SMTO_NORMAL, 10000, &result);
  });
  EXPECT_NE(workThread, 0u);
  EXPECT_NE(workThread, GetCurrentThreadId());
  EXPECT_NE(answered, 0) << "the window did not answer while the work ran";
  EXPECT_EQ(appMessages, 1);
}

// The installed pre-translation sees every message the fetch's wait takes, and what it
// consumes is not dispatched.
TEST_F(WindowDuringFetchTest, TheWaitAppliesTheInstalledPretranslation) {
  int seen = 0;
  ScopedMessagePretranslation consumeApp([&seen](const MSG& msg) {
    if (msg.message != WM_APP) return false;
    ++seen;
    return true;
  });
  std::thread poster = PostLater(300);
  FetchPageHandlingMessages(TestSite() + "/bytes/100?delay=2");
  poster.join();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(appMessages, 0);
}

// Closing the last window ends the system at once even while the site has not answered: the
// fetch gives up, closes its handles under its thread and hands the quit request on to the
// message loop, and its thread ends without reading further (at once where the close cuts its
// call short; under Wine once the site answers).
TEST_F(WindowDuringFetchTest, AQuitGivesTheFetchUpAndItsThreadEnds) {
  FetchPageHandlingMessages(TestSite() + "/bytes/100");  // WinInet's own threads, if any, are started by now
  const int threadsBefore = ThreadCount();
  std::thread poster = PostLater(300, WM_CLOSE);  // the window's close ends the loop below
  struct QuitOnClose {
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == WM_CLOSE) {
        PostQuitMessage(7);
        return 0;
      }
      return RecordingWindowProc(window, message, wParam, lParam);
    }
  };
  SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QuitOnClose::Proc));

  // Empty: the fetch returned before the site sent its 100 bytes.
  const Text body = FetchPageHandlingMessages(TestSite() + "/bytes/100?delay=3");
  poster.join();
  EXPECT_EQ(body, "");
  MSG quit;
  ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 7u);

  // The site answers after 3 s; the given-up thread then reads no further and ends.
  for (int i = 0; i < 200 && ThreadCount() > threadsBefore; ++i) Sleep(50);
  EXPECT_LE(ThreadCount(), threadsBefore);
}

}  // namespace
}  // namespace tonvia
