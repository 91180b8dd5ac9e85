/*
 * Sets the object's active state from the global voice-over setting whenever it is enabled; a
 * change of the setting does not affect a bubble that is already open.
 */
#include "src/core/entities/hide_talk_bubble_if_voiceover_off.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/settings/global_settings.hpp"

void HideTalkBubbleIfVoiceoverOff::OnEnable() { gameObject()->SetActive(GlobalSettings::VoiceoverOn); }

namespace {
const engine::ComponentRegistration<HideTalkBubbleIfVoiceoverOff> registration("HideTalkBubbleIfVoiceoverOff");
}  // namespace
