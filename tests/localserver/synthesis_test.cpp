// The server's synthesis: conditions checked and consumed, the seeded chance, the prize mask, and
// its recipes kept the same as the bundle's "synthesis.xml" that the client shows.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "localserver/synthesis/SynthesisService.h"

using namespace localserver;

namespace {

// Ingredients are given as pairs of item id and quantity; the service changes this player in
// place, so tests inspect the same object afterwards.
Player WithItems(std::vector<std::pair<int32_t, int32_t>> items, int32_t ingots = 0) {
    Player p;
    p.profile.userId = 10001;
    p.profile.items = std::move(items);
    p.profile.ingots = ingots;
    return p;
}

// An item not listed counts as 0, so it makes no difference whether a used-up stack is removed or
// kept with a zero quantity.
int32_t Count(const Player& p, int32_t itemId) {
    for (const auto& i : p.profile.items) {
        if (i.first == itemId) return i.second;
    }
    return 0;
}

} // namespace

TEST(Synthesis, ASureRecipeConsumesItsIngredientsAndGrantsItsPrize) {
    // The seed has no bearing on a recipe that always succeeds. Of 7 flowers 5 are used, which
    // leaves the 2 checked below.
    SynthesisService s(1);
    Player p = WithItems({{42, 7}});
    const auto out = s.Start(p, 1);  // five flowers make a loudspeaker, always
    EXPECT_TRUE(out.error.empty()) << out.error;
    EXPECT_TRUE(out.success);
    EXPECT_EQ(out.mask, 1u);
    EXPECT_EQ(Count(p, 42), 2);
    EXPECT_EQ(Count(p, 11), 1);
    EXPECT_EQ(SynthesisService::ResultBody(out), (Bytes{1, 0, 0, 0, 1, 0, 1, 0}));
}

TEST(Synthesis, RefusalsTakeNothingAndSayWhy) {
    // The quantities sit just under a requirement where possible: recipe 2 costs three
    // loudspeakers and 2000 ingots, so 1999 is one short.
    const struct {
        int32_t recipe;
        std::vector<std::pair<int32_t, int32_t>> items;
        int32_t ingots;
    } cases[] = {
        {99, {{42, 5}}, 0},      // no such recipe
        {1, {{42, 4}}, 0},       // one flower short
        {2, {{11, 3}}, 1999},    // the loudspeakers but not the ingots
        {3, {}, 0},              // nothing held
    };
    for (const auto& c : cases) {
        SynthesisService s(1);
        Player p = WithItems(c.items, c.ingots);
        // A copy, because Start works on the player itself and the list must be compared with its
        // earlier state.
        const auto before = p.profile.items;
        const auto out = s.Start(p, c.recipe);
        EXPECT_FALSE(out.error.empty()) << c.recipe;
        EXPECT_FALSE(out.success);
        EXPECT_EQ(out.mask, 0u);
        EXPECT_EQ(p.profile.items, before) << c.recipe;
        EXPECT_EQ(p.profile.ingots, c.ingots);
        EXPECT_EQ(SynthesisService::ResultBody(out).size(), 8u) << "the client's animation still gets its answer";
    }
}

TEST(Synthesis, AChancyRecipeFollowsTheSeedAndAFailureStillConsumes) {
    // Plays 200 attempts on one service, so the random sequence runs on from attempt to attempt,
    // and returns one character for each: '1' or '2' for the prize mask, '-' for a failure.
    const auto run = [](uint32_t seed) {
        SynthesisService s(seed);
        std::string outcomes;
        int successes = 0;
        for (int i = 0; i < 200; ++i) {
            // A new player each round holds exactly the cost, so anything left afterwards is a
            // prize.
            Player p = WithItems({{11, 3}}, 2000);
            const auto out = s.Start(p, 2);
            EXPECT_TRUE(out.error.empty());
            EXPECT_EQ(Count(p, 11), 0);
            if (out.success) {
                ++successes;
                EXPECT_TRUE(out.mask == 1u || out.mask == 2u) << out.mask;
                // Mask 1 grants one of item 1 and mask 2 grants 500 ingots; as the 2000 paid are
                // gone, the balance is then exactly 500.
                EXPECT_EQ(out.mask == 1u ? Count(p, 1) : p.profile.ingots, out.mask == 1u ? 1 : 500);
            } else {
                EXPECT_EQ(out.mask, 0u);
                EXPECT_EQ(p.profile.ingots, 0);
            }
            outcomes += out.success ? char('0' + out.mask) : '-';
        }
        // The mean is 120 with a standard deviation of about 7, so both bounds lie more than four
        // deviations away.
        EXPECT_GT(successes, 90);   // 60 % of 200, loosely
        EXPECT_LT(successes, 150);
        return outcomes;
    };
    // Equal seeds must repeat the whole sequence, and different ones must not. With fixed seeds
    // the result is the same on every run.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(Synthesis, ReadsOnlyAFourByteStart) {
    int32_t id = 0;
    std::string why;
    EXPECT_TRUE(SynthesisService::ReadStart(Bytes{2, 0, 0, 0}, id, why));
    EXPECT_EQ(id, 2);
    // The length must match exactly: one byte too few and one too many are both refused.
    EXPECT_FALSE(SynthesisService::ReadStart(Bytes{2, 0, 0}, id, why));
    EXPECT_FALSE(SynthesisService::ReadStart(Bytes{2, 0, 0, 0, 0}, id, why));
    EXPECT_FALSE(why.empty());
}

TEST(Synthesis, TheRecipesAreTheOnesTheClientShows) {
    std::ifstream in(std::string(ZORVAN_TEST_BUNDLE) + "/synthesis.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    // A file that cannot be opened reads as empty text, which is reported here instead of as a
    // recipe mismatch.
    ASSERT_FALSE(xml.empty());
    // Needs id as the first attribute and percent later in the same tag, since [^>]* may cross
    // line breaks but not the closing bracket. The "re" delimiter is required because the pattern
    // itself contains a parenthesis followed by a quote.
    static const std::regex recipe(R"re(<synthesis id="(\d+)"[^>]*percent="(\d+)")re");
    std::vector<std::pair<int, int>> listed;
    for (std::sregex_iterator it(xml.begin(), xml.end(), recipe), end; it != end; ++it) {
        listed.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
    }
    std::vector<std::pair<int, int>> served;
    const SynthesisService service(1);
    for (const auto& r : service.Recipes()) served.emplace_back(r.id, r.percent);
    // Comparing vectors also fixes the order: the service must list its recipes in the sequence
    // the file does.
    EXPECT_EQ(served, listed);
}
