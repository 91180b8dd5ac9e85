#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.hpp"

// Loading by resource path (below assets/resources/, no extension). A missing resource is
// "nothing", not a failure: the game asks for voices that may not exist in every language.
namespace engine::Resources {

inline std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path) { return AudioClip::LoadResource(path); }
// Decodes it aside ahead of its first LoadAudioClip.
inline void PreloadAudioClip(std::string_view path) { AudioClip::PreloadResource(path); }
inline void UnloadAudioClip(std::string_view path) { AudioClip::UnloadResource(path); }

}  // namespace engine::Resources
