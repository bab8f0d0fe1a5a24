#include "players/player_table.h"

namespace tonvia {

const PlayerRow* PlayerForClass(const Text& className) {
  const Text wanted = LowerAscii(className);
  for (const PlayerRow& row : kPlayers) {
    if (LowerAscii(row.windowClass) == wanted) return &row;
  }
  return nullptr;
}

}  // namespace tonvia
