// Checks the shipped asset tree: scene references resolve, every spoken name exists in every
// language, every file is credited, and clips stay short and the whole set small.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/core/project.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The asset root comes from a build-time macro. Every path the tests build or report is taken
// relative to it, so the result does not depend on the working directory.
const fs::path kRoot = TAPFARM_ASSET_DIR;

// These words are the suffixes of spoken clip names. Their order matters too: the voice coverage
// test compares this list element by element with "languages" in voices.json, so a change must be
// made in both places.
const std::vector<std::string> kLanguages = {"english", "polish", "russian",   "spanish", "german",
                                             "hindi",   "arabic", "brazilian", "italian", "french"};

// Throws when the file cannot be opened, and the parser throws on malformed JSON. Either way the
// calling test fails instead of going on with empty data.
json readJson(const fs::path& p) {
  std::ifstream in(p);
  if (!in) throw std::runtime_error("cannot open " + p.string());
  return json::parse(in);
}

// The generic form uses forward slashes on every platform, which the manifest keys and the prefix
// checks below rely on.
std::string rel(const fs::path& p) { return fs::relative(p, kRoot).generic_string(); }

// Scene and prefab files, the only places that name assets by path.
std::vector<fs::path> sceneFiles() {
  // Scenes are read from one flat folder, prefabs from a whole tree. A folder that does not exist
  // adds nothing.
  std::vector<fs::path> files;
  if (fs::is_directory(kRoot / "scenes"))
    for (const auto& e : fs::directory_iterator(kRoot / "scenes"))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  if (fs::is_directory(kRoot / "prefabs"))
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "prefabs"))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no specified order; sorting makes failures appear in the same order on
  // each run.
  std::sort(files.begin(), files.end());
  return files;
}

// Visits a value before its children, depth first. Array elements are visited under the key of
// their array, so for {"a": ["x", "y"]} the visitor sees "a" three times: with the array, with "x"
// and with "y". The root has an empty key.
void walk(const json& j, const std::function<void(const std::string& key, const json&)>& visit,
          const std::string& key = "") {
  visit(key, j);
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), visit, it.key());
  else if (j.is_array())
    for (const auto& v : j) walk(v, visit, key);
}

// The kind of asset a scene's string names, by its folder; the engine turns it into its file.
std::optional<engine::AssetKind> kindOf(const std::string& ref) {
  static const std::vector<std::pair<std::string, engine::AssetKind>> kinds = {
      {"sprites/", engine::AssetKind::Sprite},
      {"audio/", engine::AssetKind::AudioClip},
      {"fonts/", engine::AssetKind::Font},
      {"prefabs/", engine::AssetKind::Template},
      {"anim/", engine::AssetKind::Animation}};
  // The prefix must stand at the very start: "audio/pop" is an audio clip, while "my/audio/pop"
  // gives no kind and is passed over by the reference test.
  for (const auto& [prefix, kind] : kinds)
    if (ref.rfind(prefix, 0) == 0) return kind;
  return std::nullopt;
}

bool assetExists(const std::string& ref, engine::AssetKind kind) {
  // The resolver works from a root shared by the process, so it is set before each lookup and no
  // test depends on another having run first.
  engine::AssetPaths::SetRoot(kRoot.string());
  return fs::is_regular_file(engine::AssetPaths::ResolveAsset(kind, ref));
}

// The defaults mean "not read": a reader that gives up early leaves the rate at 0 or the length at
// -1, and the budget test rejects both. With 441000 samples at 44100 Hz, seconds() gives 10.0.
struct ClipInfo {
  uint32_t sampleRate = 0;
  int64_t samples = -1;
  double seconds() const { return sampleRate ? double(samples) / sampleRate : -1.0; }
};

std::vector<unsigned char> readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the sample rate from the Vorbis identification header and the granule position of the
// last page, which is the stream's length in samples.
ClipInfo readOgg(const fs::path& p) {
  const auto d = readBytes(p);
  ClipInfo info;
  auto le = [&](size_t at, int bytes) {
    // Little-endian: starts at the highest byte and shifts down to the lowest, so 44 AC 00 00
    // (hex) becomes 0xAC44, which is 44100.
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + i];
    return v;
  };
  const std::string vorbis = "\x01vorbis";
  auto id = std::search(d.begin(), d.end(), vorbis.begin(), vorbis.end());
  // The rate sits 12 bytes in, after the 7-byte marker, 4 bytes of version and 1 of channels. It
  // takes 4 bytes, hence the 16 that must be there.
  if (id == d.end() || size_t(id - d.begin()) + 16 > d.size()) return info;
  info.sampleRate = uint32_t(le(size_t(id - d.begin()) + 12, 4));
  const std::string capture = "OggS";
  // Searches backwards, so the first match is the last page. A page header is at least 27 bytes
  // long, so none can start later than that before the end, and the 8-byte position at offset 6
  // stays inside the data.
  for (size_t at = d.size() >= 27 ? d.size() - 27 : 0;; --at) {
    if (std::equal(capture.begin(), capture.end(), d.begin() + at)) {
      info.samples = int64_t(le(at + 6, 8));
      break;
    }
    // The index is unsigned, so the loop has to leave at 0 before the decrement wraps round.
    if (at == 0) break;
  }
  return info;
}

// A FLAC file opens with its STREAMINFO block: after the block sizes, 20 bits of sample rate,
// 3 of channels, 5 of sample size and 36 of the length in samples, big-endian.
ClipInfo readFlac(const fs::path& p) {
  const auto d = readBytes(p);
  ClipInfo info;
  constexpr size_t kFields = 18;  // "fLaC", the block header, the block and frame sizes
  // The low seven bits of the fifth byte are the block type, 0 for STREAMINFO; the top bit just
  // marks the last metadata block and is masked off.
  if (d.size() < kFields + 8 || std::string(d.begin(), d.begin() + 4) != "fLaC" || (d[4] & 0x7f) != 0) return info;
  uint64_t bits = 0;
  for (size_t i = 0; i < 8; ++i) bits = (bits << 8) | d[kFields + i];
  // The eight bytes hold 20 + 3 + 5 + 36 = 64 bits. Shifting right by 44 leaves the rate, and the
  // mask keeps the low 36 bits, the length.
  info.sampleRate = uint32_t(bits >> 44);
  info.samples = int64_t(bits & ((uint64_t(1) << 36) - 1));
  return info;
}

std::vector<fs::path> allFiles() {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(kRoot))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Files that are the game's own data (every JSON file: scenes, templates, animations,
// settings) or the credits themselves, not shipped art, sound or fonts.
bool exemptFromManifest(const std::string& r) {
  if (r.rfind("licenses/", 0) == 0) return true;
  // The length check comes first because size() - 5 is unsigned and would wrap for a shorter name.
  if (r.size() > 5 && r.compare(r.size() - 5, 5, ".json") == 0) return true;
  return r == "CREDITS.md";
}

}  // namespace

TEST(AssetReferences, EverySceneAndPrefabPathResolves) {
  for (const auto& file : sceneFiles()) {
    walk(readJson(file), [&](const std::string&, const json& v) {
      if (!v.is_string()) return;
      const auto ref = v.get<std::string>();
      if (auto kind = kindOf(ref)) {
        EXPECT_TRUE(assetExists(ref, *kind)) << rel(file) << " names missing asset " << ref;
      }
    });
  }
}

TEST(AssetReferences, EverySpokenNameOfAScenePlaysInAllLanguages) {
  for (const auto& file : sceneFiles()) {
    walk(readJson(file), [&](const std::string& key, const json& v) {
      // Matches on the key, at whatever depth it occurs. An empty name counts as nothing to say
      // and is skipped.
      if (key != "AudioFileName" || !v.is_string() || v.get<std::string>().empty()) return;
      for (const auto& lang : kLanguages) {
        const auto clip = "resources/Talks/" + v.get<std::string>() + "_" + lang + ".ogg";
        EXPECT_TRUE(fs::is_regular_file(kRoot / clip)) << rel(file) << " speaks missing " << clip;
      }
    });
  }
}

TEST(VoiceCoverage, EveryListedNameAndLetterHasAClipPerLanguage) {
  const json voices = readJson(kRoot / "voices.json");
  ASSERT_EQ(voices.at("languages").get<std::vector<std::string>>(), kLanguages);
  // With an empty list the loop below would pass without checking a single clip.
  ASSERT_FALSE(voices.at("voices").empty());
  for (const auto& name : voices.at("voices"))
    for (const auto& lang : kLanguages) {
      const auto clip = "resources/Talks/" + name.get<std::string>() + "_" + lang + ".ogg";
      EXPECT_TRUE(fs::is_regular_file(kRoot / clip)) << clip;
    }
  for (const auto& lang : kLanguages) {
    // Languages may share an alphabet: the letter count and the pictures belong to the alphabet,
    // the spoken letters to the language.
    const auto alphabet = voices.at("alphabet_of_language").at(lang).get<std::string>();
    const int letters = voices.at("letters").at(alphabet).get<int>();
    ASSERT_GT(letters, 20) << alphabet;
    for (int i = 1; i <= letters; ++i) {
      char num[16];
      // Letters count from 1 and are padded to two digits, so the seventh is "let07".
      std::snprintf(num, sizeof num, "%02d", i);
      EXPECT_TRUE(fs::is_regular_file(kRoot / ("resources/Talks/let" + std::string(num) + "_" + lang + ".ogg")))
          << "letter " << num << " in " << lang;
      EXPECT_TRUE(fs::is_regular_file(kRoot / ("sprites/letters/" + alphabet + "/let" + num + ".png")))
          << "letter picture " << num << " of " << alphabet;
    }
  }
}

TEST(Manifest, EveryShippedFileIsCreditedAndEveryEntryShipped) {
  const json files = readJson(kRoot / "manifest.json").at("files");
  std::set<std::string> shipped;
  for (const auto& p : allFiles()) {
    const auto r = rel(p);
    if (exemptFromManifest(r)) continue;
    shipped.insert(r);
    // Fatal, because the lookup on the next line needs the entry. The first uncredited file
    // therefore ends the test, before the reverse check below.
    ASSERT_TRUE(files.contains(r)) << r << " is not in the manifest";
    const auto& e = files.at(r);
    for (const char* field : {"source", "original", "license", "author"})
      EXPECT_FALSE(e.value(field, std::string()).empty()) << r << " lacks " << field;
    EXPECT_TRUE(fs::is_regular_file(kRoot / e.value("license_file", std::string("?"))))
        << r << " points at a missing licence text";
  }
  // The other direction. Exempt files were never added to the shipped set, so a manifest entry for
  // one of them fails here as well, even though the file exists.
  for (auto it = files.begin(); it != files.end(); ++it)
    EXPECT_TRUE(shipped.count(it.key())) << "manifest lists missing file " << it.key();
}

TEST(AssetBudget, ClipsAreShortMusicLoopsAndTotalSizeFits) {
  uintmax_t total = 0;
  int clips = 0;
  for (const auto& p : allFiles()) {
    // Counted before the filter on extension, so pictures, fonts and JSON files all weigh in the
    // total.
    total += fs::file_size(p);
    if (p.extension() != ".ogg" && p.extension() != ".flac") continue;
    const auto r = rel(p);
    const ClipInfo clip = p.extension() == ".ogg" ? readOgg(p) : readFlac(p);
    ASSERT_GT(clip.sampleRate, 0u) << r << " has no Vorbis identification header or FLAC stream information";
    ASSERT_GT(clip.samples, 0) << r << " has no audio";
    ++clips;
    // Effects and music play at the mixer's own rate, so nothing is resampled while they play.
    if (r.rfind("audio/", 0) == 0) {
      // Spoken clips lie under resources/ and are not held to this rate; music lies under audio/
      // and is.
      EXPECT_EQ(clip.sampleRate, unsigned(engine::AudioDevice::kSampleRate)) << r;
    }
    if (r.rfind("audio/music/", 0) == 0) {
      EXPECT_EQ(p.extension().string(), ".flac") << r << ": music decodes all the time a menu is open";
      EXPECT_GE(clip.seconds(), 15.0) << r;  // a loop, not a jingle
      EXPECT_LE(clip.seconds(), 60.0) << r;
    } else {
      EXPECT_LE(clip.seconds(), 10.0) << r;
    }
  }
  // Guards against a tree in which no clip was found, where the checks above would never have run.
  EXPECT_GT(clips, 0);
  // The limit is 40 MiB, 41943040 bytes, and the total must stay below it.
  EXPECT_LT(total, 40u * 1024 * 1024) << "assets take " << total << " bytes";
}
