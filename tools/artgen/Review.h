#pragma once
// Review pictures built from the finished sprites, the way a screen layout would stack them.
// They are for people checking the art and are not part of the game's data.
#include <filesystem>
#include <string>

namespace artgen {

bool WriteReviewPictures(const std::filesystem::path& resources, const std::filesystem::path& outDir, std::string& error);

}  // namespace artgen
