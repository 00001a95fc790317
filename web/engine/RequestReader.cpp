/*
 * Turns a request's JSON text into a map of members in a single pass, without building a tree. The
 * parser calls the handler once per token; the handler's depth decides whether a value becomes a
 * member under the last key or an element of the open list. A callback that returns false stops
 * the parse, and ReadRequest then throws the recorded reason, which the engine's calls answer as a
 * refusal.
 */
#include "RequestReader.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

/// Receives the parser's events for one request. The JSON library's event interface keeps the
/// module small: its value tree would add a second, larger copy of the parser.
class CRequestSax : public nlohmann::json_sax<Json> {
public:
    Request request;
    std::string strError;

    bool null() override { return Value(RequestValue{}); }
    bool boolean(bool b) override {
        RequestValue v;
        v.kind = RequestValue::Kind::Boolean;
        v.bValue = b;
        return Value(std::move(v));
    }
    bool number_integer(number_integer_t n) override { return Number(std::to_string(n), true); }
    bool number_unsigned(number_unsigned_t n) override { return Number(std::to_string(n), true); }
    // The source text is kept, not the double, so 1.50 stays "1.50". An integer beyond 64 bits,
    // such as 18446744073709551616, also arrives here and so gets the kind Number, not Integer.
    bool number_float(number_float_t, const string_t& text) override { return Number(text, false); }
    bool string(string_t& s) override {
        RequestValue v;
        v.kind = RequestValue::Kind::String;
        v.text = std::move(s);
        return Value(std::move(v));
    }
    bool binary(binary_t&) override { return Fail("binary values are not taken"); }
    bool start_object(std::size_t) override {
        if (m_nDepth != 0)
            return Fail("the request's values must be texts, numbers or lists of them");
        m_nDepth = 1;
        return true;
    }
    bool key(string_t& key) override {
        m_strKey = key;
        return true;
    }
    bool end_object() override {
        m_nDepth = 0;
        m_bDone = true;
        return true;
    }
    bool start_array(std::size_t) override {
        if (m_nDepth != 1) return Fail("the request's lists must hold texts or numbers only");
        m_nDepth = 2;
        // The previous list was moved out in end_array, so this one must start from a fresh value.
        m_list = RequestValue{};
        m_list.kind = RequestValue::Kind::List;
        return true;
    }
    bool end_array() override {
        m_nDepth = 1;
        // A repeated name overwrites the earlier value: the last one wins.
        request[m_strKey] = std::move(m_list);
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        return Fail(std::string("bad request: ") + e.what());
    }

    bool Done() const { return m_bDone; }

private:
    bool Number(std::string text, bool bInteger) {
        RequestValue v;
        v.kind = bInteger ? RequestValue::Kind::Integer : RequestValue::Kind::Number;
        v.text = std::move(text);
        return Value(std::move(v));
    }
    bool Value(RequestValue v) {
        if (m_nDepth == 0) return Fail("the request is not a JSON object");
        if (m_nDepth == 2)
            m_list.items.push_back(std::move(v));
        else
            request[m_strKey] = std::move(v);
        return true;
    }
    bool Fail(std::string strWhy) {
        // The first reason stands; a later one does not replace it.
        if (strError.empty()) strError = std::move(strWhy);
        return false;
    }

    int m_nDepth = 0;  // 0 outside the request, 1 among its members, 2 inside a list
    std::string m_strKey;
    RequestValue m_list;
    bool m_bDone = false;
};

}  // namespace

Request ReadRequest(std::string_view text) {
    if (text.empty()) return {};
    CRequestSax sax;
    if (!Json::sax_parse(text.begin(), text.end(), &sax) || !sax.Done())
        throw std::invalid_argument(sax.strError.empty() ? "the request is not a JSON object"
                                                         : sax.strError);
    // A member of a local is not moved implicitly, so without std::move the whole map would be
    // copied.
    return std::move(sax.request);
}

const RequestValue* FindMember(const Request& request, std::string_view key,
                               RequestValue::Kind kind) {
    const auto it = request.find(key);
    // A member of another kind looks the same as a missing one; a caller that must tell them apart
    // searches the map itself. The pointer leads into the request and is valid only while that
    // member exists.
    return it != request.end() && it->second.kind == kind ? &it->second : nullptr;
}
