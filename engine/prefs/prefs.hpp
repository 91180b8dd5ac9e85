#pragma once
#include <optional>
#include <string>

namespace engine {

// The string key-value preference store. Lives in the user's data folder, in a folder named
// for the product (SetProductName), unless SetDirectory points elsewhere. Save writes a temporary file of its own,
// syncs it, renames it over the old one and syncs the folder, so neither a crash nor a power cut leaves half a file. An
// unreadable store starts empty; a store with unreadable entries keeps the others. Either way the bad file is kept
// aside under a fresh name and a warning says so.
class PlayerPrefs {
 public:
  // The app names itself before the store is first read.
  static void SetProductName(const std::string& name);
  // Chooses the folder and loads the store from it (creating the folder when needed).
  static void SetDirectory(const std::string& directory);
  static const std::string& Directory();

  static std::optional<std::string> GetString(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& fallback);
  static bool HasKey(const std::string& key);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Returns false (and logs an error) when the store could not be written; the values stay.
  static bool Save();
  // Saves without waiting for the disk: the store as it is now is written on a thread of its
  // own, after any save before it. How it went is told (the error logged, the trace's
  // "prefs_saved") by the next FinishSaves, Save or reload.
  static void SaveInBackground();
  // Waits until every save is written; returns false (after logging why) when any could not be.
  static bool FinishSaves();
};

}  // namespace engine
