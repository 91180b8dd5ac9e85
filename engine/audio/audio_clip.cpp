/*
 * Turns paths into shared clips and keeps them in one process-wide cache. LoadAsset and
 * LoadResource both go through Load, which looks in the cache, then asks ClipPreloader for a
 * decode started earlier, and only then finds the file and streams or decodes it. PreloadResource
 * hands work to the preloader and leaves the cache alone; the clip is made, and a decoding warning
 * logged, when Load takes the result.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/detail/clip_preloader.hpp"
#include "engine/audio/sound_file.hpp"
#include "engine/core/project.hpp"
#include "engine/log/log.hpp"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
  return cache;
}

std::optional<std::string> FindFile(const std::string& relative) {
  std::string file = AssetPaths::ResolveAsset(AssetKind::AudioClip, relative);
  std::error_code ignored;
  // The error_code overload does not throw, so a path that cannot be examined counts as a missing
  // file.
  if (std::filesystem::is_regular_file(file, ignored)) return file;
  return std::nullopt;
}

// Opening a stream reads the file's headers only; the length comes from them.
std::shared_ptr<AudioClip> OpenStream(const std::string& path, const std::string& file) {
  std::string why;
  auto stream = SoundFile::Open(file, why);
  if (!stream) {
    Log::Warning("Audio: cannot decode " + file + ": " + why);
    return nullptr;
  }
  return std::make_shared<AudioClip>(path, std::move(stream));
}

// Also on the preloader's thread, with the mixer open: it touches nothing but the file.
DecodedClip DecodeWhole(const std::string& file) {
  std::string why;
  auto samples = SoundFile::DecodeWhole(file, why);
  // The warning travels back as text, because this may run off the loading thread; Taken logs it
  // when the result is claimed.
  if (!why.empty()) return {{}, false, "Audio: cannot decode " + file + ": " + why};
  return {std::move(samples), true, {}};
}

std::shared_ptr<AudioClip> Taken(const std::string& path, DecodedClip decoded) {
  if (!decoded.warning.empty()) Log::Warning(decoded.warning);
  if (!decoded.decoded) return nullptr;
  return std::make_shared<AudioClip>(path, std::move(decoded.samples));
}

std::shared_ptr<AudioClip> Decode(const std::string& path, const std::string& file, bool streamed) {
  if (!AudioDevice::IsOpen()) {
    static bool warned = false;
    if (!warned) Log::Warning("Audio: no mixer to decode with; clips such as " + file + " have length 0");
    warned = true;
    // Still a real clip, not null, so callers can tell a missing mixer from a missing or broken
    // file. It holds neither samples nor a stream.
    return std::make_shared<AudioClip>(path);
  }
  if (streamed) return OpenStream(path, file);
  return Taken(path, DecodeWhole(file));
}

// Cache keys keep the two kinds of path apart; a file that failed to decode stays cached as
// null so that it is reported once.
std::shared_ptr<AudioClip> Load(const std::string& key, const std::string& path, const std::string& relative,
                                bool streamed) {
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  if (auto preloaded = ClipPreloader::Take(key)) {
    clip = Taken(path, std::move(*preloaded));
  } else {
    const auto file = FindFile(relative);
    // Returns before the emplace below, so a missing file is not cached and a later call looks on
    // disk again.
    if (!file) return nullptr;
    clip = Decode(path, *file, streamed);
  }
  cache.emplace(key, clip);
  return clip;
}

// ResourcesHeld also picks out resources by this prefix, so asset keys must not start with it.
constexpr std::string_view kResourceKeyPrefix = "resource:";

std::string ResourceKey(const std::string& path) { return std::string(kResourceKeyPrefix) + path; }
std::string ResourceFile(const std::string& path) { return "resources/" + path; }

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(std::string_view path) {
  const std::string p(path);
  // "audio/moo" gets the key "asset:audio/moo", while the resource "Talks/cow_german" gets
  // "resource:Talks/cow_german" and is looked up as "resources/Talks/cow_german".
  return Load("asset:" + p, p, p, p.starts_with(kStreamedFolder));
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view path) {
  const std::string p(path);
  return Load(ResourceKey(p), p, ResourceFile(p), false);
}

void AudioClip::PreloadResource(std::string_view path) {
  if (!AudioDevice::IsOpen()) return;
  const std::string p(path);
  std::string key = ResourceKey(p);
  // A null entry counts here too, so a file that already failed to decode is not tried again.
  if (Cache().contains(key)) return;
  auto file = FindFile(ResourceFile(p));
  if (!file) return;
  // The file is resolved before this point and the job owns its copy of the name, so it needs
  // nothing from the caller once started.
  ClipPreloader::Add(std::move(key), [file = std::move(*file)] { return DecodeWhole(file); });
}

void AudioClip::UnloadResource(std::string_view path) {
  const std::string key = ResourceKey(std::string(path));
  // The result is dropped on purpose: taking it is what removes it from the preloader. Without
  // this, the next Load would pick up the old decode.
  ClipPreloader::Take(key);
  if (auto it = Cache().find(key); it != Cache().end()) Cache().erase(it);
}

std::size_t AudioClip::ResourcesHeld() {
  const auto& cache = Cache();
  const auto resources = std::count_if(cache.begin(), cache.end(), [](const auto& entry) {
    // Failed resources sit in the cache as null and hold no samples, so they are not counted.
    return entry.first.starts_with(kResourceKeyPrefix) && entry.second;
  });
  return static_cast<std::size_t>(resources) + ClipPreloader::Untaken();
}

void AudioClip::ClearCache() {
  ClipPreloader::Stop();
  Cache().clear();
}

AudioClip::AudioClip(std::string path) : _path(std::move(path)) {}

AudioClip::AudioClip(std::string path, std::vector<std::int16_t> samples)
    : _path(std::move(path)),
      _samples(std::move(samples)),
      _decoded(true),
      _lengthSeconds(static_cast<float>(static_cast<double>(_samples.size()) / AudioDevice::kSampleRate)) {}

// The stream must not be null. Its length is read through _stream, which is declared earlier and
// so already holds it.
AudioClip::AudioClip(std::string path, std::unique_ptr<SoundFile> stream)
    : _path(std::move(path)), _stream(std::move(stream)), _lengthSeconds(static_cast<float>(_stream->Seconds())) {}

// Channels and the music stream hold their clip until they finish, so nothing still plays it.
AudioClip::~AudioClip() = default;

}  // namespace engine
