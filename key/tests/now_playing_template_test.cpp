#include "key/now_playing_template.h"

#include <gtest/gtest.h>

namespace tonvia {
namespace {

const char kOverlay[] = "{歌名}\\n{原调} → {调}（{升降}）\\n{基调}";

TEST(NowPlayingTemplate, FillsEveryPlaceholder) {
  const struct {
    const char* name;
    const char* pattern;
    NowPlayingValues values;
    const char* expected;
  } cases[] = {
      {"found song", kOverlay, {"晴天", "《晴天》 基调：G大调\r\n\r\n  男生建议原调  \r\n", 0, ""},
       "晴天\r\nG大调 → G大调（0）\r\n《晴天》 基调：G大调 男生建议原调"},
      {"shifted song", kOverlay, {"晴天", "《晴天》 基调：G大调", -2, ""},
       "晴天\r\nG大调 → F大调（-2）\r\n《晴天》 基调：G大调"},
      {"not-found song", kOverlay, {"无名", "貌似什么都木有搜到哦~", 3, ""},
       "无名\r\n → （+3）\r\n貌似什么都木有搜到哦~"},
      {"singer's key when the text has none", "{原调}/{调}/{我的调}",
       {"无名", "貌似什么都木有搜到哦~", 1, "我唱\r\n1=#F"}, "升F调/G调/我唱 1=#F"},
      {"the key text's key comes first", "{原调}", {"t", "降E大调", 0, "C调"}, "降E大调"},
      {"empty values", "[{歌名}][{我的调}][{基调}]", {"", "", 0, ""}, "[][][]"},
      {"unknown placeholders stay", "{歌手} {歌名 } {} {{歌名}} {", {"晴天", "", 0, ""},
       "{歌手} {歌名 } {} {晴天} {"},
      {"other backslashes stay", "a\\tb\\\\n\\", {"", "", 0, ""}, "a\\tb\\\r\n\\"},
      // "\x81\x5C" and "\x81\x7B" are two-byte characters whose second bytes read as "\" and "{".
      {"second bytes are no escapes", "\x81\x5C" "n\x81\x7B" "歌名}", {"x", "", 0, ""},
       "\x81\x5C" "n\x81\x7B" "歌名}"},
      {"shift clamped", "{升降} {调}", {"", "C大调", 20, ""}, "+12 C大调"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandNowPlayingTemplate(c.pattern, c.values), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tonvia
