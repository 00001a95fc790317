#include "WebApi.h"

#include <cstdio>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "EstimateText.h"
#include "MultiLanguage.h"
#include "PlanDocument.h"
#include "ProfileString.h"
#include "SelectionNames.h"
#include "ShippedLanguages.h"
#include "StorageEstimate.h"
#include "VideoCatalogues.h"
#include "WebPageLanguageKeys.h"

using nlohmann::json;

namespace {

// The last answer; the page copies it into a JavaScript string before its next call.
std::string g_strAnswer;

const char* Answer(const json& value) {
    g_strAnswer = value.dump();
    return g_strAnswer.c_str();
}

const char* Refusal(const std::string& strMessage) {
    return Answer(json{{"error", strMessage}});
}

json ParseRequest(const char* pszRequest) {
    if (pszRequest == nullptr || *pszRequest == '\0') return json::object();
    json request = json::parse(pszRequest);
    if (!request.is_object()) throw std::invalid_argument("the request is not a JSON object");
    return request;
}

// Runs one call, turning any exception into a refusal so that nothing escapes into JavaScript.
template <typename Call>
const char* Guarded(const char* pszRequest, Call call) {
    try {
        return call(ParseRequest(pszRequest));
    } catch (const json::exception& e) {
        return Refusal(std::string("bad request: ") + e.what());
    } catch (const std::exception& e) {
        return Refusal(e.what());
    }
}

std::string Decimal(long long n) {
    return std::to_string(n);
}

bool IsShipped(const std::string& strName) {
    for (std::string_view name : kShippedLanguages)
        if (name == strName) return true;
    return false;
}

std::string LanguageFile(std::string_view name) {
    return std::string(kLanguageFolder) + std::string(name) + ".lang";
}

// A language file's own entry, read as the desktop reads every text.
std::string FileText(const std::string& strFile, const char* pszKey) {
    char szText[300] = {};
    GetPrivateProfileStringA("String", pszKey, "", szText, sizeof szText, strFile.c_str());
    return szText;
}

std::string Translated(std::string_view key) {
    return std::string(CMultiLanguage::Translate(CString(std::string(key).c_str())).view());
}

json StandardCatalogue(VideoStandard standard) {
    json resolutions = json::array();
    for (const CString& name : Resolutions(standard)) resolutions.push_back(name.view());
    json frameRates = json::array();
    for (int i = 0; i < FrameRateCount(standard); ++i) frameRates.push_back(Decimal(FrameRateAt(i)));
    return {{"index", Decimal(static_cast<int>(standard))},
            {"name", DisplayText(standard)},
            {"highest_fps", Decimal(HighestFrameRate(standard))},
            {"resolutions", resolutions},
            {"frame_rates", frameRates}};
}

json RowCells(const PlanTableRow& row) {
    return json::array({row.strName, row.strCameras, row.strStreamKbps, row.strMbps, row.strPerDay,
                        row.strRetentionDays, row.strTotal});
}

json OptionalDecimal(const std::optional<std::int32_t>& value) {
    return value ? json(Decimal(*value)) : json(nullptr);
}

// "8.123" for 8,123 thousandths, "8" for 8,000: the shortest text of the exact value.
std::string DiskTbText(std::int64_t llMilliTB) {
    std::string text = std::to_string(llMilliTB / 1000);
    std::int64_t llFraction = llMilliTB % 1000;
    if (llFraction == 0) return text;
    std::string digits = std::to_string(1000 + llFraction).substr(1);
    while (digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

// The plan's fields as texts, for the page's form: what the fields show after an import.
json PlanForm(const SitePlan& plan) {
    json cameras = json::array();
    for (const CameraGroup& g : plan.groups) {
        json c = {{"name", g.name ? json(*g.name) : json(nullptr)},
                  {"count", Decimal(g.nCount)},
                  {"hours_per_day", Decimal(g.nHoursPerDay)},
                  {"event_percent", Decimal(g.nEventPercent)},
                  {"audio_kbps", Decimal(g.nAudioKbps)},
                  {"retention_days", OptionalDecimal(g.retentionDays)},
                  {"bitrate_kbps", nullptr}};
        if (g.selections) {
            const CameraSelections& s = *g.selections;
            c["standard"] = DisplayText(s.standard);
            c["codec"] = DisplayText(s.codec);
            c["resolution"] = ResolutionShortName(s.standard, s.nResolution);
            c["quality"] = QualityName(s.quality);
            c["fps"] = Decimal(s.nFps);
            c["igap"] = Decimal(s.nIGap);
        } else {
            c["bitrate_kbps"] = Decimal(g.nBitrateKbps);
        }
        cameras.push_back(std::move(c));
    }
    json storage = nullptr;
    if (plan.storage) {
        const PlanStorage& s = *plan.storage;
        storage = {{"disk_tb", DiskTbText(s.llDiskMilliTB)},
                   {"raid", RaidName(s.raid)},
                   {"disks_per_array", Decimal(s.nDisksPerArray)},
                   {"hot_spares", Decimal(s.nHotSpares)},
                   {"fill_percent", Decimal(s.nFillPercent)},
                   {"arrays", OptionalDecimal(s.arrays)}};
    }
    return {{"cameras", cameras}, {"storage", storage}};
}

}  // namespace

extern "C" {

const char* quorvex_catalogues(const char* pszRequest) {
    return Guarded(pszRequest, [](const json&) {
        json standards = json::array();
        for (VideoStandard s : kVideoStandards) standards.push_back(StandardCatalogue(s));
        json codecs = json::array();
        for (VideoCodec c : kVideoCodecs)
            codecs.push_back({{"index", Decimal(static_cast<int>(c))}, {"name", DisplayText(c)}});
        json qualities = json::array();
        for (QualityGrade q : kQualityGrades)
            qualities.push_back({{"index", Decimal(static_cast<int>(q))},
                                 {"key", LanguageKey(q)},
                                 {"text", Translated(LanguageKey(q))}});
        json intervals = json::array();
        for (int n : kIFrameIntervals) intervals.push_back(Decimal(n));
        // The window's labels of the five duration lists, in the order of an index list.
        constexpr std::array<std::string_view, kDurationUnitCount> kDurationKeys{
            "Quorvex.Year", "Quorvex.Month", "Quorvex.Day", "Quorvex.Hour", "Quorvex.Min"};
        json durations = json::array();
        for (int i = 0; i < kDurationUnitCount; ++i)
            durations.push_back({{"key", kDurationKeys[i]},
                                 {"text", Translated(kDurationKeys[i])},
                                 {"highest", Decimal(kDurationMaxima[i])}});
        return Answer({{"standards", standards},
                       {"codecs", codecs},
                       {"qualities", qualities},
                       {"igaps", intervals},
                       {"durations", durations}});
    });
}

const char* quorvex_estimate(const char* pszRequest) {
    return Guarded(pszRequest, [](const json& request) {
        const auto it = request.find("indices");
        if (it == request.end()) return Refusal("the request gives no \"indices\"");
        std::string strList;
        if (it->is_string()) {
            strList = it->get<std::string>();
        } else if (it->is_array()) {
            // Each element as written, so that the list reader refuses a fraction or a text
            // with the message it gives for the same input on the command line.
            for (std::size_t i = 0; i < it->size(); ++i) {
                if (i > 0) strList += ',';
                strList += (*it)[i].dump();
            }
        } else {
            return Refusal("\"indices\" must be a text or an array of integers");
        }
        if (strList.size() > kMaxIndexListLength)
            return Refusal("longer than " + std::to_string(kMaxIndexListLength) + " characters");
        EstimateRequest estimateRequest;
        std::string strReason;
        if (!ParseIndexList(strList, estimateRequest, strReason) ||
            !CheckIndices(estimateRequest, strReason))
            return Refusal(strReason);
        const StorageEstimate e = CalculateStorage(estimateRequest);
        return Answer({{"seconds", Decimal(e.nSeconds)},
                       {"kbps", Decimal(e.nKbps)},
                       {"kb_per_second", std::to_string(e.ullKBPerSec)},
                       {"total_kb", std::to_string(e.ullTotalKB)},
                       {"figure", e.strSpace.view()},
                       {"unit", e.strUnit.view()}});
    });
}

const char* quorvex_languages(const char* pszRequest) {
    return Guarded(pszRequest, [](const json&) {
        json languages = json::array();
        for (std::string_view name : kShippedLanguages) {
            const std::string strFile = LanguageFile(name);
            languages.push_back({{"name", name},
                                 {"title", FileText(strFile, "QuorvexWeb.LanguageName")},
                                 {"tags", FileText(strFile, "QuorvexWeb.LanguageTags")}});
        }
        std::string strActive(CMultiLanguage::s_strLanguageFile.view());
        return Answer({{"languages", languages},
                       {"active_file", strActive},
                       {"checked_keys", kCheckedLanguageKeys}});
    });
}

const char* quorvex_set_language(const char* pszRequest) {
    return Guarded(pszRequest, [](const json& request) {
        const std::string strName = request.value("language", std::string());
        if (!IsShipped(strName)) return Refusal("\"" + strName + "\" is not a shipped language");
        // The desktop's road: Config.ini names the language file in the program's folder.
        const std::string strSettings = std::string(kLanguageFolder) + "Config.ini";
        std::FILE* file = std::fopen(strSettings.c_str(), "wb");
        if (file == nullptr) return Refusal("cannot write " + strSettings);
        const std::string strText = "[themes]\nSolution=" + strName + "\n";
        const bool bWritten = std::fwrite(strText.data(), 1, strText.size(), file) == strText.size();
        if (std::fclose(file) != 0 || !bWritten) return Refusal("cannot write " + strSettings);
        CMultiLanguage::InitLanguage(std::string(kLanguageFolder).c_str());
        return Answer({{"language", strName},
                       {"file", std::string(CMultiLanguage::s_strLanguageFile.view())}});
    });
}

const char* quorvex_translate(const char* pszRequest) {
    return Guarded(pszRequest, [](const json& request) {
        json texts = json::object();
        for (const json& key : request.value("keys", json::array()))
            texts[key.get<std::string>()] = Translated(key.get<std::string>());
        return Answer({{"texts", texts}});
    });
}

const char* quorvex_plan(const char* pszRequest) {
    return Guarded(pszRequest, [](const json& request) {
        const auto it = request.find("plan");
        if (it == request.end() || !it->is_string())
            return Refusal("the request gives no \"plan\" text");
        const bool bBinary = request.value("binary", false);
        const PlanReadResult read = ReadPlanJson(it->get_ref<const std::string&>());
        if (!read.plan) return Refusal(read.strError);
        const SitePlan& plan = *read.plan;
        const PlanFigures figures = ComputePlan(plan);
        const PlanTable table = MakePlanTable(plan, figures, bBinary);

        json rows = json::array();
        for (const PlanTableRow& row : table.rows) rows.push_back(RowCells(row));
        json storageLines = json::array();
        for (const PlanTableLine& line : table.storage)
            storageLines.push_back(json::array({line.strLabel, line.strValue}));
        json groups = json::array();
        for (const GroupFigures& g : figures.groups)
            groups.push_back({{"bytes_per_day", FormatPlanInteger(g.bytesPerDay)},
                              {"bytes", g.bytes ? json(FormatPlanInteger(*g.bytes)) : json(nullptr)}});
        return Answer({{"table",
                        {{"headers", table.headers},
                         {"rows", rows},
                         {"total", RowCells(table.total)},
                         {"storage", storageLines}}},
                       {"text", WritePlanTable(table)},
                       {"json", WritePlanFiguresJson(plan, figures)},
                       {"csv", WritePlanFiguresCsv(plan, figures)},
                       {"canonical", WritePlanJson(plan)},
                       {"groups", groups},
                       {"form", PlanForm(plan)}});
    });
}

const char* quorvex_plan_example(const char* pszRequest) {
    return Guarded(pszRequest, [](const json&) {
        return Answer({{"plan", std::string(ExamplePlanJson())}});
    });
}

}  // extern "C"
