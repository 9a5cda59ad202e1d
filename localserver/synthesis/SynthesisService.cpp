/*
 * Runs synthesis recipes against a player's profile. A request body goes through ReadStart to get
 * the recipe id, Start applies the recipe and returns an Outcome, and ResultBody turns that into
 * the answer's bytes. Start shares one random generator between the success roll and the prize
 * choice, so the order of the draws decides later results.
 */
#include "localserver/synthesis/SynthesisService.h"

#include <algorithm>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"

namespace localserver {

// Each recipe lists id, success percent, conditions and prizes. Recipe 2 takes 3 of item 11 and
// 2000 ingots, and succeeds on 60 of 100 rolls.
SynthesisService::SynthesisService(uint32_t seed) : m_random(seed) {
    // As "synthesis.xml" of the bundle lists them.
    m_recipes = {
        {1, 100, {{kItem, 5, 42}}, {{{kItem, 1, 11}, 100}}},
        {2, 60, {{kItem, 3, 11}, {kIngots, 2000, 0}}, {{{kItem, 1, 1}, 60}, {{kIngots, 500, 0}, 40}}},
        {3, 100, {{kItem, 10, 43}}, {{{kItem, 1, 41}, 100}}},
    };
}

bool SynthesisService::ReadStart(const Bytes& body, int32_t& recipeId, std::string& why) {
    PacketReader r(body.data(), body.size());
    // Exactly one 32-bit value is accepted: a shorter body fails the read, and a longer one leaves
    // bytes over.
    if (!r.ReadI32(recipeId) || r.Remaining() != 0) {
        why = "synthesis start of " + std::to_string(body.size()) + " bytes, not 4";
        return false;
    }
    return true;
}

Bytes SynthesisService::ResultBody(const Outcome& outcome) {
    PacketBuffer b(8);
    b.AppendI32(outcome.recipeId);
    b.AppendU8(outcome.success ? 1 : 0);
    b.AppendU8(0);
    b.AppendU16(outcome.mask);
    return Bytes(b.GetData(), b.GetData() + b.GetSize());
}

int64_t SynthesisService::Held(const PlayerProfile& p, const Amount& a) {
    switch (a.kind) {
    case kGold: return p.gold;
    case kIngots: return p.ingots;
    case kJCoins: return p.jcoins;
    case kItem:
        for (const auto& item : p.items) {
            if (item.first == a.itemId) return item.second;
        }
        return 0;
    // With 0 held, a condition of such a kind and a positive count is not met.
    default: return 0;  // experience and charm are not kept here
    }
}

// Sign -1 takes and +1 grants. Currencies are changed without a lower bound, so Start calls Held
// before taking. An item entry that drops to 0 or less is erased, and a missing one is created
// just for a grant.
void SynthesisService::Add(PlayerProfile& p, const Amount& a, int32_t sign) {
    const int32_t delta = sign * a.count;
    switch (a.kind) {
    case kGold: p.gold += delta; break;
    case kIngots: p.ingots += delta; break;
    case kJCoins: p.jcoins += delta; break;
    case kItem: {
        auto& items = p.items;
        auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.first == a.itemId; });
        if (it == items.end()) {
            if (delta > 0) items.emplace_back(a.itemId, delta);
        } else {
            it->second += delta;
            if (it->second <= 0) items.erase(it);
        }
        break;
    }
    default: break;
    }
}

bool SynthesisService::Roll(uint16_t percent) {
    // The draw is 1 to 100 inclusive, so 100 percent succeeds each time and 0 never does.
    return std::uniform_int_distribution<int>(1, 100)(m_random) <= percent;
}

SynthesisService::Outcome SynthesisService::Start(Player& player, int32_t recipeId) {
    Outcome out;
    out.recipeId = recipeId;
    auto recipe = std::find_if(m_recipes.begin(), m_recipes.end(), [&](const Recipe& r) { return r.id == recipeId; });
    if (recipe == m_recipes.end()) {
        out.error = "synthesis of unknown recipe " + std::to_string(recipeId);
        return out;
    }
    // All conditions are checked before the first is taken, so a refusal leaves the profile
    // unchanged.
    for (const Amount& c : recipe->conditions) {
        if (Held(player.profile, c) < c.count) {
            out.error = "synthesis of recipe " + std::to_string(recipeId) + " without its conditions met";
            return out;
        }
    }
    // A failure still takes the ingredients (the dialog says so).
    for (const Amount& c : recipe->conditions) Add(player.profile, c, -1);
    // A lost roll returns with success false and an empty error, which tells it apart from a
    // refusal.
    if (!Roll(recipe->percent) || recipe->prizes.empty()) return out;
    // One prize of the list, by the prizes' own chances.
    int total = 0;
    for (const Prize& p : recipe->prizes) total += p.percent;
    // Walks the prizes' cumulative chances. For recipe 2 the total is 100: a pick of 75 becomes 15
    // after the first prize's 60, then -25 after the second's 40, so index 1 is granted. A pick of
    // 60 reaches 0 at once and grants index 0.
    int pick = total > 0 ? std::uniform_int_distribution<int>(1, total)(m_random) : 1;
    size_t chosen = 0;
    for (size_t i = 0; i < recipe->prizes.size(); ++i) {
        pick -= recipe->prizes[i].percent;
        if (pick <= 0) {
            chosen = i;
            break;
        }
    }
    Add(player.profile, recipe->prizes[chosen].amount, +1);
    out.success = true;
    // The bit number is the prize's index, so index 1 gives mask 2. Indexes above 15 share the top
    // bit of the 16-bit field.
    out.mask = static_cast<uint16_t>(1u << std::min<size_t>(chosen, 15));
    return out;
}

} // namespace localserver
