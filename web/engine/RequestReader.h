#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// One member of a request to the engine: a text, a number (kept as its JSON text), a boolean,
/// null, or a list of those.
struct RequestValue {
    enum class Kind { Null, Boolean, Integer, Number, String, List };
    Kind kind = Kind::Null;
    std::string text;  // a string's contents, or a number's digits as written
    bool bValue = false;
    std::vector<RequestValue> items;  // a list's elements
};

/// A request: the members of one JSON object by name.
using Request = std::map<std::string, RequestValue, std::less<>>;

/// Reads a request, a JSON object whose members are plain values or lists of plain values; an
/// empty text is an empty request. Throws std::invalid_argument saying what is wrong otherwise.
Request ReadRequest(std::string_view text);

/// The member named key when it has the kind asked for, else nullptr.
const RequestValue* FindMember(const Request& request, std::string_view key,
                               RequestValue::Kind kind);
