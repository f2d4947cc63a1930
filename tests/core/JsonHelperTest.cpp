/*
 * Parses JSON text into lists of typed records and checks the values read, the defaults that stay,
 * and the error logged on failure. Two small records, one nested in the other, cover numbers,
 * booleans, strings, arrays and sub-records. A failure anywhere gives no list at all, and the log
 * names the record type and the path to the offending value.
 */
#include "core/JsonHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"

namespace JsonHelperTestRecords {

struct Reward {
    std::string kind = "coin";
    int amount = 0;
};
JSON_RECORD(Reward, kind, amount)

struct Slot {
    // The defaults differ from what plain zero initialisation would give, so a field that was
    // skipped can be told from one that was reset.
    int id = -1;
    float weight = 1.5f;
    bool premium = true;
    std::string anim = "idle";
    std::vector<int> levels = {9};
    Reward reward;
};
JSON_RECORD(Slot, id, weight, premium, anim, levels, reward)

}  // namespace JsonHelperTestRecords

namespace {

using JsonHelperTestRecords::Slot;
using Utilities::Common::JsonHelper;

TEST(JsonHelper, ReadsEveryFieldOfEveryRecord) {
    const auto list = JsonHelper::GetJsonList<Slot>(R"([
        {"id": 1, "weight": 2, "premium": false, "anim": "run", "levels": [3, 4],
         "reward": {"kind": "skin", "amount": 7}},
        {"id": 2, "weight": 0.25, "premium": true, "anim": "", "levels": [],
         "reward": {"kind": "coin", "amount": 100}}
    ])");
    ASSERT_TRUE(list.has_value());
    // Stops the test on a wrong size, because the indexing below would otherwise read past the
    // end.
    ASSERT_EQ(list->size(), 2u);
    const Slot& first = (*list)[0];
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.weight, 2.0f);  // an integer literal reads into a float field
    EXPECT_FALSE(first.premium);
    EXPECT_EQ(first.anim, "run");
    EXPECT_EQ(first.levels, (std::vector<int>{3, 4}));
    EXPECT_EQ(first.reward.kind, "skin");
    EXPECT_EQ(first.reward.amount, 7);
    const Slot& second = (*list)[1];
    EXPECT_EQ(second.id, 2);
    EXPECT_EQ(second.weight, 0.25f);
    EXPECT_TRUE(second.levels.empty());  // an empty array replaces the default
    EXPECT_EQ(second.reward.amount, 100);
}

TEST(JsonHelper, MissingFieldsKeepDefaultsAndUnknownKeysAreIgnored) {
    Engine::LogCapture log;
    const auto list = JsonHelper::GetJsonList<Slot>(
        R"([{"id": 4, "unknown": {"deep": [1, 2]}, "reward": {"amount": 3, "extra": null}}, {}])");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    const Slot& partial = (*list)[0];
    EXPECT_EQ(partial.id, 4);
    EXPECT_EQ(partial.weight, 1.5f);
    EXPECT_TRUE(partial.premium);
    EXPECT_EQ(partial.anim, "idle");
    EXPECT_EQ(partial.levels, (std::vector<int>{9}));
    EXPECT_EQ(partial.reward.kind, "coin");  // defaults inside nested records too
    EXPECT_EQ(partial.reward.amount, 3);
    const Slot& empty = (*list)[1];
    EXPECT_EQ(empty.id, -1);
    EXPECT_EQ(empty.reward.amount, 0);
    // Missing fields and unknown keys are accepted silently, without even a warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonHelper, EmptyArrayIsAnEmptyList) {
    const auto list = JsonHelper::GetJsonList<Slot>("[]");
    // An empty list is a valid result and differs from the missing value returned on failure.
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());
}

// One bad element rejects the whole list, even when earlier ones were read: in the case with ids 1
// and "2", the first record is lost too.
TEST(JsonHelper, FailuresReturnNothingAndLogTheRecordTypeAndWhere) {
    struct Case {
        const char* json;
        const char* where;  // expected in the error line
    };
    // The path uses zero-based indexes and grows with nesting, as in list[0].reward.amount. The
    // two range cases are well-formed numbers that do not fit: 3000000000 exceeds the 32-bit int
    // maximum of 2147483647, and 1e300 exceeds the float maximum of about 3.4e38.
    const Case cases[] = {
        // Not valid JSON, or not an array of objects.
        {R"([{"id": 1,}])", "parse error"},
        {R"([{"id": 1}])" "]", "parse error"},
        {"", "parse error"},
        {R"({"id": 1})", "list: expected an array, found object"},
        {"null", "list: expected an array, found null"},
        {"[1, 2]", "list[0]: expected an object, found number"},
        // A field of the wrong type, null included.
        {R"([{"id": 1}, {"id": "2"}])", "list[1].id: expected an integer, found string"},
        {R"([{"id": 1.5}])", "list[0].id: expected an integer, found number"},
        {R"([{"id": true}])", "list[0].id: expected an integer, found boolean"},
        {R"([{"id": null}])", "list[0].id: expected an integer, found null"},
        {R"([{"id": 3000000000}])", "list[0].id: integer out of range"},
        {R"([{"weight": "heavy"}])", "list[0].weight: expected a number, found string"},
        {R"([{"weight": 1e300}])", "list[0].weight: number out of range"},
        {R"([{"premium": 1}])", "list[0].premium: expected a boolean, found number"},
        {R"([{"anim": 5}])", "list[0].anim: expected a string, found number"},
        {R"([{"levels": [1, "2"]}])", "list[0].levels[1]: expected an integer, found string"},
        {R"([{"levels": 1}])", "list[0].levels: expected an array, found number"},
        {R"([{"reward": {"amount": "x"}}])", "list[0].reward.amount: expected an integer, found string"},
        {R"([{"reward": []}])", "list[0].reward: expected an object, found array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Created anew for each case, so an error logged by an earlier case cannot satisfy the
        // checks of a later one.
        Engine::LogCapture log;
        EXPECT_FALSE(JsonHelper::GetJsonList<Slot>(c.json).has_value());
        // Used only in the failure message, to show what was logged instead. The checks themselves
        // search the captured lines by level and fragment.
        const std::string last = log.Lines().empty() ? "no log line" : log.Lines().back().text;
        EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Error, "GetJsonList<Slot>")) << last;
        EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Error, c.where)) << last;
    }
}

}  // namespace
