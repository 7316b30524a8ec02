#pragma once
// The profile that travels with a leaderboard row: the chosen avatar icon and frame and the social picture. It goes to
// the server inside the user info as one JSON string, "0,icon,frame,picture,", with the picture's "&" written as "-"
// and "%" as "*" so that the text survives the form and the JSON around it.

#include <cstdint>
#include <string>

namespace zorm {

struct ExtraInfo {
    bool flag = false;
    int32_t iconId = 0;
    int32_t frameId = 0;
    std::string pictureUrl;
};

// Pieces split at ",", empty ones skipped: flag, icon, frame, picture; missing pieces keep the defaults and later
// ones are ignored. Numbers are read from their leading digits, so a leading quote reads as 0.
ExtraInfo praseExtraInfo(const std::string& text);

// The quoted text that the reader above takes apart: "\"0,icon,frame,picture,\"". The picture's "&" and "%" become
// "-" and "*"; other players read "-" back as "&", so a picture address that held "-" comes back changed.
std::string extraInfoText(int32_t iconId, int32_t frameId, const std::string& pictureUrl);

} // namespace zorm
