/*
 * Registers Note with its text as a field scenes can fill.
 */
#include "src/core/components/note.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<Note> registration("Note", {engine::Field("Notes", &Note::Notes)});
}  // namespace
