#include "app/about_box.h"

#include "lookup/site_address.h"
#include "res/version.h"

namespace tonvia {

Text AboutText(const Settings& settings, const ProgramBook& book) {
  const Text bookPath = book.Path();
  const Text settingsNote = settings.Exists() ? Text() : Text("（尚不存在）");
  return Text("Tonvia ") + TONVIA_VERSION_TEXT + "\r\n\r\n" +
         "查询站点：" + SiteBaseAddress(settings) + "\r\n" +
         "曲库：" + (bookPath.empty() ? Text("（无）") : bookPath) + "\r\n" +
         "设置文件：" + settings.FileInUse() + settingsNote;
}

void ShowAboutBox(HWND owner, const Text& text) {
  MessageBoxA(owner, text.c_str(), kAboutCaption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace tonvia
