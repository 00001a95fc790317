#pragma once

#include <string>
#include <string_view>

// A plan of nGroups small camera groups, each named "Camera group N" with 4096 kbit/s kept 30
// days: enough groups make an output of many pieces. storage, when given, is the JSON text of the
// plan's "storage" object; separator stands between the groups.
inline std::string ManyGroupsPlan(int nGroups, std::string_view storage = {},
                                  std::string_view separator = ", ") {
    std::string text = "{";
    if (!storage.empty()) text += "\"storage\": " + std::string(storage) + ", ";
    text += "\"cameras\": [";
    for (int i = 0; i < nGroups; ++i) {
        if (i > 0) text += separator;
        text += R"({"name": "Camera group )" + std::to_string(i) +
                R"(", "bitrate_kbps": 4096, "retention_days": 30})";
    }
    return text + "]}";
}
