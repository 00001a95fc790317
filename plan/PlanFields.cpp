/*
 * Looks up the tables that describe a plan's fields and turns their entries and values into text.
 * The lookups walk constant tables and hand out pointers or references into them, so callers own
 * nothing. A selection's value is an index into the list its field names: PlanValueText passes it
 * to PlanChoiceName, which checks it against PlanChoiceCount. A resolution's name also needs the
 * index of a video standard, which the caller passes as nDependency.
 */
#include "PlanFields.h"

#include "SelectionNames.h"
#include "TextHelpers.h"

// Matches on the object as well as the key, since the same key may belong to more than one object;
// an unknown key gives null.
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
        case PlanKind::Time:
            return "time";
        case PlanKind::Days:
            return "days";
        case PlanKind::Segments:
            return "segments";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new kind is not handled.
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
        case PlanChoices::RecordKinds:
            return kRecordKindCount;
    }
    return 0;
}

std::string_view PlanChoiceName(PlanChoices choices, int nIndex, int nDependency) {
    // Checked before the cast to an unsigned index, where -1 would become a huge number. None has
    // a count of 0, so it always ends here.
    if (nIndex < 0 || nIndex >= PlanChoiceCount(choices)) return {};
    const auto i = static_cast<std::size_t>(nIndex);
    switch (choices) {
        case PlanChoices::None:
            return {};
        case PlanChoices::Standards:
            return DisplayText(kVideoStandards[i]);
        case PlanChoices::Codecs:
            return DisplayText(kVideoCodecs[i]);
        // Only this case reads nDependency, and without a range check: it must be a valid index
        // into kVideoStandards.
        case PlanChoices::Resolutions:
            return ResolutionShortName(kVideoStandards[static_cast<std::size_t>(nDependency)],
                                       nIndex);
        case PlanChoices::Qualities:
            return QualityName(kQualityGrades[i]);
        case PlanChoices::RaidLevels:
            return RaidName(static_cast<RaidLevel>(nIndex));
        case PlanChoices::RecordKinds:
            return RecordKindName(static_cast<RecordKind>(nIndex));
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
        case PlanKind::Time:
            return TimeOfDayText(static_cast<std::int32_t>(nValue));
        case PlanKind::Days: {
            if (nValue == kAllDays) return "all";
            std::string text;
            // Bit d stands for day d: 5 is binary 101, so it gives the names of days 0 and 2 with
            // a comma between. A value of 0 gives an empty text.
            for (std::int32_t d = 0; d < kDaysPerWeek; ++d)
                if ((nValue >> d) & 1) text += (text.empty() ? "" : ", ") + std::string(DayName(d));
            return text;
        }
        case PlanKind::Text:
        case PlanKind::Integer:
        case PlanKind::Segments:
            break;
    }
    return std::to_string(nValue);
}

// Fills in the digits around the colon left at position 2: 510 minutes is 8 hours and 30 minutes,
// so "08:30", and 1440 gives "24:00". The minute must not be negative, and the hour must stay
// below 100 to fit two digits.
std::string TimeOfDayText(std::int32_t nMinute) {
    std::string text(5, ':');
    const std::int32_t nHour = nMinute / 60, nOfHour = nMinute % 60;
    text[0] = static_cast<char>('0' + nHour / 10);
    text[1] = static_cast<char>('0' + nHour % 10);
    text[3] = static_cast<char>('0' + nOfHour / 10);
    text[4] = static_cast<char>('0' + nOfHour % 10);
    return text;
}

const PlanField* PlanDependency(const PlanField& field) {
    // The field depended on is looked for within the same object; null means there is no
    // dependency or no such key.
    return field.dependsOn.empty() ? nullptr : FindPlanField(field.object, field.dependsOn);
}
