#pragma once
// The preference store: a small persistent map of ints, floats and strings in
// one file of the persistent data directory. Writes stay in memory until
// Save() (the app saves on pause and quit; callers may save at once). Saving
// is crash-safe; a damaged file is kept aside and the store starts empty.

#include <map>
#include <string>
#include <variant>

namespace engine {

class PrefStore {
public:
    static constexpr const char* kDefaultFileName = "prefs.json";

    // The app's store. Until Open() is called it uses kDefaultFileName in
    // PlatformPaths::PersistentDataPath() at first use.
    static PrefStore& Instance();

    // Binds the store to a file and loads it (a missing file is an empty store).
    void Open(const std::string& path);
    const std::string& Path();

    bool HasKey(const std::string& key);
    // Values stored under another type count as absent.
    int GetInt(const std::string& key, int defaultValue = 0);
    float GetFloat(const std::string& key, float defaultValue = 0.0f);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file if anything changed; false (logged) when it could not.
    bool Save();
    bool HasUnsavedChanges() const { return mDirty; }

private:
    using Value = std::variant<int, float, std::string>;
    void EnsureOpen();
    void Load();

    std::string mPath;
    bool mOpen = false;
    bool mDirty = false;
    std::map<std::string, Value> mValues;
};

}  // namespace engine
