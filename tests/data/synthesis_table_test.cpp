/*
 * Loads one recipe XML into a CSynthesisManager before each test and checks access by position,
 * access by id and the stored fields. All tests share the same text, so an edit to one of its
 * elements can change the result of several tests.
 */
#include <gtest/gtest.h>

#include "tests/data/TableFileFixture.h"
#include "data/synthesis/CSynthesisManager.h"

namespace {

// The odd parts are deliberate inputs: two numbers above 65535, a second conditions container
// after the prizes, an element with another name, a recipe with only an id, and an id used twice.
const char* const kRecipes = R"(<recipes>
  <synthesis id="10" sellType="65537" name="Lucky box" percent="70000" start="1" end="20"
             desc="Three shards make a box">
    <conditions>
      <c type="4" cnt="3" param1="501" param2="2"/>
      <c type="1" cnt="1000"/>
    </conditions>
    <prizes>
      <p type="4" cnt="1" param1="601" param2="7" percent="65" share="5"/>
      <p type="1" cnt="50" percent="35" share="0"/>
    </prizes>
    <conditions><c type="9"/></conditions>
  </synthesis>
  <other id="11"/>
  <synthesis id="12"/>
  <synthesis id="10" name="Later copy"/>
</recipes>
)";

class SynthesisTableTest : public TableFileFixture {
protected:
    // Load has to return 1 here; otherwise the fatal check skips the test body, which would only
    // see an empty table.
    void SetUp() override
    {
        TableFileFixture::SetUp();
        ASSERT_EQ(1, table.Load(Write("synthesis.xml", kRecipes)));
    }
    CSynthesisManager table;
};

// Three of the four children count, since "other" is passed over. Both recipes with id 10 stay
// reachable by position, while the lookup by id returns the earlier one. Positions outside 0 to 2
// give null.
TEST_F(SynthesisTableTest, ReadsRecipesInFileOrder)
{
    ASSERT_EQ(3, table.GetSynthesisCount());
    EXPECT_EQ(10, table.GetSynthesisAt(0)->id);
    EXPECT_EQ(12, table.GetSynthesisAt(1)->id);
    EXPECT_EQ(10, table.GetSynthesisAt(2)->id);
    EXPECT_EQ(nullptr, table.GetSynthesisAt(3));
    EXPECT_EQ(nullptr, table.GetSynthesisAt(-1));
    EXPECT_EQ(nullptr, table.GetSynthesis(11));
    EXPECT_EQ("Lucky box", table.GetSynthesis(10)->name);  // first match wins
}

TEST_F(SynthesisTableTest, ReadsEveryRecipeField)
{
    const SynthesisInfo* r = table.GetSynthesis(10);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(1, r->start);
    EXPECT_EQ(20, r->end);
    // 65537 - 65536 leaves 1; in the same way percent 70000 becomes 4464 below.
    EXPECT_EQ(1, r->sellType);  // 16 bits
    EXPECT_EQ(70000 - 65536, r->percent);
    EXPECT_EQ("Three shards make a box", r->desc);

    ASSERT_EQ(3u, r->conditions.size());  // both containers, in order
    EXPECT_EQ(4, r->conditions[0].type);
    EXPECT_EQ(3, r->conditions[0].cnt);
    EXPECT_EQ(501, r->conditions[0].param1);
    EXPECT_EQ(2, r->conditions[0].param2);
    EXPECT_EQ(1000, r->conditions[1].cnt);
    EXPECT_EQ(0, r->conditions[1].param1);
    // This entry comes from the second container and is appended after the two of the first.
    EXPECT_EQ(9, r->conditions[2].type);

    ASSERT_EQ(2u, r->prizes.size());
    const SynthesisPrize& p = r->prizes[0];
    EXPECT_EQ(4, p.type);
    EXPECT_EQ(1, p.cnt);
    EXPECT_EQ(601, p.param1);
    EXPECT_EQ(7, p.param2);
    EXPECT_EQ(65, p.percent);
    EXPECT_TRUE(p.share);  // 5 stores as true
    EXPECT_FALSE(r->prizes[1].share);
    EXPECT_EQ(0, r->prizes[1].param1);
}

// An id alone is enough for a recipe to be kept; numbers stay 0, texts and lists stay empty.
TEST_F(SynthesisTableTest, AbsentAttributesLeaveDefaults)
{
    const SynthesisInfo* r = table.GetSynthesis(12);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(0, r->start);
    EXPECT_EQ(0, r->sellType);
    EXPECT_EQ(0, r->percent);
    EXPECT_TRUE(r->name.empty());
    EXPECT_TRUE(r->desc.empty());
    EXPECT_TRUE(r->conditions.empty());
    EXPECT_TRUE(r->prizes.empty());
}

} // namespace
