#pragma once
// The resource map: resource name -> ResData, read from "ResMagData.txt"
// (JSON with every byte XORed with XOR_BYTE). The content build writes the
// file with Encode; the game reads it with Load.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/FrameTask.h"
#include "resources/ResData.h"
#include "rules/GEnums.h"

namespace brindlex {

class RMSData {
public:
    // Scrambles every byte of the map file (a build setting); the map writer
    // of the content build uses it too.
    static std::uint8_t XOR_BYTE();
    // A map file larger than this is refused.
    static constexpr std::size_t kMaxMapBytes = 16u * 1024u * 1024u;

    using Map = std::map<std::string, ResData>;

    // Frame task: reads the map of the given loading mode and replaces the map
    // of `data`. A missing, unreadable or damaged file leaves it unchanged
    // (logged). Static with a shared owner so that it survives its caller.
    static engine::FrameTask Load(std::shared_ptr<RMSData> data, EDataLoadType loadType);
    // Reads the file at loadpath now; false (map unchanged, logged) on failure.
    bool Load(const std::string& loadpath);
    // Decodes scrambled bytes and replaces the map; false (unchanged, logged) when damaged.
    bool LoadBytes(std::span<const std::uint8_t> bytes, const std::string& sourceName);

    const Map& ResDataAy() const { return ResDataList; }
    // A repeated key logs "Repeat to add : <key>" and changes nothing.
    void AddData(const std::string& key, const ResData& data);
    void Clear() { ResDataList.clear(); }

    // Map file reads started by the Load task this run (debug console, tests).
    static int FileReads() { return mFileReads; }

    // The file path the map is read from in that mode.
    static std::string MapFilePath(EDataLoadType loadType);
    // Scrambled JSON of a map, as the content build writes it.
    static std::vector<std::uint8_t> Encode(const Map& map);
    // Unscrambles and parses; nullopt (logged) for text that is not a JSON
    // object. Entries that are not objects or name a path outside the data
    // root are dropped with a warning.
    static std::optional<Map> Decode(std::span<const std::uint8_t> bytes, const std::string& sourceName);

private:
    Map ResDataList;
    static inline int mFileReads = 0;
};

}  // namespace brindlex
