#pragma once
// Minutes of an unlimited item as a short duration: "45m" below an hour and a minute, "2h" for whole hours, "1.5h"
// otherwise. With spaced set a space stands between the number and its unit ("45 m").

#include <string>

namespace zorm {

std::string formatLifeTime(int minutes, bool spaced);

} // namespace zorm
