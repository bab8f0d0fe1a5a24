#include "lookup/site_address.h"

#include "lookup/settings_value.h"

namespace tonvia {

Text SiteBaseAddress(const char* settingsFile) {
  Text base = ReadSettingsValue(settingsFile, "查询", "站点");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base.empty() ? Text(kDefaultSiteAddress) : base;
}

Text SongPageAddress(const Text& baseAddress, const Text& songTitle) {
  return baseAddress + "/dianyin_" + songTitle + ".html";
}

}  // namespace tonvia
