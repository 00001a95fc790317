#include "WebApi.h"

#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EstimateText.h"
#include "JsonText.h"
#include "MultiLanguage.h"
#include "PlanDocument.h"
#include "PlanFields.h"
#include "Platform.h"
#include "ProfileString.h"
#include "RequestReader.h"
#include "SelectionNames.h"
#include "ShippedLanguages.h"
#include "StorageEstimate.h"
#include "TextHelpers.h"
#include "VideoCatalogues.h"
#include "WebPageLanguageKeys.h"

namespace {

// The last answer; the page copies it into a JavaScript string before its next call.
std::string g_strAnswer;

// Takes the answer's text rather than copying it: a large plan's answer is a hundred megabytes.
const char* Answer(CJsonText&& out) {
    g_strAnswer = std::move(out).Take();
    return g_strAnswer.c_str();
}

const char* Refusal(const std::string& strMessage) {
    CJsonText out;
    out.BeginObject().Member("error", strMessage).EndObject();
    return Answer(std::move(out));
}

// Runs one call, turning any exception into a refusal so that nothing escapes into JavaScript.
template <typename Call>
const char* Guarded(const char* pszRequest, Call call) {
    // The page has copied the last answer already: its memory goes back before this call's.
    std::string().swap(g_strAnswer);
    try {
        return call(ReadRequest(pszRequest == nullptr ? "" : pszRequest));
    } catch (const std::exception& e) {
        return Refusal(e.what());
    }
}

std::string Decimal(long long n) {
    return std::to_string(n);
}

bool IsShipped(const std::string& strName) {
    for (const ShippedLanguage& language : kShippedLanguages)
        if (language.name == strName) return true;
    return false;
}

std::string LanguageFile(std::string_view name) {
    return std::string(kLanguageFolder) + std::string(name) + ".lang";
}

// The language files, in memory where the desktop has them on disk, before any call reads one.
const bool g_bLanguageFilesPut = [] {
    for (const ShippedLanguage& language : kShippedLanguages)
        platform::PutMemoryFile(LanguageFile(language.name), std::string(language.bytes));
    return true;
}();

// A language file's own entry, read as the desktop reads every text.
std::string FileText(const std::string& strFile, const char* pszKey) {
    char szText[kLanguageTextBufferSize] = {};
    AfxGetPrivateProfileString("String", pszKey, "", szText, sizeof szText, strFile.c_str());
    return szText;
}

std::string Translated(std::string_view key) {
    return std::string(CMultiLanguage::Translate(CString(std::string(key).c_str())).view());
}

void WriteStandard(CJsonText& out, VideoStandard standard) {
    out.BeginObject()
        .Member("index", Decimal(static_cast<int>(standard)))
        .Member("name", DisplayText(standard))
        .Member("highest_fps", Decimal(HighestFrameRate(standard)));
    out.Key("resolutions").BeginArray();
    for (const CString& name : Resolutions(standard)) out.String(name.view());
    out.EndArray().Key("frame_rates").BeginArray();
    for (int i = 0; i < FrameRateCount(standard); ++i) out.String(Decimal(FrameRateAt(i)));
    out.EndArray().EndObject();
}

// An element of an index list as the user wrote it, for the list reader's messages.
std::string ElementText(const RequestValue& element) {
    switch (element.kind) {
        case RequestValue::Kind::Integer:
        case RequestValue::Kind::Number:
            return element.text;
        case RequestValue::Kind::String:
            return "\"" + element.text + "\"";
        case RequestValue::Kind::Boolean:
            return element.bValue ? "true" : "false";
        case RequestValue::Kind::Null:
            return "null";
        case RequestValue::Kind::List:
            break;
    }
    return "[...]";
}

void WriteRow(CJsonText& out, const PlanTableRow& row) {
    out.BeginArray()
        .String(row.strName)
        .String(row.strCameras)
        .String(row.strStreamKbps)
        .String(row.strMbps)
        .String(row.strPerDay)
        .String(row.strRetentionDays)
        .String(row.strTotal)
        .EndArray();
}

// Words of the table for the page to show in its language: a text without words as it is, words
// as {"key": ..., "args": [...]}, their arguments written the same way.
void WriteWords(CJsonText& out, const PlanWords& words) {
    if (words.key.empty()) {
        out.String(words.strText);
        return;
    }
    out.BeginObject().Member("key", words.key).Key("args").BeginArray();
    for (const PlanWords& arg : words.args) WriteWords(out, arg);
    out.EndArray().EndObject();
}

void WriteWordsOrNull(CJsonText& out, const PlanWords& words) {
    if (words.key.empty())
        out.Null();
    else
        WriteWords(out, words);
}

void WriteLayoutRow(CJsonText& out, const PlanLayoutRow& row) {
    out.BeginArray()
        .String(row.strMark)
        .String(row.strRaid)
        .String(row.strDisk)
        .String(row.strDisksPerArray)
        .String(row.strArrays)
        .String(row.strDisks)
        .String(row.strRaw)
        .String(row.strCapacity)
        .EndArray();
}

// A text of the table's, or null where there is none.
void WriteTextOrNull(CJsonText& out, std::string_view key, std::string_view text) {
    out.Key(key);
    if (text.empty())
        out.Null();
    else
        out.String(text);
}

// {"PAL": "25", "NTSC": "30"}: a bound for each choice of the selection it depends on.
void WriteBoundBy(CJsonText& out, std::string_view key, const PlanField& field,
                  std::int32_t (*bound)(int)) {
    out.Key(key);
    const PlanField* dependency = PlanDependency(field);
    if (bound == nullptr || dependency == nullptr) {
        out.Null();
        return;
    }
    out.BeginObject();
    for (int i = 0; i < PlanChoiceCount(dependency->choices); ++i)
        out.Member(PlanValueText(*dependency, i), PlanValueText(field, bound(i)));
    out.EndObject();
}

void WriteChoiceNames(CJsonText& out, const PlanField& field, int nDependency) {
    out.BeginArray();
    for (int i = 0; i < PlanChoiceCount(field.choices); ++i)
        out.String(PlanValueText(field, i, nDependency));
    out.EndArray();
}

// The plan's keys, for the page's forms and the plan it writes: where each key stands (under
// "cameras" or "storage"), its kind, its bounds and default as a plan writes them, the most
// values of a list, its choices (by the choice of the selection they depend on, for
// resolutions), the family of keys it belongs to or stands instead of, the value a new form
// starts with where a required key has one ("suggested"), and its label.
void WritePlanFields(CJsonText& out) {
    out.Key("plan_fields").BeginArray();
    for (const PlanField& field : kPlanFields) {
        out.BeginObject()
            .Member("object", PlanObjectOf(field.object).key)
            .Member("key", field.key)
            .Member("kind", PlanKindName(field.kind))
            .Member("presence", PlanPresenceName(field.presence));
        const bool bBounded = field.kind != PlanKind::Selection;
        WriteTextOrNull(out, "least", bBounded ? PlanValueText(field, field.nLeast) : "");
        WriteTextOrNull(out, "most", bBounded ? PlanValueText(field, field.nMost) : "");
        WriteBoundBy(out, "least_by", field, field.leastFor);
        WriteBoundBy(out, "most_by", field, field.mostFor);
        WriteTextOrNull(
            out, "default",
            field.presence == PlanPresence::Default ? PlanValueText(field, field.nDefault) : "");
        WriteTextOrNull(out, "suggested",
                        field.nSuggested != 0 ? PlanValueText(field, field.nSuggested) : "");
        WriteTextOrNull(
            out, "list",
            field.nMaxItems > 1 ? Decimal(static_cast<long long>(field.nMaxItems)) : "");
        out.Key("choices");
        const PlanField* dependency = PlanDependency(field);
        if (field.kind != PlanKind::Selection) {
            out.Null();
        } else if (dependency != nullptr && dependency->kind == PlanKind::Selection) {
            out.BeginObject();
            for (int i = 0; i < PlanChoiceCount(dependency->choices); ++i) {
                out.Key(PlanValueText(*dependency, i));
                WriteChoiceNames(out, field, i);
            }
            out.EndObject();
        } else {
            WriteChoiceNames(out, field, 0);
        }
        WriteTextOrNull(out, "depends_on", field.dependsOn);
        WriteTextOrNull(out, "family",
                        field.family == PlanFamily::None ? "" : PlanFamilyOf(field.family).name);
        WriteTextOrNull(
            out, "excludes",
            field.excludes == PlanFamily::None ? "" : PlanFamilyOf(field.excludes).name);
        WriteTextOrNull(out, "unless", field.unless);
        out.Member("label", field.label).EndObject();
    }
    out.EndArray();
}

// The parts of a plan's answer, which a request may name in "parts"; without it, all of them.
enum PlanPart : unsigned {
    kPartTable = 1u << 0,
    kPartText = 1u << 1,
    kPartJson = 1u << 2,
    kPartCsv = 1u << 3,
    kPartCanonical = 1u << 4,
    kPartGroups = 1u << 5,
};
constexpr std::array<std::pair<std::string_view, unsigned>, 6> kPlanParts{{
    {"table", kPartTable},
    {"text", kPartText},
    {"json", kPartJson},
    {"csv", kPartCsv},
    {"canonical", kPartCanonical},
    {"groups", kPartGroups},
}};

std::string PlanPartNames() {
    std::string strNames;
    for (const auto& [name, part] : kPlanParts) {
        if (!strNames.empty()) strNames += ", ";
        strNames += name;
    }
    return strNames;
}

// The parts the request asks for; throws std::invalid_argument naming the parts there are.
unsigned RequestedParts(const Request& request) {
    const auto it = request.find("parts");
    if (it == request.end()) {
        unsigned all = 0;
        for (const auto& [name, part] : kPlanParts) all |= part;
        return all;
    }
    if (it->second.kind != RequestValue::Kind::List)
        throw std::invalid_argument("\"parts\" must be a list of part names: " + PlanPartNames());
    unsigned parts = 0;
    for (const RequestValue& item : it->second.items) {
        unsigned found = 0;
        for (const auto& [name, part] : kPlanParts)
            if (item.kind == RequestValue::Kind::String && item.text == name) found = part;
        if (found == 0)
            throw std::invalid_argument(ElementText(item) +
                                        " is not a part of a plan's answer: " + PlanPartNames());
        parts |= found;
    }
    return parts;
}

void WriteTable(CJsonText& out, const PlanTable& table) {
    out.Key("table").BeginObject().Key("headers").BeginArray();
    for (const std::string& header : table.headers) out.String(header);
    out.EndArray().Key("header_words").BeginArray();
    for (const PlanWords& words : table.headerWords) WriteWords(out, words);
    out.EndArray().Key("rows").BeginArray();
    for (const PlanTableRow& row : table.rows) WriteRow(out, row);
    out.EndArray().Key("total");
    WriteRow(out, table.total);
    out.Member("total_key", table.totalKey);
    // Each line: its label and value as the command line prints them, the label's language key
    // and the value's words (null for a figure).
    out.Key("storage").BeginArray();
    for (const PlanTableLine& line : table.storage) {
        out.BeginArray().String(line.strLabel).String(line.strValue).String(line.labelKey);
        WriteWordsOrNull(out, line.valueWords);
        out.EndArray();
    }
    out.EndArray().Key("layouts").BeginObject().Key("headers");
    WriteLayoutRow(out, table.layoutHeaders);
    out.Key("header_words").BeginArray();
    if (!table.layouts.empty())
        for (const PlanWords& words : table.layoutHeaderWords) WriteWords(out, words);
    out.EndArray().Key("rows").BeginArray();
    for (const PlanLayoutRow& row : table.layouts) WriteLayoutRow(out, row);
    out.EndArray().Key("raid_words").BeginArray();
    for (const PlanLayoutRow& row : table.layouts) WriteWords(out, row.raidWords);
    out.EndArray().Member("more", Decimal(static_cast<long long>(table.nMoreLayouts)));
    out.EndObject().EndObject();
}

void WriteGroups(CJsonText& out, const PlanFigures& figures) {
    out.Key("groups").BeginArray();
    for (const GroupFigures& g : figures.groups) {
        out.BeginObject().Member("bytes_per_day", FormatPlanInteger(g.bytesPerDay)).Key("bytes");
        if (g.bytes)
            out.String(FormatPlanInteger(*g.bytes));
        else
            out.Null();
        out.EndObject();
    }
    out.EndArray();
}

}  // namespace

extern "C" {

const char* quorvex_catalogues(const char* pszRequest) {
    return Guarded(pszRequest, [](const Request&) {
        CJsonText out;
        out.BeginObject().Key("standards").BeginArray();
        for (VideoStandard s : kVideoStandards) WriteStandard(out, s);
        out.EndArray().Key("codecs").BeginArray();
        for (VideoCodec c : kVideoCodecs)
            out.BeginObject()
                .Member("index", Decimal(static_cast<int>(c)))
                .Member("name", DisplayText(c))
                .EndObject();
        out.EndArray().Key("qualities").BeginArray();
        for (QualityGrade q : kQualityGrades)
            out.BeginObject()
                .Member("index", Decimal(static_cast<int>(q)))
                .Member("key", LanguageKey(q))
                .Member("text", Translated(LanguageKey(q)))
                .EndObject();
        out.EndArray().Key("igaps").BeginArray();
        for (int n : kIFrameIntervals) out.String(Decimal(n));
        // The window's labels of the five duration lists, in the order of an index list.
        constexpr std::array<std::string_view, kDurationUnitCount> kDurationKeys{
            "Quorvex.Year", "Quorvex.Month", "Quorvex.Day", "Quorvex.Hour", "Quorvex.Min"};
        out.EndArray().Key("durations").BeginArray();
        for (int i = 0; i < kDurationUnitCount; ++i)
            out.BeginObject()
                .Member("key", kDurationKeys[i])
                .Member("text", Translated(kDurationKeys[i]))
                .Member("highest", Decimal(kDurationMaxima[i]))
                .EndObject();
        out.EndArray();
        WritePlanFields(out);
        out.EndObject();
        return Answer(std::move(out));
    });
}

const char* quorvex_estimate(const char* pszRequest) {
    return Guarded(pszRequest, [](const Request& request) {
        std::string strList;
        if (const RequestValue* text = FindMember(request, "indices", RequestValue::Kind::String)) {
            strList = text->text;
        } else if (const RequestValue* list =
                       FindMember(request, "indices", RequestValue::Kind::List)) {
            // Each element as written, so that the list reader refuses a fraction or a text
            // with the message it gives for the same input on the command line.
            for (std::size_t i = 0; i < list->items.size(); ++i) {
                if (i > 0) strList += ',';
                strList += ElementText(list->items[i]);
            }
        } else if (request.count("indices") == 0) {
            return Refusal("the request gives no \"indices\"");
        } else {
            return Refusal("\"indices\" must be a text or an array of integers");
        }
        if (strList.size() > kMaxIndexListLength)
            return Refusal("longer than " + std::to_string(kMaxIndexListLength) + " bytes");
        EstimateRequest estimateRequest;
        std::string strReason;
        if (!ParseIndexList(strList, estimateRequest, strReason) ||
            !CheckIndices(estimateRequest, strReason))
            return Refusal(strReason);
        const StorageEstimate e = CalculateStorage(estimateRequest);
        CJsonText out;
        out.BeginObject()
            .Member("seconds", Decimal(e.nSeconds))
            .Member("kbps", Decimal(e.nKbps))
            .Member("kb_per_second", std::to_string(e.ullKBPerSec))
            .Member("total_kb", std::to_string(e.ullTotalKB))
            .Member("figure", e.strSpace.view())
            .Member("unit", e.strUnit.view())
            .EndObject();
        return Answer(std::move(out));
    });
}

const char* quorvex_languages(const char* pszRequest) {
    return Guarded(pszRequest, [](const Request&) {
        CJsonText out;
        out.BeginObject().Key("languages").BeginArray();
        for (const ShippedLanguage& language : kShippedLanguages) {
            const std::string strFile = LanguageFile(language.name);
            out.BeginObject()
                .Member("name", language.name)
                .Member("title", FileText(strFile, "QuorvexWeb.LanguageName"))
                .Member("tags", FileText(strFile, "QuorvexWeb.LanguageTags"))
                .EndObject();
        }
        out.EndArray()
            .Member("active_file", CMultiLanguage::s_strLanguageFile.view())
            .Key("checked_keys")
            .BeginArray();
        for (std::string_view key : kCheckedLanguageKeys) out.String(key);
        out.EndArray().EndObject();
        return Answer(std::move(out));
    });
}

const char* quorvex_set_language(const char* pszRequest) {
    return Guarded(pszRequest, [](const Request& request) {
        const RequestValue* language = FindMember(request, "language", RequestValue::Kind::String);
        const std::string strName = language != nullptr ? language->text : std::string();
        if (!IsShipped(strName)) return Refusal(QuotedText(strName) + " is not a shipped language");
        // The desktop's road: Config.ini names the language file in the program's folder.
        platform::PutMemoryFile(std::string(kLanguageFolder) + "Config.ini",
                                "[themes]\nSolution=" + strName + "\n");
        CMultiLanguage::InitLanguage(std::string(kLanguageFolder).c_str());
        CJsonText out;
        out.BeginObject()
            .Member("language", strName)
            .Member("file", CMultiLanguage::s_strLanguageFile.view())
            .EndObject();
        return Answer(std::move(out));
    });
}

const char* quorvex_translate(const char* pszRequest) {
    return Guarded(pszRequest, [](const Request& request) {
        CJsonText out;
        out.BeginObject().Key("texts").BeginObject();
        if (const RequestValue* keys = FindMember(request, "keys", RequestValue::Kind::List)) {
            for (const RequestValue& key : keys->items)
                if (key.kind == RequestValue::Kind::String)
                    out.Member(key.text, Translated(key.text));
        }
        out.EndObject().EndObject();
        return Answer(std::move(out));
    });
}

const char* quorvex_plan(const char* pszRequest) {
    return Guarded(pszRequest, [](Request request) {
        const unsigned parts = RequestedParts(request);
        const auto text = request.find("plan");
        if (text == request.end() || text->second.kind != RequestValue::Kind::String)
            return Refusal("the request gives no \"plan\" text");
        const RequestValue* binary = FindMember(request, "binary", RequestValue::Kind::Boolean);
        const bool bBinary = binary != nullptr && binary->bValue;
        // The plan's text goes once read: the largest plan's is forty megabytes.
        const PlanReadResult read = ReadPlanJson(std::string(std::move(text->second.text)));
        if (!read.plan) return Refusal(read.strError);
        const SitePlan& plan = *read.plan;
        const PlanFigures figures = ComputePlan(plan);

        // The canonical plan and the table serve both writings below; the other outputs are
        // made in each, one statement each, so that no two of the large ones are held at once.
        const std::string strCanonical = parts & kPartCanonical ? WritePlanJson(plan) : "";
        std::optional<PlanTable> table;
        if (parts & (kPartTable | kPartText)) table = MakePlanTable(plan, figures, bBinary);
        const auto write = [&](CJsonText& out) {
            out.BeginObject();
            if (parts & kPartTable) WriteTable(out, *table);
            if (parts & kPartText) out.Member("text", WritePlanTable(*table));
            if (parts & kPartJson) out.Member("json", WritePlanFiguresJson(plan, figures));
            if (parts & kPartCsv) out.Member("csv", WritePlanFiguresCsv(plan, figures));
            if (parts & kPartCanonical) out.Member("canonical", strCanonical);
            if (parts & kPartGroups) WriteGroups(out, figures);
            out.EndObject();
        };
        // Counted first, then written into a text of its exact size.
        CJsonText counter = CJsonText::Counter();
        write(counter);
        CJsonText out;
        out.Reserve(counter.Size());
        write(out);
        return Answer(std::move(out));
    });
}

const char* quorvex_plan_example(const char* pszRequest) {
    return Guarded(pszRequest, [](const Request&) {
        CJsonText out;
        out.BeginObject().Member("plan", ExamplePlanJson()).EndObject();
        return Answer(std::move(out));
    });
}

}  // extern "C"
