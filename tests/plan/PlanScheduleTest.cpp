// Weekly timetables in a plan: what is refused and how it is named, the canonical form, and the
// figures in every form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanDocument.h"
#include "PlanRefusals.h"

namespace {

// A group with a timetable around the segments given.
std::string Plan(const std::string& segments, const std::string& more = "",
                 const std::string& storage = "null") {
    // The pieces are joined as raw text, so the caller supplies the punctuation. What goes in
    // "more" lands after the closing bracket of the list but still inside the group, and so has to
    // start with a comma, as in `, "hours_per_day": 12`. Empty segments give `[]`, the empty-list
    // case. Because retention_days is fixed at 10 here, a case about a group without it has to
    // spell out its whole plan.
    return R"({"cameras": [{"bitrate_kbps": 1000, "retention_days": 10, "schedule": [)" + segments +
           "]" + more + R"(}], "storage": )" + storage + "}";
}

std::string Repeated(const std::string& piece, int n) {
    std::string text;
    // The separator goes before each piece but the first, so the text has no comma at either end
    // and fits between brackets as it is; n = 0 gives an empty text. The parentheses matter: +
    // binds tighter than ?:, so without them every copy after the first would add a bare comma and
    // no piece.
    for (int i = 0; i < n; ++i) text += (i > 0 ? ", " : "") + piece;
    return text;
}

// Messages are compared whole, so a change of wording in the reader has to be made here too.
// Groups and segments are counted from 0 in them: schedule[1] is the second segment.
TEST(PlanSchedule, RefusalsNameTheKeysThePlaceAndTheDay) {
    // With no from or to this fills both weekend days, and it shares no day with the weekday
    // segment below. The two can therefore stand in one plan without clashing, which leaves a
    // third segment as the only source of an overlap.
    const std::string events = R"({"on": "sat-sun", "record": "events", "event_percent": 20})";
    // No record is given, so the segment counts as continuous. That is why a plan holding it alone
    // is refused event_retention_days for want of an events segment, while one holding only the
    // weekend segment is refused for the opposite reason.
    const std::string daytime = R"({"on": "mon-fri", "from": "07:00", "to": "19:00"})";
    // Limits are tried one step past: 65 segments against 64, 24:01 against 24:00, 0 percent
    // against 1, 3651 days against 3650. The 65 segments are also identical and so overlap, yet
    // the count is what must be reported. In the second overlap case, sat-mon until 07:01 clashes
    // with segment 0 on sat and with segment 2's other neighbour, segment 1, for one minute on
    // mon; the earlier segment is the one named.
    const RefusalCase cases[] = {
        // a timetable or hours a day, never both
        {Plan(daytime, R"(, "hours_per_day": 12)"),
         "cameras[0]: schedule and hours_per_day exclude each other: a group records by its "
         "weekly timetable or by its hours a day, not both"},
        {Plan(daytime, R"(, "event_percent": 50)"),
         "cameras[0]: schedule and event_percent exclude each other: a group records by its "
         "weekly timetable or by its hours a day, not both"},
        // the list itself
        {Plan(""), "cameras[0]: schedule is an empty list: a timetable has at least one segment"},
        {Plan(Repeated(R"({"on": "mon", "from": "00:00", "to": "00:01"})", 65)),
         "cameras[0]: schedule has more than 64 segments"},
        {R"({"cameras": [{"bitrate_kbps": 1, "retention_days": 1, "schedule": 5}]})",
         "cameras[0]: schedule must be a list of segments, not 5"},
        {Plan(daytime + R"(, "mon")"), "cameras[0]: schedule[1] must be an object, not \"mon\""},
        {Plan(daytime + R"(, {"form": "07:00"})"),
         "cameras[0]: schedule[1]: unknown key \"form\"; did you mean from?"},
        {Plan(R"({"to": "07:00", "to": "08:00"})"), "cameras[0]: schedule[0]: to is given twice"},
        // days
        {Plan(R"({"on": "mon-fry"})"),
         "cameras[0]: schedule[0]: on \"mon-fry\" is not \"all\", a day (mon, tue, wed, thu, fri, "
         "sat, sun) or a range of them such as \"mon-fri\""},
        {Plan(R"({"on": ["mon-wed", "TUE"]})"), "cameras[0]: schedule[0]: on names tue twice"},
        {Plan(R"({"on": ["sat-mon", "sun"]})"), "cameras[0]: schedule[0]: on names sun twice"},
        {Plan(R"({"on": ["mon", "all"]})"),
         "cameras[0]: schedule[0]: on[1]: \"all\" is not taken in a list; give the days"},
        {Plan(R"({"on": []})"), "cameras[0]: schedule[0]: on is an empty list"},
        {Plan(R"({"on": [1]})"), "cameras[0]: schedule[0]: on[0] must be a text, not 1"},
        // times
        {Plan(R"({"from": "7:00"})"),
         "cameras[0]: schedule[0]: from \"7:00\" is not a time of day \"HH:MM\" from 00:00 to "
         "24:00"},
        {Plan(R"({"to": "12:60"})"),
         "cameras[0]: schedule[0]: to \"12:60\" is not a time of day \"HH:MM\" from 00:00 to "
         "24:00"},
        {Plan(R"({"to": "24:01"})"),
         "cameras[0]: schedule[0]: to \"24:01\" is not a time of day \"HH:MM\" from 00:00 to "
         "24:00"},
        {Plan(R"({"from": "24:00"})"), "cameras[0]: schedule[0]: from 24:00 is only an end (to)"},
        {Plan(R"({"to": "00:00"})"), "cameras[0]: schedule[0]: to 00:00 is only a start (from)"},
        {Plan(R"({"from": "19:00", "to": "07:00"})"),
         "cameras[0]: schedule[0]: from 19:00 is not before to 07:00 (a segment past midnight is "
         "two segments)"},
        {Plan(R"({"from": "12:00", "to": "12:00"})"),
         "cameras[0]: schedule[0]: from 12:00 is not before to 12:00 (a segment past midnight is "
         "two segments)"},
        // how it records
        {Plan(R"({"record": "motion"})"),
         "cameras[0]: schedule[0]: record \"motion\" is not continuous or events"},
        {Plan(R"({"record": "events"})"),
         "cameras[0]: schedule[0]: event_percent is missing (events record for a share of the "
         "segment, 1 to 100)"},
        {Plan(R"({"event_percent": 20})"),
         "cameras[0]: schedule[0]: event_percent is given for continuous recording; it takes "
         "record \"events\""},
        {Plan(R"({"record": "events", "event_percent": 0})"),
         "cameras[0]: schedule[0]: event_percent 0 is below 1"},
        // overlaps, by both places and the first day they share
        {Plan(daytime + R"(, {"on": "fri", "from": "18:59", "to": "20:00"})"),
         "cameras[0]: schedule[0] and schedule[1] overlap on fri"},
        {Plan(events + ", " + daytime + R"(, {"on": "sat-mon", "to": "07:01"})"),
         "cameras[0]: schedule[0] and schedule[2] overlap on sat"},
        {Plan(daytime + ", " + events + R"(, {"on": "mon", "to": "07:01"})"),
         "cameras[0]: schedule[0] and schedule[2] overlap on mon"},
        // events kept apart
        {R"({"cameras": [{"bitrate_kbps": 1, "retention_days": 1, "event_retention_days": 9}]})",
         "cameras[0]: event_retention_days needs a schedule that records events (a group without "
         "one keeps all its video retention_days)"},
        {Plan(daytime, R"(, "event_retention_days": 30)"),
         "cameras[0]: event_retention_days needs a segment of the schedule that records events"},
        {Plan(events, R"(, "event_retention_days": 30)"),
         "cameras[0]: event_retention_days is refused when the schedule records only events: "
         "they are kept retention_days"},
        {R"({"cameras": [{"bitrate_kbps": 1, "event_retention_days": 9, "schedule": [)" + daytime +
             ", " + events + R"(]}], "storage": {"disk_tb": 8, "arrays": 1}})",
         "cameras[0]: event_retention_days needs retention_days, the days continuous video is "
         "kept"},
        {Plan(daytime + ", " + events, R"(, "event_retention_days": 3651)"),
         "cameras[0]: event_retention_days 3651 is above 3650"},
    };
    // The helper uses EXPECT checks, which do not end the test, so one run lists every refusal
    // that differs.
    ExpectRefusals(cases);
}

// The accepted side of the overlap rule: a segment's end is not part of it. Ending at 12:00 and
// starting at 12:00 share no minute, whereas 18:59 against an end of 19:00 shares one and is
// refused above.
TEST(PlanSchedule, SegmentsThatTouchOrNameADayAsARangeAreTaken) {
    // The second plan shows which way a range runs. Sat-Mon means sat, sun, mon; were it read as
    // mon to sat, it would cover tuesday from 08:00 and clash with the whole-day tue segment. In
    // the third, both lists together name all seven days once, and the first records a single
    // minute, 23:59 to 24:00.
    const std::string taken[] = {
        // one ends at 12:00 where the other starts
        Plan(R"({"to": "12:00"}, {"from": "12:00", "record": "events", "event_percent": 1})"),
        // "mon-mon" is monday alone; sat-mon goes round and misses tuesday
        Plan(R"({"on": "mon-mon", "to": "08:00"}, {"on": "Sat-Mon", "from": "08:00"},
                {"on": "tue"})"),
        // a list of days and ranges, in any order and letter case
        Plan(R"({"on": ["FRI", "mon-wed"], "from": "23:59"}, {"on": ["thu", "sat-sun"]})"),
    };
    // Only acceptance is checked here. The reader's error is printed with the plan, since a
    // refusal would otherwise not say which rule was applied.
    for (const std::string& plan : taken) {
        const PlanReadResult read = ReadPlanJson(plan);
        EXPECT_TRUE(read.plan) << plan << "\n" << read.strError;
    }
}

TEST(PlanSchedule, CanonicalPlanWritesDaysInLowerCaseAndTimesAsHHMM) {
    // The input leaves out what the writer must fill in: count, audio_kbps and storage, the first
    // segment's record and the second's end. It also puts from after event_percent, so the fixed
    // key order of the output is tested as well.
    const PlanReadResult read = ReadPlanJson(
        R"({"cameras": [{"bitrate_kbps": 1000, "retention_days": 10, "event_retention_days": 30,
            "schedule": [{"on": "MON-fri", "from": "07:00", "to": "19:00"},
                         {"on": ["Sat-sun", "wed-wed"], "record": "EVENTS", "event_percent": 20,
                          "from": "19:00"}]}]})");
    // The plan is dereferenced next, which is undefined when it is empty, so this has to be an
    // ASSERT that ends the test.
    ASSERT_TRUE(read.plan) << read.strError;
    const std::string written = WritePlanJson(*read.plan);
    // The whole text is compared, so indentation, key order and the final line break are all part
    // of the form. Days keep the order they were given in, sat-sun before wed, and wed-wed shrinks
    // to wed. A single range stays a plain text while a list stays a list. event_percent is
    // written for the events segment only.
    EXPECT_EQ(written,
              "{\n"
              "  \"cameras\": [\n"
              "    {\n"
              "      \"bitrate_kbps\": 1000,\n"
              "      \"count\": 1,\n"
              "      \"schedule\": [\n"
              "        {\n"
              "          \"on\": \"mon-fri\",\n"
              "          \"from\": \"07:00\",\n"
              "          \"to\": \"19:00\",\n"
              "          \"record\": \"continuous\"\n"
              "        },\n"
              "        {\n"
              "          \"on\": [\"sat-sun\", \"wed\"],\n"
              "          \"from\": \"19:00\",\n"
              "          \"to\": \"24:00\",\n"
              "          \"record\": \"events\",\n"
              "          \"event_percent\": 20\n"
              "        }\n"
              "      ],\n"
              "      \"audio_kbps\": 0,\n"
              "      \"retention_days\": 10,\n"
              "      \"event_retention_days\": 30\n"
              "    }\n"
              "  ],\n"
              "  \"storage\": null\n"
              "}\n");
    const PlanReadResult again = ReadPlanJson(written);
    ASSERT_TRUE(again.plan) << again.strError;
    // The first plan got its defaults from absent keys, this one from keys written out. Equality
    // shows that both ways lead to the same plan and that letter case leaves no trace in it.
    EXPECT_TRUE(*again.plan == *read.plan);
    // Writing is stable: the canonical text, read and written again, comes back byte for byte.
    EXPECT_EQ(WritePlanJson(*again.plan), written);
}

}  // namespace

namespace {

// Two groups recording one whole day each, monday and thursday, kept a day: each is fullest as
// its day ends, never both at once. A third records an hour each weekday continuously (kept 3
// days) and the weekend on motion at 50 % (kept 14 days, two whole weeks).
//   monday, thursday: 100,000 kbit/s * 7,500 * 1,440 minutes = 1.08 TB
//   the third: continuous 1,000 * 7,500 * 60 = 0.45 GB a weekday, three of them at most in 3 days;
//   events 1,000 * 75 * 50 * 1,440 = 5.4 GB a weekend day, 4 in 14 days: 1.35 + 21.6 = 22.95 GB
//   the site: 1.08 TB as thursday ends, with the third at its most then too: 1,102.95 GB
const char* const kThreeGroups = R"({"cameras": [
    {"name": "Mon", "bitrate_kbps": 100000, "retention_days": 1, "schedule": [{"on": "mon"}]},
    {"name": "Thu", "bitrate_kbps": 100000, "retention_days": 1, "schedule": [{"on": "thu"}]},
    {"name": "Hall", "bitrate_kbps": 1000, "retention_days": 3, "event_retention_days": 14,
     "schedule": [{"on": "mon-fri", "from": "08:00", "to": "09:00"},
                  {"on": "sat-sun", "record": "events", "event_percent": 50}]}]})";

}  // namespace

TEST(PlanSchedule, TableShowsBothRetentionsTheSiteBelowTheRowsAndTheTimetables) {
    const PlanReadResult read = ReadPlanJson(kThreeGroups);
    ASSERT_TRUE(read.plan) << read.strError;
    const PlanFigures figures = ComputePlan(*read.plan);
    const PlanTable table = MakePlanTable(*read.plan, figures, /*bBinary=*/false);
    // Rows 0 to 2 are indexed below, so a shorter table has to stop the test here.
    ASSERT_EQ(table.rows.size(), 3u);
    // The cells are gathered into one value so that a single comparison shows all of them when one
    // differs.
    const std::vector<std::vector<std::string>> rows = {
        {table.rows[0].strPerDay, table.rows[0].strRetentionDays, table.rows[0].strTotal},
        {table.rows[1].strPerDay, table.rows[1].strRetentionDays, table.rows[1].strTotal},
        {table.rows[2].strPerDay, table.rows[2].strRetentionDays, table.rows[2].strTotal},
        {table.total.strPerDay, table.total.strRetentionDays, table.total.strTotal}};
    // Per day is the fullest day in GB, not an average: Hall shows 5.40, its weekend day, although
    // its weekdays take 0.45. For the same reason the total is 1080.45 and not the 2165.40 the
    // rows add up to, as the groups peak on different days. Totals are in TB, so Hall's 22.95 GB
    // rounds to 0.02 and the site's 1,102.95 GB to 1.10.
    const std::vector<std::vector<std::string>> expected = {{"1080.00", "1", "1.08"},
                                                            {"1080.00", "1", "1.08"},
                                                            {"5.40", "3 / 14", "0.02"},
                                                            // monday: 1,080 GB and 0.45 GB
                                                            {"1080.45", "–", "1.10"}};
    EXPECT_EQ(rows, expected);
    // The rows add up to 1,080 + 1,080 + 22.95 = 2,182.95 GB; less the site's 1,102.95 GB that
    // leaves 1,080 GB.
    EXPECT_EQ(table.strTotalNote,
              "Total: the site at its fullest, 1.08 TB less than the rows added");
    // The same gap in binary units: 1,080,000,000,000 / 2^40 = 0.982.
    EXPECT_EQ(MakePlanTable(*read.plan, figures, /*bBinary=*/true).strTotalNote,
              "Total: the site at its fullest, 0.98 TiB less than the rows added");

    const std::string text = WritePlanText(*read.plan, figures, /*bBinary=*/false);
    // One unbroken excerpt, so it also fixes the blank line, the heading and the order of the
    // groups after the note. Hours are summed over the days a segment covers: 5 x 1 for mon-fri
    // and 2 x 24 for sat-sun. Segments given without times are printed as 00:00-24:00.
    EXPECT_NE(text.find("Total: the site at its fullest, 1.08 TB less than the rows added\n"
                        "\n"
                        "Weekly timetables\n"
                        "cameras[0] \"Mon\": continuous 24 h a week, kept 1 day\n"
                        "  mon  00:00-24:00  continuous\n"
                        "cameras[1] \"Thu\": continuous 24 h a week, kept 1 day\n"
                        "  thu  00:00-24:00  continuous\n"
                        "cameras[2] \"Hall\": continuous 5 h a week, kept 3 days; events 48 h a "
                        "week, kept 14 days\n"
                        "  mon-fri  08:00-09:00  continuous\n"
                        "  sat-sun  00:00-24:00  events 50 %\n"),
              std::string::npos)
        << text;
}

TEST(PlanSchedule, JsonAndCsvGiveTheWeekAndTheEventsRetentionOfEveryGroup) {
    const PlanReadResult read = ReadPlanJson(kThreeGroups);
    ASSERT_TRUE(read.plan) << read.strError;
    const PlanFigures figures = ComputePlan(*read.plan);
    // These forms carry whole bytes, so the figures the table rounds can be checked exactly. The
    // excerpts include the spaces and the order of the keys, and a change in either fails them.
    const std::string json = WritePlanFiguresJson(*read.plan, figures);
    // a week: 1,080 GB; 5 * 0.45 + 2 * 5.4 = 13.05 GB; the site 2,173.05 GB
    EXPECT_NE(json.find(R"("bytes_per_day": 1080000000000, "bytes_per_week": 1080000000000, )"
                        R"("retention_days": 1, "event_retention_days": null, )"
                        R"("bytes": 1080000000000})"),
              std::string::npos)
        << json;
    // The day is again the fullest one, so seven of them are not the week: 7 x 5.4 = 37.8 GB
    // against 13.05 GB.
    EXPECT_NE(
        json.find(R"("bytes_per_day": 5400000000, "bytes_per_week": 13050000000, )"
                  R"("retention_days": 3, "event_retention_days": 14, "bytes": 22950000000})"),
        std::string::npos)
        << json;
    // Bandwidth is the plain sum 100,000 + 100,000 + 1,000, although Mon and Thu do not record on
    // the same day. Bytes per week add up across the groups too; bytes per day and bytes do not,
    // being taken at the site's own fullest.
    EXPECT_NE(json.find(R"("total": {"count": 3, "bandwidth_kbps": 201000, )"
                        R"("bytes_per_day": 1080450000000, "bytes_per_week": 2173050000000, )"
                        R"("bytes": 1102950000000})"),
              std::string::npos)
        << json;
    const std::string csv = WritePlanFiguresCsv(*read.plan, figures);
    // Lines end in CR LF, the last one included. A retention that does not apply is an empty field
    // here where the JSON says null. The total row leaves the per-camera rates and both retentions
    // empty but keeps their commas, so every line has ten fields.
    EXPECT_EQ(csv,
              "name,count,kbps,stream_kbps,bandwidth_kbps,bytes_per_day,bytes_per_week,"
              "retention_days,event_retention_days,bytes\r\n"
              "Mon,1,100000,100000,100000,1080000000000,1080000000000,1,,1080000000000\r\n"
              "Thu,1,100000,100000,100000,1080000000000,1080000000000,1,,1080000000000\r\n"
              "Hall,1,1000,1000,1000,5400000000,13050000000,3,14,22950000000\r\n"
              "Total,3,,,201000,1080450000000,2173050000000,,,1102950000000\r\n");
}
