#include "engine/audio/audio_clip.hpp"

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <optional>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/detail/clip_preloader.hpp"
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
  if (std::filesystem::is_regular_file(file, ignored)) return file;
  return std::nullopt;
}

// Opening a stream reads the file's headers only; the length comes from them.
std::shared_ptr<AudioClip> OpenStream(const std::string& path, const std::string& file) {
  Mix_Music* music = Mix_LoadMUS(file.c_str());
  if (!music) {
    Log::Warning("Audio: cannot decode " + file + ": " + Mix_GetError());
    return nullptr;
  }
  const double seconds = Mix_MusicDuration(music);
  return std::make_shared<AudioClip>(path, music, seconds > 0 ? static_cast<float>(seconds) : 0.0f);
}

// Also on the preloader's thread, with the mixer open: it touches nothing but the file.
DecodedClip DecodeWhole(const std::string& file) {
  std::unique_ptr<Mix_Chunk, FreeChunk> chunk(Mix_LoadWAV(file.c_str()));
  if (!chunk) return {nullptr, 0.0f, "Audio: cannot decode " + file + ": " + Mix_GetError()};
  const double bytesPerSecond = AudioDevice::BytesPerSecond();
  const float length = bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0.0f;
  return {std::move(chunk), length, {}};
}

std::shared_ptr<AudioClip> Taken(const std::string& path, DecodedClip decoded) {
  if (!decoded.warning.empty()) Log::Warning(decoded.warning);
  if (!decoded.chunk) return nullptr;
  return std::make_shared<AudioClip>(path, decoded.chunk.release(), decoded.lengthSeconds);
}

std::shared_ptr<AudioClip> Decode(const std::string& path, const std::string& file, bool streamed) {
  if (!AudioDevice::IsOpen()) {
    static bool warned = false;
    if (!warned) Log::Warning("Audio: no mixer to decode with; clips such as " + file + " have length 0");
    warned = true;
    return std::make_shared<AudioClip>(path, static_cast<Mix_Chunk*>(nullptr), 0.0f);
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
    if (!file) return nullptr;
    clip = Decode(path, *file, streamed);
  }
  cache.emplace(key, clip);
  return clip;
}

std::string ResourceKey(const std::string& path) { return "resource:" + path; }
std::string ResourceFile(const std::string& path) { return "resources/" + path; }

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(std::string_view path) {
  const std::string p(path);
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
  if (Cache().contains(key)) return;
  auto file = FindFile(ResourceFile(p));
  if (!file) return;
  ClipPreloader::Add(std::move(key), [file = std::move(*file)] { return DecodeWhole(file); });
}

void AudioClip::ClearCache() {
  ClipPreloader::Stop();
  Cache().clear();
}

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk, float lengthSeconds)
    : _path(std::move(path)), _chunk(chunk), _lengthSeconds(lengthSeconds) {}

AudioClip::AudioClip(std::string path, Mix_Music* music, float lengthSeconds)
    : _path(std::move(path)), _music(music), _lengthSeconds(lengthSeconds) {}

// Channels and the music stream hold their clip until they finish, so nothing still plays it.
AudioClip::~AudioClip() {
  if (_chunk) Mix_FreeChunk(_chunk);
  if (_music) Mix_FreeMusic(_music);
}

}  // namespace engine
