#include "lookup/site_address.h"


namespace tonvia {

Text SiteBaseAddress(const Settings& settings) {
  Text base = settings.Site();
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base.empty() ? Text(kDefaultSiteAddress) : base;
}

Text SongPageAddress(const Text& baseAddress, const Text& songTitle) {
  return baseAddress + "/dianyin_" + songTitle + ".html";
}

}  // namespace tonvia
