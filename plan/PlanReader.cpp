// Reading a plan from JSON text. The parser's SAX events go straight into the plan's shape: a
// camera group's fields are gathered until its object ends and then checked, so memory stays
// proportional to the groups, a repeated key is seen, and numbers keep their text. The parser
// reads the text only up to the first token longer than any the plan takes, or beyond as many as
// a plan has (JsonTokenScan.h), so that no text costs more than the largest plan.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "JsonTokenScan.h"
#include "PlanDocument.h"
#include "PlanFields.h"
#include "QualityGradeWords.h"
#include "SelectionNames.h"
#include "TextHelpers.h"
#include "Utf8Text.h"

namespace {

enum class ValueKind { Null, Boolean, Number, String, List, Object };

struct Field;

/// One value of a group or of the storage, as written.
struct Value {
    ValueKind kind = ValueKind::Null;
    bool bBoolean = false;
    std::string text;           // a number's text or a string's contents
    std::vector<Value> items;   // a list's values, kept for the keys that take lists
    std::vector<Field> fields;  // an object's, kept for a timetable's segments
};

struct Field {
    std::string key;
    Value value;
};

// The longest storage list allowed; one item more is kept, enough to refuse a longer list.
constexpr std::size_t kMaxListItems = [] {
    std::size_t n = 0;
    for (const PlanField& field : kPlanFields) n = std::max(n, field.nMaxItems);
    return n;
}();

// Longest piece of input repeated in a message, in terminal columns.
constexpr ShownLimit kShownLength = ShownLimit::Columns(24);

std::string Describe(const Value& v) {
    switch (v.kind) {
        case ValueKind::Null:
            return "null";
        case ValueKind::Boolean:
            return v.bBoolean ? "true" : "false";
        case ValueKind::Number:
            return ShownText(v.text, kShownLength);
        case ValueKind::String:
            return QuotedText(v.text, kShownLength);
        case ValueKind::List:
            return "a list";
        case ValueKind::Object:
            return "an object";
    }
    return {};
}

/// The fields of one object, looked up by key; each known key appears at most once.
class FieldSet {
public:
    explicit FieldSet(const std::vector<Field>& fields) : m_fields(fields) {}
    const Value* Find(std::string_view key) const {
        for (const Field& f : m_fields)
            if (f.key == key) return &f.value;
        return nullptr;
    }

private:
    const std::vector<Field>& m_fields;
};

enum class NumberCheck { Ok, NotNumber, NotWhole, Below, Above };

// Reads a whole number from its JSON text; a number too large for 64 bits is still above any
// range, so it is classed without being converted.
NumberCheck CheckWhole(const Value& v, std::int64_t nLow, std::int64_t nHigh, std::int64_t& n) {
    if (v.kind != ValueKind::Number) return NumberCheck::NotNumber;
    const std::string& t = v.text;
    if (t.find_first_of(".eE") != std::string::npos) return NumberCheck::NotWhole;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (ec == std::errc::result_out_of_range)
        return t[0] == '-' ? NumberCheck::Below : NumberCheck::Above;
    if (ec != std::errc() || ptr != t.data() + t.size()) return NumberCheck::NotWhole;
    if (n < nLow) return NumberCheck::Below;
    if (n > nHigh) return NumberCheck::Above;
    return NumberCheck::Ok;
}

/// Checks one object's fields and turns them into typed values; the first fault wins.
class FieldReader {
public:
    explicit FieldReader(const std::vector<Field>& fields) : m_fields(fields) {}

    const std::string& Error() const { return m_strError; }
    bool Failed() const { return !m_strError.empty(); }
    bool Has(std::string_view key) const { return m_fields.Find(key) != nullptr; }

    void Fail(std::string strError) {
        if (m_strError.empty()) m_strError = std::move(strError);
    }

    const Value* Find(std::string_view key) const { return m_fields.Find(key); }

    /// An optional whole number in [nLow, nHigh]; `context` follows the limit ("for PAL").
    std::optional<std::int32_t> Integer(std::string_view key, std::int32_t nLow, std::int32_t nHigh,
                                        std::string_view context = {}) {
        if (Failed()) return std::nullopt;
        const Value* v = m_fields.Find(key);
        if (!v) return std::nullopt;
        return IntegerOf(*v, key, nLow, nHigh, context);
    }

    /// A whole number in [nLow, nHigh]; key names it in a message ("disks_per_array[2]").
    std::optional<std::int32_t> IntegerOf(const Value& value, std::string_view key,
                                          std::int32_t nLow, std::int32_t nHigh,
                                          std::string_view context = {}) {
        if (Failed()) return std::nullopt;
        const Value* v = &value;
        std::int64_t n = 0;
        const std::string strKey(key);
        switch (CheckWhole(*v, nLow, nHigh, n)) {
            case NumberCheck::Ok:
                return static_cast<std::int32_t>(n);
            case NumberCheck::NotNumber:
                Fail(strKey + " must be a whole number, not " + Describe(*v));
                break;
            case NumberCheck::NotWhole:
                Fail(strKey + " must be a whole number without a fraction or an exponent, not " +
                     Describe(*v));
                break;
            case NumberCheck::Below:
                Fail(strKey + " " + Describe(*v) + " is below " + std::to_string(nLow) +
                     std::string(context));
                break;
            case NumberCheck::Above:
                Fail(strKey + " " + Describe(*v) + " is above " + std::to_string(nHigh) +
                     std::string(context));
                break;
        }
        return std::nullopt;
    }

    /// An optional text.
    std::optional<std::string> Text(std::string_view key, bool bNullIsAbsent = false) {
        if (Failed()) return std::nullopt;
        const Value* v = m_fields.Find(key);
        if (!v || (bNullIsAbsent && v->kind == ValueKind::Null)) return std::nullopt;
        if (v->kind != ValueKind::String) {
            Fail(std::string(key) + " must be a text, not " + Describe(*v));
            return std::nullopt;
        }
        return v->text;
    }

    /// A field that must be given.
    void Require(std::string_view key, std::string_view hint = {}) {
        if (!Failed() && !Has(key)) Fail(std::string(key) + " is missing" + std::string(hint));
    }

    /// The values of a key that takes one value or a list of 1 to nMax of them; bList tells
    /// which was written. Empty when the key is absent or refused.
    std::vector<const Value*> Items(std::string_view key, std::size_t nMax, bool& bList) {
        if (Failed()) return {};
        const Value* v = m_fields.Find(key);
        if (!v) return {};
        bList = v->kind == ValueKind::List;
        if (!bList) return {v};
        if (v->items.empty()) {
            Fail(std::string(key) + " is an empty list");
            return {};
        }
        if (v->items.size() > nMax) {
            Fail(std::string(key) + " lists more than " + std::to_string(nMax) +
                 " values, the most that are compared");
            return {};
        }
        std::vector<const Value*> items;
        for (const Value& item : v->items) items.push_back(&item);
        return items;
    }

    /// Disk size in thousandths of a TB, from the number's decimal text.
    std::optional<std::int64_t> MilliTB(const Value& value, std::string_view key) {
        if (Failed()) return std::nullopt;
        const Value* v = &value;
        const std::string strKey(key);
        if (v->kind != ValueKind::Number) {
            Fail(strKey + " must be a number of decimal terabytes, not " + Describe(*v));
            return std::nullopt;
        }
        const std::string& t = v->text;
        if (t.find_first_of("eE") != std::string::npos) {
            Fail(strKey + " must be written without an exponent, not " + Describe(*v));
            return std::nullopt;
        }
        if (t[0] == '-') {
            Fail(strKey + " " + Describe(*v) + " is not more than 0");
            return std::nullopt;
        }
        // JSON's grammar leaves digits, then at most one "." with digits after it.
        const std::size_t nDot = t.find('.');
        const std::string_view whole = std::string_view(t).substr(0, nDot);
        const std::string_view fraction =
            nDot == std::string::npos ? std::string_view() : std::string_view(t).substr(nDot + 1);
        if (fraction.size() > 3) {
            Fail(strKey + " " + Describe(*v) + " has more than 3 decimals");
            return std::nullopt;
        }
        const std::int64_t llMaxWhole = kMaxDiskMilliTB / 1000;
        std::int64_t llWhole = 0;
        if (whole.size() > 7) {
            llWhole = llMaxWhole + 1;  // far above; JSON allows no leading zeros
        } else {
            std::from_chars(whole.data(), whole.data() + whole.size(), llWhole);
        }
        std::int64_t llFraction = 0;
        for (std::size_t i = 0; i < 3; ++i)
            llFraction = llFraction * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
        if (llWhole > llMaxWhole || llWhole * 1000 + llFraction > kMaxDiskMilliTB) {
            Fail(strKey + " " + Describe(*v) + " is above " + std::to_string(llMaxWhole));
            return std::nullopt;
        }
        const std::int64_t llMilli = llWhole * 1000 + llFraction;
        if (llMilli == 0) {
            Fail(strKey + " " + Describe(*v) + " is not more than 0");
            return std::nullopt;
        }
        return llMilli;
    }

private:
    FieldSet m_fields;
    std::string m_strError;
};

constexpr auto kGroupKeys = PlanKeysOf<PlanObject::Group>();
constexpr auto kStorageKeys = PlanKeysOf<PlanObject::Storage>();
constexpr auto kSegmentKeys = PlanKeysOf<PlanObject::Segment>();
constexpr std::string_view kScheduleKey = PlanFieldOf(PlanObject::Group, "schedule").key;

// The longest token of each kind a plan takes, as written. A character of a string takes at
// most 12 bytes written as escapes ("\ud83d\ude00"); the longest text is a group's name; a number
// has the digits of the largest bound and a sign ("-0"), or a disk size's digits and its point
// ("1000.000"); exponents are never taken.
constexpr std::size_t kMaxJsonBytesPerCharacter = 12;

constexpr std::size_t LongestKey() {
    std::size_t n = 0;  // the plan's own keys, cameras and storage, are shorter
    for (std::string_view key : kGroupKeys) n = std::max(n, key.size());
    for (std::string_view key : kStorageKeys) n = std::max(n, key.size());
    for (std::string_view key : kSegmentKeys) n = std::max(n, key.size());
    return n;
}

constexpr std::size_t DigitCount(std::int64_t n) {
    std::size_t nDigits = 1;
    for (; n >= 10; n /= 10) ++nDigits;
    return nDigits;
}

// The largest bound of a whole number and of thousandths, from the table of keys.
constexpr std::int64_t LargestBound(PlanKind kind) {
    std::int64_t n = 0;
    for (const PlanField& field : kPlanFields)
        if (field.kind == kind) n = std::max(n, field.nMost);
    return n;
}

constexpr std::size_t kLongestNumber =
    std::max(1 + DigitCount(LargestBound(PlanKind::Integer)),
             DigitCount(LargestBound(PlanKind::Thousandths)) + 1);

// The most keys and values a plan has: its object, "cameras" and the list; each group's object,
// keys and values, its timetable's segments (each an object, keys and values, its days a list of
// at most the seven), and one group more, which is refused by the count of groups; the storage's
// key, object, keys and values, each value a list at most.
constexpr std::size_t kMaxSegmentTokens = 1 + 2 * kSegmentKeys.size() + kDaysPerWeek;
constexpr std::size_t kMaxGroupTokens =
    1 + 2 * kGroupKeys.size() + kMaxScheduleSegments * kMaxSegmentTokens;
constexpr std::size_t kMaxPlanTokens =
    3 + (kMaxPlanGroups + 1) * kMaxGroupTokens + 2 + kStorageKeys.size() * (2 + kMaxListItems);

constexpr std::size_t kMaxKeyBytes = LongestKey() * kMaxJsonBytesPerCharacter;
constexpr std::size_t kMaxTextBytes = kMaxGroupNameLength * kMaxJsonBytesPerCharacter;
// The deepest a plan nests: its object, the cameras, a group, its schedule, a segment, its days.
// A list or object deeper than that is never a plan's, whatever holds it.
constexpr std::size_t kMaxPlanDepth = 6;
constexpr JsonTokenBounds kPlanTokenBounds{kMaxKeyBytes, kMaxTextBytes, kLongestNumber,
                                           kMaxPlanTokens, kMaxPlanDepth};

template <std::size_t N>
bool IsKnown(const std::array<std::string_view, N>& keys, std::string_view key) {
    for (std::string_view k : keys)
        if (k == key) return true;
    return false;
}

// "; did you mean hot_spares?" for a key within two edits of known ones (no more than half of
// it changed, so that "x" is not taken for "fps"); else nothing. A key whose length differs by
// more than the edits allowed cannot be that near, and is not compared: the distance costs the
// product of the two lengths.
template <std::size_t N>
std::string NearestKeyHint(const std::array<std::string_view, N>& keys, std::string_view key) {
    const std::size_t nAllowed = std::min<std::size_t>(2, key.size() / 2);
    std::size_t nBest = nAllowed + 1;
    std::string hint;
    for (std::string_view k : keys) {
        if (key.size() > k.size() + nAllowed || k.size() > key.size() + nAllowed) continue;
        const std::size_t nDistance = EditDistance(key, k);
        if (nDistance > nAllowed || nDistance > nBest) continue;
        if (nDistance < nBest) hint.clear();
        nBest = nDistance;
        hint += hint.empty() ? "; did you mean " : " or ";
        hint += k;
    }
    return hint.empty() ? hint : hint + "?";
}

// Reads the table's single whole numbers whose value lives in `target`, in the table's order. A
// bound that depends on a selection is the one for its choice, which the message names
// ("fps 31 is above 25 for PAL").
template <typename Object>
void ReadIntegers(FieldReader& r, PlanObject object, Object& target) {
    for (const PlanField& field : kPlanFields) {
        if (field.object != object || field.kind != PlanKind::Integer || field.nMaxItems > 1)
            continue;
        VisitPlanValue(field, target, [&](auto& value) {
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::int32_t> ||
                          std::is_same_v<Value, std::optional<std::int32_t>>) {
                auto nLeast = static_cast<std::int32_t>(field.nLeast);
                auto nMost = static_cast<std::int32_t>(field.nMost);
                std::string context;
                if (const PlanField* dependency = PlanDependency(field)) {
                    const int nChoice = PlanDependencyIndex(field, target);
                    if (field.leastFor) nLeast = field.leastFor(nChoice);
                    if (field.mostFor) nMost = field.mostFor(nChoice);
                    context = " for " + PlanValueText(*dependency, nChoice);
                }
                if (auto n = r.Integer(field.key, nLeast, nMost, context)) value = *n;
            }
        });
    }
}

// A key given beside a key of the family it excludes is refused, naming both.
bool RefuseExclusions(FieldReader& r, PlanObject object) {
    for (const PlanField& field : kPlanFields) {
        if (field.object != object || field.excludes == PlanFamily::None || !r.Has(field.key))
            continue;
        for (const PlanField& other : kPlanFields)
            if (other.object == object && other.family == field.excludes && r.Has(other.key)) {
                r.Fail(std::string(field.key) + " and " + std::string(other.key) +
                       " exclude each other: " + std::string(PlanFamilyOf(field.excludes).why));
                return false;
            }
    }
    return !r.Failed();
}

// " (give resolution, quality and fps, or bitrate_kbps)": what a group without a bit rate lacks.
std::string SelectionsHint() {
    std::vector<std::string> required, instead;
    for (const PlanField& field : kPlanFields) {
        if (field.family == PlanFamily::Selections && field.presence == PlanPresence::Required)
            required.emplace_back(field.key);
        if (field.excludes == PlanFamily::Selections) instead.emplace_back(field.key);
    }
    return " (give " + SeriesText(required, "and") + ", or " + SeriesText(instead, "or") + ")";
}

std::optional<CameraSelections> ReadSelections(FieldReader& r) {
    CameraSelections s;
    if (auto text = r.Text("standard")) {
        const auto standard = FindVideoStandard(*text);
        if (!standard) {
            r.Fail("standard " + QuotedText(*text, kShownLength) + " is not PAL or NTSC");
            return std::nullopt;
        }
        s.standard = *standard;
    }
    if (auto text = r.Text("codec")) {
        const auto codec = FindVideoCodec(*text);
        if (!codec) {
            r.Fail("codec " + QuotedText(*text, kShownLength) +
                   " is not H264 or H265 (also written H.264, H.265)");
            return std::nullopt;
        }
        s.codec = *codec;
    }
    const std::string_view standardName = DisplayText(s.standard);
    if (auto text = r.Text("resolution")) {
        const auto resolution = FindResolution(s.standard, *text);
        if (!resolution) {
            std::string names;
            for (int i = 0; i < kResolutionCount; ++i) {
                names += i == 0 ? "" : i + 1 == kResolutionCount ? " or " : ", ";
                names += ResolutionShortName(s.standard, i);
            }
            r.Fail("resolution " + QuotedText(*text, kShownLength) + " is not one of the " +
                   std::string(standardName) + " resolutions " + names +
                   " (a full name such as 1080P(1920x1080) is taken too)");
            return std::nullopt;
        }
        s.nResolution = *resolution;
    }
    if (auto text = r.Text("quality")) {
        const CQualityGradeWords& words = CQualityGradeWords::Shipped();
        const auto quality = words.Find(*text);
        if (!quality) {
            r.Fail("quality " + QuotedText(*text, kShownLength) + " is not one of " + words.List());
            return std::nullopt;
        }
        s.quality = *quality;
    }
    ReadIntegers(r, PlanObject::Group, s);
    static const std::string hint = SelectionsHint();
    for (const PlanField& field : kPlanFields)
        if (field.family == PlanFamily::Selections && field.presence == PlanPresence::Required)
            r.Require(field.key, hint);
    if (r.Failed()) return std::nullopt;
    return s;
}

// "disk_tb" for one value, "disk_tb[2]" for a list's third.
std::string ItemName(std::string_view key, std::size_t nIndex, bool bList) {
    std::string name(key);
    if (bList) name += "[" + std::to_string(nIndex) + "]";
    return name;
}

// ---- A weekly timetable ----------------------------------------------------------------------

// The pieces of a message joined, without a string made for each step.
std::string Words(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) text += piece;
    return text;
}

// A day's number from its name in any letter case ("Mon", "mon").
std::optional<std::int32_t> FindDay(std::string_view name) {
    for (std::int32_t d = 0; d < kDaysPerWeek; ++d)
        if (EqualsIgnoringAsciiCase(name, DayName(d))) return d;
    return std::nullopt;
}

// The first day of a set of days (bit d for day d), which is not empty.
std::string_view FirstDayName(std::uint32_t days) {
    std::int32_t d = 0;
    while (((days >> d) & 1u) == 0) ++d;
    return DayName(d);
}

// The days of a segment: "all", a day, a range in week order, or a list of days and ranges.
void ReadDays(FieldReader& r, ScheduleSegment& segment) {
    constexpr const PlanField& kField = PlanFieldOf(PlanObject::Segment, "on");
    if (r.Find(kField.key) == nullptr) return;
    bool bList = false;
    const std::vector<const Value*> items = r.Items(kField.key, kMaxListItems, bList);
    segment.bOnList = bList;
    std::uint32_t named = 0;
    for (std::size_t i = 0; i < items.size() && !r.Failed(); ++i) {
        const std::string name = ItemName(kField.key, i, bList);
        if (items[i]->kind != ValueKind::String) {
            r.Fail(Words({name, " must be a text, not ", Describe(*items[i])}));
            return;
        }
        const std::string_view text = items[i]->text;
        if (EqualsIgnoringAsciiCase(text, "all")) {
            if (bList) r.Fail(Words({name, ": \"all\" is not taken in a list; give the days"}));
            return;  // every day: the segment's days stay empty
        }
        const std::size_t nDash = text.find('-');
        const auto first = FindDay(text.substr(0, nDash));
        const auto last = nDash == std::string_view::npos ? first : FindDay(text.substr(nDash + 1));
        if (!first || !last) {
            r.Fail(Words({name, " ", QuotedText(text, kShownLength),
                          " is not \"all\", a day (mon, tue, wed, thu, fri, sat, sun) or a range "
                          "of them such as \"mon-fri\""}));
            return;
        }
        ScheduleSegment alone;
        alone.on = {{*first, *last}};
        const std::uint32_t days = SegmentDays(alone);
        if ((days & named) != 0) {
            r.Fail(Words({kField.key, " names ", FirstDayName(days & named), " twice"}));
            return;
        }
        named |= days;
        segment.on.push_back(alone.on.front());
    }
}

// "HH:MM", two digits each, a whole minute from 00:00 to 24:00.
std::optional<std::int32_t> ReadTime(FieldReader& r, const PlanField& field) {
    const std::optional<std::string> text = r.Text(field.key);
    if (!text) return std::nullopt;
    std::int32_t nMinute = -1;
    if (text->size() == 5 && (*text)[2] == ':') {
        std::int32_t n[4] = {};
        bool bDigits = true;
        for (int k = 0; k < 4; ++k) {
            const char ch = (*text)[static_cast<std::size_t>(k < 2 ? k : k + 1)];
            bDigits = bDigits && ch >= '0' && ch <= '9';
            n[k] = ch - '0';
        }
        if (bDigits && n[2] <= 5) nMinute = (n[0] * 10 + n[1]) * 60 + n[2] * 10 + n[3];
    }
    if (nMinute < 0 || nMinute > kMinutesPerDay) {
        r.Fail(Words({field.key, " ", QuotedText(*text, kShownLength),
                      " is not a time of day \"HH:MM\" from 00:00 to 24:00"}));
        return std::nullopt;
    }
    if (nMinute < field.nLeast || nMinute > field.nMost) {
        r.Fail(Words({field.key, " ", TimeOfDayText(nMinute),
                      nMinute == 0 ? " is only a start (from)" : " is only an end (to)"}));
        return std::nullopt;
    }
    return nMinute;
}

std::optional<ScheduleSegment> ReadSegment(FieldReader& r) {
    ScheduleSegment segment;
    ReadDays(r, segment);
    constexpr const PlanField& kFrom = PlanFieldOf(PlanObject::Segment, "from");
    constexpr const PlanField& kTo = PlanFieldOf(PlanObject::Segment, "to");
    if (auto n = ReadTime(r, kFrom)) segment.nFromMinute = *n;
    if (auto n = ReadTime(r, kTo)) segment.nToMinute = *n;
    if (!r.Failed() && segment.nFromMinute >= segment.nToMinute) {
        r.Fail(Words({kFrom.key, " ", TimeOfDayText(segment.nFromMinute), " is not before ",
                      kTo.key, " ", TimeOfDayText(segment.nToMinute),
                      " (a segment past midnight is two segments)"}));
        return std::nullopt;
    }
    constexpr const PlanField& kRecord = PlanFieldOf(PlanObject::Segment, "record");
    if (auto text = r.Text(kRecord.key)) {
        int nFound = -1;
        for (int i = 0; i < PlanChoiceCount(kRecord.choices); ++i)
            if (EqualsIgnoringAsciiCase(*text, PlanChoiceName(kRecord.choices, i))) nFound = i;
        if (nFound < 0) {
            r.Fail(Words({kRecord.key, " ", QuotedText(*text, kShownLength),
                          " is not continuous or events"}));
            return std::nullopt;
        }
        segment.record = static_cast<RecordKind>(nFound);
    }
    constexpr const PlanField& kPercent = PlanFieldOf(PlanObject::Segment, "event_percent");
    segment.eventPercent = r.Integer(kPercent.key, static_cast<std::int32_t>(kPercent.nLeast),
                                     static_cast<std::int32_t>(kPercent.nMost));
    if (r.Failed()) return std::nullopt;
    const bool bEvents = segment.record == RecordKind::Events;
    if (bEvents != segment.eventPercent.has_value()) {
        r.Fail(Words({kPercent.key,
                      bEvents ? " is missing (events record for a share of the segment, 1 to 100)"
                              : " is given for continuous recording; it takes record \"events\""}));
        return std::nullopt;
    }
    return segment;
}

// A group's timetable: 1 to 64 segments, no two of them on the same day at the same time.
std::vector<ScheduleSegment> ReadSchedule(FieldReader& r) {
    std::vector<ScheduleSegment> schedule;
    const Value* v = r.Find(kScheduleKey);
    if (v == nullptr || r.Failed()) return schedule;
    if (v->kind != ValueKind::List) {
        r.Fail(Words({kScheduleKey, " must be a list of segments, not ", Describe(*v)}));
        return schedule;
    }
    if (v->items.empty()) {
        r.Fail(Words({kScheduleKey, " is an empty list: a timetable has at least one segment"}));
        return schedule;
    }
    if (v->items.size() > kMaxScheduleSegments) {
        r.Fail(Words(
            {kScheduleKey, " has more than ", std::to_string(kMaxScheduleSegments), " segments"}));
        return schedule;
    }
    const auto place = [](std::size_t i) {
        return Words({kScheduleKey, "[", std::to_string(i), "]"});
    };
    for (std::size_t i = 0; i < v->items.size(); ++i) {
        const Value& item = v->items[i];
        if (item.kind != ValueKind::Object) {
            r.Fail(Words({place(i), " must be an object, not ", Describe(item)}));
            return {};
        }
        FieldReader segmentReader(item.fields);
        std::optional<ScheduleSegment> segment = ReadSegment(segmentReader);
        if (!segment) {
            r.Fail(Words({place(i), ": ", segmentReader.Error()}));
            return {};
        }
        schedule.push_back(std::move(*segment));
    }
    for (std::size_t j = 1; j < schedule.size(); ++j)
        for (std::size_t i = 0; i < j; ++i) {
            const ScheduleSegment& a = schedule[i];
            const ScheduleSegment& b = schedule[j];
            const std::uint32_t shared = SegmentDays(a) & SegmentDays(b);
            if (shared == 0 || a.nToMinute <= b.nFromMinute || b.nToMinute <= a.nFromMinute)
                continue;
            r.Fail(Words({place(i), " and ", place(j), " overlap on ", FirstDayName(shared)}));
            return {};
        }
    return schedule;
}

// Events kept apart need continuous video to be apart from, and a retention of their own beside
// the group's.
void CheckEventRetention(FieldReader& r, const CameraGroup& g) {
    if (!g.eventRetentionDays || r.Failed()) return;
    bool bContinuous = false, bEvents = false;
    for (const ScheduleSegment& segment : g.schedule)
        (segment.record == RecordKind::Events ? bEvents : bContinuous) = true;
    std::string_view why;
    if (g.schedule.empty())
        why =
            " needs a schedule that records events (a group without one keeps all its video "
            "retention_days)";
    else if (!bEvents)
        why = " needs a segment of the schedule that records events";
    else if (!bContinuous)
        why = " is refused when the schedule records only events: they are kept retention_days";
    else if (!g.retentionDays)
        why = " needs retention_days, the days continuous video is kept";
    if (!why.empty())
        r.Fail(Words({PlanFieldOf(PlanObject::Group, "event_retention_days").key, why}));
}

// Checks one camera group; retention is checked later, once the storage is known.
std::optional<CameraGroup> ReadGroup(FieldReader& r) {
    CameraGroup g;
    g.name = r.Text("name", /*bNullIsAbsent=*/true);
    // A name labels a row; more than a line of text is a mistake, and the bound keeps the
    // largest plan's output within the memory the plan's size allows.
    if (g.name && Utf8CharacterCount(*g.name) > kMaxGroupNameLength) {
        r.Fail("name is longer than " + std::to_string(kMaxGroupNameLength) + " characters");
        return std::nullopt;
    }
    if (!RefuseExclusions(r, PlanObject::Group)) return std::nullopt;
    // The selections are an object of their own, given unless the camera's bit rate is.
    if (!r.Has(PlanFieldOf(PlanObject::Group, "bitrate_kbps").key))
        g.selections = ReadSelections(r);
    ReadIntegers(r, PlanObject::Group, g);
    g.schedule = ReadSchedule(r);
    CheckEventRetention(r, g);
    if (r.Failed()) return std::nullopt;
    return g;
}

void ReadDiskSizes(FieldReader& r, PlanStorage& s) {
    constexpr const PlanField& kField = PlanFieldOf(PlanObject::Storage, "disk_tb");
    const std::vector<const Value*> items = r.Items(kField.key, kField.nMaxItems, s.bDiskList);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto milli = r.MilliTB(*items[i], ItemName(kField.key, i, s.bDiskList));
        if (!milli) return;
        if (std::find(s.diskMilliTB.begin(), s.diskMilliTB.end(), *milli) != s.diskMilliTB.end()) {
            r.Fail("disk_tb lists " + ThousandthsText(*milli) + " twice");
            return;
        }
        s.diskMilliTB.push_back(*milli);
    }
}

void ReadRaidLevels(FieldReader& r, PlanStorage& s) {
    constexpr const PlanField& kField = PlanFieldOf(PlanObject::Storage, "raid");
    const std::vector<const Value*> items = r.Items(kField.key, kField.nMaxItems, s.bRaidList);
    if (items.empty()) return;
    s.raids.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string name = ItemName(kField.key, i, s.bRaidList);
        if (items[i]->kind != ValueKind::String) {
            r.Fail(name + " must be a text, not " + Describe(*items[i]));
            return;
        }
        const auto raid = FindRaidLevel(items[i]->text);
        if (!raid) {
            r.Fail(name + " " + QuotedText(items[i]->text, kShownLength) +
                   " is not one of none, raid0, raid1, raid5, raid6, raid10");
            return;
        }
        if (std::find(s.raids.begin(), s.raids.end(), *raid) != s.raids.end()) {
            r.Fail("raid lists " + std::string(RaidName(*raid)) + " twice");
            return;
        }
        s.raids.push_back(*raid);
    }
}

// One level and one width are checked as ever, naming the level's limits; with a list of
// either, each width need only be a width at all, and those that do not suit a level are
// skipped for it.
void ReadWidths(FieldReader& r, PlanStorage& s) {
    constexpr const PlanField& kField = PlanFieldOf(PlanObject::Storage, "disks_per_array");
    const std::vector<const Value*> items = r.Items(kField.key, kField.nMaxItems, s.bWidthList);
    const bool bOneLayout = !s.bRaidList && !s.bWidthList;
    const auto nMost = static_cast<std::int32_t>(kField.nMost);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string name = ItemName(kField.key, i, s.bWidthList);
        if (bOneLayout) {
            const RaidLevel raid = s.raids.front();
            const std::string raidName(RaidName(raid));
            const auto n = r.IntegerOf(*items[i], name, kField.leastFor(static_cast<int>(raid)),
                                       nMost, " for " + raidName);
            if (!n) return;
            if (!IsValidDiskCount(raid, *n)) {
                r.Fail(name + " " + std::to_string(*n) + " must be even for " + raidName);
                return;
            }
            s.disksPerArray.push_back(*n);
            return;
        }
        const auto n =
            r.IntegerOf(*items[i], name, static_cast<std::int32_t>(kField.nLeast), nMost);
        if (!n) return;
        if (std::find(s.disksPerArray.begin(), s.disksPerArray.end(), *n) !=
            s.disksPerArray.end()) {
            r.Fail("disks_per_array lists " + std::to_string(*n) + " twice");
            return;
        }
        s.disksPerArray.push_back(*n);
    }
}

std::string JoinedWidths(const std::vector<std::int32_t>& widths) {
    std::string text;
    for (std::int32_t n : widths) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

std::optional<PlanStorage> ReadStorage(FieldReader& r) {
    PlanStorage s;
    r.Require("disk_tb", " (the size of one disk in decimal TB, such as 8 or 2.4)");
    ReadDiskSizes(r, s);
    ReadRaidLevels(r, s);
    ReadWidths(r, s);
    ReadIntegers(r, PlanObject::Storage, s);
    if (r.Failed()) return std::nullopt;
    if (s.arrays && s.HasLists()) {
        const char* pszList = s.bDiskList ? "disk_tb" : s.bRaidList ? "raid" : "disks_per_array";
        r.Fail(std::string("arrays and a list in ") + pszList +
               " exclude each other: installed arrays are one known layout");
        return std::nullopt;
    }
    if (!s.disksPerArray.empty()) {
        bool bAnySuits = false;
        for (RaidLevel raid : s.raids)
            for (std::int32_t n : s.disksPerArray)
                bAnySuits = bAnySuits || IsValidDiskCount(raid, n);
        if (!bAnySuits) {
            std::string levels;
            for (RaidLevel raid : s.raids) {
                levels += levels.empty() ? "" : ", ";
                levels += std::string(RaidName(raid)) + " (at least " +
                          std::to_string(LeastDisksPerArray(raid)) +
                          (raid == RaidLevel::Raid10 ? ", even)" : ")");
            }
            r.Fail("no width in disks_per_array (" + JoinedWidths(s.disksPerArray) +
                   ") suits a level in raid: " + levels);
            return std::nullopt;
        }
    }
    return s;
}

std::string GroupPlace(std::size_t nIndex, const std::optional<std::string>& name) {
    std::string place = "cameras[" + std::to_string(nIndex) + "]";
    if (name) place += " " + QuotedText(*name, kShownLength);
    return place;
}

std::string GroupPlace(std::size_t nIndex, const std::vector<Field>& fields) {
    for (const Field& f : fields)
        if (f.key == "name" && f.value.kind == ValueKind::String)
            return GroupPlace(nIndex, std::optional<std::string>(f.value.text));
    return GroupPlace(nIndex, std::nullopt);
}

// "line 3, column 14" of the character at nOffset of the text, or of its end.
std::string LineAndColumn(std::string_view text, std::size_t nOffset) {
    const std::size_t nAt = std::min(nOffset, text.size());
    std::size_t nLine = 1, nColumn = 1;
    for (std::size_t i = 0; i < nAt; ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == '\n') {
            ++nLine;
            nColumn = 1;
        } else if ((ch & 0xC0) != 0x80) {  // a column per character, not per UTF-8 byte
            ++nColumn;
        }
    }
    return "line " + std::to_string(nLine) + ", column " + std::to_string(nColumn);
}

// The start of a number of the text, as much of it as a message shows.
std::string_view NumberAt(std::string_view text, std::size_t nStart) {
    constexpr std::size_t kShownBytes = 32;
    std::size_t nEnd = nStart;
    while (nEnd < text.size() && nEnd - nStart < kShownBytes && IsJsonNumberCharacter(text[nEnd]))
        ++nEnd;
    return text.substr(nStart, nEnd - nStart);
}

// Names the token beyond its bound, and where it starts.
std::string CutTokenError(std::string_view text, const JsonTokenCut& cut) {
    const std::size_t nStart = cut.nStart;
    const std::string place = " at " + LineAndColumn(text, nStart);
    // A string cut is longer than its bound, and so than this, which shows more than a message
    // does, so that the message shows it is cut.
    constexpr std::size_t kShownBytes = 128;
    static_assert(kShownBytes <= kMaxKeyBytes);
    const std::string_view string = text.substr(nStart + 1, kShownBytes);
    const std::string shownString =
        QuotedText(string.substr(0, Utf8SafeCut(string.data(), string.size())), kShownLength);
    switch (cut.kind) {
        case JsonTokenCut::Kind::Key:
            return "key too long" + place + ": " + shownString + " (a plan's keys have at most " +
                   std::to_string(LongestKey()) + " characters)";
        case JsonTokenCut::Kind::Text:
            return "text too long" + place + ": " + shownString + " (a plan's texts have at most " +
                   std::to_string(kMaxGroupNameLength) + " characters)";
        case JsonTokenCut::Kind::Number:
            return "number out of range" + place + ": " +
                   ShownText(NumberAt(text, nStart), kShownLength) +
                   " (a plan's numbers have at most " + std::to_string(kLongestNumber) +
                   " characters)";
        case JsonTokenCut::Kind::Depth:
            return "nested too deep" + place + " (a plan nests lists and objects at most " +
                   std::to_string(kMaxPlanDepth) + " deep)";
        case JsonTokenCut::Kind::Count:
        case JsonTokenCut::Kind::None:
            break;
    }
    return "too many values" + place + " (a plan has at most " + std::to_string(kMaxPlanTokens) +
           " keys and values)";
}

/// Receives the parser's events and builds the plan; returning false stops the parser.
class PlanSax : public nlohmann::json_sax<nlohmann::json> {
public:
    /// text is the whole plan; the parser is given its first nParsed bytes.
    PlanSax(std::string_view text, std::size_t nParsed) : m_text(text), m_nParsed(nParsed) {}

    SitePlan plan;
    bool bCamerasGiven = false;
    bool bStorageGiven = false;
    std::string strError;
    bool bDone = false;
    bool bEndOfParsed = false;  // the parser met the end of what it was given

    bool null() override { return OnValue(ValueKind::Null, {}); }
    bool boolean(bool b) override {
        Value v;
        v.kind = ValueKind::Boolean;
        v.bBoolean = b;
        return OnScalar(std::move(v));
    }
    bool number_integer(number_integer_t n) override {
        return Unused() || OnNumber(std::to_string(n));
    }
    bool number_unsigned(number_unsigned_t n) override {
        return Unused() || OnNumber(std::to_string(n));
    }
    bool number_float(number_float_t, const string_t& text) override {
        // A whole number too large for 64 bits arrives here too; its text tells.
        return Unused() || OnNumber(text);
    }
    // Copied, not moved: the parser's buffer keeps its room for the next string.
    bool string(string_t& s) override { return Unused() || OnValue(ValueKind::String, s); }
    bool binary(binary_t&) override { return OnValue(ValueKind::String, {}); }  // not in JSON text

    bool start_object(std::size_t) override {
        if (m_nSkipDepth > 0) {
            ++m_nSkipDepth;
            return true;
        }
        switch (m_where) {
            case Where::Start:
                m_where = Where::Top;
                return true;
            case Where::Top:
                if (m_topKey == TopKey::Storage) {
                    m_fields.clear();
                    m_bObjectFault = false;
                    m_where = Where::Storage;
                    return true;
                }
                return Refuse("cameras must be a list of camera groups, not an object");
            case Where::Schedule: {
                // One segment more than a timetable takes is kept, enough to refuse it.
                std::vector<Value>& segments = CurrentField().value.items;
                if (segments.size() > kMaxScheduleSegments) {
                    m_nSkipDepth = 1;
                    return true;
                }
                segments.push_back({});
                segments.back().kind = ValueKind::Object;
                m_bKeepValue = false;
                m_where = Where::Segment;
                return true;
            }
            case Where::Cameras:
                if (plan.groups.size() == kMaxPlanGroups)
                    return Refuse("cameras has more than " + std::to_string(kMaxPlanGroups) +
                                  " groups, the most a plan may have");
                m_fields.clear();
                m_bObjectFault = false;
                m_where = Where::Group;
                return true;
            case Where::Group:
            case Where::Storage:
            case Where::Segment:
                return OnComposite(ValueKind::Object);
        }
        return false;
    }

    bool start_array(std::size_t) override {
        if (m_nSkipDepth > 0) {
            ++m_nSkipDepth;
            return true;
        }
        switch (m_where) {
            case Where::Start:
                return Refuse("a plan must be a JSON object with a \"cameras\" list, not a list");
            case Where::Top:
                if (m_topKey == TopKey::Cameras) {
                    m_where = Where::Cameras;
                    return true;
                }
                return Refuse("storage must be an object or null, not a list");
            case Where::Cameras:
                return Refuse(GroupPlace(plan.groups.size(), std::nullopt) +
                              " must be an object, not a list");
            case Where::Schedule: {
                Value list;
                list.kind = ValueKind::List;
                OnScheduleItem(std::move(list));
                m_nSkipDepth = 1;
                return true;
            }
            case Where::Group:
            case Where::Storage:
            case Where::Segment:
                return OnComposite(ValueKind::List);
        }
        return false;
    }

    bool end_array() override {
        if (m_nSkipDepth > 0) {
            --m_nSkipDepth;
            return true;
        }
        if (m_bInList) {
            m_bInList = false;
            return true;
        }
        if (m_where == Where::Schedule) {
            m_where = Where::Group;
            m_bKeepValue = false;
            return true;
        }
        m_where = Where::Top;  // only the camera list ends here
        return true;
    }

    bool key(string_t& key) override {
        if (m_nSkipDepth > 0) return true;
        if (m_where == Where::Top) {
            if (key == "cameras") {
                if (bCamerasGiven) return Refuse("cameras is given twice");
                bCamerasGiven = true;
                m_topKey = TopKey::Cameras;
            } else if (key == "storage") {
                if (bStorageGiven) return Refuse("storage is given twice");
                bStorageGiven = true;
                m_topKey = TopKey::Storage;
            } else {
                return Refuse("unknown key " + QuotedText(key, kShownLength) +
                              " (a plan takes \"cameras\" and \"storage\")");
            }
            return true;
        }
        // Within a group or the storage: the first fault is kept, and reported with the group's
        // name once its object ends; later fields are no longer gathered.
        m_bKeepValue = false;
        if (m_bObjectFault) {
            // The name still names the group in the message.
            if (m_where == Where::Group && key == "name" && !FieldSet(m_fields).Find(key)) {
                m_fields.push_back({std::move(key), {}});
                m_bKeepValue = true;
            }
            return true;
        }
        if (m_where == Where::Segment) {
            // A segment's fault is its group's, naming the segment.
            std::vector<Value>& segments = m_fields.back().value.items;
            const std::string place =
                Words({kScheduleKey, "[", std::to_string(segments.size() - 1), "]: "});
            std::vector<Field>& fields = segments.back().fields;
            if (!IsKnown(kSegmentKeys, key))
                return ObjectFault(Words({place, "unknown key ", QuotedText(key, kShownLength),
                                          NearestKeyHint(kSegmentKeys, key)}));
            if (FieldSet(fields).Find(key))
                return ObjectFault(Words({place, key, " is given twice"}));
            fields.push_back({std::move(key), {}});
            m_bKeepValue = true;
            return true;
        }
        const bool bKnown =
            m_where == Where::Group ? IsKnown(kGroupKeys, key) : IsKnown(kStorageKeys, key);
        if (!bKnown) {
            const std::string hint = m_where == Where::Group ? NearestKeyHint(kGroupKeys, key)
                                                             : NearestKeyHint(kStorageKeys, key);
            return ObjectFault("unknown key " + QuotedText(key, kShownLength) + hint);
        }
        if (FieldSet(m_fields).Find(key)) return ObjectFault(key + " is given twice");
        m_fields.push_back({std::move(key), {}});
        m_bKeepValue = true;
        return true;
    }

    bool end_object() override {
        if (m_nSkipDepth > 0) {
            --m_nSkipDepth;
            return true;
        }
        switch (m_where) {
            case Where::Segment:
                m_where = Where::Schedule;
                m_bKeepValue = false;
                return true;
            case Where::Group: {
                const std::size_t nIndex = plan.groups.size();
                if (m_bObjectFault) return Refuse(GroupPlace(nIndex, m_fields) + ": " + m_strFault);
                FieldReader reader(m_fields);
                std::optional<CameraGroup> group = ReadGroup(reader);
                if (!group) return Refuse(GroupPlace(nIndex, m_fields) + ": " + reader.Error());
                plan.groups.push_back(std::move(*group));
                m_where = Where::Cameras;
                return true;
            }
            case Where::Storage: {
                if (m_bObjectFault) return Refuse("storage: " + m_strFault);
                FieldReader reader(m_fields);
                plan.storage = ReadStorage(reader);
                if (!plan.storage) return Refuse("storage: " + reader.Error());
                m_where = Where::Top;
                return true;
            }
            default:
                bDone = true;  // the plan's own object
                return true;
        }
    }

    bool parse_error(std::size_t nPosition, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // The parser counts the characters it read, the faulty one (or the end) included.
        bEndOfParsed = nPosition > m_nParsed;
        // A number beyond a double's range, as 1e400: valid JSON that no plan takes. The parser
        // has read it, and no more.
        if (e.id == 406) {
            std::size_t nStart = std::min(nPosition, m_text.size());
            while (nStart > 0 && IsJsonNumberCharacter(m_text[nStart - 1])) --nStart;
            strError = "number out of range at " + LineAndColumn(m_text, nStart) + ": " +
                       ShownText(NumberAt(m_text, nStart), kShownLength);
            return false;
        }
        // The end of what the parser was given is the text's end, but for blanks after it.
        const std::size_t nFault = bEndOfParsed ? m_text.size() : nPosition > 0 ? nPosition - 1 : 0;
        strError = "malformed JSON at " + LineAndColumn(m_text, nFault) + ": " + Reason(e);
        return false;
    }

private:
    enum class Where { Start, Top, Cameras, Group, Storage, Schedule, Segment };
    enum class TopKey { Cameras, Storage };

    bool Refuse(std::string strWhy) {
        strError = std::move(strWhy);
        return false;
    }

    bool ObjectFault(std::string strWhy) {
        m_bObjectFault = true;
        m_strFault = std::move(strWhy);
        return true;
    }

    bool OnNumber(std::string text) {
        Value v;
        v.kind = ValueKind::Number;
        v.text = std::move(text);
        return OnScalar(std::move(v));
    }

    bool OnValue(ValueKind kind, std::string text) {
        Value v;
        v.kind = kind;
        v.text = std::move(text);
        return OnScalar(std::move(v));
    }

    // A value that is neither kept nor refused: within a value skipped, after a group's or the
    // storage's fault, or beyond the items a list keeps.
    bool Unused() {
        if (m_nSkipDepth > 0) return true;
        if (m_where == Where::Schedule)
            return m_bObjectFault || CurrentField().value.items.size() > kMaxScheduleSegments;
        if (m_where != Where::Group && m_where != Where::Storage && m_where != Where::Segment)
            return false;
        return m_bInList ? CurrentField().value.items.size() > kMaxListItems : !m_bKeepValue;
    }

    // The field whose value is being read: the group's or the storage's, or the segment's.
    Field& CurrentField() {
        if (m_where == Where::Segment) return m_fields.back().value.items.back().fields.back();
        return m_fields.back();
    }

    // A value in a timetable's list that is not a segment: kept as a wrong type.
    void OnScheduleItem(Value item) {
        std::vector<Value>& segments = CurrentField().value.items;
        if (m_bObjectFault || segments.size() > kMaxScheduleSegments) return;
        segments.push_back(std::move(item));
    }

    bool OnScalar(Value v) {
        if (m_nSkipDepth > 0) return true;
        switch (m_where) {
            case Where::Start:
                return Refuse("a plan must be a JSON object with a \"cameras\" list, not " +
                              Describe(v));
            case Where::Top:
                if (m_topKey == TopKey::Cameras)
                    return Refuse("cameras must be a list of camera groups, not " + Describe(v));
                if (v.kind == ValueKind::Null) return true;  // "storage": null, none planned
                return Refuse("storage must be an object or null, not " + Describe(v));
            case Where::Cameras:
                return Refuse(GroupPlace(plan.groups.size(), std::nullopt) +
                              " must be an object, not " + Describe(v));
            case Where::Schedule:
                OnScheduleItem(std::move(v));
                return true;
            case Where::Group:
            case Where::Storage:
            case Where::Segment:
                if (m_bInList)
                    AddListItem(std::move(v));
                else if (m_bKeepValue)
                    CurrentField().value = std::move(v);
                return true;
        }
        return false;
    }

    // A list or object where a group or the storage takes a single value: kept as a wrong type
    // and its contents skipped.
    bool OnComposite(ValueKind kind) {
        if (m_bInList) {
            // A list or object within a storage list: an item of the wrong type.
            Value item;
            item.kind = kind;
            AddListItem(std::move(item));
        } else if (m_bKeepValue) {
            Field& field = CurrentField();
            field.value.kind = kind;
            // The storage's sizes, levels and widths, and a segment's days, may be lists of
            // single values; their items are gathered, bounded by the caller's checks of their
            // count. A group's timetable is a list of segments.
            if (kind == ValueKind::List &&
                (m_where == Where::Storage || m_where == Where::Segment)) {
                m_bInList = true;
                return true;
            }
            if (kind == ValueKind::List && m_where == Where::Group && field.key == kScheduleKey) {
                m_where = Where::Schedule;
                return true;
            }
        }
        m_nSkipDepth = 1;
        return true;
    }

    // One item more than any list may hold is enough to refuse it, so a huge list is not kept.
    void AddListItem(Value item) {
        std::vector<Value>& items = CurrentField().value.items;
        if (items.size() <= kMaxListItems) items.push_back(std::move(item));
    }

    // The parser's own words without its prefix and its echo of the input.
    static std::string Reason(const nlohmann::detail::exception& e) {
        std::string_view what = e.what();
        const std::size_t nColon = what.find(": ");
        if (nColon != std::string_view::npos && what.find("parse error") != std::string_view::npos)
            what.remove_prefix(nColon + 2);
        const std::size_t nEcho = what.find("; last read");
        return std::string(what.substr(0, nEcho));
    }

    std::string_view m_text;
    std::size_t m_nParsed;
    Where m_where = Where::Start;
    TopKey m_topKey = TopKey::Cameras;
    int m_nSkipDepth = 0;
    std::vector<Field> m_fields;
    bool m_bKeepValue = false;
    bool m_bInList = false;  // within a list value of the storage or of a segment
    bool m_bObjectFault = false;
    std::string m_strFault;
};

}  // namespace

PlanReadResult ReadPlanJson(std::string_view text) {
    PlanReadResult result;
    // The parser takes a NUL for the end of the input; the whole input is the plan.
    if (const std::size_t nNul = text.find('\0'); nNul != std::string_view::npos) {
        result.strError = "malformed JSON at " + LineAndColumn(text, nNul) +
                          ": a NUL byte, which JSON text never holds";
        return result;
    }
    const JsonTokenCut cut = FindTokenBeyondBounds(text, kPlanTokenBounds);
    // Blanks at the end mean nothing, and the parser would hold them all until the end.
    const std::size_t nLast = text.find_last_not_of(" \t\n\r");
    const std::size_t nEnd = nLast == std::string_view::npos ? 0 : nLast + 1;
    const std::string_view parsed = text.substr(0, std::min(cut.nParseUpTo, nEnd));
    PlanSax sax(text, parsed.size());
    const bool bParsed = nlohmann::json::sax_parse(parsed.begin(), parsed.end(), &sax);
    // The token beyond its bound is the first fault when the parser found none before it.
    if (cut.kind != JsonTokenCut::Kind::None && (bParsed || sax.bEndOfParsed)) {
        result.strError = CutTokenError(text, cut);
        return result;
    }
    if (!bParsed) {
        result.strError = sax.strError.empty() ? "malformed JSON" : sax.strError;
        return result;
    }
    SitePlan& plan = sax.plan;
    if (!sax.bDone) {
        result.strError = "malformed JSON";
        return result;
    }
    if (plan.groups.empty()) {
        result.strError = sax.bCamerasGiven
                              ? "cameras is empty: a plan needs at least one camera group"
                              : "cameras is missing: a plan needs a list of camera groups";
        return result;
    }
    if (!plan.storage || !plan.storage->arrays) {
        for (std::size_t i = 0; i < plan.groups.size(); ++i)
            if (!plan.groups[i].retentionDays) {
                result.strError =
                    GroupPlace(i, plan.groups[i].name) +
                    ": retention_days is missing (it may be left out only when the storage "
                    "gives arrays)";
                return result;
            }
    }
    result.plan = std::move(plan);
    return result;
}
