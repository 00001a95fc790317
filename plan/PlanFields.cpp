#include "PlanFields.h"

#include "SelectionNames.h"
#include "TextHelpers.h"

const PlanField* FindPlanField(PlanObject object, std::string_view key) {
    for (const PlanField& field : kPlanFields)
        if (field.object == object && field.key == key) return &field;
    return nullptr;
}

const PlanObjectInfo& PlanObjectOf(PlanObject object) {
    for (const PlanObjectInfo& info : kPlanObjects)
        if (info.object == object) return info;
    return kPlanObjects.front();  // every object has its entry
}

const PlanFamilyInfo& PlanFamilyOf(PlanFamily family) {
    for (const PlanFamilyInfo& info : kPlanFamilies)
        if (info.family == family) return info;
    return kPlanFamilies.front();  // every family has its entry
}

std::string_view PlanKindName(PlanKind kind) {
    switch (kind) {
        case PlanKind::Text:
            return "text";
        case PlanKind::Selection:
            return "selection";
        case PlanKind::Integer:
            return "integer";
        case PlanKind::Thousandths:
            return "thousandths";
    }
    return {};
}

std::string_view PlanPresenceName(PlanPresence presence) {
    switch (presence) {
        case PlanPresence::Default:
            return "default";
        case PlanPresence::Optional:
            return "optional";
        case PlanPresence::Required:
            return "required";
    }
    return {};
}

int PlanChoiceCount(PlanChoices choices) {
    switch (choices) {
        case PlanChoices::None:
            return 0;
        case PlanChoices::Standards:
            return kVideoStandardCount;
        case PlanChoices::Codecs:
            return kVideoCodecCount;
        case PlanChoices::Resolutions:
            return kResolutionCount;
        case PlanChoices::Qualities:
            return kQualityGradeCount;
        case PlanChoices::RaidLevels:
            return kRaidLevelCount;
    }
    return 0;
}

std::string_view PlanChoiceName(PlanChoices choices, int nIndex, int nDependency) {
    if (nIndex < 0 || nIndex >= PlanChoiceCount(choices)) return {};
    const auto i = static_cast<std::size_t>(nIndex);
    switch (choices) {
        case PlanChoices::None:
            return {};
        case PlanChoices::Standards:
            return DisplayText(kVideoStandards[i]);
        case PlanChoices::Codecs:
            return DisplayText(kVideoCodecs[i]);
        case PlanChoices::Resolutions:
            return ResolutionShortName(kVideoStandards[static_cast<std::size_t>(nDependency)],
                                       nIndex);
        case PlanChoices::Qualities:
            return QualityName(kQualityGrades[i]);
        case PlanChoices::RaidLevels:
            return RaidName(static_cast<RaidLevel>(nIndex));
    }
    return {};
}

std::string PlanValueText(const PlanField& field, std::int64_t nValue, int nDependency) {
    switch (field.kind) {
        case PlanKind::Selection:
            return std::string(
                PlanChoiceName(field.choices, static_cast<int>(nValue), nDependency));
        case PlanKind::Thousandths:
            return ThousandthsText(nValue);
        case PlanKind::Text:
        case PlanKind::Integer:
            break;
    }
    return std::to_string(nValue);
}

const PlanField* PlanDependency(const PlanField& field) {
    return field.dependsOn.empty() ? nullptr : FindPlanField(field.object, field.dependsOn);
}
