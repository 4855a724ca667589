/*
 * Supplies the JSON texts that the benchmarks parse, dump and search: sample files from disk, two
 * generated saves and synthetic objects of a chosen width or depth. The generators derive their
 * values from the loop index, with no randomness, so a given size yields the same text in each
 * run. The saves grow record by record until a byte count is reached.
 */
#include "bench/BenchData.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace bench {

std::string CorpusPath(const std::string& name) { return std::string(QUORVEL_BENCH_DATA) + "/json/" + name + ".json"; }

std::string CorpusText(const std::string& name) {
  std::ifstream in(CorpusPath(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string GeneratedSave(std::size_t bytes) {
  static const char* const names[] = {"Ünal", "Zoë", "Łukasz", "Ægir", "Søren", "Chloé", "Jürgen", "Siân"};
  static const char* const items[] = {"Schwert 🗡", "Heiltrank ❤", "Bogen", "Pfeil ➶", "Schild", "Münze 🪙"};
  nlohmann::ordered_json save = {{"version", 3}, {"title", "Die Chroniken — Spielstand 😀"}};
  nlohmann::ordered_json& players = save["players"] = nlohmann::ordered_json::array();
  std::size_t approx = 0;
  // The size is checked before each player, so the last one may carry the text past `bytes`; with
  // 0 the array stays empty.
  for (int p = 0; approx < bytes; ++p) {
    nlohmann::ordered_json player = {
        {"name", std::string(names[p % 8]) + " #" + std::to_string(p)},
        {"level", p % 99},
        {"alive", p % 7 != 0},
        {"position", {{"x", p * 1.25}, {"y", -p * 0.5}, {"z", 12}}},
    };
    nlohmann::ordered_json& inventory = player["inventory"] = nlohmann::ordered_json::array();
    for (int i = 0; i < 12; ++i) {
      inventory.push_back({{"item", items[(p + i) % 6]},
                           {"count", (p * 31 + i) % 50},
                           {"durability", ((p + i) % 100) / 100.0},
                           {"tags", {"selten", i % 2 ? "gesegnet 🙏" : "verflucht"}}});
    }
    // Added after the inventory is filled, because a new member can make the ordered object move
    // its storage and leave `inventory` dangling.
    player["quests"] = {{"main", {{"stage", p % 12}, {"note", "Finde den Drachen 🐉 im Norden"}}},
                        {"side", nlohmann::ordered_json::array({p % 3, p % 5, nullptr})}};
    // Measured before the move below empties the player. The 1 allows for the comma between
    // records.
    approx += player.dump().size() + 1;
    players.push_back(std::move(player));
  }
  return save.dump();
}

std::string GeneratedTallySave(std::size_t bytes) {
  static const char* const achievements[] = {"first_blood", "explorer", "hoarder", "pacifist",
                                             "speedrun",    "collector", "survivor", "completionist"};
  nlohmann::ordered_json save = {{"version", 3}, {"title", "Rangliste"}};
  nlohmann::ordered_json& players = save["players"] = nlohmann::ordered_json::array();
  std::size_t approx = 0;
  for (int p = 0; approx < bytes; ++p) {
    // The LL in xp keeps the product in 64 bits; an int would overflow from p = 1740 on. For p = 1
    // the result is 1234567 % 1000003 = 234564.
    nlohmann::ordered_json player = {
        {"id", p},
        {"name", "P" + std::to_string(p)},
        {"level", p % 99},
        {"xp", (p * 1234567LL) % 1000003},
        {"gold", (p * 37) % 10000 + 0.25},
        {"alive", p % 7 != 0},
        {"online", p % 3 == 0},
        {"stats", {{"hp", p % 500}, {"mp", p % 300}, {"str", p % 20}, {"dex", p % 18}, {"int", p % 16}, {"luck", 0.5}}},
        {"position", {p * 1.25, -p * 0.5, 12}},
    };
    nlohmann::ordered_json& flags = player["flags"] = nlohmann::ordered_json::array();
    nlohmann::ordered_json& scores = player["scores"] = nlohmann::ordered_json::array();
    // The low eight bits of p, twice over, true where a bit is 0: p = 5 gives false, true, false,
    // then five times true, and the same again.
    for (int i = 0; i < 16; ++i) flags.push_back((p >> (i % 8)) % 2 == 0);
    for (int i = 0; i < 12; ++i) scores.push_back((p * 31 + i * 7) % 1000);
    nlohmann::ordered_json& unlocked = player["achievements"] = nlohmann::ordered_json::object();
    for (int i = 0; i < 8; ++i) unlocked[achievements[i]] = (p + i) % 3 == 0;
    approx += player.dump().size() + 1;
    players.push_back(std::move(player));
  }
  return save.dump();
}

std::string ObjectOfMembers(std::size_t members) {
  std::string text = "{";
  for (std::size_t i = 0; i < members; ++i) {
    if (i != 0) text += ',';
    text += "\"k" + std::to_string(i) + "\":\"v" + std::to_string(i) + "\"";
  }
  return text + "}";
}

// Depth 2 gives {"a":{"a":{"name":"Sir Galahad"}}}; depth 0 leaves the innermost object alone.
std::string NestedObject(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
  text += "{\"name\":\"Sir Galahad\"}";
  text.append(depth, '}');
  return text;
}

// To be called with the depth given to NestedObject. Depth 0 gives the empty path, which in JSON
// Pointer is the root.
std::string NestedPath(std::size_t depth) {
  std::string path;
  for (std::size_t i = 0; i < depth; ++i) path += "/a";
  return path;
}

}  // namespace bench
